#pragma once

#include "framework/Controls.h"
#include "window/controls/SkinResource.h"

// A push button drawn from the skin. It takes the skin's height, and widens itself to fit its caption.
class CCustomButton : public CButton
{
public:
    static const CRuntimeClass runtimeClass;

    CCustomButton();
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

protected:
    MessageMap GetMessageMap() const override;
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

private:
    ButtonSkinState StateOf(UINT itemState) const;
    void DrawSkinned(const CDC& dc, ButtonSkinState state) const;
    void DrawPlain(const CDC& dc, UINT itemState) const;
    void FitToSkin(int captionWidth, ButtonSkinState state) const;
    void SetHover(bool hover);
    LRESULT RepaintAndPassOn();

    LRESULT OnKillFocus() { return RepaintAndPassOn(); }
    LRESULT OnSetFocus() { return RepaintAndPassOn(); }
    LRESULT OnEnable() { return RepaintAndPassOn(); }
    BOOL OnHelpInfo() { return TRUE; }
    LRESULT OnGetDlgCode();
    LRESULT OnMouseMove();
    void OnMouseLeave();
    LRESULT OnMouseHover() { return 1; }
    HBRUSH CtlColor(CDC* dc, UINT kind);
    LRESULT OnSetStyle(WPARAM style, LPARAM redraw);
    BOOL OnClicked();

    bool m_hover = false;
    COLORREF m_textColor;
};
