#pragma once

#include "diagnostics/DiagTest.h"
#include "external/Ostrel.h"
#include "framework/WinThread.h"

#include <cstdlib>

// Runs the chosen tests on a worker thread, and keeps their events for the log. Its operations belong to the
// user-interface thread; the worker reaches them only through the main window (Messages.h).
class CDiagTestRunner
{
public:
    explicit CDiagTestRunner(TestResultCallback callback);
    ~CDiagTestRunner();

    // False when a run is under way, or no thread can be had.
    bool StartTests(const CUIntArray* ids);

    // Lets the test under way end, and no other of this run start.
    void StopFromCurrent();

    // Stops the run, if any, and returns when its worker has ended.
    void StopAndWait();

    void AddLogRecord(const char* text);
    void ClearLog();

    // A run without records leaves the old file, and a failure is not reported.
    void WriteLogFile() const;

private:
    static UINT RunTestsThread(void* runner);
    static void GetTime(FILETIME* time);
    void ReportStatus(int testId, UINT statusStringId, const CString& summary) const;
    void RunAll();

    std::vector<std::unique_ptr<CDiagTest>> m_arrTests;
    std::atomic<int> m_nCurrentTest = 0;
    TestResultCallback m_pfnResultCallback;
    CUIntArray m_arrTestIds;
    CString m_strUserName;
    CString m_strEventSource;
    std::vector<Unique<LogRecord*, std::free>> m_arrLogRecords;
    std::atomic<bool> m_bTesting = false; // Until the worker announces the end; it outlives that by a moment.
    CWinThread m_worker;
};
