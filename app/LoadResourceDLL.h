#pragma once

#include <windows.h>

// Chooses the user's language, and finds its resource library and its help file. An operation that fills a
// buffer answers S_OK, or E_FAIL when something is missing or the text does not fit.
class CLoadResourceDLL
{
public:
    virtual ~CLoadResourceDLL() = default;

    // Makes <baseName><code>.dll the resource module, for good. When it fails, nothing changes.
    BOOL LoadResourceDLL(const char* baseName, BOOL common);

    // Three letters, such as "ENU". Also records whether the system's language overrode the user's.
    static HRESULT GetLanguageCode(char* buffer, UINT size);
    static BOOL IsRightToLeft(const char* code);

    // Both answer E_POINTER for a missing buffer.
    static HRESULT GetLangResourcesDir(char* buffer, int size, BOOL common);
    static HRESULT GetInstallDir(char* buffer, int size);

    // Both empty the buffer first.
    static HRESULT GetPeltraHelpFileName(char* buffer, int size);
    static HRESULT GetPeltraHelpPath(char* buffer, int size);

private:
    HMODULE m_hModule = nullptr;
};
