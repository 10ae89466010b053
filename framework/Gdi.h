#pragma once

#include "framework/Handle.h"

template <class Handle>
class CGdiObject
{
public:
    // Takes the object over, and deletes the one held before.
    bool Attach(Handle object)
    {
        m_object.reset(object);
        return object != nullptr;
    }

    operator Handle() const { return m_object.get(); }

private:
    Unique<Handle, DeleteObject> m_object;
};

using CBrush = CGdiObject<HBRUSH>;

class CFont : public CGdiObject<HFONT>
{
public:
    bool CreateFontIndirect(const LOGFONTA& description) { return Attach(::CreateFontIndirectA(&description)); }
    bool CreatePointFont(int tenthsOfPoint, const char* face);
};

// A device context that someone else owns.
class CDC
{
public:
    explicit CDC(HDC dc) : m_hDC(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return m_hDC; }

    void SetTextColor(COLORREF color) const { ::SetTextColor(m_hDC, color); }
    void SetBkColor(COLORREF color) const { ::SetBkColor(m_hDC, color); }
    void SetBkMode(int mode) const { ::SetBkMode(m_hDC, mode); }
    void DrawText(const char* text, RECT& rect, UINT format) const
    {
        ::DrawTextA(m_hDC, text, -1, &rect, format);
    }

    // Selects the object until the result goes out of scope. Null leaves the current one in use.
    [[nodiscard]] auto Select(HGDIOBJ object) const
    {
        return ScopeExit([dc = m_hDC, previous = object ? SelectObject(m_hDC, object) : nullptr] {
            if (previous)
                SelectObject(dc, previous);
        });
    }

protected:
    HDC m_hDC;
};

// The client area of a window, or the screen.
class CClientDC : public CDC
{
public:
    explicit CClientDC(HWND window) : CDC(GetDC(window)), m_window(window) {}
    ~CClientDC();

    // LOGPIXELSX or LOGPIXELSY; 96 when Windows gave no device context.
    int GetResolution(int axis) const { return m_hDC ? GetDeviceCaps(m_hDC, axis) : USER_DEFAULT_SCREEN_DPI; }

private:
    HWND m_window;
};

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(HWND window) : CDC(nullptr), m_window(window) { m_hDC = BeginPaint(window, &m_paint); }
    ~CPaintDC() { EndPaint(m_window, &m_paint); }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

constexpr int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

constexpr int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}
