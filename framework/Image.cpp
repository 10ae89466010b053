#include "framework/Image.h"

#include "framework/Gdi.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace
{
constexpr png_uint_32 MAX_SIDE = 4096;
constexpr int OPAQUE_ALPHA = 255;

// libpng's error handler must not return. On 64-bit Windows an exception unwinds through C frames as it does
// through ours, and unlike longjmp it runs the destructors on the way.
[[noreturn]] void OnPngError(png_structp, const char* reason)
{
    throw std::runtime_error(reason);
}

void OnPngWarning(png_structp, const char*) {}

void ReadPngBytes(png_structp png, png_bytep destination, size_t count)
{
    auto& rest = *static_cast<std::span<const BYTE>*>(png_get_io_ptr(png));
    if (count > rest.size())
        png_error(png, "truncated");
    std::memcpy(destination, rest.data(), count);
    rest = rest.subspan(count);
}

// Has every colour type and depth delivered as eight bits each of blue, green, red and alpha.
void AskForQuads(png_structp png, png_infop info)
{
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, OPAQUE_ALPHA, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

BYTE Blend(BYTE under, BYTE over, BYTE alpha)
{
    return static_cast<BYTE>((under * (OPAQUE_ALPHA - alpha) + over * alpha) >> 8);
}

// The pixel of a side of `sourceLength` that lies at `offset` when the side is stretched to `length`.
int Nearest(int offset, int length, int sourceLength)
{
    return static_cast<int>((2LL * offset + 1) * sourceLength / (2LL * length));
}
} // namespace

bool CxImage::LoadResource(HRSRC resource, DWORD format, HMODULE module)
{
    const auto* const bytes = static_cast<const BYTE*>(LockResource(::LoadResource(module, resource)));
    return format == CXIMAGE_FORMAT_PNG && bytes && Decode({bytes, SizeofResource(module, resource)});
}

bool CxImage::Decode(std::span<const BYTE> png)
{
    Destroy();
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, OnPngWarning);
    png_infop info = png_create_info_struct(reader);
    const ScopeExit release([&] { png_destroy_read_struct(&reader, &info, nullptr); });
    if (!info)
        return false;

    try
    {
        png_set_error_fn(reader, nullptr, OnPngError, OnPngWarning);
        png_set_read_fn(reader, &png, ReadPngBytes);
        png_set_user_limits(reader, MAX_SIDE, MAX_SIDE);
        png_set_crc_action(reader, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
        // Only the pixels matter, and a chunk that is skipped cannot ask for gigabytes.
        png_set_keep_unknown_chunks(reader, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_read_info(reader, info);
        AskForQuads(reader, info);

        const size_t width = png_get_image_width(reader, info);
        const size_t height = png_get_image_height(reader, info);
        if (png_get_rowbytes(reader, info) != width * sizeof(RGBQUAD))
            return false;

        std::vector<RGBQUAD> pixels(width * height);
        std::vector<png_bytep> rows(height);
        for (size_t y = 0; y < height; ++y)
            rows[y] = reinterpret_cast<png_bytep>(&pixels[y * width]);
        png_read_image(reader, rows.data());
        png_read_end(reader, nullptr);

        m_width = static_cast<int>(width);
        m_height = static_cast<int>(height);
        m_pixels = std::move(pixels);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void CxImage::Destroy()
{
    *this = {};
}

RGBQUAD CxImage::GetPixelColor(int x, int y) const
{
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void CxImage::Mirror()
{
    for (auto row = m_pixels.begin(); row != m_pixels.end(); row += m_width)
        std::reverse(row, row + m_width);
}

void CxImage::Draw(HDC dc, bool mirrored, const RECT& rect) const
{
    RECT area = rect;
    RECT clipBox;
    if (!mirrored && GetClipBox(dc, &clipBox) != ERROR)
        IntersectRect(&area, &rect, &clipBox);
    if (m_pixels.empty() || IsRectEmpty(&area))
        return;

    BITMAPINFO format{};
    format.bmiHeader = {sizeof format.bmiHeader, Width(area), -Height(area), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const Unique<HBITMAP, DeleteObject> canvas(
        CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const Unique<HDC, DeleteDC> memory(CreateCompatibleDC(dc));
    if (!canvas || !memory)
        return;
    SetLayout(memory.get(), 0);
    const auto selection = CDC(memory.get()).Select(canvas.get());

    // A right-to-left device context flips what is copied to it, so for one the columns are taken in reverse.
    const bool flipped = (GetLayout(dc) & LAYOUT_RTL) != 0;
    BitBlt(memory.get(), 0, 0, Width(area), Height(area), dc, area.left, area.top, SRCCOPY);
    GdiFlush();
    auto* under = static_cast<RGBQUAD*>(bits);
    for (int y = area.top; y < area.bottom; ++y)
    {
        const int sourceY = Nearest(y - rect.top, Height(rect), m_height);
        for (int x = area.left; x < area.right; ++x, ++under)
        {
            const int offset = flipped ? rect.right - 1 - x : x - rect.left;
            const RGBQUAD over = GetPixelColor(Nearest(offset, Width(rect), m_width), sourceY);
            under->rgbRed = Blend(under->rgbRed, over.rgbRed, over.rgbReserved);
            under->rgbGreen = Blend(under->rgbGreen, over.rgbGreen, over.rgbReserved);
            under->rgbBlue = Blend(under->rgbBlue, over.rgbBlue, over.rgbReserved);
        }
    }
    BitBlt(dc, area.left, area.top, Width(area), Height(area), memory.get(), 0, 0, SRCCOPY);
}
