#include "window/controls/SkinResource.h"

#include "external/Product.h"
#include "framework/Module.h"

#include <cstdlib>
#include <utility>

namespace
{
CSkinResource* g_pSkinResource = nullptr;

LOGFONTA Describe(HGDIOBJ font)
{
    LOGFONTA description{};
    GetObjectA(font, sizeof description, &description);
    return description;
}
} // namespace

CSkinResource* CSkinResource::GetInstance()
{
    if (!g_pSkinResource)
        g_pSkinResource = new CSkinResource;
    return g_pSkinResource;
}

void CSkinResource::ReleaseInstance()
{
    delete std::exchange(g_pSkinResource, nullptr);
}

CSkinResource::CSkinResource() : m_resolution(CClientDC(nullptr).GetResolution(LOGPIXELSX))
{
    const UniqueLibrary library(LoadSharedComponent("Brenwick.DLL"));
    if (!library)
        return;

    const ScopeExit restore([previous = AfxGetResourceHandle()] { AfxSetResourceHandle(previous); });
    AfxSetResourceHandle(library.get());
    LoadColor(SKIN_BACKGROUND_COLOR, &m_backgroundColor);
    LoadColor(SKIN_TEXT_COLOR, &m_textColor);
    LoadFont(SKIN_FONT_FACE, SKIN_FONT_SIZE, SKIN_FONT_BOLD, &m_font);

    for (size_t index = 0; index < m_images.size(); ++index)
    {
        const WORD id = SKIN_IMAGE_IDS[index / SKIN_PIECES][index % SKIN_PIECES];
        if (const HRSRC resource = FindResourceA(library.get(), MAKEINTRESOURCEA(id), SKIN_IMAGE_TYPE))
            m_images[index].LoadResource(resource, CXIMAGE_FORMAT_PNG, library.get());
    }
    if (IsProcessRightToLeft())
        MirrorImages();
}

const CxImage& CSkinResource::Image(ButtonSkinState state, ButtonSkinPiece piece, size_t set) const
{
    return m_images.at((set * SKIN_STATES + static_cast<size_t>(state)) * SKIN_PIECES +
                       static_cast<size_t>(piece));
}

BOOL CSkinResource::LoadColor(UINT id, COLORREF* color)
{
    if (!color)
        return FALSE;
    const auto value = std::strtoull(LoadText(id), nullptr, 16);
    *color = RGB(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
    return TRUE;
}

BOOL CSkinResource::LoadFont(UINT faceId, UINT sizeId, UINT boldId, CFont* font) const
{
    if (!font)
        return FALSE;

    CString face;
    CString size;
    if (!face.LoadString(faceId) || !size.LoadString(sizeId))
    {
        font->CreateFontIndirect(Describe(GetStockObject(SYSTEM_FONT)));
        return TRUE;
    }

    // The pictures do not grow with the screen's resolution, so neither may the caption.
    const long long tenthsOfPoint = 10LL * std::atoi(size) * USER_DEFAULT_SCREEN_DPI / m_resolution;
    font->CreatePointFont(static_cast<int>(tenthsOfPoint), face);
    if (LoadText(boldId) == "true")
    {
        LOGFONTA bold = Describe(*font);
        bold.lfWeight = FW_BOLD;
        font->CreateFontIndirect(bold);
    }
    return TRUE;
}

void CSkinResource::MirrorImages()
{
    m_mirrored = !m_mirrored;
    for (CxImage& image : m_images)
        image.Mirror();
}
