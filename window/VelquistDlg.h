#pragma once

#include "diagnostics/DiagTestRunner.h"
#include "external/FrameworkHost.h"
#include "framework/Dialog.h"
#include "framework/Lock.h"
#include "window/controls/CustomButton.h"
#include "window/controls/Hyperlink.h"
#include "window/controls/PaluxListCtrl.h"

enum TestListColumn
{
    COL_TEST_NAME,
    COL_TEST_RESULT,
    COL_TEST_SUMMARY,
};

// The item data of a row, shown as the colour of its result cell.
enum RowState : DWORD
{
    ROW_NEUTRAL,
    ROW_PASSED,
    ROW_FAILED,
};

// The tool's window, a child of the host's pane. It never ends itself: it asks the host, and the plug-in
// deletes it, perhaps before the asking returns. Nothing may touch the object after that call, nor after a
// modal window, during which the host may release the plug-in.
class CVelquistDlg : public CDialog
{
public:
    explicit CVelquistDlg(CWnd* parent);
    ~CVelquistDlg() override;

    BOOL PreTranslateMessage(MSG* message) override;

    // The runner's callback. It may be called on any thread, and holds it for a moment after each result.
    static void UpdateTestRow(int row, const char* result, const char* summary, const char* helpAnchor);

    void SetHost(IFrameworkHost* host) { m_pHost = host; }
    void OnHostActivate(bool /*show*/) {}

    // The driver version of the primary adapter, if it fits the `*size` bytes of the buffer.
    static bool GetAdapterDriverVersion(char* buffer, const UINT* size);

    // For what must not lose the dialog half-way: its creation, or a modal window. The plug-in refuses a close
    // meanwhile, and the host is asked for it again afterwards.
    static void HoldOpen(const std::function<void()>& action);
    static bool IsHeldOpen();

protected:
    MessageMap GetMessageMap() const override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The window and its list: VelquistDlg.cpp
    void InitTestList();
    int MeasureTestNames() const;
    void FitNameColumn();
    void FitSummaryColumn();
    void GetCheckedTests(CUIntArray& ids) const;
    void SaveSelectedTests() const;
    void LoadSelectedTests();
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    HCURSOR OnQueryDragIcon() { return m_hIcon; }
    void OnCustomDrawList(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);

    // Runs: VelquistDlgRuns.cpp
    void OnRunTests();
    void BeginRun(const CUIntArray& ids);
    void EndRun();
    void LabelRunButton(UINT textId, UINT tipId);
    void FocusRunButtonLater() const;
    void OnFocusRunButton() { m_btnRun.SetFocus(); }
    void MarkQueuedRowsNotRun();
    void SetTroubleshootAnchor(const char* anchor);
    CString TroubleshootAnchor();
    LRESULT OnUpdateRow(WPARAM, LPARAM lParam);
    LRESULT OnLogEvent(WPARAM, LPARAM text);
    LRESULT OnStopTests(WPARAM, LPARAM);
    LRESULT OnTestsDone(WPARAM, LPARAM);

    // Commands, help and closing: VelquistDlgCommands.cpp
    void SetupHelpLink();
    void OnHelpMenu();
    void OnSettings();
    void OnTroubleshoot();
    void OnCloseButton();
    LRESULT OnGetDefaultId();
    LRESULT OnDestroy();
    void AskHostToClose();

    CHyperlink m_helpLink{LINK_HTML_HELP};
    CCustomButton m_btnRun;
    CCustomButton m_btnClose;
    CCustomButton m_btnTroubleshoot;
    CCriticalSection m_csAnchor; // Never held across a window message.
    CString m_strTroubleshootAnchor;
    CToolTipCtrl m_toolTip;
    HICON m_hIcon;
    IFrameworkHost* m_pHost = nullptr;
    CPaluxListCtrl m_listTests;
    bool m_bRunning = false; // The Run button stands for Stop.
    bool m_bStopping = false;
    std::unique_ptr<CDiagTestRunner> m_pRunner;
    CBrush m_brushWhite;
};

// How the runner's callback finds the dialog. Null while there is none.
extern CVelquistDlg* g_pMainDlg;

// Whether it is a folder in which the user may create files, and the log's path fits. Nothing is created to
// find out.
BOOL IsFolderWritable(const char* path);
