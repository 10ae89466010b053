// The registry library: CRegApi's operations, on Windows' own registry.

#include "external/RegApi.h"
#include "framework/Registry.h"

long exported::RegApiOpenKey(HKEY root, const char* subkey, DWORD access, HKEY* key)
{
    const LSTATUS status = RegOpenKeyExA(root, subkey, 0, access, key);
    if (status != ERROR_SUCCESS)
        *key = nullptr;
    return status;
}

long exported::RegApiQueryText(HKEY key, const char* name, DWORD* type, char* buffer, DWORD* size)
{
    const LSTATUS status = QueryRegistryText(key, name, buffer, *size, type);
    if (status != ERROR_SUCCESS || *type == REG_SZ || *type == REG_EXPAND_SZ)
        return status;
    *buffer = '\0';
    *size = 0;
    return ERROR_UNSUPPORTED_TYPE;
}

long exported::RegApiQueryNumber(HKEY key, const char* name, long* value)
{
    DWORD type = REG_NONE;
    long number = 0;
    DWORD size = sizeof number;
    const LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
    if (status != ERROR_SUCCESS)
        return status;
    if (type != REG_DWORD || size != sizeof number)
        return ERROR_UNSUPPORTED_TYPE;
    *value = number;
    return ERROR_SUCCESS;
}

long exported::RegApiSetText(HKEY key, const char* name, DWORD type, const char* text)
{
    return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(strlen(text) + 1));
}

long exported::RegApiSetNumber(HKEY key, const char* name, long value)
{
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

long exported::RegApiEnumKey(HKEY key, DWORD index, char* name, DWORD* size)
{
    return RegEnumKeyExA(key, index, name, size, nullptr, nullptr, nullptr, nullptr);
}

long exported::RegApiCloseKey(HKEY key)
{
    return RegCloseKey(key);
}
