#include "framework/Registry.h"

UniqueKey OpenRegistryKey(HKEY root, const char* subkey)
{
    HKEY key = nullptr;
    return UniqueKey(RegOpenKeyExA(root, subkey, 0, KEY_READ, &key) == ERROR_SUCCESS ? key : nullptr);
}

LSTATUS QueryRegistryText(HKEY key, const char* name, char* buffer, DWORD& size, DWORD* type)
{
    const DWORD capacity = size;
    const LSTATUS status = RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(buffer), &size);
    const size_t length = status == ERROR_SUCCESS ? strnlen(buffer, size) : 0;
    if (status == ERROR_SUCCESS)
        size = static_cast<DWORD>(length + 1);
    if (capacity > 0)
        buffer[length < capacity ? length : 0] = '\0';
    return status == ERROR_SUCCESS && length >= capacity ? ERROR_MORE_DATA : status;
}

std::optional<CString> ReadRegistryText(HKEY root, const char* subkey, const char* name, DWORD capacity)
{
    const UniqueKey key = OpenRegistryKey(root, subkey);
    std::string buffer(capacity, '\0');
    if (!key || QueryRegistryText(key.get(), name, buffer.data(), capacity) != ERROR_SUCCESS)
        return std::nullopt;
    return CString(buffer.c_str());
}
