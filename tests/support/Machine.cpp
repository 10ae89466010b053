#include "tests/support/Machine.h"

#include "framework/Module.h"
#include "framework/Registry.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
constexpr char SANDBOX_KEY[] = "Software\\VelquistTestMachine";
constexpr ULONGLONG PATIENCE_MS = 30'000;
} // namespace

CString Staged(const char* path)
{
    return (fs::path(ModuleFolder().View()).parent_path() / "stage" / path).make_preferred().string().c_str();
}

std::string ReadWholeFile(const fs::path& path)
{
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

void WriteWholeFile(const fs::path& path, std::string_view content)
{
    std::ofstream(path, std::ios::binary) << content;
}

void StoreRawValue(const char* keyPath, const char* name, DWORD type, std::string_view bytes)
{
    StoreValues(keyPath, {});
    ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, keyPath, name, type, bytes.data(),
                              static_cast<DWORD>(bytes.size())),
              0);
}

void StoreNumber(const char* keyPath, const char* name, DWORD number)
{
    StoreRawValue(keyPath, name, REG_DWORD, {reinterpret_cast<const char*>(&number), sizeof number});
}

void DeleteKey(const char* keyPath)
{
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, keyPath);
}

std::string StoredText(const char* keyPath, const char* name)
{
    return ReadRegistryText(HKEY_LOCAL_MACHINE, keyPath, name, 1024).value_or("<missing>").GetString();
}

void Unload(const char* name)
{
    while (const HMODULE library = GetModuleHandleA(name))
        FreeLibrary(library);
}

void PumpUntil(const std::function<bool()>& condition, const std::function<bool(MSG&)>& preTranslate)
{
    for (const ULONGLONG start = GetTickCount64();;
         MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT))
    {
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        {
            if (preTranslate && preTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (condition())
            return;
        if (GetTickCount64() - start > PATIENCE_MS)
            throw std::runtime_error("gave up waiting");
    }
}

Machine::Machine() : m_folder(fs::temp_directory_path() / "VelquistTest")
{
    seam::Reset();
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);

    HKEY sandbox = nullptr;
    RegDeleteTreeA(HKEY_CURRENT_USER, SANDBOX_KEY);
    RegCreateKeyA(HKEY_CURRENT_USER, SANDBOX_KEY, &sandbox);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, UniqueKey(sandbox).get());
    SetCommonFiles(Staged("Common"));
    StoreValues(SETTINGS_KEY, {{"LogFilePath", Folder().GetString()}});

    LoadSharedComponent("TvRegApi.dll");
    LoadSharedComponent("Ostrel.dll");
    const HMODULE library = LoadLibraryA(Staged("Simulator/PaluxApi.dll"));
    m_simulator = FindFunction<decltype(simulator::SimulatorControl)>(library, "SimulatorControl")();
    m_simulator->Reset();
}

Machine::~Machine()
{
    if (m_simulator)
    {
        ExpectLibraryUsedProperly();
        m_simulator->Reset();
    }
    seam::Reset();
    SetDllDirectoryA(nullptr);
    SetProcessDefaultLayout(0);
    AfxSetResourceHandle(nullptr);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    for (const char* library : {"TvRegApi.dll", "Ostrel.dll", "Brenwick.dll", "PaluxApi.dll"})
        Unload(library);
}

simulator::Adapter& Machine::AddAdapter() const
{
    auto& adapters = Script().adapters;
    return adapters.emplace_back(simulator::HealthyAdapter(static_cast<uint32_t>(adapters.size() + 1)));
}

std::string Machine::Calls() const
{
    std::string text;
    for (const simulator::Call& call : m_simulator->Calls())
    {
        text += text.empty() ? "" : " ";
        text += call.function.substr(strlen(call.function.starts_with("PaluxGet") ? "PaluxGet" : "Palux"));
        text += call.adapter ? "(" + std::to_string(call.adapter) + ")" : "";
    }
    return text;
}

void Machine::ExpectLibraryUsedProperly() const
{
    EXPECT_EQ(m_simulator->ListsNotHandedBack(), 0U);
    EXPECT_EQ(m_simulator->Misuses(), 0U);
}

CString Machine::InstallWirelessDevice()
{
    return simulator::InstallWirelessDevice(Staged("Simulator/velqsim.sys"));
}

CString Machine::RegisterVirtualWirelessDevice(int number)
{
    CString driverKey = simulator::RegisterNetworkDevice(number, {});
    StoreNumber(driverKey, "*IfType", 71);
    StoreNumber(driverKey, "Characteristics", 0x1);
    return driverKey;
}

void Machine::InstallDriverStoreDevice(int number)
{
    const CString driverKey = RegisterVirtualWirelessDevice(number);
    StoreNumber(driverKey, "Characteristics", 0x84);
    StoreValues(driverKey + "\\Ndi", {{"Service", "stored"}});
    StoreValues(STORE_SERVICE_KEY, {{"ImagePath", "\\SystemRoot\\System32\\DriverStore\\wifi.sys"}});
    fs::create_directories("C:\\windows\\system32\\DriverStore");
    CopyFileA(Staged("Simulator/velqsim.sys"), "C:\\windows\\system32\\DriverStore\\wifi.sys", FALSE);
}

void Machine::SetCommonFiles(const CString& folder) const
{
    StoreValues("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", {{"CommonFilesDir", folder.GetString()}});
}

void Machine::Remove(const char* library)
{
    const fs::path shared = m_folder / "Common/Kovra/Tessmor";
    fs::create_directories(shared);
    for (const char* name : {"TvRegApi.dll", "Ostrel.dll", "Brenwick.dll"})
    {
        if (CString(name) != library)
            CopyFileA(Staged("Common/Kovra/Tessmor/") + name, (shared / name).string().c_str(), TRUE);
    }
    SetCommonFiles(Folder() + "Common");
    if (CString(library) == "PaluxApi.dll")
        m_simulator = nullptr;
    Unload(library);
}
