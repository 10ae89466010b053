#pragma once

#include "framework/Wnd.h"

// A tooltip window whose tools are whole windows. It sees the mouse only through RelayEvent.
class CToolTipCtrl : public CWnd
{
public:
    bool Create(const CWnd* parent, DWORD style = 0);
    void Activate(bool active) const { SendMessage(TTM_ACTIVATE, active); }
    void RelayEvent(const MSG& message) const { SendMessage(TTM_RELAYEVENT, 0, &message); }

    void AddTool(const CWnd& tool, const char* text = "") const;
    CString GetText(const CWnd& tool) const;
    void UpdateTipText(const char* text, const CWnd& tool) const;
    void UpdateTipText(UINT textId, const CWnd& tool) const { UpdateTipText(LoadText(textId), tool); }
};

// Keeps one tool in a tooltip window: the one that the owner finds under the mouse.
class ToolTipFilter
{
public:
    void Filter(const CWnd& owner, const MSG& message);

private:
    CToolTipCtrl m_toolTip;
    TOOLINFOA m_tool{};
    INT_PTR m_hit = -1;
};
