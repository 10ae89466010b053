// The main dialog: help, the host's commands, and closing.

#include "app/LoadResourceDLL.h"
#include "app/VelquistApp.h"
#include "diagnostics/Messages.h"
#include "window/DlgPreferences.h"
#include "window/VelquistDlg.h"

namespace
{
// Not a member: a modal window may outlast the dialog.
int g_holds = 0;

const CWnd* FocusedLink()
{
    const CWnd* const focus = CWnd::FromHandlePermanent(GetFocus());
    return focus && focus->IsKindOf(CHyperlink::runtimeClass) ? focus : nullptr;
}
} // namespace

bool CVelquistDlg::IsHeldOpen()
{
    return g_holds > 0;
}

void CVelquistDlg::HoldOpen(const std::function<void()>& action)
{
    ++g_holds;
    const ScopeExit ended([] {
        if (--g_holds == 0 && theApp.m_bCloseRequested && !theApp.m_bTestsRunning) // Or the worker will.
            PostToMainWindow(WM_CLOSE);
    });
    action();
}

void CVelquistDlg::SetupHelpLink()
{
    char helpFile[MAX_PATH] = {};
    CLoadResourceDLL::GetPeltraHelpPath(helpFile, sizeof helpFile);
    m_helpLink.SetURL(FieldText(helpFile) + LoadText(IDS_HELP_TOPIC));
    m_helpLink.SetTooltipText(LoadText(IDS_HELP_TIP));
}

void CVelquistDlg::OnHelpMenu()
{
    m_helpLink.Open();
}

void CVelquistDlg::OnSettings()
{
    HoldOpen([] { CDlgPreferences().DoModal(); });
}

void CVelquistDlg::OnTroubleshoot()
{
    bool anyFailed = false;
    for (int row = 0; row < m_listTests.GetItemCount(); ++row)
        anyFailed |= m_listTests.GetItemData(row) == ROW_FAILED;

    CString topic;
    m_helpLink.GetURL(topic);
    if (anyFailed)
        m_helpLink.SetURL(topic + TroubleshootAnchor());
    m_helpLink.Open();
    if (g_pMainDlg == this) // The tool may have been closed while the viewer was starting.
        m_helpLink.SetURL(topic);
}

// Enter goes to the default button, "&Close"; from the link it must reach OnOK instead.
LRESULT CVelquistDlg::OnGetDefaultId()
{
    return FocusedLink() ? MAKELRESULT(IDOK, DC_HASDEFID) : Default();
}

// Never the base's: that would hide the dialog, and leave the host an empty pane.
void CVelquistDlg::OnOK()
{
    if (const CWnd* const link = FocusedLink())
        PostMessageA(GetParent(link->m_hWnd), WM_COMMAND, MAKEWPARAM(link->GetDlgCtrlID(), 0),
                     reinterpret_cast<LPARAM>(link->m_hWnd));
}

void CVelquistDlg::OnCloseButton()
{
    SaveSelectedTests();
    AskHostToClose();
}

void CVelquistDlg::OnCancel()
{
    AskHostToClose();
}

void CVelquistDlg::AskHostToClose()
{
    PaluxUninitialize();
    if (m_pHost)
        m_pHost->RequestClose();
}

LRESULT CVelquistDlg::OnDestroy()
{
    // The window goes under a run only when the host gives no choice, and the worker still uses the list.
    if (m_pRunner)
        m_pRunner->StopAndWait();
    PaluxUninitialize();
    m_toolTip.DestroyWindow(); // It belongs to the host's frame, and would outlive this window.
    return Default();
}

bool CVelquistDlg::GetAdapterDriverVersion(char* buffer, const UINT* size)
{
    if (!size)
        return false;

    bool copied = false;
    const AdapterList adapters = AdapterList::Query();
    for (const PaluxAdapterEntry& adapter : adapters.All())
    {
        if (adapter.eRole != PALUX_ADAPTER_PRIMARY)
            continue;
        PaluxVersionInfo version;
        const bool known = Ask(PaluxGetVersionInfo, adapter.id, version) == PALUX_OK;
        copied |= CopyIfFits(known ? FieldText(version.szDriverVersion) : CString(), buffer, *size);
    }
    return copied;
}
