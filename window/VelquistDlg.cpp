// The main dialog: its window, its list of tests, and the remembered selection.

#include "window/VelquistDlg.h"

#include "app/RegistryStrings.h"
#include "diagnostics/Messages.h"
#include "external/Product.h"
#include "framework/MessageMap.h"
#include "framework/Module.h"

#include <cstdlib>

// Set by OnInitDialog and cleared by the destructor; UpdateTestRow drops any result that arrives
// while it is null.
CVelquistDlg* g_pMainDlg = nullptr;

namespace
{
constexpr int NAME_COLUMN_MARGIN = 10;
constexpr int RESULT_COLUMN_WIDTH = 80;
constexpr int SUMMARY_COLUMN_WIDTH = 310;

// Only the result cell is coloured, and only after a pass or a failure. A neutral row, and the
// other two columns of any row, stay white.
COLORREF CellColor(int column, DWORD state)
{
    if (column == COL_TEST_RESULT && state == ROW_PASSED)
        return PASSED_GREEN;
    if (column == COL_TEST_RESULT && state == ROW_FAILED)
        return FAILED_RED;
    return WHITE;
}
} // namespace

MessageMap CVelquistDlg::GetMessageMap() const
{
    static constexpr MessageEntry map[] = {
        on::Command<&CVelquistDlg::OnCloseButton>(IDCLOSE),
        on::Message<&CVelquistDlg::OnPaint>(WM_PAINT),
        on::CtlColor<&CVelquistDlg::OnCtlColor>(),
        on::Message<&CVelquistDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
        on::Command<&CVelquistDlg::OnRunTests>(IDC_RUN_TESTS),
        on::Command<&CVelquistDlg::OnSettings>(ID_FILE_SETTINGS),
        on::Command<&CVelquistDlg::OnHelpMenu>(ID_HELP_VELQUIST),
        on::Message<&CVelquistDlg::OnTestsDone>(WM_DIAG_TESTS_DONE),
        on::Message<&CVelquistDlg::OnLogEvent>(WM_DIAG_LOG_EVENT),
        on::Message<&CVelquistDlg::OnStopTests>(WM_DIAG_STOP_TESTS),
        on::Notify<&CVelquistDlg::OnCustomDrawList>(NM_CUSTOMDRAW, IDC_TEST_LIST),
        on::Notify<&CVelquistDlg::OnListItemChanged>(LVN_ITEMCHANGED, IDC_TEST_LIST),
        on::Message<&CVelquistDlg::OnDestroy>(WM_DESTROY),
        on::Command<&CVelquistDlg::OnTroubleshoot>(IDHELP),
        on::Message<&CVelquistDlg::OnGetDefaultId>(DM_GETDEFID),
        on::Message<&CVelquistDlg::OnUpdateRow>(WM_UPDATE_ROW),
        on::Message<&CVelquistDlg::OnFocusRunButton>(WM_FOCUS_RUN_BUTTON),
    };
    return map;
}

CVelquistDlg::CVelquistDlg(CWnd* parent)
    : CDialog(IDD_VELQUIST_DIALOG, parent),
      m_hIcon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_MAIN_ICON)))
{
}

CVelquistDlg::~CVelquistDlg()
{
    DestroyWindow(); // While the handlers and the members that they use still exist.
    // The test keeps one dialog's destructor from clearing a pointer that already belongs to
    // another.
    if (g_pMainDlg == this)
        g_pMainDlg = nullptr;
}

void CVelquistDlg::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, IDC_TEST_LIST, m_listTests);
    DDX_Control(exchange, IDC_HELP_LINK, m_helpLink);
    DDX_Control(exchange, IDC_RUN_TESTS, m_btnRun);
    DDX_Control(exchange, IDCLOSE, m_btnClose);
    DDX_Control(exchange, IDHELP, m_btnTroubleshoot);
}

BOOL CVelquistDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_brushWhite.Attach(CreateSolidBrush(WHITE));
    SendMessage(WM_SETICON, ICON_BIG, m_hIcon);
    SendMessage(WM_SETICON, ICON_SMALL, m_hIcon);

    m_listTests.SetExtendedStyle(LVS_EX_GRIDLINES |
                                 LVS_EX_CHECKBOXES); // Before the rows, which are born unticked.
    // The rows must exist before LoadSelectedTests can tick them.
    InitTestList();
    LoadSelectedTests();

    g_pMainDlg = this;
    // The callback finds the dialog through g_pMainDlg, which is therefore set first.
    m_pRunner = std::make_unique<CDiagTestRunner>(UpdateTestRow);
    SetupHelpLink();

    m_toolTip.Create(this);
    m_toolTip.AddTool(m_btnRun);
    m_toolTip.Activate(true);
    m_toolTip.UpdateTipText(IDS_RUN_TESTS_TIP, m_btnRun);
    // There is nothing to troubleshoot until UpdateTestRow reports a failure with a help anchor.
    m_btnTroubleshoot.EnableWindow(false);

    // The notices of these changes also set the Run button.
    m_listTests.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    m_listTests.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    return TRUE;
}

void CVelquistDlg::InitTestList()
{
    m_listTests.InsertColumn(COL_TEST_NAME, LoadText(IDS_COLUMN_NAME), LVCFMT_LEFT, MeasureTestNames());
    m_listTests.InsertColumn(COL_TEST_RESULT, LoadText(IDS_COLUMN_RESULT), LVCFMT_LEFT, RESULT_COLUMN_WIDTH);
    m_listTests.InsertColumn(COL_TEST_SUMMARY, LoadText(IDS_COLUMN_SUMMARY), LVCFMT_LEFT, SUMMARY_COLUMN_WIDTH);
    for (int row = 0; row < TEST_COUNT; ++row)
    {
        // The row number is also the index in TEST_CATALOG. It serves as the test's id for the
        // runner and in the saved selection, so a new order in the catalog changes which tests an
        // old selection ticks.
        m_listTests.InsertItem(LVIF_TEXT | LVIF_PARAM, row, LoadText(TEST_CATALOG[row].nameId), 0, 0, 0,
                               ROW_NEUTRAL);
        m_listTests.SetItemToolTipText(row, COL_TEST_NAME, LoadText(TEST_CATALOG[row].tipId));
    }
    m_listTests.EnableToolTips();
    // The name column must have its final width first, because the summary column takes what is
    // left over.
    FitNameColumn();
    FitSummaryColumn();
}

// Measured in the system font, which is usually wider than the list's and so leaves room for the check box.
int CVelquistDlg::MeasureTestNames() const
{
    const CClientDC dc(m_hWnd);
    // If no name can be measured this stays -1 and the column starts 9 wide (-1 + 10), to be
    // widened by FitNameColumn.
    int widest = -1;
    for (const TestDescription& test : TEST_CATALOG)
    {
        const CString name = LoadText(test.nameId);
        SIZE extent{};
        if (GetTextExtentPoint32A(dc, name, static_cast<int>(name.GetLength()), &extent))
            widest = std::max<int>(widest, extent.cx);
    }
    return widest + NAME_COLUMN_MARGIN;
}

// In some scripts the system font is no wider, and a name would be cut.
void CVelquistDlg::FitNameColumn()
{
    for (int row = 0; row < TEST_COUNT; ++row)
    {
        // The column only ever grows here. At 150 wide, a row that measures 160 needs 170 and
        // widens it, while one that measures 120 needs 130 and changes nothing.
        const int needed = m_listTests.MeasureItem(row) + NAME_COLUMN_MARGIN;
        if (needed > m_listTests.GetColumnWidth(COL_TEST_NAME))
            m_listTests.SetColumnWidth(COL_TEST_NAME, needed);
    }
}

void CVelquistDlg::FitSummaryColumn()
{
    // In a list 600 wide with a name column of 200 and a result column of 80, the summary gets
    // 320. If nothing is left, it keeps the width that InitTestList gave it.
    const int rest = Width(m_listTests.GetWindowRect()) - m_listTests.GetColumnWidth(COL_TEST_NAME) -
                     m_listTests.GetColumnWidth(COL_TEST_RESULT);
    if (rest > 0)
        m_listTests.SetColumnWidth(COL_TEST_SUMMARY, rest);
}

// Appends the ticked rows in ascending order. It does not empty the array first, so callers pass a
// new one.
void CVelquistDlg::GetCheckedTests(CUIntArray& ids) const
{
    for (int row = 0; row < m_listTests.GetItemCount(); ++row)
    {
        if (m_listTests.GetCheck(row))
            ids.push_back(row);
    }
}

void CVelquistDlg::SaveSelectedTests() const
{
    CUIntArray ids;
    GetCheckedTests(ids);
    CStringArray numbers;
    // Rows 0, 2 and 5 are stored as "0:2:5", the form that LoadSelectedTests reads back.
    for (const UINT id : ids)
        numbers.push_back(FormatText("%d", id));
    WriteRegString(HKEY_LOCAL_MACHINE, SETTINGS_KEY, LoadText(IDS_VALUE_SELECTED_TESTS), Join(numbers, ":"));
}

void CVelquistDlg::LoadSelectedTests()
{
    const CString text = ReadRegString(HKEY_LOCAL_MACHINE, SETTINGS_KEY, LoadText(IDS_VALUE_SELECTED_TESTS));
    // For "0:2:5" strtol stops at each colon and yields 0, 2 and 5 in turn. After the last piece
    // no colon is found, so the pointer moves to an empty string and the loop ends. An empty value
    // ticks nothing, and numbers outside the catalog are passed over.
    for (const char* piece = text; *piece != '\0';)
    {
        const long row = std::strtol(piece, nullptr, 10); // 0 for a piece that is no number.
        if (row >= 0 && row < TEST_COUNT)
        {
            m_listTests.SetCheck(row, true);
            m_listTests.SetItemData(row, ROW_NEUTRAL);
        }
        const char* const colon = std::strchr(piece, ':');
        piece = colon ? colon + 1 : "";
    }
}

void CVelquistDlg::OnListItemChanged(NMHDR*, LRESULT* result)
{
    CUIntArray ids;
    GetCheckedTests(ids);
    // A list view reports a changed tick as a changed item state, so the Run button follows the
    // ticks. While a stop is pending it stays disabled whatever is ticked, until EndRun clears the
    // flag.
    m_btnRun.EnableWindow(!ids.empty() && !m_bStopping);
    *result = 0;
}

void CVelquistDlg::OnCustomDrawList(NMHDR* header, LRESULT* result)
{
    auto& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    // The list asks in stages. The answer at CDDS_PREPAINT brings a notice for each row, and the
    // same answer at CDDS_ITEMPREPAINT brings one for each cell. CDRF_NOTIFYSUBITEMDRAW serves
    // both, as it has the same value as CDRF_NOTIFYITEMDRAW.
    const DWORD stage = draw.nmcd.dwDrawStage;
    *result = stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
    if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
    {
        // For a list view dwItemSpec is the row, and the row's item data is the RowState that
        // OnUpdateRow stored.
        draw.clrTextBk =
            CellColor(draw.iSubItem, m_listTests.GetItemData(static_cast<int>(draw.nmcd.dwItemSpec)));
        draw.clrText = BLACK;
        if (draw.iSubItem != COL_TEST_NAME)
            draw.nmcd.uItemState &= ~CDIS_SELECTED; // The highlight must not cover the result's colour.
    }
}

HBRUSH CVelquistDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // The base's brush is dropped; the one returned stays owned by the member and must live as
    // long as the window paints.
    CDialog::OnCtlColor(dc, control, kind);
    UseBlackOnWhite(*dc, kind);
    // This must follow UseBlackOnWhite, which would turn the link black again.
    if (kind == CTLCOLOR_STATIC && control->GetDlgCtrlID() == IDC_HELP_LINK)
        dc->SetTextColor(LINK_BLUE);
    return m_brushWhite;
}

void CVelquistDlg::OnPaint()
{
    // Only a minimised window is painted here. The paint DC is created after this test, because
    // Default does its own BeginPaint and would find nothing left to paint.
    if (!IsIconic(m_hWnd))
    {
        Default();
        return;
    }

    const CPaintDC dc(m_hWnd);
    SendMessage(WM_ICONERASEBKGND, static_cast<HDC>(dc));
    const RECT client = GetClientRect();
    // Centres the icon, rounding a half up: a client width of 37 and an icon of 32 give (37 - 32 +
    // 1) / 2 = 3.
    DrawIcon(dc, (Width(client) - GetSystemMetrics(SM_CXICON) + 1) / 2,
             (Height(client) - GetSystemMetrics(SM_CYICON) + 1) / 2, m_hIcon);
}

BOOL CVelquistDlg::PreTranslateMessage(MSG* message)
{
    try
    {
        if (!m_hWnd)
            return FALSE;
        // Both keys are swallowed. Escape would otherwise reach the dialog as Cancel and close the
        // tool, and F1 takes the same path as the help menu.
        if (message->message == WM_KEYDOWN && (message->wParam == VK_ESCAPE || message->wParam == VK_F1))
        {
            if (message->wParam == VK_F1)
                SendMessage(WM_COMMAND, ID_HELP_VELQUIST);
            return TRUE;
        }

        // Offers the message to the control it is meant for and then to that control's parents,
        // stopping below this dialog. Windows without a permanent object are passed over. A
        // message from outside the dialog runs up to a null parent and ends the loop.
        for (HWND window = message->hwnd; window && window != m_hWnd; window = GetParent(window))
        {
            CWnd* const control = FromHandlePermanent(window);
            if (control && control->PreTranslateMessage(message))
                return TRUE;
        }

        // The base may press "&Close", and this object may be gone when it returns; the tooltip goes with it.
        const HWND toolTip = m_toolTip.m_hWnd;
        const BOOL translated = CDialog::PreTranslateMessage(message);
        if (IsWindow(toolTip))
            CWnd(toolTip).SendMessage(TTM_RELAYEVENT, 0, message);
        return translated;
    }
    catch (...)
    {
        return FALSE; // The caller is the host's message loop.
    }
}
