#pragma once

#include "framework/Wnd.h"

class CStatic : public CWnd
{
public:
    static constexpr CRuntimeClass runtimeClass{"CStatic", &CObject::runtimeClass};
};

class CButton : public CWnd
{
public:
    static constexpr CRuntimeClass runtimeClass{"CButton", &CObject::runtimeClass};

protected:
    // Paints a button that has the style BS_OWNERDRAW.
    virtual void DrawItem(DRAWITEMSTRUCT* item) = 0;

    bool OnWndMsg(const Message& message, LRESULT& result) override;
};

// A list view. Every operation is a message to its window, so any thread may use it.
class CListCtrl : public CWnd
{
public:
    void SetExtendedStyle(DWORD style) const { SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }

    void InsertColumn(int column, const char* heading, int format, int width) const;
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, column)); }
    void SetColumnWidth(int column, int width) const { SendMessage(LVM_SETCOLUMNWIDTH, column, width); }

    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    LPARAM GetItemParam(int row) const;
    CString GetItemText(int row, int column) const;
    void SetItemText(int row, int column, const char* text) const;
    void SetItemState(int row, UINT state, UINT mask) const;
    void RedrawItem(int row) const { SendMessage(LVM_REDRAWITEMS, row, row); }

    // The room that a row's first cell needs: its check box, if any, and its text in the list's font.
    int MeasureItem(int row) const;

    bool GetCheck(int row) const;
    void SetCheck(int row, bool checked) const;

    // The cell at a point of the client area. Its iItem is negative where there is no row.
    LVHITTESTINFO SubItemHitTest(CPoint point) const;
};
