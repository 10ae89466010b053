/*
 * Checks how the program picks its language, finds its folders and loads its libraries. A test
 * fakes what Windows reports through seams, stores folders in the registry, calls the real loader,
 * and reads the outcome from a buffer, the registry or the process's DLL folder. That last one is
 * state of the whole process, so it carries over from one pass of a loop to the next.
 */
#include "app/LoadResourceDLL.h"
#include "app/VelquistApp.h"
#include "framework/Module.h"
#include "resources/Resource.h"
#include "tests/support/Machine.h"

namespace
{
class App : public Machine
{
protected:
    static void Speak(LANGID user, LANGID system)
    {
        seam::GetUserDefaultUILanguage = [=] { return user; };
        seam::GetSystemDefaultLangID = [=] { return system; };
    }

    static CString SearchFolder()
    {
        // Zeroed, so that a folder that was never set reads as "".
        char folder[MAX_PATH] = {};
        GetDllDirectoryA(sizeof folder, folder);
        return folder;
    }
};

TEST_F(App, TheSystemsLanguageWinsOverAnyButEnglish)
{
    StoreValues(WIRELESS_KEY, {});
    // The flag compares languages, not regions: 0x0807 and 0x0407 are both German, so it stays 0,
    // while 0x0407 over 0x0409 stores 1.
    const std::tuple<LANGID, LANGID, std::string, DWORD> cases[] = {
        {0x0409, 0x0407, "ENU", 0}, {0x0407, 0x0409, "ENU", 1}, {0x0807, 0x0407, "DEU", 0},
        {0x040C, 0x0407, "DEU", 1}, {0x0404, 0x0C04, "CHT", 0}, {0x0404, 0x1404, "CHS", 0},
        {0x0416, 0x0816, "PTG", 0}, {0x0416, 0x0416, "PTB", 0}, {0x0414, 0x0814, "NOR", 0},
        {0x0422, 0x0422, "ENU", 0},
    };
    for (const auto& [user, system, expected, differs] : cases)
    {
        Speak(user, system);
        char code[4];
        EXPECT_EQ(CLoadResourceDLL::GetLanguageCode(code, sizeof code), S_OK);
        // Neither 0 nor 1, so a value that was never written fails the comparison.
        DWORD stored = 9;
        DWORD size = sizeof stored;
        RegGetValueA(HKEY_LOCAL_MACHINE, WIRELESS_KEY, "OSAppLangDiffer", RRF_RT_REG_DWORD, nullptr, &stored,
                     &size);
        EXPECT_EQ(std::pair(std::string(code), stored), std::pair(expected, differs)) << user << ' ' << system;
    }
}

TEST_F(App, StartUpLoadsTheLanguageAndItsDirection)
{
    StoreValues(WIRELESS_KEY, {{"TolvanBinDir", Staged("Wireless/Bin/").GetString()}});
    const std::tuple<LANGID, bool, bool> cases[] = {
        {0x0401, false, false}, {0x0407, true, false}, {0x040D, true, true}};
    for (const auto& [language, installed, rightToLeft] : cases)
    {
        Speak(language, language);
        // Set beforehand, to show that InitInstance clears it.
        theApp.m_bCloseRequested = TRUE;
        EXPECT_TRUE(theApp.InitInstance());
        EXPECT_EQ(LoadText(IDS_PASSED) != "Passed", installed) << language;
        EXPECT_EQ(IsProcessRightToLeft(), rightToLeft) << language;
        EXPECT_FALSE(theApp.m_bCloseRequested);
    }
    EXPECT_EQ(SearchFolder(), Staged("Wireless/Bin/"));
}

TEST_F(App, NothingIsLoadedFromARelativeFolder)
{
    Speak(0x0407, 0x0407);
    const std::filesystem::path before = std::filesystem::current_path();
    const ScopeExit restore([&] { std::filesystem::current_path(before); });
    // From here a relative folder would lead to the real libraries, so a refusal is due to the
    // folder and not to a missing file.
    SetCurrentDirectoryA(Staged("Wireless/Bin"));
    // The last one drops the drive letter and colon, which leaves a path that has a root but still
    // depends on the current drive.
    for (const std::string& folder : Texts{"", ".\\", "..\\Bin\\", Staged("Wireless/Bin/").GetString() + 2})
    {
        StoreValues(WIRELESS_KEY, {{"TolvanBinDir", folder}});
        StoreValues(COMMON_KEY, {{"CommonDir", folder}});
        EXPECT_FALSE(CLoadResourceDLL().LoadResourceDLL("Qorm", FALSE)) << folder;
        EXPECT_FALSE(CLoadResourceDLL().LoadResourceDLL("Qorm", TRUE)) << folder;
        StoreValues(WIRELESS_KEY, {{"InstallDir", folder}});
        char help[MAX_PATH];
        EXPECT_EQ(CLoadResourceDLL::GetPeltraHelpPath(help, sizeof help), E_FAIL) << folder;
        SetDllDirectoryToBinDir();
        EXPECT_EQ(SearchFolder(), "");
    }
    // The same call succeeds with a full path, which proves that the library was there to be
    // found.
    StoreValues(COMMON_KEY, {{"CommonDir", Staged("Wireless/Bin/").GetString()}});
    EXPECT_TRUE(CLoadResourceDLL().LoadResourceDLL("Qorm", TRUE));
}

TEST_F(App, TheHelpPathNeedsAnInstallFolderAndRoom)
{
    Speak(0x0407, 0x0407);
    const auto path = [](int size) {
        // The old text shows that a failure empties the buffer.
        char buffer[MAX_PATH] = "old";
        const HRESULT status = CLoadResourceDLL::GetPeltraHelpPath(buffer, size);
        return std::pair(status, std::string(buffer));
    };
    EXPECT_EQ(path(MAX_PATH), std::pair(E_FAIL, std::string()));
    StoreValues(WIRELESS_KEY, {{"InstallDir", "C:\\P\\"}});
    // 27 is the smallest size accepted for this folder; 26 fails.
    EXPECT_EQ(path(5 + 13 + 9), std::pair(S_OK, std::string("C:\\P\\Help\\peltraDEU.chm")));
    EXPECT_EQ(path(5 + 13 + 8), std::pair(E_FAIL, std::string()));
    EXPECT_EQ(CLoadResourceDLL::GetInstallDir(nullptr, 9), E_POINTER);
}

TEST_F(App, TheMaskChoosesTheCommonLibraries)
{
    // Bits add up, 14 being 8, 4 and 2, and the order of loading counts as well.
    const std::pair<int, Texts> cases[] = {{14, {"TvRegApi.dll", "Ostrel.dll", "Brenwick.dll"}},
                                           {4, {"TvRegApi.dll", "Ostrel.dll"}},
                                           {1, {"Libeay32.dll"}}};
    for (const auto& [mask, expected] : cases)
    {
        Texts loaded;
        // Returns null, so nothing is really loaded, and the later names show that one failure
        // does not end the loop.
        seam::LoadLibraryA = [&](const char* path) {
            loaded.push_back(std::string(path).substr(Staged("Common/Kovra/Tessmor/").GetLength()));
            return nullptr;
        };
        LoadCommonLibraries(mask);
        EXPECT_EQ(loaded, expected);
    }
}
} // namespace
