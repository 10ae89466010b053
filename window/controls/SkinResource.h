#pragma once

#include "framework/Gdi.h"
#include "framework/Image.h"
#include "resources/SkinIds.h"

#include <array>

enum class ButtonSkinState
{
    Normal,
    Focused,
    Pressed,
    Hover,
    HoverFocused,
    Disabled
};

enum class ButtonSkinPiece
{
    LeftCap,
    Middle,
    RightCap,
    Spare
};

// The colours, font and pictures of the skin library, read once. Whatever is missing stays black or empty.
// It belongs to the user-interface thread.
class CSkinResource
{
public:
    static CSkinResource* GetInstance();
    static void ReleaseInstance();

    const CxImage& Image(ButtonSkinState state, ButtonSkinPiece piece, size_t set = 0) const;
    COLORREF BackgroundColor() const { return m_backgroundColor; }
    COLORREF TextColor() const { return m_textColor; }
    HFONT Font() const { return m_font; }
    bool IsMirrored() const { return m_mirrored; }

    // Both read strings of the current resource module, and fail only for want of somewhere to put the result.
    static BOOL LoadColor(UINT id, COLORREF* color);
    BOOL LoadFont(UINT faceId, UINT sizeId, UINT boldId, CFont* font) const;

    void MirrorImages();

private:
    CSkinResource();

    COLORREF m_backgroundColor = 0;
    COLORREF m_textColor = 0;
    CFont m_font;
    std::array<CxImage, SKIN_SETS * SKIN_STATES * SKIN_PIECES> m_images;
    int m_resolution;
    bool m_mirrored = false;
};
