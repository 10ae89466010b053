#pragma once

#include "diagnostics/AdapterList.h"
#include "diagnostics/TestCatalog.h"
#include "diagnostics/Verdict.h"

#include <atomic>
#include <functional>

// A group of tests, and the frame that each of them runs in. Everything but Stop and ClearStop runs on the
// worker thread.
class CDiagTest
{
public:
    explicit CDiagTest(TestResultCallback callback);
    virtual ~CDiagTest() = default;

    // Runs those of the tests that are this object's, in the order given, and then forgets any stop.
    virtual bool RunTests(const CUIntArray& ids) = 0;

    // No further test starts; one that has started runs to its end.
    virtual bool Stop() = 0;

    // Forgets a stop that came when RunTests had already returned.
    void ClearStop() { m_bStop = false; }

protected:
    // The loop of RunTests. A test that throws loses its result, and the next one runs.
    bool RunEach(const CUIntArray& ids, const std::function<void(UINT id)>& runIfOwn);

    // The frame of a test: "Running...", the decision, the result, its event lines, and the stop of the run.
    void Perform(TestId id, const std::function<Verdict()>& decide) const;

    // The same around the adapter list, which is handed back last. Without a list the test fails with the
    // given summary, and logs nothing.
    void Perform(TestId id, UINT noListSummaryId, Verdict (*decide)(const AdapterList&)) const;

    void ReportStatus(int testId, UINT statusStringId, const CString& summary, const char* helpAnchor) const;
    void ReportResult(int testId, const CString& result, const CString& summary, const char* helpAnchor) const;

    // Adds a line of at most 511 characters to the run's log.
    [[gnu::format(printf, 1, 2)]] static void LogEvent(const char* format, ...);

    static CString ReadRegString(HKEY root, const CString& subkey, const CString& valueName);

private:
    void Conclude(TestId id, const Verdict& verdict, bool logged) const;
    CString ResultText(Verdict::Result result) const;

    CString m_strPassed;
    CString m_strFailed;
    TestResultCallback m_pfnResultCallback;
    std::atomic<bool> m_bStop = false;
};
