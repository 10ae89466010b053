#pragma once

#include "framework/Dialog.h"
#include "window/controls/CustomButton.h"

// The settings dialog: the folder of the log file. It does not check the folder; each run does.
class CDlgPreferences : public CDialog
{
public:
    explicit CDlgPreferences(CWnd* parent = nullptr);

protected:
    MessageMap GetMessageMap() const override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnBrowse();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

    CStatic m_ctlLogPath;
    CCustomButton m_btnBrowse;
    CCustomButton m_btnCancel;
    CCustomButton m_btnOK;
    CString m_strLogPath;
    CBrush m_brushWhite;
};
