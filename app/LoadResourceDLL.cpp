#include "app/LoadResourceDLL.h"

#include "external/Product.h"
#include "external/RegApi.h"
#include "framework/Module.h"
#include "framework/Registry.h"

namespace
{
constexpr UINT CODE_SIZE = 4;
constexpr DWORD FOLDER_VALUE_SIZE = 1024;

// The room that callers must offer beyond the variable parts of the help file's name and of its path.
constexpr size_t HELP_NAME_RESERVE = 17;
constexpr size_t HELP_PATH_RESERVE = 9;

// The rows come from Languages.cmake.
constexpr struct
{
    const char* code;
    LANGID language;
} LANGUAGES[] = {
#include "app/Languages.inc"
};

const char* CodeOf(LANGID language)
{
    for (const auto& entry : LANGUAGES)
    {
        if (entry.language == language || entry.language == LOBYTE(language))
            return entry.code;
    }
    return "ENU";
}

void RecordLanguageDifference(long differs)
{
    constexpr char VALUE_NAME[] = "OSAppLangDiffer";
    CRegApi key;
    long stored = 0;
    if (key.OpenKey(HKEY_LOCAL_MACHINE, WIRELESS_KEY, KEY_READ) == 0 &&
        key.QueryValue(VALUE_NAME, stored) == 0 && stored == differs)
        return;
    if (key.OpenKey(HKEY_LOCAL_MACHINE, WIRELESS_KEY, KEY_WRITE) == 0)
        key.SetValue(VALUE_NAME, differs);
}

// A library or a help file can run code: where it comes from must not depend on the current folder.
std::optional<CString> ReadFolder(const char* key, const char* name)
{
    const auto folder = ReadRegistryText(HKEY_LOCAL_MACHINE, key, name, FOLDER_VALUE_SIZE);
    return folder && IsAbsolutePath(*folder) ? folder : std::nullopt;
}

HRESULT Deliver(const CString& text, char* buffer, int size)
{
    return CopyIfFits(text, buffer, size) ? S_OK : E_FAIL;
}
} // namespace

BOOL CLoadResourceDLL::LoadResourceDLL(const char* baseName, BOOL common)
{
    m_hModule = nullptr;
    char code[CODE_SIZE];
    char folder[MAX_PATH];
    if (FAILED(GetLanguageCode(code, sizeof code)) ||
        FAILED(GetLangResourcesDir(folder, sizeof folder, common)))
        return FALSE;

    m_hModule = LoadLibraryA(CString(folder) + code + "\\" + baseName + code + ".dll");
    if (!m_hModule)
        return FALSE;
    if (IsRightToLeft(code))
        SetProcessDefaultLayout(LAYOUT_RTL);
    AfxSetResourceHandle(m_hModule);
    return TRUE;
}

HRESULT CLoadResourceDLL::GetLanguageCode(char* buffer, UINT size)
{
    if (!buffer)
        return S_OK;
    if (size < CODE_SIZE)
        return E_FAIL;

    // Narrow texts are in the system's code page, and only English is sure to fit any of them.
    const LANGID user = GetUserDefaultUILanguage();
    const LANGID system = GetSystemDefaultLangID();
    const bool english = LOBYTE(user) == LANG_ENGLISH;
    RecordLanguageDifference(!english && LOBYTE(user) != LOBYTE(system));
    return Deliver(CodeOf(english ? user : system), buffer, CODE_SIZE);
}

BOOL CLoadResourceDLL::IsRightToLeft(const char* code)
{
    const CString text = code;
    return text.CompareNoCase("ARA") == 0 || text.CompareNoCase("HEB") == 0;
}

HRESULT CLoadResourceDLL::GetLangResourcesDir(char* buffer, int size, BOOL common)
{
    if (!buffer)
        return E_POINTER;
    const auto folder = common ? ReadFolder(COMMON_KEY, "CommonDir") : ReadFolder(WIRELESS_KEY, "TolvanBinDir");
    return folder ? Deliver(*folder + "LangResources\\", buffer, size) : E_FAIL;
}

HRESULT CLoadResourceDLL::GetInstallDir(char* buffer, int size)
{
    if (!buffer)
        return E_POINTER;
    const auto folder = ReadFolder(WIRELESS_KEY, "InstallDir");
    return folder ? Deliver(*folder, buffer, size) : E_FAIL;
}

HRESULT CLoadResourceDLL::GetPeltraHelpFileName(char* buffer, int size)
{
    char code[CODE_SIZE];
    if (!CopyIfFits("", buffer, size) || FAILED(GetLanguageCode(code, sizeof code)) ||
        static_cast<size_t>(size) < strlen(code) + HELP_NAME_RESERVE)
        return E_FAIL;
    return Deliver(CString("peltra") + code + ".chm", buffer, size);
}

HRESULT CLoadResourceDLL::GetPeltraHelpPath(char* buffer, int size)
{
    char folder[MAX_PATH];
    char name[MAX_PATH];
    if (!CopyIfFits("", buffer, size) || FAILED(GetInstallDir(folder, sizeof folder)) ||
        FAILED(GetPeltraHelpFileName(name, sizeof name)) ||
        static_cast<size_t>(size) < strlen(folder) + strlen(name) + HELP_PATH_RESERVE)
        return E_FAIL;
    return Deliver(CString(folder) + "Help\\" + name, buffer, size);
}
