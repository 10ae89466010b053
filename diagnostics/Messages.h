#pragma once

// What the worker tells the application's main window.

#include "framework/WinApp.h"

constexpr UINT WM_DIAG_TESTS_DONE = WM_USER + 0x1389;
constexpr UINT WM_DIAG_LOG_EVENT = WM_USER + 0x138A; // lParam: the text of one event line.
constexpr UINT WM_DIAG_STOP_TESTS = WM_USER + 0x138B;

// What the main dialog tells itself. Like those, they lie below WM_APP, where the host's own numbers begin.
constexpr UINT WM_UPDATE_ROW = WM_USER + 0x138C;
constexpr UINT WM_FOCUS_RUN_BUTTON = WM_USER + 0x138D;

// Returns when the message has been handled. Without a main window the message is dropped.
inline void SendToMainWindow(UINT message, LPARAM lParam = 0)
{
    if (const HWND window = AfxGetMainWindow())
        SendMessageA(window, message, 0, lParam);
}

inline void PostToMainWindow(UINT message)
{
    if (const HWND window = AfxGetMainWindow())
        PostMessageA(window, message, 0, 0);
}
