#include "framework/Gdi.h"

#include "framework/String.h"

bool CFont::CreatePointFont(int tenthsOfPoint, const char* face)
{
    constexpr int TENTHS_PER_INCH = 720;
    LOGFONTA description{};
    description.lfHeight =
        -MulDiv(tenthsOfPoint, CClientDC(nullptr).GetResolution(LOGPIXELSY), TENTHS_PER_INCH);
    description.lfCharSet = DEFAULT_CHARSET;
    SetFieldText(description.lfFaceName, face);
    return CreateFontIndirect(description);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ReleaseDC(m_window, m_hDC);
}
