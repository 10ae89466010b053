#pragma once

#include <windows.h>

#include <span>
#include <vector>

constexpr DWORD CXIMAGE_FORMAT_PNG = 1;

// A picture with alpha, decoded from PNG. Empty until something has been decoded whole.
class CxImage
{
public:
    bool LoadResource(HRSRC resource, DWORD format, HMODULE module);

    // Data that is truncated, corrupt or absurdly large leaves the image empty.
    bool Decode(std::span<const BYTE> png);
    void Destroy();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // The colour of a pixel, with its alpha in rgbReserved.
    RGBQUAD GetPixelColor(int x, int y) const;

    void Mirror();

    // Blends the image over the rectangle, scaled by nearest pixel. Its left is the screen's left even in a
    // right-to-left device context, whose clip box cannot be relied on: say `mirrored` to have it ignored.
    void Draw(HDC dc, bool mirrored, const RECT& rect) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<RGBQUAD> m_pixels; // Top row first.
};
