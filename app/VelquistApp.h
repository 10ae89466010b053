#pragma once

#include "framework/WinApp.h"

#include <atomic>

class CVelquistApp : public CWinApp
{
public:
    // Loads the companion libraries and the language. It succeeds whatever is missing.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // A close and the end of a run each write their own flag first and then read the other's, so at least one
    // of them sees both and the close is never lost.
    std::atomic<BOOL> m_bCloseRequested = FALSE;
    std::atomic<BOOL> m_bTestsRunning = FALSE;

    // Called at exit. The skin lives above this folder, so the plug-in supplies its release.
    void (*m_pfnReleaseSkin)() = nullptr;
};

extern CVelquistApp theApp;

enum CommonLibrary
{
    COMMON_CRYPTOGRAPHY = 1,
    COMMON_REGISTRY = 2,
    COMMON_TRACING = 4, // Brings the registry library with it.
    COMMON_SKIN = 8,
};

// Loads the libraries for good, so that the calls that bind at first use find them by name.
void LoadCommonLibraries(int mask);
void SetDllDirectoryToBinDir();
