#include "framework/Dialog.h"

#include "framework/Module.h"
#include "framework/WinApp.h"

#include <algorithm>

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    if (!control.SubclassWindow(GetDlgItem(exchange->dialog, id)))
        AfxThrowInvalidArgException();
}

HINSTANCE CDialog::FindTemplate() const
{
    const HINSTANCE module = AfxGetResourceHandle();
    return FindResourceA(module, MAKEINTRESOURCEA(m_templateId), RT_DIALOG) ? module : AfxGetInstanceHandle();
}

HWND CDialog::Parent() const
{
    return m_parent ? m_parent->m_hWnd : AfxGetMainWindow();
}

bool CDialog::Create()
{
    // The host need not have used a list view or a tooltip itself.
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);

    m_modal = m_initialized = false;
    const HWND window = CreateDialogParamA(FindTemplate(), MAKEINTRESOURCEA(m_templateId), Parent(),
                                           DialogProcedure, reinterpret_cast<LPARAM>(this));
    if (window && !m_initialized)
        ::DestroyWindow(window);
    return m_initialized;
}

INT_PTR CDialog::DoModal()
{
    m_modal = true;
    return DialogBoxParamA(FindTemplate(), MAKEINTRESOURCEA(m_templateId), GetAncestor(Parent(), GA_ROOT),
                           DialogProcedure, reinterpret_cast<LPARAM>(this));
}

// Only joins the window to its object; from then on the object sees every message first.
INT_PTR CALLBACK CDialog::DialogProcedure(HWND window, UINT id, WPARAM, LPARAM lParam) noexcept
{
    if (id != WM_INITDIALOG)
        return FALSE;

    auto& dialog = *reinterpret_cast<CDialog*>(lParam);
    try
    {
        dialog.SubclassWindow(window);
        const BOOL focusFirstControl = dialog.OnInitDialog();
        if (dialog.m_modal)
            dialog.CenterOverOwner();
        dialog.m_initialized = true;
        return focusFirstControl;
    }
    catch (...)
    {
        if (dialog.m_modal)
            EndDialog(window, -1);
        return FALSE;
    }
}

void CDialog::CenterOverOwner() const
{
    const HWND owner = GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcWork;
    const RECT area = owner ? CWnd(owner).GetWindowRect() : screen;
    const RECT own = GetWindowRect();

    const LONG left = std::min(area.left + (Width(area) - Width(own)) / 2, screen.right - Width(own));
    const LONG top = std::min(area.top + (Height(area) - Height(own)) / 2, screen.bottom - Height(own));
    SetWindowPos(m_hWnd, nullptr, std::max(left, screen.left), std::max(top, screen.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDialog::OnInitDialog()
{
    CDataExchange exchange{m_hWnd};
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* message)
{
    const bool isKey = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    const bool isMouse = message->message >= WM_MOUSEFIRST && message->message <= WM_MOUSELAST;
    return (isKey || isMouse) && IsDialogMessageA(m_hWnd, message);
}

bool CDialog::OnWndMsg(const Message& message, LRESULT& result)
{
    if (CWnd::OnWndMsg(message, result))
        return true;
    if (message.id != WM_COMMAND || (message.wParam != IDOK && message.wParam != IDCANCEL))
        return false;

    if (message.wParam == IDOK)
        OnOK();
    else
        OnCancel();
    return true;
}
