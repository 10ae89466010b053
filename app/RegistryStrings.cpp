#include "app/RegistryStrings.h"

#include "external/Product.h"
#include "external/RegApi.h"
#include "resources/Resource.h"

CString ReadRegString(HKEY root, const CString& subkey, const CString& valueName)
{
    CRegApi key;
    char text[MAX_PATH] = {};
    DWORD size = sizeof text;
    if (key.OpenKey(root, subkey, KEY_READ) != 0 || key.QueryValue(valueName, text, size) != 0)
        return {};
    return FieldText(text);
}

long WriteRegString(HKEY root, const CString& subkey, const CString& valueName, const CString& value)
{
    CRegApi key;
    const long status = key.OpenKey(root, subkey, KEY_WRITE);
    return status != 0 ? status : key.SetValue(valueName, REG_SZ, value);
}

CString ReadLogFolder()
{
    const CString folder = ReadRegString(HKEY_LOCAL_MACHINE, SETTINGS_KEY, LoadText(IDS_VALUE_LOG_FOLDER));
    return folder.IsEmpty() ? CString("C:\\") : folder;
}

CString LogPathIn(const CString& folder)
{
    return WithTrailingBackslash(folder) + LoadText(IDS_LOG_FILE_NAME);
}
