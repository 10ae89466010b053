#pragma once

#include "framework/Controls.h"
#include "resources/Resource.h"

// The main dialog of this process, seen and worked only through its windows.
struct ToolView
{
    HWND dialog = nullptr;

    HWND Control(int id) const { return GetDlgItem(dialog, id); }
    bool IsEnabled(int id) const { return IsWindowEnabled(Control(id)); }
    void Press(int id) const { SendMessageA(Control(id), BM_CLICK, 0, 0); }
    void Command(UINT id) const { SendMessageA(dialog, WM_COMMAND, id, 0); }

    template <class Use>
    auto WithList(const Use& use) const
    {
        CListCtrl list;
        list.m_hWnd = Control(IDC_TEST_LIST);
        return use(list);
    }

    void Tick(std::initializer_list<int> rows, bool ticked = true) const
    {
        for (const int row : rows)
            WithList([&](const CListCtrl& list) { list.SetCheck(row, ticked); });
    }

    void TickAll() const { Tick({0, 1, 2, 3, 4, 5, 6, 7}); }

    std::string Cell(int row, int column) const
    {
        return WithList([&](const CListCtrl& list) { return list.GetItemText(row, column); }).GetString();
    }

    // The first letter of each result, or '-' for none: "PPFNN---".
    std::string Results() const
    {
        std::string letters;
        for (int row = 0; row < 8; ++row)
            letters += (Cell(row, 1) + "-").front();
        return letters;
    }

    // The list is the last thing to come back after a run.
    bool IsIdle() const { return IsEnabled(IDC_TEST_LIST); }
};
