#include "framework/ToolTip.h"

#include <windowsx.h>

namespace
{
// The size that every version of the common controls accepts, whichever the host has chosen.
constexpr UINT TOOL_SIZE = offsetof(TOOLINFOA, lpReserved);

TOOLINFOA DescribeTool(const CWnd& tool, const char* text)
{
    TOOLINFOA info{};
    info.cbSize = TOOL_SIZE;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = GetParent(tool.m_hWnd);
    info.uId = reinterpret_cast<UINT_PTR>(tool.m_hWnd);
    info.lpszText = const_cast<char*>(text);
    return info;
}
} // namespace

bool CToolTipCtrl::Create(const CWnd* parent, DWORD style)
{
    return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, {}, parent, 0);
}

void CToolTipCtrl::AddTool(const CWnd& tool, const char* text) const
{
    const TOOLINFOA info = DescribeTool(tool, text);
    SendMessage(TTM_ADDTOOLA, 0, &info);
}

CString CToolTipCtrl::GetText(const CWnd& tool) const
{
    char text[INFOTIPSIZE] = {};
    TOOLINFOA info = DescribeTool(tool, text);
    SendMessage(TTM_GETTEXTA, sizeof text, &info);
    return FieldText(text);
}

void CToolTipCtrl::UpdateTipText(const char* text, const CWnd& tool) const
{
    const TOOLINFOA info = DescribeTool(tool, text);
    SendMessage(TTM_UPDATETIPTEXTA, 0, &info);
}

void ToolTipFilter::Filter(const CWnd& owner, const MSG& message)
{
    if (message.hwnd != owner.m_hWnd || message.message < WM_MOUSEMOVE || message.message > WM_MBUTTONDBLCLK)
        return;
    if (!m_toolTip.m_hWnd && !m_toolTip.Create(&owner, TTS_ALWAYSTIP))
        return;

    TOOLINFOA tool{};
    tool.cbSize = TOOL_SIZE;
    const INT_PTR hit =
        owner.OnToolHitTest({GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)}, &tool);
    if (hit != m_hit)
    {
        m_toolTip.Activate(false);
        if (m_hit != -1)
            m_toolTip.SendMessage(TTM_DELTOOLA, 0, &m_tool);
        m_hit = hit;
        m_tool = tool;
        if (m_hit != -1)
            m_toolTip.SendMessage(TTM_ADDTOOLA, 0, &m_tool);
        m_toolTip.Activate(true);
    }
    m_toolTip.RelayEvent(message);
}
