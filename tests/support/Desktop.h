#pragma once

// Windows and pixels, for the tests that look at what a person would see.

#include "framework/Controls.h"
#include "tests/support/Machine.h"

#include <deque>

// A white, active, top-level window to put controls in.
class TopWindow : public CWnd
{
public:
    TopWindow();
    HWND AddChild(const char* className, const char* text, DWORD style, const RECT& rect, int id = 1) const;
};

// Paints whatever is due, and reads a pixel of a window's client area back.
COLORREF PixelOf(HWND window, int x, int y);
std::vector<COLORREF> PixelsOf(HWND window);

// The visible, enabled dialog or message box of this thread that has no parent; or null.
HWND FrontModal();

// Plays the user for modal windows: each step runs once, inside the modal loop, on the next window to appear.
class ModalUser
{
public:
    using Step = std::function<void(HWND)>;

    ModalUser(std::initializer_list<Step> steps);
    ~ModalUser();

    static Step Press(int id);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

    static inline std::deque<Step> s_steps;
    UINT_PTR m_timer;
};

std::string TextOf(HWND window);

// The text of a message box.
std::string MessageOf(HWND box);

// The text of the tooltip that this thread shows, if any.
std::string VisibleToolTip();
