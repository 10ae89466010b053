#include "framework/Module.h"

#include "framework/Handle.h"
#include "framework/Lock.h"

#include <atomic>
#include <mutex>
#include <set>

extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier): the linker's name.

namespace
{
std::atomic<HINSTANCE> g_resourceModule;
CCriticalSection g_boundLock;
std::set<HMODULE> g_boundLibraries;

std::wstring ModulePath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(AfxGetInstanceHandle(), path, MAX_PATH - 1);
    return path;
}
} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

CString ModuleFolder()
{
    const std::wstring path = ModulePath();
    return CString(Narrow(path.substr(0, path.rfind(L'\\')), CP_ACP));
}

CString ModuleName()
{
    const std::wstring path = ModulePath();
    const std::wstring file = path.substr(path.rfind(L'\\') + 1);
    return CString(Narrow(file.substr(0, file.rfind(L'.')), CP_ACP));
}

HINSTANCE AfxGetResourceHandle()
{
    const HINSTANCE module = g_resourceModule;
    return module ? module : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module)
{
    g_resourceModule = module;
}

HMODULE BindLibrary(const char* name, DWORD searchFlags)
{
    UniqueLibrary reference(LoadLibraryExA(name, nullptr, searchFlags));
    const std::scoped_lock lock(g_boundLock);
    return g_boundLibraries.insert(reference.get()).second ? reference.release() : reference.get();
}

void PinLibrary(HMODULE library)
{
    if (library)
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<const char*>(library), &library);
}

bool IsProcessRightToLeft()
{
    DWORD layout = 0;
    return GetProcessDefaultLayout(&layout) && (layout & LAYOUT_RTL) != 0;
}
