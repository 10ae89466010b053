/*
 * Shows the log folder stored in the registry, lets the user browse for another, and stores the
 * choice. OnInitDialog reads the path into m_strLogPath and OnBrowse replaces it; both also put it
 * in the static control, so that what is shown is what OnOK writes. Until OK is pressed the
 * registry is untouched, so Cancel needs no undoing.
 */
#include "window/DlgPreferences.h"

#include "app/RegistryStrings.h"
#include "external/Product.h"
#include "framework/MessageMap.h"
#include "resources/Resource.h"
#include "window/controls/Colors.h"
#include "window/controls/CustomMsgBox.h"

#include <shlobj.h>

#include <optional>

namespace
{
std::optional<CString> BrowseForFolder(HWND owner, const CString& title)
{
    // S_FALSE, for a thread that has COM already, is no failure and needs its own CoUninitialize
    // too. A real failure looks like a cancelled choice to OnBrowse.
    if (FAILED(CoInitialize(nullptr)))
        return std::nullopt;
    const ScopeExit uninitialize([] { CoUninitialize(); });

    BROWSEINFOA request{};
    request.hwndOwner = owner;
    request.lpszTitle = title;
    request.ulFlags = BIF_RETURNONLYFSDIRS;
    // Null when the user cancels. Declared after the scope guard, so the list is freed before COM
    // is released.
    const Unique<PIDLIST_ABSOLUTE, CoTaskMemFree> choice(SHBrowseForFolderA(&request));
    char path[MAX_PATH] = {};
    if (!choice || !SHGetPathFromIDListA(choice.get(), path))
        return std::nullopt;
    return FieldText(path);
}

CString WindowsErrorText(long error)
{
    char text[512] = {};
    // No arguments are passed, so inserts must be ignored; the width mask drops the message's own
    // line breaks. An unknown error 5 would become "0x00000005".
    if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                            FORMAT_MESSAGE_MAX_WIDTH_MASK,
                        nullptr, static_cast<DWORD>(error), 0, text, sizeof text, nullptr))
        return FormatText("0x%08lX", error);
    return FieldText(text);
}
} // namespace

MessageMap CDlgPreferences::GetMessageMap() const
{
    static constexpr MessageEntry map[] = {
        on::Command<&CDlgPreferences::OnBrowse>(IDC_BROWSE),
        on::CtlColor<&CDlgPreferences::OnCtlColor>(),
    };
    return map;
}

CDlgPreferences::CDlgPreferences(CWnd* parent) : CDialog(IDD_DLG_PREFERENCES, parent) {}

void CDlgPreferences::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, IDC_LOG_FOLDER, m_ctlLogPath);
    DDX_Control(exchange, IDC_BROWSE, m_btnBrowse);
    DDX_Control(exchange, IDCANCEL, m_btnCancel);
    DDX_Control(exchange, IDOK, m_btnOK);
}

BOOL CDlgPreferences::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_brushWhite.Attach(CreateSolidBrush(WHITE));
    m_strLogPath = ReadLogFolder();
    m_ctlLogPath.AddStyle(SS_NOPREFIX); // A folder's name may hold an ampersand.
    m_ctlLogPath.SetWindowText(m_strLogPath);
    return TRUE;
}

void CDlgPreferences::OnBrowse()
{
    if (const auto folder = BrowseForFolder(m_hWnd, LoadText(IDS_BROWSE_TITLE)))
    {
        m_strLogPath = WithTrailingBackslash(*folder);
        m_ctlLogPath.SetWindowText(m_strLogPath);
        SetActiveWindow(m_hWnd);
    }
}

void CDlgPreferences::OnOK()
{
    const long error =
        WriteRegString(HKEY_LOCAL_MACHINE, SETTINGS_KEY, LoadText(IDS_VALUE_LOG_FOLDER), m_strLogPath);
    // On failure the dialog stays open with the chosen path, so the user can try again or cancel.
    if (error == ERROR_SUCCESS)
        CDialog::OnOK();
    else
        CCustomMsgBox::MessageBox(this, WindowsErrorText(error), LoadText(IDS_TOOL_NAME), MB_OK);
}

HBRUSH CDlgPreferences::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    CDialog::OnCtlColor(dc, control, kind);
    UseBlackOnWhite(*dc, kind);
    return m_brushWhite;
}
