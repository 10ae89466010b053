#pragma once

#include "framework/Gdi.h"
#include "framework/Object.h"
#include "framework/String.h"

#include <commctrl.h>

using CPoint = POINT;
class ToolTipFilter;

// A window, and the object that handles its messages. Window objects belong to the user-interface thread.
//
// A handler may delete its own object: once a handler has been called, nothing here touches the object again.
class CWnd : public CCmdTarget
{
public:
    // Hosts call PreTranslateMessage through this class, so the virtual operations up to it keep their slots.
    ~CWnd() override;
    virtual BOOL PreTranslateMessage(MSG* message);

    // The id of the tool at a point of the client area, with `tool` filled in; or -1.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* tool) const;

    // Refers to a window without owning it or receiving its messages.
    explicit CWnd(HWND window = nullptr);

    // The object that receives the window's messages, if any.
    static CWnd* FromHandlePermanent(HWND window);

    // Whether a message handler of this module is on the stack.
    static bool IsHandlingMessage();

    // Both make this object the window's owner and the first to see its messages, until the window ends.
    bool SubclassWindow(HWND window);
    bool CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                  const CWnd* parent, UINT id);
    void DestroyWindow() const;

    // Shows the tips of the tools that OnToolHitTest finds, for mouse messages that are pre-translated.
    void EnableToolTips();

    template <class W = WPARAM, class L = LPARAM>
    LRESULT SendMessage(UINT message, W wParam = 0, L lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, Pack<WPARAM>(wParam), Pack<LPARAM>(lParam));
    }

    CString GetWindowText() const;
    void SetWindowText(const char* text) const { ::SetWindowTextA(m_hWnd, text); }
    void EnableWindow(bool enable) const { ::EnableWindow(m_hWnd, enable); }
    void SetFocus() const { ::SetFocus(m_hWnd); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)); }
    void AddStyle(DWORD style) const
    {
        SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(GetStyle() | style));
    }

    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    RECT GetRectInParent() const;
    void Invalidate() const { InvalidateRect(m_hWnd, nullptr, TRUE); }

    // Has the parent lay a fresh background under this window.
    void InvalidateInParent() const;

    // Asks for WM_MOUSELEAVE, or with TME_CANCEL withdraws the request.
    bool TrackMouseLeave(DWORD flags = 0) const;

    HWND m_hWnd;

protected:
    virtual void PreSubclassWindow() {}

    // Offers a message to the message map, and to the control that it is about. False leaves it to Default.
    virtual bool OnWndMsg(const Message& message, LRESULT& result);

    // Passes the message being handled to the procedure that the window had before, as it came or changed.
    static LRESULT Default();
    static LRESULT Default(WPARAM wParam, LPARAM lParam);

    // Lets the control prepare the device context, or else Windows.
    static HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

private:
    template <class Parameter, class Value>
    static Parameter Pack(Value value)
    {
        if constexpr (std::is_pointer_v<Value>)
            return reinterpret_cast<Parameter>(value);
        else
            return static_cast<Parameter>(value);
    }

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;
    static bool Reflect(HWND control, const Message& message, LRESULT& result);
    void Unsubclass();

    WNDPROC m_previousProcedure = nullptr;
    std::unique_ptr<ToolTipFilter> m_toolTipFilter;
};
