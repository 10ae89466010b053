#include "plugin/VelquistFwkPlugin.h"

#include "diagnostics/FileVersion.h"
#include "diagnostics/Messages.h"
#include "diagnostics/RegistryStrings.h"
#include "external/Product.h"
#include "external/RegApi.h"
#include "framework/Module.h"
#include "plugin/app/VelquistApp.h"

namespace
{
constexpr char PLUGIN_NAME[] = "Wireless Diagnostics";
constexpr size_t HOST_NAME_SIZE = 80;

// False when the action says so, or throws.
template <class Action>
bool Guarded(const Action& action) noexcept
{
    try
    {
        if constexpr (std::is_void_v<decltype(action())>)
            action();
        else if (!action())
            return false;
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void Answer(DWORD* destination, DWORD value)
{
    if (destination)
        *destination = value;
}

CString ReadMachineText(const char* key, const char* name, const char* fallback)
{
    const CString text = ReadRegString(HKEY_LOCAL_MACHINE, key, name);
    return text.IsEmpty() ? CString(fallback) : text;
}
} // namespace

void GetPluginFileVersion(CString& version)
{
    if (CRegApi().OpenKey(HKEY_LOCAL_MACHINE, COMMON_KEY, KEY_READ) != 0)
        return;
    const CString path =
        ReadMachineText(COMMON_KEY, "CommonDir", ".") + "\\" +
        ReadMachineText(FRAMEWORK_SETTINGS_KEY, "PluginFolderName", DEFAULT_PLUGIN_FOLDER_NAME) +
        "\\Velquist.dll";
    if (const auto found = ReadFileVersion(path))
        version = found->Format("%d.%d.%d.%d");
}

CVelquistFwkPlugin::~CVelquistFwkPlugin()
{
    // Released from inside one of our own handlers: if the host now freed the module as well, the calls that
    // are still on the stack would return into nothing.
    if (CWnd::IsHandlingMessage())
        PinLibrary(AfxGetInstanceHandle());
    DestroyDialog();
}

bool CVelquistFwkPlugin::QueryStatus(void*, DWORD* status)
{
    Answer(status, 0);
    return true;
}

CWnd* CVelquistFwkPlugin::CreatePluginWindow(IFrameworkHost* host, DWORD* out)
{
    Answer(out, 1);
    if (!host || theApp.m_pMainWnd) // The module has one main window, however many plug-in objects it has.
        return nullptr;
    if (!Guarded([&] { return OpenDialog(host); }))
        DestroyDialog();
    return m_pDlg.get();
}

bool CVelquistFwkPlugin::OpenDialog(IFrameworkHost* host)
{
    m_pParentWnd = std::make_unique<CWnd>(host->GetParentWindow());
    m_pDlg = std::make_unique<CVelquistDlg>(m_pParentWnd.get());
    theApp.m_pMainWnd = m_pDlg.get();
    host->SetWindowOptions(2, true, 0, -1, 0, -1);
    if (!m_pDlg->Create())
        return false;

    m_pDlg->SetHost(host);
    SizeHostPane(host);
    AddHostMenus(host);
    return true;
}

void CVelquistFwkPlugin::SizeHostPane(IFrameworkHost* host) const
{
    const RECT rect = m_pDlg->GetWindowRect();
    host->SetPluginWindow(Width(rect), Height(rect), m_pDlg->m_hWnd);
    host->EndWindowSetup(0);
}

void CVelquistFwkPlugin::AddHostMenus(IFrameworkHost* host)
{
    char name[HOST_NAME_SIZE] = {};
    GetName(name, sizeof name);
    host->SetPluginName(name);
    host->PrepareMenus("", 1);
    host->AddMenuItem(LoadText(IDS_MENU_FILE), LoadText(IDS_MENU_SETTINGS), ID_FILE_SETTINGS, FALSE);
    host->AddMenuItem(LoadText(IDS_MENU_FILE), "", 0, TRUE);
    host->AddMenuItem(LoadText(IDS_MENU_HELP), LoadText(IDS_MENU_TOOL_HELP), ID_HELP_VELQUIST, FALSE);
}

void CVelquistFwkPlugin::Activate(IFrameworkHost* host, bool show)
{
    Guarded([&] {
        if (!host || !m_pDlg || host->IsActivationBlocked())
            return;
        if (show)
        {
            AddHostMenus(host);
            SizeHostPane(host);
        }
        m_pDlg->OnHostActivate(show);
    });
}

bool CVelquistFwkPlugin::Close()
{
    if (m_pDlg)
    {
        // Whichever ends last, the run or the modal window, posts WM_CLOSE, and the dialog asks the host again.
        theApp.m_bCloseRequested = TRUE;
        const bool running = theApp.m_bTestsRunning;
        if (running)
            PostToMainWindow(WM_DIAG_STOP_TESTS);
        if (running || CVelquistDlg::IsShowingModal())
            return false;
    }
    DestroyDialog();
    return true;
}

void CVelquistFwkPlugin::DestroyDialog()
{
    // Taken out first: destroying the window sends the host messages, and it may answer with another Close.
    if (const std::unique_ptr<CVelquistDlg> dialog = std::move(m_pDlg))
    {
        dialog->DestroyWindow(); // Waits for the worker, which reads the main window to its last step.
        theApp.m_pMainWnd = nullptr;
        theApp.m_bCloseRequested = FALSE;
    }
    m_pParentWnd.reset();
}

void CVelquistFwkPlugin::GetName(char* buffer, int size)
{
    Guarded([&] { CopyIfFits(PLUGIN_NAME, buffer, size); });
}

void CVelquistFwkPlugin::GetDescription(char* buffer, int size)
{
    Guarded([&] { CopyIfFits(LoadText(IDS_TOOL_NAME), buffer, size); });
}

void CVelquistFwkPlugin::GetVersion(char* buffer, int size)
{
    Guarded([&] {
        CString version;
        GetPluginFileVersion(version);
        CopyIfFits(version, buffer, size);
    });
}

void CVelquistFwkPlugin::QueryValuePair(DWORD* first, DWORD* second)
{
    Answer(first, 1);
    Answer(second, 1);
}

bool CVelquistFwkPlugin::GetInfo(int what, char* buffer, UINT* size)
{
    return what == PLUGIN_INFO_DRIVER_VERSION && m_pDlg &&
           Guarded([&] { return CVelquistDlg::GetAdapterDriverVersion(buffer, size); });
}
