#include "app/VelquistApp.h"

#include "app/LoadResourceDLL.h"
#include "external/Product.h"
#include "framework/Registry.h"

CVelquistApp theApp;

BOOL CVelquistApp::InitInstance()
{
    m_bCloseRequested = FALSE;
    m_bTestsRunning = FALSE;
    LoadCommonLibraries(COMMON_REGISTRY | COMMON_TRACING | COMMON_SKIN);
    SetDllDirectoryToBinDir();
    CLoadResourceDLL().LoadResourceDLL("Qorm", FALSE);
    return TRUE;
}

int CVelquistApp::ExitInstance()
{
    if (m_pfnReleaseSkin)
        m_pfnReleaseSkin();
    return CWinApp::ExitInstance();
}

void LoadCommonLibraries(int mask)
{
    constexpr struct
    {
        int bits;
        const char* file;
    } LIBRARIES[] = {
        {COMMON_CRYPTOGRAPHY, "Libeay32.dll"},
        {COMMON_REGISTRY | COMMON_TRACING, "TvRegApi.dll"},
        {COMMON_TRACING, "Ostrel.dll"},
        {COMMON_SKIN, "Brenwick.dll"},
    };
    for (const auto& library : LIBRARIES)
    {
        if (mask & library.bits)
            LoadSharedComponent(library.file);
    }
}

void SetDllDirectoryToBinDir()
{
    // A relative folder would let the current folder decide which wireless library is loaded. The empty text
    // takes the current folder out of the search.
    const CString folder =
        ReadRegistryText(HKEY_LOCAL_MACHINE, WIRELESS_KEY, "TolvanBinDir", MAX_PATH).value_or("");
    SetDllDirectoryA(IsAbsolutePath(folder) ? folder.GetString() : "");
}
