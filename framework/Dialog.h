#pragma once

#include "framework/Wnd.h"

struct CDataExchange
{
    HWND dialog;
};

// Attaches a control of the dialog's template to its object.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

// A dialog from a template of the current resource module, or else of this module.
class CDialog : public CWnd
{
public:
    // Without a parent, a modal dialog belongs to the application's main window.
    CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

    bool Create();

    // The command that ended the dialog, or -1 when it could not be shown.
    INT_PTR DoModal();

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    virtual void DoDataExchange(CDataExchange* exchange) = 0;
    virtual BOOL OnInitDialog();
    virtual void OnOK() { EndDialog(m_hWnd, IDOK); }
    virtual void OnCancel() { EndDialog(m_hWnd, IDCANCEL); }

    bool OnWndMsg(const Message& message, LRESULT& result) override;

private:
    static INT_PTR CALLBACK DialogProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;
    HINSTANCE FindTemplate() const;
    HWND Parent() const;
    void CenterOverOwner() const;

    UINT m_templateId;
    CWnd* m_parent;
    bool m_modal = false;
    bool m_initialized = false;
};
