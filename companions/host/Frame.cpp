#include "companions/host/Frame.h"

#include "framework/Module.h"
#include "framework/Wnd.h"
#include "resources/Resource.h"

#include <algorithm>

namespace
{
constexpr char FRAME_CLASS[] = "TessmorFrame";
constexpr DWORD FRAME_STYLE = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr UINT ID_CLOSE_FRAME = 100;

// Before and above the pane. A dialog template brings its own margins on the other two sides.
constexpr int MARGIN = 14;
} // namespace

bool Frame::Run(int showCommand)
{
    DWORD unused = 0;
    m_pluginObject = CreateWindows() ? m_plugin.CreatePluginWindow(this, &unused) : nullptr;
    if (!m_pluginObject)
    {
        OnClose();
        return false;
    }
    m_plugin.Activate(this, true);
    ShowWindow(m_frame, showCommand);

    MSG message;
    while (m_frame && GetMessageA(&message, nullptr, 0, 0) > 0)
    {
        if (m_pluginObject && m_pluginObject->PreTranslateMessage(&message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

bool Frame::CreateWindows()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(IDI_MAIN_ICON));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = FRAME_CLASS;
    RegisterClassA(&windowClass);

    m_frame =
        CreateWindowExA(WS_EX_CONTROLPARENT, FRAME_CLASS, "", FRAME_STYLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, CreateMenu(), windowClass.hInstance, nullptr);
    SetWindowLongPtrA(m_frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_pane = CreateWindowExA(WS_EX_CONTROLPARENT, "Static", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, MARGIN,
                             MARGIN, 0, 0, m_frame, nullptr, windowClass.hInstance, nullptr);
    return m_pane != nullptr;
}

LRESULT CALLBACK Frame::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* const frame = reinterpret_cast<Frame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return frame ? frame->OnMessage(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Frame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
        if (LOWORD(wParam) == ID_CLOSE_FRAME)
            OnClose();
        else
            SendMessageA(m_pluginWindow, message, wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        OnActivate(true);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(m_frame, message, wParam, lParam);
    }
}

// The keyboard returns to the control that it left.
void Frame::OnActivate(bool active)
{
    if (!active && IsChild(m_pane, GetFocus()))
        m_lastFocus = GetFocus();
    if (active && m_pluginWindow)
        SetFocus(IsWindowEnabled(m_lastFocus) ? m_lastFocus
                                              : GetNextDlgTabItem(m_pluginWindow, nullptr, FALSE));
}

void Frame::OnClose()
{
    if (!m_plugin.Close())
        return; // It asks again when it is ready.
    m_pluginObject = nullptr;
    m_pluginWindow = nullptr;
    DestroyWindow(m_frame);
    m_frame = nullptr;
}

void Frame::RequestClose()
{
    PostMessageA(m_frame, WM_CLOSE, 0, 0);
}

void Frame::SetPluginName(const char* name)
{
    SetWindowTextA(m_frame, name);
}

void Frame::SetPluginWindow(int width, int height, HWND window)
{
    constexpr UINT SIZE_ONLY = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    m_pluginWindow = window;
    SetWindowPos(m_pane, nullptr, 0, 0, width, height, SIZE_ONLY);
    RECT frame{0, 0, MARGIN + width, MARGIN + height};
    AdjustWindowRect(&frame, FRAME_STYLE, TRUE);
    SetWindowPos(m_frame, nullptr, 0, 0, Width(frame), Height(frame), SIZE_ONLY);
}

void Frame::EndWindowSetup(int)
{
    DrawMenuBar(m_frame);
}

// A plug-in adds its items at every activation, so each time starts from an empty bar.
void Frame::PrepareMenus(const char*, int)
{
    for (; !m_menuTitles.empty(); m_menuTitles.pop_back())
        DeleteMenu(GetMenu(m_frame), 0, MF_BYPOSITION);
}

HMENU Frame::FindOrAddMenu(const char* title)
{
    const HMENU bar = GetMenu(m_frame);
    const auto found = std::find(m_menuTitles.begin(), m_menuTitles.end(), title);
    if (found != m_menuTitles.end())
        return GetSubMenu(bar, static_cast<int>(found - m_menuTitles.begin()));

    const HMENU menu = CreatePopupMenu();
    if (m_menuTitles.empty())
    {
        // The first menu ends with the host's own item, in Windows' words and so in the user's language.
        wchar_t close[64] = L"";
        GetMenuStringW(GetSystemMenu(m_frame, FALSE), SC_CLOSE, close, ARRAYSIZE(close), MF_BYCOMMAND);
        AppendMenuW(menu, MF_STRING, ID_CLOSE_FRAME, close);
    }
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), title);
    m_menuTitles.emplace_back(title);
    return menu;
}

void Frame::AddMenuItem(const char* menu, const char* item, UINT commandId, BOOL separator)
{
    const HMENU popup = FindOrAddMenu(menu);
    const int ownItems = popup == GetSubMenu(GetMenu(m_frame), 0) ? 1 : 0;
    InsertMenuA(popup, GetMenuItemCount(popup) - ownItems,
                MF_BYPOSITION | (separator ? MF_SEPARATOR : MF_STRING), commandId, item);
    DrawMenuBar(m_frame);
}
