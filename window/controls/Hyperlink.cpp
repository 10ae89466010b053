#include "window/controls/Hyperlink.h"

#include "framework/MessageMap.h"
#include "framework/Module.h"

#include <htmlhelp.h>
#include <shellapi.h>

namespace
{
constexpr INT_PTR LAST_SHELL_ERROR = 32;

LOGFONTA DefaultFont()
{
    LOGFONTA font{};
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    SetFieldText(font.lfFaceName, "Tahoma");
    return font;
}

int ScriptCharSet()
{
    switch (GetUserDefaultUILanguage())
    {
    case LANG_ARABIC:
    case MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_SAUDI_ARABIA):
        return ARABIC_CHARSET;
    case MAKELANGID(LANG_HEBREW, SUBLANG_HEBREW_ISRAEL):
        return HEBREW_CHARSET;
    default:
        return DEFAULT_CHARSET;
    }
}

UINT TextFormat(DWORD style)
{
    return ((style & SS_CENTER) ? DT_CENTER : 0) | ((style & SS_RIGHT) ? DT_RIGHT : 0) |
           ((style & SS_CENTERIMAGE) ? DT_VCENTER | DT_SINGLELINE : 0);
}

bool OpenInShell(const char* url)
{
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOW)) >
           LAST_SHELL_ERROR;
}

// True only when the first attempt showed the topic.
bool OpenHelpTopic(const char* url)
{
    // Bound only now, and for good: it is slow to load, and its window may outlive this module.
    const auto htmlHelp = FindFunction<decltype(HtmlHelpA)>(BindSystemLibrary("hhctrl.ocx"), "HtmlHelpA");
    if (!htmlHelp)
        return false;
    if (htmlHelp(nullptr, url, HH_DISPLAY_TOPIC, 0))
        return true;

    DWORD_PTR cookie = 0;
    htmlHelp(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&cookie));
    htmlHelp(nullptr, url, HH_DISPLAY_TOPIC, 0);
    htmlHelp(nullptr, nullptr, HH_UNINITIALIZE, cookie);
    return false;
}
} // namespace

MessageMap CHyperlink::GetMessageMap() const
{
    static constexpr MessageEntry map[] = {
        on::Message<&CHyperlink::OnPaint>(WM_PAINT),
        on::Message<&CHyperlink::OnMouseMove>(WM_MOUSEMOVE),
        on::Message<&CHyperlink::OnSetCursor>(WM_SETCURSOR),
        on::Message<&CHyperlink::OnMouseLeave>(WM_MOUSELEAVE),
        on::Message<&CHyperlink::OnSetFocus>(WM_SETFOCUS),
        on::Message<&CHyperlink::OnKillFocus>(WM_KILLFOCUS),
        on::Message<&CHyperlink::OnKeyDown>(WM_KEYDOWN),
        on::Message<&CHyperlink::OnLButtonDown>(WM_LBUTTONDOWN),
        on::Message<&CHyperlink::OnDestroy>(WM_DESTROY),
    };
    return map;
}

CHyperlink::CHyperlink(int linkType)
    : m_linkType(linkType), m_font(DefaultFont()), m_scriptCharSet(ScriptCharSet())
{
}

BOOL CHyperlink::Create(const CString& text, CWnd* parent, const RECT& rect, UINT id)
{
    if (!CreateEx(IsRightToLeft() ? WS_EX_RTLREADING | WS_EX_RIGHT : 0, "Static", text,
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | SS_NOTIFY, rect, parent, id))
        return FALSE;

    m_font.lfHeight *= GetDpi() / USER_DEFAULT_SCREEN_DPI; // Whole multiples only.
    m_fontInitialized = true;
    SendMessage(STM_SETIMAGE, IMAGE_CURSOR, LoadCursorA(nullptr, IDC_HAND));
    return TRUE;
}

int CHyperlink::GetDpi() const
{
    return IsWindow(m_hWnd) ? CClientDC(m_hWnd).GetResolution(LOGPIXELSX) : USER_DEFAULT_SCREEN_DPI;
}

// The shell and the help viewer may handle messages before they return, and one of those may delete this
// object.
void CHyperlink::Open()
{
    const CString url = m_url;
    const std::shared_ptr<bool> visited = m_visited;
    if (m_linkType == LINK_HTML_HELP)
        *visited = OpenHelpTopic(url);
    else if (m_linkType == LINK_SHELL)
        *visited |= OpenInShell(url);
}

BOOL CHyperlink::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_MOUSEMOVE)
    {
        if (!m_toolTipText.IsEmpty() && m_hWnd && !m_toolTip.m_hWnd && m_toolTip.Create(this))
        {
            m_toolTip.AddTool(*this, m_toolTipText);
            m_toolTip.Activate(true);
        }
        if (m_toolTip.m_hWnd)
        {
            if (m_toolTip.GetText(*this) != m_toolTipText)
                m_toolTip.UpdateTipText(m_toolTipText, *this);
            m_toolTip.RelayEvent(*message);
        }
    }
    return CStatic::PreTranslateMessage(message);
}

void CHyperlink::OnPaint()
{
    const CPaintDC dc(m_hWnd);
    if (!m_fontInitialized) // A control of a template keeps the template's font.
    {
        m_fontInitialized = true;
        GetObjectA(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)), sizeof m_font, &m_font);
        AddStyle(SS_NOTIFY);
    }
    if (IsRightToLeft())
        SetLayout(dc, LAYOUT_RTL);

    LOGFONTA description = m_font;
    if ((m_hover && (m_underlineMode & UNDERLINE_ON_HOVER)) || (m_underlineMode & UNDERLINE_ALWAYS))
        description.lfUnderline = TRUE;
    CFont font;
    if (!font.CreateFontIndirect(description))
        return;

    const auto selection = dc.Select(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_hover ? m_hoverColor : IsVisited() ? m_visitedColor : m_normalColor);
    RECT client = GetClientRect();
    dc.DrawText(GetWindowText(), client, TextFormat(GetStyle()));
}

// The text is drawn over whatever is there, so the parent must wipe the old underline first.
void CHyperlink::Repaint() const
{
    InvalidateInParent();
    if (const HWND parent = GetParent(m_hWnd))
        PostMessageA(parent, WM_PAINT, 0, 0);
    Invalidate();
    PostMessageA(m_hWnd, WM_PAINT, 0, 0);
}

LRESULT CHyperlink::OnMouseMove()
{
    if (!m_hover)
    {
        m_hover = true;
        if (m_underlineMode == UNDERLINE_ON_HOVER && TrackMouseLeave())
            Repaint();
    }
    return Default();
}

void CHyperlink::OnMouseLeave()
{
    m_hover = false;
    Repaint();
}

void CHyperlink::SetFocused(bool focused)
{
    m_hover = focused;
    if (m_underlineMode == UNDERLINE_ON_HOVER)
        Repaint();
}

BOOL CHyperlink::OnSetCursor()
{
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    return hand && SetCursor(hand);
}

void CHyperlink::OnKeyDown(UINT key)
{
    if (key == VK_SPACE)
        Open();
    else
        Default();
}
