#pragma once

#include "framework/Controls.h"

// A list view with a tooltip for each cell. A row's lParam holds the row's record, which keeps the item data in
// its place; so rows are added, changed and removed only through this class.
class CPaluxListCtrl : public CListCtrl
{
public:
    ~CPaluxListCtrl() override;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* info) const override;

    virtual BOOL DeleteAllItems();
    virtual BOOL DeleteItem(int row);

    // Another thread may set the data of a row that has its record.
    virtual BOOL SetItemData(int row, DWORD data);
    virtual DWORD GetItemData(int row) const;

    // In all of these an lParam is the item data, of which the low 32 bits are kept.
    virtual int InsertItem(UINT mask, int row, const char* text, UINT state, UINT stateMask, int image,
                           LPARAM lParam);
    virtual int InsertItem(const LVITEMA* item);
    virtual BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
    virtual BOOL SetItem(int row, int subItem, UINT mask, const char* text, int image, UINT state,
                         UINT stateMask, LPARAM lParam);
    virtual BOOL SetItem(const LVITEMA* item);
    virtual BOOL GetItem(LVITEMA* item) const;

    virtual void DeleteAllToolTips();
    virtual void DeleteToolTips(int row);
    virtual BOOL SetItemToolTipText(int row, int column, const CString& text);
    virtual CString GetItemToolTipText(int row, int column) const;
    virtual void DeleteToolTip(int row, int column);

protected:
    MessageMap GetMessageMap() const override;

private:
    struct ItemRecord;

    bool HasRow(int row) const { return row >= 0 && row < GetItemCount(); }
    ItemRecord* FindRecord(int row) const;
    ItemRecord* FindOrAddRecord(int row);
    bool StoreRecord(int row, const ItemRecord* record);
    void DeleteRecord(int row);
    void DeleteAllRecords();
    void ClearAllToolTips();
    static int CALLBACK CompareThunk(LPARAM first, LPARAM second, LPARAM control) noexcept;

    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnDestroy();

    PFNLVCOMPARE m_pfnCompare = nullptr;
    DWORD_PTR m_dwSortData = 0;
};

// A tooltip takes a single ampersand for a prefix mark, and drops it.
void DoubleAmpersands(CString& text);
