#include "diagnostics/DiagTestRunner.h"

#include "app/RegistryStrings.h"
#include "app/VelquistApp.h"
#include "diagnostics/Messages.h"
#include "diagnostics/hardware/DiagHWTest.h"
#include "diagnostics/ping/DiagPingTest.h"
#include "diagnostics/wlan/DiagWLANTest.h"

namespace
{
constexpr UINT LOG_COLUMNS[EVT_COLUMN_COUNT] = {
    IDS_LOG_COLUMN_EVENT,  IDS_LOG_COLUMN_SOURCE, IDS_LOG_COLUMN_TIME,        IDS_LOG_COLUMN_SEVERITY,
    IDS_LOG_COLUMN_DOMAIN, IDS_LOG_COLUMN_USER,   IDS_LOG_COLUMN_DESCRIPTION,
};

CString UserName()
{
    char name[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    return GetUserNameA(name, &size) ? FieldText(name) : CString();
}
} // namespace

CDiagTestRunner::CDiagTestRunner(TestResultCallback callback)
    : m_pfnResultCallback(callback), m_strUserName(UserName()), m_strEventSource(LoadText(IDS_EVENT_SOURCE))
{
    m_arrTests.push_back(std::make_unique<CDiagHWTest>(callback));
    m_arrTests.push_back(std::make_unique<CDiagWLANTest>(callback));
    m_arrTests.push_back(std::make_unique<CDiagPingTest>(callback));
}

CDiagTestRunner::~CDiagTestRunner()
{
    StopAndWait();
}

bool CDiagTestRunner::StartTests(const CUIntArray* ids)
{
    if (m_bTesting)
        return false;

    // Nothing of the last run may reach into this one: not its worker's last steps, nor a stop that came late.
    m_worker.Wait();
    for (const auto& test : m_arrTests)
        test->ClearStop();
    m_nCurrentTest = 0;
    m_arrTestIds = *ids;

    m_bTesting = true;
    theApp.m_bTestsRunning = TRUE;
    m_worker = AfxBeginThread(RunTestsThread, this);
    if (m_worker)
        return true;

    m_bTesting = false;
    theApp.m_bTestsRunning = FALSE;
    return false;
}

UINT CDiagTestRunner::RunTestsThread(void* runner)
{
    auto& self = *static_cast<CDiagTestRunner*>(runner);
    try
    {
        self.RunAll();
    }
    catch (...)
    {
        SendToMainWindow(WM_DIAG_STOP_TESTS);
    }

    self.m_bTesting = false;
    SendToMainWindow(WM_DIAG_TESTS_DONE);
    theApp.m_bTestsRunning = FALSE;
    if (theApp.m_bCloseRequested)
        PostToMainWindow(WM_CLOSE);
    return 0;
}

void CDiagTestRunner::RunAll()
{
    for (const UINT id : m_arrTestIds)
        ReportStatus(static_cast<int>(id), IDS_QUEUED, "");

    for (size_t index = 0; index < m_arrTests.size(); ++index)
    {
        m_nCurrentTest = static_cast<int>(index);
        m_arrTests[index]->RunTests(m_arrTestIds);
    }
}

void CDiagTestRunner::StopFromCurrent()
{
    // Last first: a stopped object returns at once, and the worker must not find the next one still willing.
    const int current = m_nCurrentTest;
    for (int index = static_cast<int>(m_arrTests.size()) - 1; index >= current; --index)
        m_arrTests[index]->Stop();
}

void CDiagTestRunner::StopAndWait()
{
    StopFromCurrent();
    m_worker.Wait();
}

void CDiagTestRunner::ReportStatus(int testId, UINT statusStringId, const CString& summary) const
{
    if (m_pfnResultCallback)
        m_pfnResultCallback(testId, LoadText(statusStringId), summary, nullptr);
}

void CDiagTestRunner::GetTime(FILETIME* time)
{
    GetSystemTimeAsFileTime(time);
}

void CDiagTestRunner::AddLogRecord(const char* text)
{
    const std::string_view line = text;
    Unique<LogRecord*, std::free> record(
        static_cast<LogRecord*>(std::calloc(1, LogRecord::BlockSize(line.size()))));
    if (!record)
        throw std::bad_alloc();

    record->textLength = static_cast<uint32_t>(line.size());
    SetFieldText(record->source, m_strEventSource);
    GetTime(&record->time);
    record->severity = EVT_SEVERITY_INFORMATION;
    record->categories = EVT_EVERY_CATEGORY;
    SetFieldText(record->user, m_strUserName);
    line.copy(record->Text(), line.size());
    m_arrLogRecords.push_back(std::move(record));
}

void CDiagTestRunner::ClearLog()
{
    m_arrLogRecords.clear();
}

void CDiagTestRunner::WriteLogFile() const
{
    if (m_arrLogRecords.empty())
        return;

    std::vector<LogRecord*> records;
    records.reserve(m_arrLogRecords.size());
    for (const auto& record : m_arrLogRecords)
        records.push_back(record.get());
    LogRecordList list{static_cast<uint32_t>(records.size()), records.data()};
    const CString path = LogPathIn(ReadLogFolder());

    const int status = EvtInitialize(EVT_MODE_LOG_FILE);
    const ScopeExit uninitialize([] { EvtUnInitialize(); });
    if (status < 0)
        return;

    std::string names[EVT_COLUMN_COUNT];
    char* header[EVT_COLUMN_COUNT];
    for (size_t column = 0; column < EVT_COLUMN_COUNT; ++column)
    {
        names[column] = LoadText(LOG_COLUMNS[column]).View();
        header[column] = names[column].data();
    }
    SetLocalizedHeader(header);
    CreateLogFile(path, &list, EVT_REPLACE_FILE);
}
