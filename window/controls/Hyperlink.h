#pragma once

#include "framework/Controls.h"
#include "framework/ToolTip.h"
#include "window/controls/Colors.h"

enum LinkType : int
{
    LINK_SHELL = 0,
    LINK_HTML_HELP = 1,
};

// A static text that looks and acts like a link: a click or the Space key opens its URL.
class CHyperlink : public CStatic
{
public:
    static constexpr CRuntimeClass runtimeClass{"CHyperlink", &CStatic::runtimeClass};

    // A type that is not a LinkType opens nothing.
    explicit CHyperlink(int linkType);

    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    BOOL PreTranslateMessage(MSG* message) override;

    // For a link that no dialog template provides.
    virtual BOOL Create(const CString& text, CWnd* parent, const RECT& rect, UINT id);

    // A failure is not reported; it only leaves the link unvisited.
    void Open();
    bool IsVisited() const { return *m_visited; }

    void SetTooltipText(const CString& text) { m_toolTipText = text; }
    void SetURL(const CString& url) { m_url = url; }
    void GetURL(CString& url) const { url = m_url; }
    int GetDpi() const;

protected:
    MessageMap GetMessageMap() const override;

private:
    enum UnderlineMode
    {
        UNDERLINE_ON_HOVER = 1,
        UNDERLINE_ALWAYS = 2,
    };

    bool IsRightToLeft() const { return m_scriptCharSet != DEFAULT_CHARSET; }
    void Repaint() const;
    void SetFocused(bool focused);

    void OnPaint();
    LRESULT OnMouseMove();
    BOOL OnSetCursor();
    void OnMouseLeave();
    void OnSetFocus() { SetFocused(true); }
    void OnKillFocus() { SetFocused(false); }
    void OnKeyDown(UINT key);
    void OnLButtonDown() { Open(); }
    void OnDestroy() { m_fontInitialized = false; }

    CToolTipCtrl m_toolTip;
    CString m_toolTipText;
    CString m_url;
    COLORREF m_normalColor = LINK_BLUE;
    COLORREF m_hoverColor = LINK_BLUE;
    COLORREF m_visitedColor = LINK_BLUE;
    int m_linkType;
    int m_underlineMode = UNDERLINE_ON_HOVER;
    LOGFONTA m_font;
    std::shared_ptr<bool> m_visited = std::make_shared<bool>(false); // Shared with an Open under way.
    bool m_hover = false;                                            // Or focused.
    bool m_fontInitialized = false;
    int m_scriptCharSet;
};
