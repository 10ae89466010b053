#include "tests/support/Desktop.h"

#include "framework/Module.h"

namespace
{
HWND FindOwnWindow(const char* className)
{
    HWND window = nullptr;
    do
        window = FindWindowExA(nullptr, window, className, nullptr);
    while (window && (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId() ||
                      !IsWindowVisible(window) || !IsWindowEnabled(window)));
    return window;
}

void PaintNow()
{
    for (MSG message; PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);)
        DispatchMessageA(&message);
}
} // namespace

TopWindow::TopWindow()
{
    InitCommonControls();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "TopWindow";
    RegisterClassA(&windowClass);

    SetCursorPos(1000, 740); // Out of the way, or it would hover over things.
    CreateEx(WS_EX_CONTROLPARENT, "TopWindow", "", WS_POPUP | WS_VISIBLE, {0, 0, 600, 300}, nullptr, 0);
    SetForegroundWindow(m_hWnd);
}

HWND TopWindow::AddChild(const char* className, const char* text, DWORD style, const RECT& rect, int id) const
{
    return CreateWindowA(className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, Width(rect),
                         Height(rect), m_hWnd, reinterpret_cast<HMENU>(INT_PTR{id}), nullptr, nullptr);
}

COLORREF PixelOf(HWND window, int x, int y)
{
    PaintNow();
    return GetPixel(CClientDC(window), x, y);
}

std::vector<COLORREF> PixelsOf(HWND window)
{
    PaintNow();
    const CClientDC dc(window);
    const RECT client = CWnd(window).GetClientRect();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    return pixels;
}

HWND FrontModal()
{
    return FindOwnWindow("#32770");
}

ModalUser::ModalUser(std::initializer_list<Step> steps)
    : m_timer(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer))
{
    s_steps = steps;
}

ModalUser::~ModalUser()
{
    KillTimer(nullptr, m_timer);
    EXPECT_EQ(s_steps.size(), 0U) << "modal windows that never appeared";
}

ModalUser::Step ModalUser::Press(int id)
{
    return [id](HWND window) { SendMessageA(window, WM_COMMAND, id, 0); };
}

void CALLBACK ModalUser::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND window = FrontModal();
    if (!window)
        return;
    if (s_steps.empty())
    {
        ADD_FAILURE() << "an unexpected modal window: " << TextOf(window);
        EndDialog(window, IDCANCEL);
        return;
    }
    const Step step = s_steps.front();
    s_steps.pop_front();
    step(window);
}

std::string TextOf(HWND window)
{
    return CWnd(window).GetWindowText().GetString();
}

std::string MessageOf(HWND box)
{
    std::string text;
    for (HWND child = nullptr; (child = FindWindowExA(box, child, "Static", nullptr));)
        text += IsWindowVisible(child) ? TextOf(child) : "";
    return text;
}

std::string VisibleToolTip()
{
    const HWND tip = FindOwnWindow(TOOLTIPS_CLASSA);
    return tip ? TextOf(tip) : "";
}
