#pragma once

#include "window/controls/CustomButton.h"

// Windows' own message box, dressed like the module's dialogs: white, with skinned buttons.
class CCustomMsgBox
{
public:
    // As MessageBoxA. The parent may be null.
    static int MessageBox(const CWnd* parent, const CString& text, const CString& caption, UINT type);

private:
    CCustomMsgBox() = default;

    static LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static BOOL CALLBACK EnumChildProc(HWND child, LPARAM) noexcept;
    void Cleanup();

    static inline CCustomMsgBox* s_pCurrent = nullptr;
    static inline Unique<HHOOK, UnhookWindowsHookEx> s_hHook;

    std::vector<std::unique_ptr<CCustomButton>> m_buttons;
    WNDPROC m_pfnOldWndProc = nullptr;
    CBrush m_brushWhite;
};
