/*
 * Drives the host program from a second process, through its own windows. The constructor starts
 * the host and keeps its process handle and main thread id. The window lookups poll until a
 * visible window of that thread appears, and the controls are then worked with window messages.
 * List view records pass through memory allocated inside the host. AddSimulator belongs before the
 * constructor, because Windows refuses to overwrite a DLL that a process has loaded.
 */
#include "companions/simulator/demo/InstalledTool.h"

#include "companions/simulator/SimulatedDevice.h"
#include "external/Product.h"
#include "framework/Registry.h"
#include "resources/Resource.h"

#include <commctrl.h>

#include <stdexcept>

namespace
{
// Each wait gets this long, and the wait for the end of a run is a single wait, so all the tests
// together must finish within 60 seconds.
constexpr ULONGLONG PATIENCE_MS = 60'000;
constexpr DWORD POLL_MS = 5;

// Callers join CommonDir and TolvanBinDir directly to a file name, so those two values must end in
// a backslash. Only the log path has one added.
CString Installed(const char* key, const char* name)
{
    const auto text = ReadRegistryText(HKEY_LOCAL_MACHINE, key, name, MAX_PATH);
    if (!text)
        throw std::runtime_error(CString("the package is not installed: no ") + name);
    return *text;
}

int RowCount(HWND list)
{
    return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}
} // namespace

void AddSimulator(const CString& simulatorFolder)
{
    if (!CopyFileA(simulatorFolder + "\\PaluxApi.dll", Installed(WIRELESS_KEY, "TolvanBinDir") + "PaluxApi.dll",
                   FALSE))
        throw std::runtime_error("cannot replace the wireless library");
    simulator::InstallWirelessDevice(simulatorFolder + "\\velqsim.sys");
}

CString InstalledLogPath()
{
    return WithTrailingBackslash(Installed(SETTINGS_KEY, "LogFilePath")) + "WirelessDiagLog.csv";
}

void WaitUntil(const char* what, const std::function<bool()>& condition)
{
    // The condition is tested before any sleep, so one that already holds costs no time. Whatever
    // it throws ends the wait.
    for (const ULONGLONG start = GetTickCount64(); !condition(); Sleep(POLL_MS))
    {
        if (GetTickCount64() - start > PATIENCE_MS)
            throw std::runtime_error(CString("gave up waiting for ") + what);
    }
}

InstalledTool::InstalledTool()
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(Installed(COMMON_KEY, "CommonDir") + "Tessmor.exe", nullptr, nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &started))
        throw std::runtime_error("cannot start the host");
    // Only the thread's id is needed later, so its handle is closed on leaving the constructor.
    const UniqueHandle thread(started.hThread);
    m_process.reset(started.hProcess);
    m_thread = started.dwThreadId;
}

// After a normal Close the process has already ended and keeps its exit code. Otherwise this stops
// a host that an exception left running, and waits until it is gone.
InstalledTool::~InstalledTool()
{
    TerminateProcess(m_process.get(), EXIT_FAILURE);
    WaitForSingleObject(m_process.get(), INFINITE);
}

HWND InstalledTool::WaitForWindow(const char* className) const
{
    HWND window = nullptr;
    WaitUntil(className, [&] {
        // Asked at each poll, so a host that dies is reported at once and not after the full time
        // limit.
        if (WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0)
            throw std::runtime_error("the host has ended");
        // Other processes may own windows of the same class, above all the common dialog class, so
        // the search moves on until the thread matches. When it runs out, window is null and the
        // next poll starts from the top.
        do
            window = FindWindowExA(nullptr, window, className, nullptr);
        while (window && (GetWindowThreadProcessId(window, nullptr) != m_thread || !IsWindowVisible(window)));
        return window != nullptr;
    });
    return window;
}

HWND InstalledTool::Control(int id) const
{
    // GetDlgItem looks only at direct children, and the controls lie below the first child of the
    // frame's first child.
    const HWND pane = GetWindow(Frame(), GW_CHILD);
    return GetDlgItem(GetWindow(pane, GW_CHILD), id);
}

// Windows does not carry a list view's records between processes, so this one is put into the host's memory.
CString InstalledTool::SendListItem(UINT message, int row, const LVITEMA& item) const
{
    struct Block
    {
        // First in the block, so the block's remote address is also the item's address.
        LVITEMA item;
        char text[INFOTIPSIZE];
    } block{item, {}};

    auto* const remote =
        static_cast<char*>(VirtualAllocEx(m_process.get(), nullptr, sizeof block, MEM_COMMIT, PAGE_READWRITE));
    if (!remote)
        throw std::runtime_error("cannot reach the host's memory");
    const ScopeExit release([&] { VirtualFreeEx(m_process.get(), remote, 0, MEM_RELEASE); });

    // The host follows this pointer, so it must hold an address in the host's memory, not in this
    // process.
    block.item.pszText = remote + offsetof(Block, text);
    block.item.cchTextMax = sizeof block.text;
    WriteProcessMemory(m_process.get(), remote, &block, sizeof block, nullptr);
    // SendMessage returns only after the host has handled the message, so the block can then be
    // read back and released.
    SendMessageA(Control(IDC_TEST_LIST), message, row, reinterpret_cast<LPARAM>(remote));
    ReadProcessMemory(m_process.get(), remote, &block, sizeof block, nullptr);
    return FieldText(block.text);
}

void InstalledTool::Tick(int row) const
{
    LVITEMA item{};
    // State image 2 is the ticked box of a list view with check boxes; 1 is the empty one.
    item.state = INDEXTOSTATEIMAGEMASK(2);
    item.stateMask = LVIS_STATEIMAGEMASK;
    SendListItem(LVM_SETITEMSTATE, row, item);
}

CString InstalledTool::Cell(int row, int column) const
{
    LVITEMA item{};
    item.iSubItem = column;
    return SendListItem(LVM_GETITEMTEXTA, row, item);
}

CString InstalledTool::Text(HWND window)
{
    // Windows itself carries WM_GETTEXT between processes, so a local buffer will do here.
    char text[INFOTIPSIZE] = {};
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return FieldText(text);
}

void InstalledTool::Press(int id) const
{
    SendMessageA(Control(id), BM_CLICK, 0, 0);
}

void InstalledTool::StartAllTests() const
{
    // The ticks must all be set before the button is pressed, as the press starts the run.
    for (int row = 0; row < RowCount(Control(IDC_TEST_LIST)); ++row)
        Tick(row);
    Press(IDC_RUN_TESTS);
}

// Enabling the list is the last thing that the end of a run does, after writing the log.
void InstalledTool::WaitForEndOfRun() const
{
    // An idle list is enabled too, so this tells something only once StartAllTests has returned.
    WaitUntil("the end of the run", [this] { return IsWindowEnabled(Control(IDC_TEST_LIST)); });
}

DWORD InstalledTool::WaitForExit(DWORD milliseconds) const
{
    DWORD code = 0;
    if (WaitForSingleObject(m_process.get(), milliseconds) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(m_process.get(), &code))
        throw std::runtime_error("the host does not end");
    return code;
}

DWORD InstalledTool::Close() const
{
    // Posted rather than sent: a host that hangs cannot block this call, and the time limit of
    // WaitForExit applies.
    PostMessageA(Frame(), WM_CLOSE, 0, 0);
    return WaitForExit();
}
