#pragma once

#include "framework/Gdi.h"

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF LINK_BLUE = RGB(0, 0, 255);
constexpr COLORREF PASSED_GREEN = RGB(165, 222, 148);
constexpr COLORREF FAILED_RED = RGB(255, 72, 72);

// Sets a control's text to black on white. A dialog or a message box itself has no text to set.
inline void UseBlackOnWhite(const CDC& dc, UINT kind)
{
    if (kind == CTLCOLOR_MSGBOX || kind == CTLCOLOR_DLG)
        return;
    dc.SetTextColor(BLACK);
    dc.SetBkColor(WHITE);
}
