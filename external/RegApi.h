#pragma once

// The registry library.

#include <windows.h>

// What a build of the library defines: the operations of CRegApi as plain functions, so that they can be bound
// at the first call. Each answers 0 or an error code of Windows.
namespace exported
{
extern "C"
{
long RegApiOpenKey(HKEY root, const char* subkey, DWORD access, HKEY* key);
long RegApiQueryText(HKEY key, const char* name, DWORD* type, char* buffer, DWORD* size);
long RegApiQueryNumber(HKEY key, const char* name, long* value);
long RegApiSetText(HKEY key, const char* name, DWORD type, const char* text);
long RegApiSetNumber(HKEY key, const char* name, long value);
long RegApiEnumKey(HKEY key, DWORD index, char* name, DWORD* size);
long RegApiCloseKey(HKEY key);
}
} // namespace exported

// One open registry key. Every operation answers 0 for success, and E_FAIL while the library is missing.
class CRegApi
{
public:
    CRegApi() = default;
    CRegApi(const CRegApi&) = delete;
    CRegApi& operator=(const CRegApi&) = delete;
    virtual ~CRegApi() { CloseKey(); }

    // Opens a key that exists; it never creates one.
    long OpenKey(HKEY root, const char* subkey, DWORD access);
    long CloseKey();

    // A text is always terminated. `size` goes in as the buffer's and comes back as the text's, in bytes with
    // the terminator.
    long QueryValue(const char* name, char* buffer, DWORD& size) const;
    long QueryValue(const char* name, DWORD& type, BYTE* buffer, DWORD& size) const;
    long QueryValue(const char* name, long& value) const;

    long SetValue(const char* name, DWORD type, const char* data) const;
    long SetValue(const char* name, long value) const;

    long EnumKey(DWORD index, char* name, DWORD& size) const;

private:
    HKEY m_key = nullptr;
};
