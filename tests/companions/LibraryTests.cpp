/*
 * Tests the libraries around the wireless one: the log writer, the registry reader, the
 * simulator's own bookkeeping and the translated resources. The first two are fed awkward input
 * and compared with exact output, and the translations are compared id by id with the English
 * strings in the plug-in.
 */
#include "external/Ostrel.h"
#include "external/RegApi.h"
#include "resources/Resource.h"
#include "tests/support/Machine.h"

#include <regex>
#include <set>

namespace
{
using Libraries = Machine;

TEST_F(Libraries, NoTextBreaksOutOfItsCellOrBeginsAFormula)
{
    // Commas and quotes put a cell in quotes, with inner quotes doubled. Each control character
    // becomes one space, so "\r\n" gives two. An apostrophe goes before =, +, - and @, even when a
    // tab stands in front, as in "\t-1". Bytes are read in code page 1252 and written as UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"x\",\"=1", R"("x"",""=1")"},
        {"one\r\n2,two\x1B", "\"one  2,two \""},
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"+1", "'+1"},
        {"\t-1", "' -1"},
        {"@a", "'@a"},
        {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    std::vector<std::vector<char>> blocks;
    std::vector<LogRecord*> records;
    // The file starts with the UTF-8 byte order mark, and the header's cells follow the same rules
    // as the data.
    std::string expected = "\xEF\xBB\xBF#,'=S,T,E,D,U,\"D,d\"\r\n";
    for (const auto& [text, cell] : cases)
    {
        // Record and text share one block. When the outer vector grows it moves the inner ones,
        // which keep their memory, so the record pointers stay valid.
        auto* const record =
            reinterpret_cast<LogRecord*>(blocks.emplace_back(LogRecord::BlockSize(text.size())).data());
        *record = {
            static_cast<uint32_t>(text.size()), "source", 0, {}, EVT_SEVERITY_INFORMATION, 0, "-user", "", ""};
        // The third field is the day of the week, which the conversion ignores; this is 3
        // February.
        const SYSTEMTIME time{2031, 2, 0, 3, 4, 5, 6, 7};
        SystemTimeToFileTime(&time, &record->time);
        text.copy(record->Text(), text.size());
        records.push_back(record);
        // The first column is the position in the list, counted from 1, and the user's leading
        // minus is guarded like any other.
        expected += std::to_string(records.size()) + ",source,2031-02-03T04:05:06.007Z,Information,,'-user," +
                    cell + "\r\n";
    }

    const char* header[] = {"#", "=S", "T", "E", "D", "U", "D,d"};
    LogRecordList list{static_cast<uint32_t>(records.size()), records.data()};
    EXPECT_EQ(EvtInitialize(3), 0);
    EXPECT_EQ(SetLocalizedHeader(const_cast<char**>(header)), 0);
    EXPECT_EQ(CreateLogFile(LogPath().string().c_str(), &list, 1), 0);
    // A file that cannot be created gives a negative status and leaves the first log as it was for
    // the comparison below.
    EXPECT_LT(CreateLogFile("C:\\No such folder\\log.csv", &list, 1), 0);
    EvtUnInitialize();
    EXPECT_EQ(ReadWholeFile(LogPath()), expected);
}

TEST_F(Libraries, ARegistryTextIsAlwaysTerminatedAndItsSizeComesBack)
{
    // The buffer counts as 4 bytes. "abc" stored without its terminator still fits once one is
    // added, while "abcd" would need 5 and gives an empty text.
    const std::tuple<DWORD, std::string, long, std::string> cases[] = {
        {REG_SZ, std::string("abc\0", 4), 0, "abc"},
        {REG_SZ, "abc", 0, "abc"},
        {REG_SZ, "", 0, ""},
        {REG_SZ, "abcd", ERROR_MORE_DATA, ""},
        {REG_SZ, "abcdefgh", ERROR_MORE_DATA, ""},
        {REG_DWORD, std::string("A\0\0\0", 4), ERROR_UNSUPPORTED_TYPE, ""},
    };
    CRegApi key;
    ASSERT_EQ(key.OpenKey(HKEY_LOCAL_MACHINE, SETTINGS_KEY, KEY_READ), 0);
    for (const auto& [type, stored, status, text] : cases)
    {
        StoreRawValue(SETTINGS_KEY, "value", type, stored);
        // The "!" lies just past the size that is passed, so a write beyond it would show.
        char buffer[] = "####!";
        DWORD size = 4;
        EXPECT_EQ(key.QueryValue("value", buffer, size), status) << stored;
        EXPECT_EQ(buffer, text);
        EXPECT_EQ(buffer[4], '!');
        EXPECT_TRUE(status != 0 || size == text.size() + 1) << stored;
    }
}

TEST_F(Libraries, TheSimulatorNoticesMisuse)
{
    // Every other test leans on these two counts.
    const PaluxRequestHeader header{135, 25124};
    PaluxAdapterList* list = nullptr;
    ASSERT_EQ(PaluxGetAdapterList(&header, &list), PALUX_OK);
    EXPECT_EQ(m_simulator->ListsNotHandedBack(), 1U);
    // Memory ends right after the only entry, so a read past the list faults instead of finding
    // stale data.
    EXPECT_TRUE(IsBadReadPtr(&list->entries[1], 1));
    PaluxFreeBuffer(list);
    // Handing the list back twice and asking for a signal with the list's header make up the two
    // misuses expected below.
    PaluxFreeBuffer(list);
    PaluxSignalInfo signal;
    PaluxGetSignalQuality(1, &header, &signal);
    EXPECT_EQ(m_simulator->Misuses(), 2U);
    // Clears the misuses that were made on purpose, before the fixture is torn down.
    m_simulator->Reset();
}

std::wstring StringOf(HMODULE module, UINT id)
{
    // Zeroed, so an id without a string gives an empty text.
    wchar_t text[512] = {};
    LoadStringW(module, id, text, ARRAYSIZE(text));
    return text;
}

// Joins the printf conversions in their order: "%d of %s" gives "%d%s". Each match runs from the
// percent sign to the first letter or second percent sign.
std::wstring Conversions(const std::wstring& text)
{
    static const std::wregex conversion(L"%[^a-zA-Z%]*.?");
    std::wstring all;
    for (auto match = std::wsregex_iterator(text.begin(), text.end(), conversion);
         match != std::wsregex_iterator(); ++match)
        all += match->str();
    return all;
}

TEST_F(Libraries, TranslationsKeepTheIdsTheFormatsAndTheNames)
{
    // Gaps inside the range of ids, which must be empty in each language.
    const std::set<UINT> unused = {1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1107, 1123, 1124, 1125};
    const std::set<UINT> readByPrograms = {1049, 1050, 1051, 1052, 1072};
    const UniqueLibrary english(LoadLibraryA(Staged("Common/Kovra/Tessmor/FrameworkPlugins/Velquist.dll")));
    for (const auto& [code, codePage] : {std::pair{"ENU", 1252}, {"DEU", 1252}, {"HEB", 1255}})
    {
        SCOPED_TRACE(code);
        const UniqueLibrary library(
            LoadLibraryA(Staged("Wireless/Bin/LangResources/") + code + "\\Qorm" + code + ".dll"));
        ASSERT_TRUE(library && english);
        // Starts before the first id and ends after the last, to catch strings outside the range
        // as well.
        for (UINT id = 990; id <= 1140; ++id)
        {
            const std::wstring original = StringOf(english.get(), id);
            const std::wstring text = StringOf(library.get(), id);
            EXPECT_EQ(original.empty(), id < 1000 || id > 1126 || unused.contains(id)) << id;
            EXPECT_EQ(text.empty(), original.empty()) << id;
            // The same arguments are formatted whatever the language, so a missing or swapped
            // conversion would read the wrong one.
            EXPECT_EQ(Conversions(text), Conversions(original)) << id;
            EXPECT_TRUE(!readByPrograms.contains(id) || text == original) << id;
            // A character that the language's code page lacks would come back changed, for example
            // as a question mark.
            EXPECT_EQ(Widen(Narrow(text, codePage), codePage), text) << id;
        }
        for (const auto& [id, type] : {std::pair{IDD_VELQUIST_DIALOG, RT_DIALOG},
                                       {IDD_DLG_PREFERENCES, RT_DIALOG},
                                       {IDI_MAIN_ICON, RT_GROUP_ICON}})
            EXPECT_TRUE(FindResourceA(library.get(), MAKEINTRESOURCEA(id), type)) << id;
    }
}
} // namespace
