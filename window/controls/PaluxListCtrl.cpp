#include "window/controls/PaluxListCtrl.h"

#include "framework/MessageMap.h"

#include <windowsx.h>

#include <atomic>
#include <map>

struct CPaluxListCtrl::ItemRecord
{
    std::map<int, CString> toolTips;
    std::atomic<DWORD> data = 0;

    static ItemRecord* From(LPARAM lParam) { return reinterpret_cast<ItemRecord*>(lParam); }
    static DWORD DataOf(const ItemRecord* record) { return record ? record->data.load() : 0; }
};

namespace
{
constexpr int TOOLS_PER_ROW = 100;
constexpr UINT LAST_TOOL_ID = 0xFFFF;

LVITEMA MakeItem(UINT mask, int row, int subItem, const char* text, int image, UINT state, UINT stateMask,
                 LPARAM lParam)
{
    LVITEMA item{};
    item.mask = mask;
    item.iItem = row;
    item.iSubItem = subItem;
    item.pszText = const_cast<char*>(text);
    item.iImage = image;
    item.state = state;
    item.stateMask = stateMask;
    item.lParam = lParam;
    return item;
}
} // namespace

MessageMap CPaluxListCtrl::GetMessageMap() const
{
    static constexpr MessageEntry map[] = {
        on::NotifyRange<&CPaluxListCtrl::OnToolTipText>(TTN_NEEDTEXTW, 0, LAST_TOOL_ID),
        on::NotifyRange<&CPaluxListCtrl::OnToolTipText>(TTN_NEEDTEXTA, 0, LAST_TOOL_ID),
        on::Message<&CPaluxListCtrl::OnDestroy>(WM_DESTROY),
    };
    return map;
}

CPaluxListCtrl::~CPaluxListCtrl()
{
    CPaluxListCtrl::DeleteAllItems();
}

LRESULT CPaluxListCtrl::OnDestroy()
{
    DeleteAllRecords();
    return Default();
}

// ---- Records

CPaluxListCtrl::ItemRecord* CPaluxListCtrl::FindRecord(int row) const
{
    return ItemRecord::From(GetItemParam(row));
}

CPaluxListCtrl::ItemRecord* CPaluxListCtrl::FindOrAddRecord(int row)
{
    if (ItemRecord* const record = FindRecord(row))
        return record;
    auto record = std::make_unique<ItemRecord>();
    return HasRow(row) && StoreRecord(row, record.get()) ? record.release() : nullptr;
}

bool CPaluxListCtrl::StoreRecord(int row, const ItemRecord* record)
{
    const LVITEMA item = MakeItem(LVIF_PARAM, row, 0, nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(record));
    return SendMessage(LVM_SETITEMA, 0, &item) != FALSE;
}

void CPaluxListCtrl::DeleteRecord(int row)
{
    // The row forgets it first: the list's notifications may still lead someone to ask for its data.
    const std::unique_ptr<ItemRecord> record(FindRecord(row));
    if (record)
        StoreRecord(row, nullptr);
}

void CPaluxListCtrl::DeleteAllRecords()
{
    for (int row = 0; row < GetItemCount(); ++row)
        DeleteRecord(row);
}

// ---- Rows

BOOL CPaluxListCtrl::DeleteAllItems()
{
    if (!m_hWnd)
        return TRUE;
    DeleteAllRecords();
    return SendMessage(LVM_DELETEALLITEMS) != FALSE;
}

BOOL CPaluxListCtrl::DeleteItem(int row)
{
    if (!HasRow(row))
        return FALSE;
    DeleteRecord(row);
    return SendMessage(LVM_DELETEITEM, row) != FALSE;
}

BOOL CPaluxListCtrl::SetItemData(int row, DWORD data)
{
    ItemRecord* const record = FindOrAddRecord(row);
    if (record)
        record->data = data;
    return record != nullptr;
}

DWORD CPaluxListCtrl::GetItemData(int row) const
{
    return ItemRecord::DataOf(FindRecord(row));
}

int CPaluxListCtrl::InsertItem(UINT mask, int row, const char* text, UINT state, UINT stateMask, int image,
                               LPARAM lParam)
{
    const LVITEMA item = MakeItem(mask, row, 0, text, image, state, stateMask, lParam);
    return row < 0 ? -1 : InsertItem(&item);
}

int CPaluxListCtrl::InsertItem(const LVITEMA* item)
{
    if (!item)
        return -1;

    LVITEMA copy = *item;
    std::unique_ptr<ItemRecord> record;
    if (copy.mask & LVIF_PARAM)
    {
        record = std::make_unique<ItemRecord>();
        record->data = static_cast<DWORD>(item->lParam);
        copy.lParam = reinterpret_cast<LPARAM>(record.get());
    }
    const int row = m_hWnd ? static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, &copy)) : -1;
    if (row >= 0)
        static_cast<void>(record.release()); // The row owns it now.
    return row;
}

BOOL CPaluxListCtrl::SetItem(int row, int subItem, UINT mask, const char* text, int image, UINT state,
                             UINT stateMask, LPARAM lParam)
{
    const LVITEMA item = MakeItem(mask, row, subItem, text, image, state, stateMask, lParam);
    return SetItem(&item);
}

BOOL CPaluxListCtrl::SetItem(const LVITEMA* item)
{
    if (!item || !HasRow(item->iItem))
        return FALSE;

    LVITEMA copy = *item;
    if (copy.mask & LVIF_PARAM)
    {
        SetItemData(copy.iItem, static_cast<DWORD>(copy.lParam));
        copy.lParam = GetItemParam(copy.iItem);
    }
    return SendMessage(LVM_SETITEMA, 0, &copy) != FALSE;
}

BOOL CPaluxListCtrl::GetItem(LVITEMA* item) const
{
    if (!SendMessage(LVM_GETITEMA, 0, item))
        return FALSE;
    if (item->mask & LVIF_PARAM)
        item->lParam = GetItemData(item->iItem);
    return TRUE;
}

BOOL CPaluxListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
{
    m_pfnCompare = compare;
    m_dwSortData = data;
    return SendMessage(LVM_SORTITEMS, this, &CompareThunk) != FALSE;
}

int CALLBACK CPaluxListCtrl::CompareThunk(LPARAM first, LPARAM second, LPARAM control) noexcept
{
    try
    {
        const auto& list = *reinterpret_cast<const CPaluxListCtrl*>(control);
        return list.m_pfnCompare(ItemRecord::DataOf(ItemRecord::From(first)),
                                 ItemRecord::DataOf(ItemRecord::From(second)),
                                 static_cast<LPARAM>(list.m_dwSortData));
    }
    catch (...)
    {
        return 0;
    }
}

// ---- Tooltips

void CPaluxListCtrl::DeleteAllToolTips()
{
    ClearAllToolTips();
}

void CPaluxListCtrl::ClearAllToolTips()
{
    for (int row = 0; row < GetItemCount(); ++row)
        CPaluxListCtrl::DeleteToolTips(row);
}

void CPaluxListCtrl::DeleteToolTips(int row)
{
    if (ItemRecord* const record = FindRecord(row))
        record->toolTips.clear();
}

void CPaluxListCtrl::DeleteToolTip(int row, int column)
{
    if (ItemRecord* const record = FindRecord(row))
        record->toolTips.erase(column);
}

BOOL CPaluxListCtrl::SetItemToolTipText(int row, int column, const CString& text)
{
    ItemRecord* const record = FindOrAddRecord(row);
    if (record)
        record->toolTips[column] = text;
    return record != nullptr;
}

CString CPaluxListCtrl::GetItemToolTipText(int row, int column) const
{
    const ItemRecord* const record = FindRecord(row);
    return record && record->toolTips.contains(column) ? record->toolTips.at(column) : CString();
}

// Every cell is a tool of its own, so that moving to another cell puts up another tip.
INT_PTR CPaluxListCtrl::OnToolHitTest(CPoint point, TOOLINFOA* info) const
{
    const LVHITTESTINFO cell = SubItemHitTest(point);
    if (cell.iItem < 0)
        return -1;

    const int id = cell.iItem * TOOLS_PER_ROW + cell.iSubItem;
    info->hwnd = m_hWnd;
    info->uId = static_cast<UINT_PTR>(id);
    info->rect = GetClientRect();
    info->lpszText = LPSTR_TEXTCALLBACKA;
    return id;
}

BOOL CPaluxListCtrl::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto* const narrow = header->code == TTN_NEEDTEXTA ? reinterpret_cast<NMTTDISPINFOA*>(header) : nullptr;
    auto* const wide = reinterpret_cast<NMTTDISPINFOW*>(header);
    if (header->idFrom == reinterpret_cast<UINT_PTR>(m_hWnd) &&
        ((narrow ? narrow->uFlags : wide->uFlags) & TTF_IDISHWND))
        return FALSE;
    *result = 0;

    const DWORD position = GetMessagePos();
    CPoint point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ScreenToClient(m_hWnd, &point);
    const LVHITTESTINFO cell = SubItemHitTest(point);
    CString text = GetItemToolTipText(cell.iItem, cell.iSubItem);
    if (text.IsEmpty())
        return FALSE;

    DoubleAmpersands(text);
    if (narrow)
        SetFieldText(narrow->szText, text);
    else
        lstrcpynW(wide->szText, Widen(text.View()).c_str(), ARRAYSIZE(wide->szText));
    return FALSE;
}

void DoubleAmpersands(CString& text)
{
    std::string doubled;
    for (const char character : text.View())
        doubled.append(character == '&' ? 2 : 1, character);
    text = CString(doubled);
}
