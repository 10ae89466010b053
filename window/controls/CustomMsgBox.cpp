#include "window/controls/CustomMsgBox.h"

#include "framework/WinApp.h"
#include "window/controls/Colors.h"

int CCustomMsgBox::MessageBox(const CWnd* parent, const CString& text, const CString& caption, UINT type)
{
    const HWND owner = parent ? parent->m_hWnd : nullptr;
    type |= MessageBoxLayoutFlags();
    if (s_pCurrent) // Only one box at a time can be dressed.
        return ::MessageBoxA(owner, text, caption, type);

    CCustomMsgBox box;
    s_pCurrent = &box;
    s_hHook.reset(SetWindowsHookExA(WH_CALLWNDPROC, CallWndProcHook, nullptr, GetCurrentThreadId()));
    const int result = ::MessageBoxA(owner, text, caption, type);
    box.Cleanup();
    s_pCurrent = nullptr;
    return result;
}

// The first dialog that this thread initialises is the box. The same message then reaches WindowProc.
LRESULT CALLBACK CCustomMsgBox::CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) noexcept
{
    const auto* const sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_INITDIALOG)
    {
        s_pCurrent->m_pfnOldWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(sent->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc)));
        s_pCurrent->m_brushWhite.Attach(CreateSolidBrush(WHITE));
        s_pCurrent->Cleanup();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CCustomMsgBox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    CCustomMsgBox& box = *s_pCurrent;
    switch (message)
    {
    case WM_INITDIALOG:
        EnumChildWindows(window, EnumChildProc, reinterpret_cast<LPARAM>(window));
        break;
    case WM_NCDESTROY:
        box.Cleanup();
        break;
    case WM_DRAWITEM:
        // To that button alone: each drawing darkens the blended edges of the one before.
        if (const HWND button = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
            CWnd::FromHandlePermanent(button))
            SendMessageA(button, message, wParam, lParam);
        return 0;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        [[fallthrough]];
    case WM_CTLCOLORDLG:
        return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(box.m_brushWhite));
    default:
        break;
    }
    return CallWindowProcA(box.m_pfnOldWndProc, window, message, wParam, lParam);
}

BOOL CALLBACK CCustomMsgBox::EnumChildProc(HWND child, LPARAM) noexcept
{
    try
    {
        char className[100] = {};
        GetClassNameA(child, className, sizeof className - 1);
        if (FieldText(className).CompareNoCase("BUTTON") == 0)
            s_pCurrent->m_buttons.emplace_back(std::make_unique<CCustomButton>())->SubclassWindow(child);
        return TRUE;
    }
    catch (...)
    {
        return FALSE;
    }
}

void CCustomMsgBox::Cleanup()
{
    m_buttons.clear();
    s_hHook.reset();
}
