/*
 * Runs the diagnostic runner from start to written log file and checks order, stopping, failure
 * and shutdown. Most tests go through RunFixture, whose window carries the runner's messages, and
 * judge a run by the results that Concluded picks from its reports. The Tracing tests instead swap
 * the exported logging functions for ones that note their arguments, so that the record's bytes
 * can be compared. The last ones check the length limits of event lines and registry strings.
 */
#include "app/RegistryStrings.h"
#include "diagnostics/wlan/DiagWLANTest.h"
#include "tests/diagnostics/RunFixture.h"
#include "tests/support/Gate.h"

#include <algorithm>

namespace
{
using Runner = RunFixture;

const CUIntArray ALL_TESTS = {0, 1, 2, 3, 4, 5, 6, 7};

// The tests that reported a result, in order.
std::string Concluded(const Texts& reports)
{
    std::string ids;
    // Only a result carries an anchor and thus a '#'; the queued and running rows end empty. Ids
    // are one digit, so the first character is the whole id.
    for (const std::string& report : reports)
        ids += report.find('#') != std::string::npos ? report.substr(0, 1) : "";
    return ids;
}

TEST_F(Runner, TheRadioTestsLineReachesTheLogFile)
{
    Run({TEST_RADIO});
    const std::string file = ReadWholeFile(LogPath());
    EXPECT_TRUE(file.starts_with(
        "\xEF\xBB\xBF#Event,Source,Time,Error Severity,Domain,User,Description\r\n1,Velquist,20"));
    EXPECT_TRUE(file.ends_with(",\"Radio Test - Result : Passed, Summary : Radio is ON\"\r\n")) << file;
}

TEST_F(Runner, AllEightPassAndTheWholeLogIsWritten)
{
    InstallWirelessDevice();
    Run(ALL_TESTS);

    // Eight queued rows come first, then a running row and a result for each test. The result of
    // test id is thus at 9 + 2 * id, for example 15 for test 3.
    ASSERT_EQ(s_reports.size(), 24U);
    for (size_t id = 0; id < 8; ++id)
    {
        EXPECT_EQ(s_reports[id], std::to_string(id) + "|Queued...||");
        EXPECT_TRUE(s_reports[9 + 2 * id].starts_with(std::to_string(id) + "|Passed|"))
            << s_reports[9 + 2 * id];
    }
    const std::string file = ReadWholeFile(LogPath());
    // The header line is among the 35.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 35);
    // Each search starts at the last match, so the lines must stand in the file in the order in
    // which they were logged.
    size_t position = 0;
    for (const std::string& line : m_log)
        ASSERT_NE(position = file.find(line, position), std::string::npos) << line;
}

TEST_F(Runner, ObjectsRunInTheirOrderAndTheirTestsInTheOrderGiven)
{
    InstallWirelessDevice();
    // The ids 8 and -1 lie outside 0 to 7 and give no result, while 2 is given twice and runs
    // twice. The order is 1 0, then 4 2 2, then 7, although 7 was given first.
    Run({7, 4, 1, 8, 0, 2, static_cast<UINT>(-1), 2});
    EXPECT_EQ(Concluded(s_reports), "104227");
}

TEST_F(Runner, AFailedPrerequisiteStopsThatRunOnly)
{
    // Test 2 still reports its failure, but 3 and 7 after it never conclude. The second run shows
    // that neither the stop nor the log records carry over.
    Adapter().softwareRadio = 0;
    Run({0, 2, 3, 7});
    EXPECT_EQ(Concluded(s_reports), "02");

    Adapter().softwareRadio = 1;
    Run({0, 2, 3, 7});
    EXPECT_EQ(Concluded(s_reports), "0237");
    EXPECT_EQ(ReadWholeFile(LogPath()).find("OFF"), std::string::npos);
}

TEST_F(Runner, ATestThatThrowsHandsItsListBackAndTheNextRuns)
{
    // The exception leaves test 3 from inside a pause, so 3 has no result. That counts as no stop
    // request, and 4 still runs.
    seam::Sleep = [](DWORD) { throw std::runtime_error("out of the blue"); };
    Adapter().scans = {{}};
    Run({3, 4});
    EXPECT_EQ(Concluded(s_reports), "4");
    EXPECT_EQ(m_stops, 0);
}

TEST_F(Runner, AStopActsOnAllOfTheCurrentRunAndOnNoOther)
{
    m_onDone = [this] { m_runner->StopFromCurrent(); }; // Too late for this run.
    Run({0, 7});
    m_onDone = nullptr;
    Run({0, 7});
    EXPECT_EQ(Concluded(s_reports), "07");

    // Before the worker's first step, while the index of the last run still points at the last object.
    HANDLE worker = nullptr;
    seam::CreateThread = [&](auto security, auto stack, auto start, auto parameter, DWORD, auto id) {
        // Created suspended, the worker cannot take a step until ResumeThread, so the stop surely
        // comes first and no test may conclude.
        return worker = seam::CreateThread.Real(security, stack, start, parameter, CREATE_SUSPENDED, id);
    };
    Start({0, 2, 7});
    EXPECT_TRUE(theApp.m_bTestsRunning);
    m_runner->StopFromCurrent();
    ResumeThread(worker);
    Finish();
    EXPECT_EQ(Concluded(s_reports), "");
}

TEST_F(Runner, OnlyOneRunIsUnderWay)
{
    // Holds the worker inside test 2, so that the second StartTests surely meets a run under way.
    const Gate gate(Script(), "PaluxGetHardwareRadioState");
    Start({2});
    EXPECT_FALSE(m_runner->StartTests(&ALL_TESTS));
    gate.Open();
    Finish();
    EXPECT_EQ(Concluded(s_reports), "2");
}

TEST_F(Runner, ItsDestructionWaitsForTheWorker)
{
    auto runner = std::make_unique<CDiagTestRunner>(nullptr);
    const Gate gate(Script(), "PaluxGetHardwareRadioState");
    const CUIntArray ids = {2, 3};
    ASSERT_TRUE(runner->StartTests(&ids));
    PumpUntil(gate.Reached());
    gate.Open(); // The worker goes on to an event line, which only the destructor's wait can deliver.
    runner.reset();
    EXPECT_FALSE(theApp.m_bTestsRunning);
    // The test under way completes its calls down to FreeBuffer, and test 3 makes none.
    EXPECT_EQ(Calls(), "AdapterList HardwareRadioState(1) SoftwareRadioState(1) FreeBuffer");
}

TEST_F(Runner, WithoutAThreadNoRunIsUnderWay)
{
    seam::CreateThread = [](auto...) { return nullptr; };
    EXPECT_FALSE(m_runner->StartTests(&ALL_TESTS));
    EXPECT_FALSE(theApp.m_bTestsRunning);
    // An empty seam falls back to the real function, so the next run gets its thread.
    seam::CreateThread = nullptr;
    Run({2});
    EXPECT_EQ(Concluded(s_reports), "2");
}

TEST_F(Runner, WithoutAMainWindowTheTestsStillReport)
{
    theApp.m_pMainWnd = nullptr;
    // The radio is off, yet 4 still concludes: a stop request travels as a message to the main
    // window, and here there is none.
    Adapter().hardwareRadio = 0;
    Run({2, 4});
    EXPECT_EQ(Concluded(s_reports), "24");
}

TEST_F(Runner, ARunWithoutRecordsLeavesTheOldFile)
{
    WriteWholeFile(LogPath(), "old");
    Script().withholdList = true;
    Run({2});
    EXPECT_EQ(ReadWholeFile(LogPath()), "old");
}

TEST_F(Runner, AMissingLibraryOrFunctionIsAFailureStatus)
{
    // A null export stands for a function that cannot be found; erasing the entry brings the real
    // one back.
    seam::exports["RegApiQueryText"] = nullptr;
    EXPECT_EQ(ReadLogFolder(), "C:\\");
    seam::exports.erase("RegApiQueryText");

    seam::exports["CreateLogFile"] = nullptr;
    Run({2});
    EXPECT_FALSE(exists(LogPath()));

    Remove("PaluxApi.dll");
    // This is E_FAIL, given in place of the library's own status when there is no library to call.
    EXPECT_EQ(PaluxUninitialize(), 0x80004005);
    Run({2});
    EXPECT_EQ(s_reports.back(), "2|Failed|Failure getting network radio status!|#radiotest");
}

// The tracing library, replaced by one that notes what it is given.
class Tracing : public Machine
{
protected:
    Tracing()
    {
        s_calls.clear();
        s_status = 0;
        // The plus sign turns the lambda into a plain function pointer, which can be stored as an
        // export. Such a lambda cannot capture, which is why the notes are static members.
        seam::exports["EvtInitialize"] = reinterpret_cast<void*>(+[](int mode) {
            s_calls.push_back("initialize " + std::to_string(mode));
            return s_status;
        });
        seam::exports["SetLocalizedHeader"] = reinterpret_cast<void*>(+[](char** names) {
            s_calls.push_back(std::string(names[0]) + " to " + names[6]);
            return -1;
        });
        seam::exports["CreateLogFile"] =
            reinterpret_cast<void*>(+[](const char* path, LogRecordList* list, int how) {
                s_calls.push_back(path + (" " + std::to_string(list->count)) + " " + std::to_string(how));
                // Copies the record, since the runner that made it is gone when Write returns. Its
                // size is 1321 bytes plus the text length, so 600 characters give 1921.
                s_record.assign(reinterpret_cast<const char*>(list->records[0]),
                                1321 + list->records[0]->textLength);
                return -1;
            });
        seam::exports["EvtUnInitialize"] = reinterpret_cast<void*>(+[] {
            s_calls.emplace_back("uninitialize");
            return 0;
        });
    }

    static Texts Write(const std::string& text)
    {
        s_calls.clear();
        CDiagTestRunner runner(nullptr);
        runner.AddLogRecord(text.c_str());
        runner.WriteLogFile();
        return s_calls;
    }

    static inline Texts s_calls;
    static inline std::string s_record;
    static inline int s_status;
};

TEST_F(Tracing, TheFileLandsInsideTheFolder)
{
    for (const auto& [stored, folder] :
         {std::pair{"D:\\Logs", "D:\\Logs\\"}, {"D:\\Logs\\", "D:\\Logs\\"}, {"", "C:\\"}})
    {
        StoreValues(SETTINGS_KEY, {{"LogFilePath", stored}});
        EXPECT_EQ(Write("x"), (Texts{"initialize 3", "#Event to Description",
                                     folder + std::string("WirelessDiagLog.csv 1 1"), "uninitialize"}));
    }
    // When initialising fails, no header is set and no file is created, but the closing call is
    // still made.
    s_status = -1;
    EXPECT_EQ(Write("x"), (Texts{"initialize 3", "uninitialize"}));
}

TEST_F(Tracing, ARecordHasItsFixedLayout)
{
    // The name of 259 characters is longer than its field: 255 of them are kept, and the byte
    // after them stays zero.
    seam::GetUserNameA = [](char* name, DWORD* size) {
        return CopyIfFits(CString(std::string(259, 'u')), name, *size);
    };
    Write(std::string(600, 't'));

    std::string expected(1921, '\0');
    // The text length comes first in little-endian order, 0x0258 being 600, and the source name
    // follows at offset 4.
    expected.replace(0, 12, "\x58\x02\0\0Velquist", 12);
    // The time differs from run to run, so it is taken from the record itself and not checked.
    expected.replace(264, 8, s_record, 264, 8); // The time.
    expected.replace(272, 8, "\x41\0\0\0\xFF\xFF\xFF\xFF", 8);
    expected.replace(280, 255, 255, 'u');
    expected.replace(1312, 600, 600, 't');
    EXPECT_EQ(s_record, expected);
}

// Reaches the frame's own operations.
struct Probe : CDiagWLANTest
{
    using CDiagWLANTest::CDiagWLANTest;
    using CDiagWLANTest::LogEvent;
};

TEST_F(Runner, AnEventLineIsCutAt511Characters)
{
    // No run is needed: the window's handler has noted the line in m_log by the time the call
    // returns.
    Probe::LogEvent("%s", std::string(600, 'x').c_str());
    EXPECT_EQ(m_log, Texts{std::string(511, 'x')});
}

using RegistryStrings = Machine;

TEST_F(RegistryStrings, WhatCannotBeReadIsEmptyAndWritingCreatesNoKey)
{
    const auto read = [](const char* name) { return ReadRegString(HKEY_LOCAL_MACHINE, SETTINGS_KEY, name); };
    // 259 characters is the longest value that can be read; one more gives an empty string, not a
    // shortened one.
    StoreValues(SETTINGS_KEY, {{"fits", std::string(259, 'x')}, {"long", std::string(260, 'x')}});
    EXPECT_EQ(read("fits").GetLength(), 259U);
    EXPECT_EQ(read("long"), "");
    EXPECT_EQ(read("missing"), "");

    EXPECT_EQ(WriteRegString(HKEY_LOCAL_MACHINE, SETTINGS_KEY, "new", "text"), 0);
    EXPECT_EQ(read("new"), "text");
    EXPECT_EQ(WriteRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nowhere", "new", "text"), ERROR_FILE_NOT_FOUND);
}
} // namespace
