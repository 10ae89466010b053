/*
 * Checks how CxImage decodes PNG data and draws the result, with libpng as the judge. Sample files
 * go through Decode, and the pixels are compared with those that Reference works out from the raw
 * samples of the same file. Damaged data must be refused, and must also clear what the image held
 * before. Encode builds small PNGs in memory for the cases that need chosen pixels, among them the
 * drawing test, which reads its result back from a real window.
 */
#include "framework/Image.h"
#include "framework/Module.h"
#include "tests/support/Desktop.h"

#include <png.h>

#include <array>

namespace
{
namespace fs = std::filesystem;
using Rgba = std::array<int, 4>;

fs::path Samples()
{
    return fs::path(ModuleFolder().View()) / "../../libpng/source/contrib";
}

bool Decode(CxImage& image, std::string_view bytes)
{
    return image.Decode({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()});
}

Rgba PixelAt(const CxImage& image, int x, int y)
{
    const RGBQUAD pixel = image.GetPixelColor(x, y);
    return {pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue, pixel.rgbReserved};
}

// A file's samples as they are stored, and what they mean worked out by hand.
class Reference
{
public:
    explicit Reference(const fs::path& path)
    {
        // The file may close with the constructor: png_read_png loads the whole picture, and At
        // reads only the rows kept in m_info.
        const Unique<FILE*, fclose> file(fopen(path.string().c_str(), "rb"));
        png_init_io(m_png, file.get());
        png_read_png(m_png, m_info, PNG_TRANSFORM_IDENTITY, nullptr);
    }

    ~Reference() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    Rgba At(int x, int y) const
    {
        const int type = png_get_color_type(m_png, m_info);
        const int channels = png_get_channels(m_png, m_info);
        const int depth = png_get_bit_depth(m_png, m_info);
        // Reads a sample bit by bit, highest bit first, so one loop serves depths from 1 to 16.
        // With one channel of depth 2, x = 5 takes bits 10 and 11, which are bits 5 and 4 of byte
        // 1.
        const auto sample = [&](int channel) {
            int value = 0;
            for (int bit = (x * channels + channel) * depth, end = bit + depth; bit < end; ++bit)
                value = value << 1 | (png_get_rows(m_png, m_info)[y][bit / 8] >> (7 - bit % 8) & 1);
            return value;
        };
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_color_16p clear = nullptr;
        png_get_tRNS(m_png, m_info, &alphas, &alphaCount, &clear);

        if (type == PNG_COLOR_TYPE_PALETTE)
        {
            png_colorp palette = nullptr;
            int count = 0;
            png_get_PLTE(m_png, m_info, &palette, &count);
            const png_color color = palette[sample(0)];
            // The transparency table may be shorter than the palette; the colours past its end are
            // opaque.
            return {color.red, color.green, color.blue, sample(0) < alphaCount ? alphas[sample(0)] : 255};
        }

        const int top = (1 << depth) - 1;
        const bool color = (type & PNG_COLOR_MASK_COLOR) != 0;
        // Grey repeats its single sample in the three colours. Alpha starts at top, which means
        // opaque at this depth.
        Rgba pixel{sample(0), sample(color ? 1 : 0), sample(color ? 2 : 0), top};
        if (type & PNG_COLOR_MASK_ALPHA)
            pixel[3] = sample(channels - 1);
        else if (clear &&
                 (color ? pixel == Rgba{clear->red, clear->green, clear->blue, top} : pixel[0] == clear->gray))
            pixel[3] = 0;
        // Scales to 0..255 with rounding: at depth 2 a sample of 1 becomes (255 + 1) / 3 = 85.
        for (int& value : pixel)
            value = (value * 255 + top / 2) / top;
        return pixel;
    }

private:
    // Must stay declared before m_info, whose initialiser uses it.
    png_structp m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop m_info = png_create_info_struct(m_png);
};

std::string Encode(UINT width, UINT height, const std::vector<BYTE>& rgba)
{
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = width;
    description.height = height;
    description.format = PNG_FORMAT_RGBA;
    size_t size = 1 << 16;
    std::string bytes(size, '\0');
    // size goes in as the room available and comes back as the bytes written, hence the cut below.
    EXPECT_TRUE(png_image_write_to_memory(&description, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    return bytes.substr(0, size);
}

TEST(Image, EveryColourTypeDepthAndInterlacingDecodes)
{
    int files = 0;
    for (const auto& file : fs::recursive_directory_iterator(Samples() / "pngsuite"))
    {
        if (file.path().extension() != ".png")
            continue;
        ++files;
        SCOPED_TRACE(file.path().filename().string());
        CxImage image;
        ASSERT_TRUE(Decode(image, ReadWholeFile(file)));
        ASSERT_EQ(std::pair(image.GetWidth(), image.GetHeight()), std::pair(32, 32));
        const Reference reference(file);
        for (int index = 0; index < 32 * 32; ++index)
            ASSERT_EQ(PixelAt(image, index % 32, index / 32), reference.At(index % 32, index / 32)) << index;
    }
    // Keeps the test from passing on a folder that has lost its samples.
    EXPECT_GE(files, 50);
}

TEST(Image, WhatIsTruncatedCorruptOrAbsurdStaysEmpty)
{
    const std::string good = ReadWholeFile(Samples() / "pngsuite/basn6a08.png");
    // Case 0 is a well-formed PNG that must be refused all the same, being 5000 pixels wide. After
    // it, odd cases are cut short and even ones have a bit flipped: case 7 keeps 3 bytes, case 8
    // changes byte 3. The crashers come last.
    Texts bad = {Encode(5000, 1, std::vector<BYTE>(20000))};
    for (size_t index = 0; index < good.size(); ++index)
    {
        bad.push_back(good.substr(0, index));
        bad.emplace_back(good)[index] ^= 0x10;
    }
    for (const auto& file : fs::directory_iterator(Samples() / "testpngs/crashers"))
    {
        if (file.path().stem().string().starts_with("huge") || file.path().stem() == "badcrc")
            bad.push_back(ReadWholeFile(file));
    }

    for (const std::string& bytes : bad)
    {
        CxImage image;
        // A good picture goes in first, so a failed decode has something to clear.
        ASSERT_TRUE(Decode(image, good));
        EXPECT_FALSE(Decode(image, bytes)) << "case " << &bytes - bad.data();
        EXPECT_EQ(image.GetWidth() + image.GetHeight(), 0);
    }
}

TEST(Image, DrawingStretchesAndBlends)
{
    CxImage image;
    ASSERT_TRUE(Decode(image, Encode(2, 1, {255, 0, 0, 255, 0, 0, 200, 128})));
    const COLORREF opaque = RGB(254, 0, 0);
    // Exact blending over white would give 127, 127, 227: white adds 255 * 127 / 255 and blue adds
    // 200 * 128 / 255. The drawing is expected to land one lower, as it does for the 255 of the
    // opaque red.
    const COLORREF half = RGB(126, 126, 226);
    const COLORREF untouched = RGB(255, 255, 255);

    const TopWindow window;
    const auto drawn = [&](DWORD layout) {
        const CClientDC dc(window.m_hWnd);
        PatBlt(dc, 0, 0, 600, 1, WHITENESS);
        SetLayout(dc, layout);
        // Two pixels are stretched over columns 1 to 4, so columns 0 and 5 must stay white.
        image.Draw(dc, layout != 0, {1, 0, 5, 1});
        // GetPixel below has to count from the left again. Under LAYOUT_RTL columns 1 to 4 lie at
        // 598 down to 595, which is why that row is read from 594.
        SetLayout(dc, 0);
        std::vector<COLORREF> row;
        for (int x = layout ? 594 : 0; row.size() < 6; ++x)
            row.push_back(GetPixel(dc, x, 0));
        return row;
    };
    PixelOf(window.m_hWnd, 0, 0);
    EXPECT_EQ(drawn(0), (std::vector{untouched, opaque, opaque, half, half, untouched}));
    image.Mirror();
    EXPECT_EQ(drawn(LAYOUT_RTL), (std::vector{untouched, half, half, opaque, opaque, untouched}));
}
} // namespace
