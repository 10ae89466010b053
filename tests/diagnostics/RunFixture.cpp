/*
 * Drives a diagnostic runner on a scripted adapter and compares what it reports, logs and calls
 * with what each case expects. The runner's messages reach a main window, which hands event lines
 * and stop requests back to the runner and writes the log file when the tests are done. Start
 * clears the notes of the last run before it launches the next, and Finish pumps messages until
 * the running flag falls.
 */
#include "tests/diagnostics/RunFixture.h"

RunFixture::RunFixture()
{
    seam::Sleep = [this](DWORD milliseconds) { m_pauses.push_back(milliseconds); };
    m_window.CreateEx(0, "Static", "", WS_POPUP, {}, nullptr, 0);
    theApp.m_pMainWnd = &m_window;
    m_runner = std::make_unique<CDiagTestRunner>([](int id, const char* result, const char* summary,
                                                    const char* anchor) {
        s_reports.push_back(std::to_string(id) + "|" + result + "|" + summary + "|" + (anchor ? anchor : ""));
    });
}

RunFixture::~RunFixture()
{
    // The worker must have ended before the window pointer is cleared and the members it reports
    // to are destroyed.
    m_runner->StopAndWait();
    theApp.m_pMainWnd = nullptr;
}

bool RunFixture::MainWindow::OnWndMsg(const Message& message, LRESULT&)
{
    CDiagTestRunner* const runner = m_fixture.m_runner.get();
    if (message.id == WM_DIAG_LOG_EVENT)
    {
        EXPECT_EQ(m_fixture.m_stops, 0) << "an event line after the stop";
        runner->AddLogRecord(
            m_fixture.m_log.emplace_back(reinterpret_cast<const char*>(message.lParam)).c_str());
    }
    else if (message.id == WM_DIAG_STOP_TESTS)
    {
        ++m_fixture.m_stops;
        runner->StopFromCurrent();
    }
    else if (message.id == WM_DIAG_TESTS_DONE)
    {
        runner->WriteLogFile();
        if (m_fixture.m_onDone)
            m_fixture.m_onDone();
    }
    return false;
}

void RunFixture::Start(const CUIntArray& ids)
{
    s_reports.clear();
    m_log.clear();
    m_pauses.clear();
    m_stops = 0;
    m_runner->ClearLog();
    ASSERT_TRUE(m_runner->StartTests(&ids));
}

void RunFixture::Finish()
{
    PumpUntil([] { return !theApp.m_bTestsRunning; });
}

void RunFixture::Run(const CUIntArray& ids)
{
    Start(ids);
    Finish();
}

void RunFixture::Check(TestId id, const std::vector<Case>& cases)
{
    // Indexed by TestId, so the order must follow the ids.
    const Texts anchors = {"#hardwaretest", "#drivertest", "#radiotest",  "#scantest",
                           "#assoctest",    "#authentest", "#signaltest", "#pingtest"};
    const std::string row = std::to_string(id) + "|";
    for (const Case& expected : cases)
    {
        SCOPED_TRACE(expected.name);
        m_simulator->Reset();
        expected.arrange();
        Run({static_cast<UINT>(id)});

        EXPECT_EQ(s_reports,
                  (Texts{row + "Queued...||", row + "Running...||", row + expected.row + "|" + anchors[id]}));
        EXPECT_EQ(m_stops, expected.stops ? 1 : 0);
        // A log or call list that the case leaves out is compared with itself and so matches; an
        // empty one demands that there was nothing.
        EXPECT_EQ(m_log, expected.log.value_or(m_log));
        EXPECT_EQ(Calls(), expected.calls ? expected.calls : Calls());
        ExpectLibraryUsedProperly();
    }
}

std::function<void()> RunFixture::Failing(const char* function, PaluxStatus status)
{
    return [=, this] { Script().failures[function] = status; };
}
