#include "external/RegApi.h"

#include "external/Import.h"

#include <utility>

#define REG_API(name) Import<decltype(exported::name)>("TvRegApi.dll", #name)

long CRegApi::OpenKey(HKEY root, const char* subkey, DWORD access)
{
    CloseKey();
    return REG_API(RegApiOpenKey)(root, subkey, access, &m_key);
}

long CRegApi::CloseKey()
{
    return m_key ? REG_API(RegApiCloseKey)(std::exchange(m_key, nullptr)) : ERROR_SUCCESS;
}

long CRegApi::QueryValue(const char* name, char* buffer, DWORD& size) const
{
    DWORD type = REG_SZ;
    return QueryValue(name, type, reinterpret_cast<BYTE*>(buffer), size);
}

long CRegApi::QueryValue(const char* name, DWORD& type, BYTE* buffer, DWORD& size) const
{
    return REG_API(RegApiQueryText)(m_key, name, &type, reinterpret_cast<char*>(buffer), &size);
}

long CRegApi::QueryValue(const char* name, long& value) const
{
    return REG_API(RegApiQueryNumber)(m_key, name, &value);
}

long CRegApi::SetValue(const char* name, DWORD type, const char* data) const
{
    return REG_API(RegApiSetText)(m_key, name, type, data);
}

long CRegApi::SetValue(const char* name, long value) const
{
    return REG_API(RegApiSetNumber)(m_key, name, value);
}

long CRegApi::EnumKey(DWORD index, char* name, DWORD& size) const
{
    return REG_API(RegApiEnumKey)(m_key, index, name, &size);
}
