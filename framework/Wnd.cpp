#include "framework/Wnd.h"

#include "framework/MessageMap.h"
#include "framework/Module.h"
#include "framework/ToolTip.h"

#include <map>
#include <utility>

namespace
{
// A message on its way through a window procedure. It lives on the stack, so that it outlasts an object that
// its handler deletes.
struct Delivery
{
    HWND window;
    WNDPROC previousProcedure;
    Message message;
};

const Delivery* g_delivery = nullptr;
std::map<HWND, CWnd*> g_windows;

// What a message is looked up by in a map.
struct Route
{
    UINT message;
    UINT code = 0;
    UINT_PTR control = 0;
};

Route RouteOf(const Message& message)
{
    const UINT reflected = message.id & WM_REFLECTED;
    const UINT id = message.id & ~WM_REFLECTED;
    if (id >= WM_CTLCOLORMSGBOX && id <= WM_CTLCOLORSTATIC)
        return {reflected + WM_CTLCOLOR};
    if (id == WM_COMMAND)
        return {message.id, HIWORD(message.wParam), reflected ? 0U : LOWORD(message.wParam)};
    if (id == WM_NOTIFY && message.lParam)
    {
        const auto& header = *reinterpret_cast<const NMHDR*>(message.lParam);
        return {message.id, header.code, header.idFrom};
    }
    return {id == WM_CTLCOLOR ? WM_NULL : message.id}; // The number itself is never a colour message.
}
} // namespace

CWnd::CWnd(HWND window) : m_hWnd(window) {}

CWnd::~CWnd()
{
    if (m_previousProcedure)
    {
        const HWND window = m_hWnd;
        Unsubclass();
        ::DestroyWindow(window);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    const auto found = g_windows.find(window);
    return found == g_windows.end() ? nullptr : found->second;
}

bool CWnd::IsHandlingMessage()
{
    return g_delivery != nullptr;
}

bool CWnd::SubclassWindow(HWND window)
{
    if (m_hWnd || !IsWindow(window) || !g_windows.emplace(window, this).second)
        return false;
    m_hWnd = window;
    m_previousProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProcedure)));
    PreSubclassWindow();
    return true;
}

void CWnd::Unsubclass()
{
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(std::exchange(m_previousProcedure, nullptr)));
    g_windows.erase(std::exchange(m_hWnd, nullptr));
    m_toolTipFilter.reset();
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                    const CWnd* parent, UINT id)
{
    return !m_hWnd && SubclassWindow(CreateWindowExA(
                          exStyle, className, text, style, rect.left, rect.top, Width(rect), Height(rect),
                          parent ? parent->m_hWnd : nullptr, reinterpret_cast<HMENU>(UINT_PTR{id}),
                          AfxGetInstanceHandle(), nullptr));
}

void CWnd::DestroyWindow() const
{
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK CWnd::WindowProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept
{
    CWnd* const object = FromHandlePermanent(window);
    if (!object)
        return DefWindowProcA(window, id, wParam, lParam);

    const Delivery delivery{window, object->m_previousProcedure, {id, wParam, lParam}};
    const ScopeExit restore([outer = std::exchange(g_delivery, &delivery)] { g_delivery = outer; });
    try
    {
        LRESULT result = 0;
        if (id == WM_NCDESTROY)
            object->Unsubclass();
        else if (object->OnWndMsg(delivery.message, result))
            return result;
        return Default();
    }
    catch (...)
    {
        if (id == WM_PAINT)
            ValidateRect(window, nullptr); // Or Windows asks again for ever.
        return 0;
    }
}

LRESULT CWnd::Default()
{
    return g_delivery ? Default(g_delivery->message.wParam, g_delivery->message.lParam) : 0;
}

LRESULT CWnd::Default(WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(g_delivery->previousProcedure, g_delivery->window, g_delivery->message.id, wParam,
                           lParam);
}

bool CWnd::Reflect(HWND control, const Message& message, LRESULT& result)
{
    CWnd* const object = FromHandlePermanent(control);
    return object && object->OnWndMsg({WM_REFLECTED + message.id, message.wParam, message.lParam}, result);
}

bool CWnd::OnWndMsg(const Message& message, LRESULT& result)
{
    if (message.id == WM_DRAWITEM)
        return Reflect(reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam)->hwndItem, message, result);
    if (message.id == WM_COMMAND && Reflect(reinterpret_cast<HWND>(message.lParam), message, result))
        return true;

    const Route route = RouteOf(message);
    for (const MessageEntry& entry : GetMessageMap())
    {
        if (entry.message == route.message && entry.code == route.code && entry.firstControl <= route.control &&
            route.control <= entry.lastControl)
            return entry.handle(*this, message, result);
    }
    return false;
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* control, UINT)
{
    LRESULT brush = 0;
    if (!Reflect(control->m_hWnd, g_delivery->message, brush))
        brush = Default();
    return reinterpret_cast<HBRUSH>(brush);
}

BOOL CWnd::PreTranslateMessage(MSG* message)
{
    if (m_toolTipFilter)
        m_toolTipFilter->Filter(*this, *message);
    return FALSE;
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFOA*) const
{
    return -1;
}

void CWnd::EnableToolTips()
{
    m_toolTipFilter = std::make_unique<ToolTipFilter>();
}

CString CWnd::GetWindowText() const
{
    std::string text(static_cast<size_t>(GetWindowTextLengthA(m_hWnd)) + 1, '\0');
    ::GetWindowTextA(m_hWnd, text.data(), static_cast<int>(text.size()));
    return text.c_str();
}

RECT CWnd::GetClientRect() const
{
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    return rect;
}

RECT CWnd::GetWindowRect() const
{
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
}

RECT CWnd::GetRectInParent() const
{
    // Given both corners at once, MapWindowPoints keeps left and right in order in a mirrored parent.
    RECT rect = GetWindowRect();
    MapWindowPoints(HWND_DESKTOP, GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CWnd::InvalidateInParent() const
{
    if (const HWND parent = GetParent(m_hWnd))
    {
        const RECT rect = GetRectInParent();
        InvalidateRect(parent, &rect, TRUE);
    }
}

bool CWnd::TrackMouseLeave(DWORD flags) const
{
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE | flags, m_hWnd, 0};
    return TrackMouseEvent(&request) != FALSE;
}
