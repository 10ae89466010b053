#include "diagnostics/DiagTest.h"

#include "app/RegistryStrings.h"
#include "diagnostics/Messages.h"

#include <cstdarg>
#include <cstdio>

namespace
{
constexpr size_t EVENT_LINE_SIZE = 512;
}

CDiagTest::CDiagTest(TestResultCallback callback)
    : m_strPassed(LoadText(IDS_PASSED)), m_strFailed(LoadText(IDS_FAILED)), m_pfnResultCallback(callback)
{
}

bool CDiagTest::Stop()
{
    m_bStop = true;
    return true;
}

bool CDiagTest::RunEach(const CUIntArray& ids, const std::function<void(UINT id)>& runIfOwn)
{
    for (const UINT id : ids)
    {
        if (m_bStop)
            break;
        try
        {
            runIfOwn(id);
        }
        catch (...)
        {
            // The row keeps what the test last reported.
        }
    }
    ClearStop();
    return true;
}

void CDiagTest::Perform(TestId id, const std::function<Verdict()>& decide) const
{
    ReportStatus(id, IDS_RUNNING, "", nullptr);
    Conclude(id, decide(), true);
}

void CDiagTest::Perform(TestId id, UINT noListSummaryId, Verdict (*decide)(const AdapterList&)) const
{
    ReportStatus(id, IDS_RUNNING, "", nullptr);
    const AdapterList adapters = AdapterList::Query();
    if (adapters)
        Conclude(id, decide(adapters), true);
    else
        Conclude(id, Failed(noListSummaryId), false);
}

void CDiagTest::Conclude(TestId id, const Verdict& verdict, bool logged) const
{
    const TestDescription& test = TEST_CATALOG[id];
    const CString result = ResultText(verdict.result);
    ReportResult(id, result, verdict.summary, test.helpAnchor);

    if (logged)
    {
        // Never the format itself: names of networks and adapters may hold percent signs.
        const auto log = [](const CString& line) { LogEvent("%s", line.GetString()); };
        const CString name = LoadText(test.logNameId);
        log(name + LoadText(IDS_LOG_RESULT) + result + LoadText(IDS_LIST_SEPARATOR) +
            LoadText(IDS_LOG_SUMMARY) + verdict.loggedSummary.value_or(verdict.summary));
        for (const CString& info : verdict.additionalInfo)
            log(name + LoadText(IDS_LOG_ADDITIONAL_INFO) + info);
        for (const CString& line : verdict.details)
            log(line);
    }

    if (result == m_strFailed && test.prerequisite && verdict.mayStopRun)
        SendToMainWindow(WM_DIAG_STOP_TESTS);
}

CString CDiagTest::ResultText(Verdict::Result result) const
{
    if (result == Verdict::Result::NotRun)
        return LoadText(IDS_NOT_RUN);
    return result == Verdict::Result::Passed ? m_strPassed : m_strFailed;
}

void CDiagTest::ReportStatus(int testId, UINT statusStringId, const CString& summary,
                             const char* helpAnchor) const
{
    ReportResult(testId, LoadText(statusStringId), summary, helpAnchor);
}

void CDiagTest::ReportResult(int testId, const CString& result, const CString& summary,
                             const char* helpAnchor) const
{
    if (m_pfnResultCallback)
        m_pfnResultCallback(testId, result, summary, helpAnchor);
}

void CDiagTest::LogEvent(const char* format, ...)
{
    char line[EVENT_LINE_SIZE] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    SendToMainWindow(WM_DIAG_LOG_EVENT, reinterpret_cast<LPARAM>(line));
}

CString CDiagTest::ReadRegString(HKEY root, const CString& subkey, const CString& valueName)
{
    return ::ReadRegString(root, subkey, valueName);
}
