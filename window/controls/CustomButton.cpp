/*
 * Draws a push button from three skin pictures, a cap at each end and a middle between them, or in
 * the plain Windows look when the skin has none. The mouse handlers keep m_hover, and DrawItem
 * combines it with the item state from Windows to choose the set of pictures. Drawing can also
 * resize the button to suit its caption and skin, which causes another paint. All this depends on
 * the owner-draw style, which PreSubclassWindow sets and OnSetStyle preserves.
 */
#include "window/controls/CustomButton.h"

#include "framework/MessageMap.h"

namespace
{
constexpr UINT CAPTION_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int CAPTION_RAISE = 2;    // The pictures have their shadow at the bottom.
constexpr int CAPTION_OVERHANG = 3; // Into each cap.
constexpr int FOCUS_INSET = 3;

const CxImage& Piece(ButtonSkinState state, ButtonSkinPiece piece)
{
    return CSkinResource::GetInstance()->Image(state, piece);
}
} // namespace

const CRuntimeClass CCustomButton::runtimeClass{
    "CCustomButton", &CButton::runtimeClass,
    []() -> std::unique_ptr<CObject> { return std::make_unique<CCustomButton>(); }};

MessageMap CCustomButton::GetMessageMap() const
{
    static constexpr MessageEntry map[] = {
        on::Message<&CCustomButton::OnKillFocus>(WM_KILLFOCUS),
        on::Message<&CCustomButton::OnSetFocus>(WM_SETFOCUS),
        on::Message<&CCustomButton::OnHelpInfo>(WM_HELP),
        on::Message<&CCustomButton::OnGetDlgCode>(WM_GETDLGCODE),
        on::Message<&CCustomButton::OnMouseMove>(WM_MOUSEMOVE),
        on::Message<&CCustomButton::OnMouseLeave>(WM_MOUSELEAVE),
        on::Message<&CCustomButton::OnMouseHover>(WM_MOUSEHOVER),
        on::ReflectedCtlColor<&CCustomButton::CtlColor>(),
        on::Message<&CCustomButton::OnEnable>(WM_ENABLE),
        on::Message<&CCustomButton::OnSetStyle>(BM_SETSTYLE),
        on::ReflectedCommand<&CCustomButton::OnClicked>(BN_CLICKED),
    };
    return map;
}

CCustomButton::CCustomButton() : m_textColor(CSkinResource::GetInstance()->TextColor()) {}

void CCustomButton::PreSubclassWindow()
{
    AddStyle(BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

// Disabled outranks everything else. Pressed needs hover and focus as well: focused and selected
// under the mouse gives Pressed, but the same flags without hover, as when Space is held down,
// give Focused.
ButtonSkinState CCustomButton::StateOf(UINT itemState) const
{
    const bool focused = (itemState & ODS_FOCUS) != 0;
    if (itemState & ODS_DISABLED)
        return ButtonSkinState::Disabled;
    if (!m_hover)
        return focused ? ButtonSkinState::Focused : ButtonSkinState::Normal;
    if (!focused)
        return ButtonSkinState::Hover;
    return (itemState & ODS_SELECTED) ? ButtonSkinState::Pressed : ButtonSkinState::HoverFocused;
}

void CCustomButton::DrawItem(DRAWITEMSTRUCT* item)
{
    const CDC dc(item->hDC);
    const ButtonSkinState state = StateOf(item->itemState);
    // A middle picture without height is taken to mean that the skin has no pictures for this
    // state.
    if (Piece(state, ButtonSkinPiece::Middle).GetHeight() > 0)
        DrawSkinned(dc, state);
    else
        DrawPlain(dc, item->itemState);
}

void CCustomButton::DrawSkinned(const CDC& dc, ButtonSkinState state) const
{
    const CSkinResource& skin = *CSkinResource::GetInstance();
    const CxImage& left = Piece(state, ButtonSkinPiece::LeftCap);
    const CxImage& middle = Piece(state, ButtonSkinPiece::Middle);
    const CxImage& right = Piece(state, ButtonSkinPiece::RightCap);

    const int width = Width(GetClientRect());
    // With a width of 100 and caps of 8, the middle runs from 8 to 92. The caption's rectangle is
    // then moved up by 2 and widened to run from 5 to 95.
    RECT between{left.GetWidth(), 0, width - right.GetWidth(), middle.GetHeight()};
    left.Draw(dc, skin.IsMirrored(), {0, 0, between.left, left.GetHeight()});
    middle.Draw(dc, skin.IsMirrored(), between);
    right.Draw(dc, skin.IsMirrored(), {between.right, 0, width, right.GetHeight()});

    const CString caption = GetWindowText();
    const auto font = dc.Select(skin.Font());
    dc.SetTextColor(m_textColor);
    OffsetRect(&between, 0, -CAPTION_RAISE);
    InflateRect(&between, CAPTION_OVERHANG, 0);
    dc.DrawText(caption, between, CAPTION_FORMAT);

    RECT extent{};
    // DT_CALCRECT only measures. It must come while the skin's font is still selected, or the
    // width would be that of another font.
    dc.DrawText(caption, extent, DT_CALCRECT | DT_SINGLELINE);
    FitToSkin(Width(extent), state);
}

// Widens a button whose caption does not fit, and gives it the height of the skin. It never makes
// the button narrower to suit a short caption.
void CCustomButton::FitToSkin(int captionWidth, ButtonSkinState state) const
{
    const RECT client = GetClientRect();
    const int room = Width(client) - Piece(ButtonSkinState::Normal, ButtonSkinPiece::RightCap).GetWidth();
    const int caps =
        Piece(state, ButtonSkinPiece::LeftCap).GetWidth() + Piece(state, ButtonSkinPiece::RightCap).GetWidth();
    // With a client width of 60 and caps of 10, the room is 50. A caption of 70 makes the button
    // 20 + 70 = 90 wide, while one of 30 leaves it at 60. A negative room, in a button narrower
    // than its cap, also leaves the width alone.
    const int width = room >= 0 && room <= captionWidth ? caps + captionWidth : Width(client);
    const int height = Piece(state, ButtonSkinPiece::Middle).GetHeight();
    // This ends the cycle of drawing, resizing and drawing again. In the example above the next
    // paint finds a room of 80 for a caption of 70 and changes nothing.
    if (width == Width(client) && height == Height(client))
        return;

    // MoveWindow expects a child's position in its parent's coordinates.
    const RECT place = GetRectInParent();
    MoveWindow(m_hWnd, place.left, place.top, width, height, TRUE);

    // What was just drawn was drawn for the old size.
    InvalidateInParent();
    Invalidate();
}

// Without the skin's pictures the tool must still be usable.
void CCustomButton::DrawPlain(const CDC& dc, UINT itemState) const
{
    RECT rect = GetClientRect();
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | ((itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    rect = GetClientRect();
    dc.SetTextColor(GetSysColor((itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    dc.DrawText(GetWindowText(), rect, CAPTION_FORMAT);
    if (itemState & ODS_FOCUS)
    {
        InflateRect(&rect, -FOCUS_INSET, -FOCUS_INSET);
        DrawFocusRect(dc, &rect);
    }
}

// The pictures are blended, so each change of state needs a fresh background under them.
LRESULT CCustomButton::RepaintAndPassOn()
{
    InvalidateInParent();
    return Default();
}

void CCustomButton::SetHover(bool hover)
{
    // Changed before the repaint is requested, because StateOf reads it when drawing.
    m_hover = hover;
    Invalidate();
    InvalidateInParent();
}

// An owner-drawn button does not tell the dialog that it is a push button, and Enter would then go to the
// dialog's default button instead of the focused one.
LRESULT CCustomButton::OnGetDlgCode()
{
    return Default() | (GetFocus() == m_hWnd ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT CCustomButton::OnMouseMove()
{
    // Hover begins only if Windows agrees to report the mouse leaving; otherwise the button would
    // stay lit. Later moves find m_hover set and do not ask again.
    if (!m_hover && TrackMouseLeave())
        SetHover(true);
    return Default();
}

void CCustomButton::OnMouseLeave()
{
    if (!m_hover)
        return;
    TrackMouseLeave(TME_CANCEL);
    SetHover(false);
}

HBRUSH CCustomButton::CtlColor(CDC* dc, UINT)
{
    // Leaves the background unpainted, so that the parent's shows through the blended pictures.
    // The stock brush needs no deletion.
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

// A dialog sets the style whenever its default button changes.
LRESULT CCustomButton::OnSetStyle(WPARAM style, LPARAM redraw)
{
    // The new style would replace the button's type and end the owner drawing. BS_DEFPUSHBUTTON is
    // 1 and BS_OWNERDRAW is 0xB, so combining them gives 0xB and the button stays owner-drawn.
    return Default(style | BS_OWNERDRAW, redraw);
}

BOOL CCustomButton::OnClicked()
{
    InvalidateInParent();
    // FALSE leaves the click to the dialog, whose own command handler must still run.
    return FALSE;
}
