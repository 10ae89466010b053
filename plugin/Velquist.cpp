// The module's export, its start-up and its exit.

#include "app/VelquistApp.h"
#include "plugin/VelquistFwkPlugin.h"
#include "window/controls/SkinResource.h"

#include <cstdlib>

// The C++ runtime sets memory aside for exceptions whenever it is loaded, and frees it only when told to.
namespace __gnu_cxx // NOLINT(bugprone-reserved-identifier)
{
void __freeres(); // NOLINT(bugprone-reserved-identifier)
}

namespace
{
// Runs last, when the module is unloaded.
[[gnu::destructor(101)]] void ReleaseRuntime()
{
    __gnu_cxx::__freeres();
}

// Start-up loads libraries, so it cannot run when the module is loaded, under the loader's lock.
void StartOnce()
{
    static bool started = false;
    if (started)
        return;
    theApp.m_pfnReleaseSkin = CSkinResource::ReleaseInstance;
    theApp.InitInstance();
    std::atexit([] { theApp.ExitInstance(); }); // In a library, that is when it is unloaded.
    started = true;
}
} // namespace

IFrameworkPlugin* CreatePlugin()
{
    try
    {
        StartOnce();
        return new CVelquistFwkPlugin;
    }
    catch (...)
    {
        return nullptr;
    }
}
