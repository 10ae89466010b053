// The host: opens the first plug-in of the plug-in folder.

#include "companions/host/Frame.h"
#include "external/Product.h"
#include "framework/Module.h"
#include "framework/Registry.h"

#include <cstdlib>

namespace
{
CString ReadSetting(const char* key, const char* name)
{
    return ReadRegistryText(HKEY_LOCAL_MACHINE, key, name, MAX_PATH).value_or("");
}

// Never relative: the host may run with an administrator's rights.
CString PluginFolder()
{
    const CString common = ReadSetting(COMMON_KEY, "CommonDir");
    const CString name = ReadSetting(FRAMEWORK_SETTINGS_KEY, "PluginFolderName");
    return WithTrailingBackslash(IsAbsolutePath(common) ? common : ModuleFolder()) +
           (name.IsEmpty() ? DEFAULT_PLUGIN_FOLDER_NAME : name.GetString());
}

// Any user may turn the log's folder into a junction. With this, a Windows that has the mitigation follows only
// those that an administrator made. It is newer than the toolchain's headers.
void DistrustUsersJunctions()
{
    constexpr int REDIRECTION_TRUST_POLICY = 16;
    DWORD enforce = 1;
    if (const auto setPolicy = FindFunction<BOOL WINAPI(int, void*, SIZE_T)>(GetModuleHandleA("kernel32.dll"),
                                                                             "SetProcessMitigationPolicy"))
        setPolicy(REDIRECTION_TRUST_POLICY, &enforce, sizeof enforce);
}

bool OpenFirstPlugin(const CString& folder, int showCommand)
{
    WIN32_FIND_DATAA file;
    const Unique<HANDLE, FindClose> search(NullIfInvalid(FindFirstFileA(folder + "\\*.dll", &file)));
    for (bool more = search != nullptr; more; more = FindNextFileA(search.get(), &file))
    {
        const UniqueLibrary library(LoadLibraryA(folder + "\\" + file.cFileName));
        const auto create = FindFunction<decltype(CreatePlugin)>(library.get(), "CreatePlugin");

        // The plug-in comes before the frame: its language decides which way the frame is laid out.
        if (const std::unique_ptr<IFrameworkPlugin> plugin{create ? create() : nullptr})
            return Frame(*plugin).Run(showCommand);
    }
    return false;
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand)
{
    SetDllDirectoryA(""); // No library is ever taken from the current folder.
    DistrustUsersJunctions();
    const CString folder = PluginFolder();
    if (OpenFirstPlugin(folder, showCommand))
        return EXIT_SUCCESS;

    MSG leftOver; // A frame that has come and gone leaves a WM_QUIT, which would end the box at once.
    PeekMessageA(&leftOver, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    MessageBoxA(nullptr, CString("No plug-in could be opened from this folder:\n\n") + folder, "Tessmor",
                MB_OK | MB_ICONERROR);
    return EXIT_FAILURE;
}
