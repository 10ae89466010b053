#include "plugin/VelquistFwkPlugin.h"

#include "app/RegistryStrings.h"
#include "app/VelquistApp.h"
#include "diagnostics/Messages.h"
#include "external/Product.h"
#include "external/RegApi.h"
#include "framework/FileVersion.h"
#include "framework/Module.h"

namespace
{
constexpr char PLUGIN_NAME[] = "Wireless Diagnostics";
constexpr size_t HOST_NAME_SIZE = 80;

// Not members: the host may release the plug-in from inside one of its operations.
int g_operationsUnderWay = 0;
unsigned g_dialogsClosed = 0;
bool g_closing = false;

// False when the action says so, or throws.
template <class Action>
bool Guarded(const Action& action) noexcept
{
    ++g_operationsUnderWay;
    const ScopeExit ended([] { --g_operationsUnderWay; });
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

// Takes the steps in order, unless the host closes or releases the plug-in from inside one. The answer is then
// false, and neither the plug-in nor the host may be touched again.
template <class... Steps>
bool WhileOpen(const Steps&... steps)
{
    const unsigned closedBefore = g_dialogsClosed;
    return ((steps(), g_dialogsClosed == closedBefore) && ...);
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
    // Released from inside one of our own calls: if the host now freed the module as well, the calls that
    // are still on the stack would return into nothing.
    if (CWnd::IsHandlingMessage() || g_operationsUnderWay > 0 || g_closing)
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

    bool opened = false;
    if (WhileOpen([&] { opened = Guarded([&] { return OpenDialog(host); }); }) && !opened)
        DestroyDialog();
    return opened ? m_pDlg.get() : nullptr;
}

bool CVelquistFwkPlugin::OpenDialog(IFrameworkHost* host)
{
    m_pParentWnd = std::make_unique<CWnd>();
    m_pDlg = std::make_shared<CVelquistDlg>(m_pParentWnd.get());
    theApp.m_pMainWnd = m_pDlg.get();

    HWND pane = nullptr;
    if (!WhileOpen([&] { pane = host->GetParentWindow(); },
                   [&] { host->SetWindowOptions(2, true, 0, -1, 0, -1); }))
        return false;
    m_pParentWnd->m_hWnd = pane;

    // Windows tells the host of the new window, and goes on with the dialog whatever the host does about it.
    bool created = false;
    if (!WhileOpen([&] { CVelquistDlg::HoldOpen([&, dialog = m_pDlg] { created = dialog->Create(); }); }) ||
        !created)
        return false;

    m_pDlg->SetHost(host);
    return SizeHostPane(host) && AddHostMenus(host);
}

bool CVelquistFwkPlugin::SizeHostPane(IFrameworkHost* host) const
{
    const RECT rect = m_pDlg->GetWindowRect();
    return WhileOpen([&] { host->SetPluginWindow(Width(rect), Height(rect), m_pDlg->m_hWnd); },
                     [&] { host->EndWindowSetup(0); });
}

bool CVelquistFwkPlugin::AddHostMenus(IFrameworkHost* host)
{
    char name[HOST_NAME_SIZE] = {};
    GetName(name, sizeof name);
    const CString file = LoadText(IDS_MENU_FILE);
    const CString help = LoadText(IDS_MENU_HELP);
    return WhileOpen([&] { host->SetPluginName(name); }, [&] { host->PrepareMenus("", 1); },
                     [&] { host->AddMenuItem(file, LoadText(IDS_MENU_SETTINGS), ID_FILE_SETTINGS, FALSE); },
                     [&] { host->AddMenuItem(file, "", 0, TRUE); },
                     [&] { host->AddMenuItem(help, LoadText(IDS_MENU_TOOL_HELP), ID_HELP_VELQUIST, FALSE); });
}

void CVelquistFwkPlugin::Activate(IFrameworkHost* host, bool show)
{
    Guarded([&] {
        bool blocked = false;
        if (!host || !m_pDlg || !WhileOpen([&] { blocked = host->IsActivationBlocked(); }) || blocked)
            return;
        if (!show || (AddHostMenus(host) && SizeHostPane(host)))
            m_pDlg->OnHostActivate(show);
    });
}

bool CVelquistFwkPlugin::Close()
{
    if (g_closing) // From inside the dialog's destruction. The call that began it gives the answer.
        return false;
    if (m_pDlg)
    {
        // Whichever ends last, the run or the hold, posts WM_CLOSE, and the dialog asks the host again.
        theApp.m_bCloseRequested = TRUE;
        const bool running = theApp.m_bTestsRunning;
        if (running)
            PostToMainWindow(WM_DIAG_STOP_TESTS);
        if (running || CVelquistDlg::IsHeldOpen())
            return false;
    }
    DestroyDialog();
    return true;
}

void CVelquistFwkPlugin::DestroyDialog()
{
    // Taken out first: destroying the window sends the host messages, and it may release the plug-in.
    const std::unique_ptr<CWnd> parent = std::move(m_pParentWnd);
    if (const std::shared_ptr<CVelquistDlg> dialog = std::move(m_pDlg))
    {
        ++g_dialogsClosed;
        g_closing = true;
        dialog->DestroyWindow(); // Waits for the worker, which reads the main window to its last step.
        g_closing = false;
        theApp.m_pMainWnd = nullptr;
        theApp.m_bCloseRequested = FALSE;
    }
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
