// The main dialog: starting, following and stopping a run.

#include "app/RegistryStrings.h"
#include "app/VelquistApp.h"
#include "diagnostics/Messages.h"
#include "window/DlgPreferences.h"
#include "window/VelquistDlg.h"
#include "window/controls/CustomMsgBox.h"

#include <mutex>

namespace
{
// Long enough for the eye to follow the results down the list.
constexpr DWORD RESULT_PAUSE_MS = 200;

// Carries one row from UpdateTestRow to OnUpdateRow. The pointers only borrow the caller's texts,
// which is enough because SendMessage does not return until the row has been updated.
struct RowUpdate
{
    int row;
    const char* result;
    const char* summary;
    RowState state;
};

// Compares with the localised texts, ignoring case, so callers must pass those same resource
// strings. Any other text, such as "queued" or an empty one, is neutral.
RowState RowStateOf(const CString& result)
{
    if (result.CompareNoCase(LoadText(IDS_PASSED)) == 0)
        return ROW_PASSED;
    return result.CompareNoCase(LoadText(IDS_FAILED)) == 0 ? ROW_FAILED : ROW_NEUTRAL;
}
} // namespace

BOOL IsFolderWritable(const char* path)
{
    // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS, and write access to a folder includes the
    // right to add files. An ordinary file could be opened too, hence the attribute test below.
    const UniqueHandle folder(
        NullIfInvalid(CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    return folder && (GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY) &&
           Widen(LogPathIn(path).View()).size() < MAX_PATH;
}

void CVelquistDlg::OnRunTests()
{
    m_btnTroubleshoot.EnableWindow(false);
    SetTroubleshootAnchor("");
    CUIntArray ids;
    GetCheckedTests(ids);

    if (!IsFolderWritable(ReadLogFolder()))
    {
        // One hold covers both windows, so that the plug-in cannot be closed between them.
        HoldOpen([this] {
            CCustomMsgBox::MessageBox(this, LoadText(IDS_LOG_FOLDER_UNWRITABLE), LoadText(IDS_TOOL_NAME),
                                      MB_OK);
            // The dialog may have gone while the message box was open, so the global is tested and
            // no member is used.
            if (g_pMainDlg && !theApp.m_bCloseRequested)
                CDlgPreferences().DoModal();
        });
    }
    else if (m_bRunning)
        SendMessage(WM_DIAG_STOP_TESTS);
    else if (ids.empty())
        HoldOpen([] { AfxMessageBox(IDS_NO_TEST_SELECTED, MB_OK); });
    else
        BeginRun(ids);
}

void CVelquistDlg::BeginRun(const CUIntArray& ids)
{
    // An empty result is neutral, so this clears the old colours without the pause that a pass or
    // failure brings.
    for (int row = 0; row < m_listTests.GetItemCount(); ++row)
        UpdateTestRow(row, "", "", nullptr);

    LabelRunButton(IDS_STOP_TESTS, IDS_STOP_TESTS_TIP);
    // Set before the worker starts, because OnStopTests ignores a stop while it is false.
    m_bRunning = true;
    m_listTests.EnableWindow(false);
    m_pRunner->ClearLog();
    FocusRunButtonLater();
    // After a successful start, EndRun is left to OnTestsDone. If the start fails no such message
    // is awaited, so the ticked rows are marked and the run is ended here.
    if (m_pRunner->StartTests(&ids))
        return;

    for (const UINT id : ids)
        UpdateTestRow(static_cast<int>(id), LoadText(IDS_NOT_RUN), "", nullptr);
    EndRun();
}

void CVelquistDlg::EndRun()
{
    // The list is enabled again on every way out, even if writing the log throws.
    const ScopeExit enableList([this] { m_listTests.EnableWindow(true); });
    m_bRunning = m_bStopping = false;
    m_btnRun.EnableWindow(true);
    FocusRunButtonLater();
    LabelRunButton(IDS_RUN_TESTS, IDS_RUN_TESTS_TIP);
    m_pRunner->WriteLogFile();
}

// Taking the focus may activate the host, and it may answer by releasing the plug-in. That must not happen
// half-way through a handler, nor while the worker waits for one.
void CVelquistDlg::FocusRunButtonLater() const
{
    PostMessageA(m_hWnd, WM_FOCUS_RUN_BUTTON, 0, 0);
}

void CVelquistDlg::LabelRunButton(UINT textId, UINT tipId)
{
    m_toolTip.UpdateTipText(tipId, m_btnRun);
    m_btnRun.SetWindowText(LoadText(textId));
    m_btnRun.InvalidateInParent();
}

void CVelquistDlg::UpdateTestRow(int row, const char* result, const char* summary, const char* helpAnchor)
{
    CVelquistDlg* const dialog = g_pMainDlg;
    if (!dialog)
        return;

    const RowState state = RowStateOf(result);
    const RowUpdate update{row, result, summary, state};
    // Hands the row to the thread that owns the window and waits, so the list is changed on that
    // thread alone.
    dialog->SendMessage(WM_UPDATE_ROW, 0, &update);

    // Neutral updates, such as clearing or marking rows, do not wait.
    if (state != ROW_NEUTRAL)
        Sleep(RESULT_PAUSE_MS);
    // The anchor is stored before the button is enabled, so a click finds it. A later failure with
    // an anchor replaces an earlier one.
    if (state == ROW_FAILED && helpAnchor)
    {
        dialog->SetTroubleshootAnchor(helpAnchor);
        dialog->m_btnTroubleshoot.EnableWindow(true);
    }
}

// One message for the whole row, so that it is painted once and never with its texts on the old colour.
LRESULT CVelquistDlg::OnUpdateRow(WPARAM, LPARAM lParam)
{
    if (const auto* const update = reinterpret_cast<const RowUpdate*>(lParam))
    {
        m_listTests.SetItemText(update->row, COL_TEST_RESULT, update->result);
        m_listTests.SetItemText(update->row, COL_TEST_SUMMARY, update->summary);
        // New item data alone does not make a list view repaint, and the cell's colour depends on
        // it.
        if (m_listTests.GetItemData(update->row) != update->state)
            m_listTests.RedrawItem(update->row);
        m_listTests.SetItemData(update->row, update->state);
    }
    return 0;
}

void CVelquistDlg::SetTroubleshootAnchor(const char* anchor)
{
    const std::scoped_lock lock(m_csAnchor);
    m_strTroubleshootAnchor = anchor;
}

CString CVelquistDlg::TroubleshootAnchor()
{
    // The anchor may be written by the worker's thread while the dialog reads it. The copy is made
    // under the lock, and the help is opened after its release.
    const std::scoped_lock lock(m_csAnchor);
    return m_strTroubleshootAnchor;
}

void CVelquistDlg::MarkQueuedRowsNotRun()
{
    const CString queued = LoadText(IDS_QUEUED);
    for (int row = 0; row < m_listTests.GetItemCount(); ++row)
    {
        // Only rows that still show the queued text are changed; finished rows keep their results.
        if (m_listTests.GetItemText(row, COL_TEST_RESULT) == queued)
            UpdateTestRow(row, LoadText(IDS_NOT_RUN), "", nullptr);
    }
}

LRESULT CVelquistDlg::OnLogEvent(WPARAM, LPARAM text)
{
    if (text)
        m_pRunner->AddLogRecord(reinterpret_cast<const char*>(text));
    return 0;
}

LRESULT CVelquistDlg::OnStopTests(WPARAM, LPARAM)
{
    if (!m_bRunning)
        return 0;
    // Set first, so that a change in the list cannot enable the Run button again. The button stays
    // disabled until OnTestsDone calls EndRun.
    m_bStopping = true;
    m_pRunner->StopFromCurrent();
    m_btnRun.EnableWindow(false);
    MarkQueuedRowsNotRun();
    return 0;
}

LRESULT CVelquistDlg::OnTestsDone(WPARAM, LPARAM)
{
    MarkQueuedRowsNotRun(); // A stop may have come before the worker had queued them.
    EndRun();
    return 0;
}
