#include "framework/Controls.h"

#include "framework/MessageMap.h"

namespace
{
constexpr UINT CheckState(bool checked)
{
    return INDEXTOSTATEIMAGEMASK(checked ? 2U : 1U);
}
} // namespace

bool CButton::OnWndMsg(const Message& message, LRESULT& result)
{
    if (message.id != WM_REFLECTED + WM_DRAWITEM)
        return CWnd::OnWndMsg(message, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam));
    result = TRUE;
    return true;
}

void CListCtrl::InsertColumn(int column, const char* heading, int format, int width) const
{
    LVCOLUMNA description{};
    description.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    description.fmt = format;
    description.cx = width;
    description.pszText = const_cast<char*>(heading);
    SendMessage(LVM_INSERTCOLUMNA, column, &description);
}

LPARAM CListCtrl::GetItemParam(int row) const
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return SendMessage(LVM_GETITEMA, 0, &item) ? item.lParam : 0;
}

CString CListCtrl::GetItemText(int row, int column) const
{
    char text[INFOTIPSIZE] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(LVM_GETITEMTEXTA, row, &item);
    return FieldText(text);
}

void CListCtrl::SetItemText(int row, int column, const char* text) const
{
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    SendMessage(LVM_SETITEMTEXTA, row, &item);
}

void CListCtrl::SetItemState(int row, UINT state, UINT mask) const
{
    LVITEMA item{};
    item.state = state;
    item.stateMask = mask;
    SendMessage(LVM_SETITEMSTATE, row, &item);
}

int CListCtrl::MeasureItem(int row) const
{
    RECT label{LVIR_LABEL, 0, 0, 0};
    SendMessage(LVM_GETITEMRECT, row, &label);
    return label.left + static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHA, 0, GetItemText(row, 0).GetString()));
}

bool CListCtrl::GetCheck(int row) const
{
    return SendMessage(LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) == CheckState(true);
}

void CListCtrl::SetCheck(int row, bool checked) const
{
    SetItemState(row, CheckState(checked), LVIS_STATEIMAGEMASK);
}

LVHITTESTINFO CListCtrl::SubItemHitTest(CPoint point) const
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (SendMessage(LVM_SUBITEMHITTEST, 0, &hit) < 0 || hit.iItem >= GetItemCount())
        hit.iItem = -1;
    return hit;
}
