#include "diagnostics/hardware/WirelessAdapterInfo.h"

#include "app/RegistryStrings.h"
#include "external/Product.h"
#include "external/RegApi.h"
#include "framework/NetworkDevices.h"
#include "framework/Object.h"
#include "resources/Resource.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace
{
constexpr size_t PATTERN_PARTS = 3;
constexpr size_t ADAPTER_KEY_NAME_SIZE = 100;

void Split(std::string_view text, std::string_view separators, CStringArray& items)
{
    while (!text.empty())
    {
        const size_t length = std::min(text.find_first_of(separators), text.size());
        if (length > 0)
            items.emplace_back(text.substr(0, length));
        text.remove_prefix(std::min(length + 1, text.size()));
    }
}

// Reads numbers between dots up to the first thing that does not fit. The rest are 0.
std::array<uint32_t, PATTERN_PARTS> ReadVersionNumbers(const char* text)
{
    std::array<uint32_t, PATTERN_PARTS> numbers{};
    for (uint32_t& number : numbers)
    {
        char* end = nullptr;
        number = static_cast<uint32_t>(std::strtoll(text, &end, 10));
        if (end == text || *end != '.')
            break;
        text = end + 1;
    }
    return numbers;
}

bool HoldsZeroGuid(const CString& text)
{
    return text.View().find("00000000-0000-0000-0000-000000000000") != std::string_view::npos;
}

// Leaves the text alone when the key cannot be opened, and empties it when only the value cannot be read.
BOOL QueryMachineText(const CString& keyPath, const char* name, CString& text)
{
    CRegApi key;
    if (key.OpenKey(HKEY_LOCAL_MACHINE, keyPath, KEY_READ) != 0)
        return FALSE;
    char buffer[MAX_PATH - 1] = {};
    DWORD size = sizeof buffer;
    const bool read = key.QueryValue(name, buffer, size) == 0;
    text = read ? FieldText(buffer) : CString();
    return read;
}

CString SupportedAdapterPath(const CString& keyName)
{
    return CString(SUPPORTED_ADAPTERS_KEY) + "\\" + keyName;
}
} // namespace

bool IsWirelessNetType(const CString& netType)
{
    return netType.CompareNoCase("WLAN") >= 0;
}

CWirelessAdapterInfo::CWirelessAdapterInfo()
{
    FindAdapter();
}

// The first wireless device is the adapter, unless its class id is zero: the real one then hides behind a
// multiplexer, and a second pass accepts devices by their component id as well.
BOOL CWirelessAdapterInfo::FindAdapter()
{
    const NetworkDevices devices;
    const auto walk = [&](bool secondPass) {
        return devices.Find([&](NetworkDevices::Device& device) {
            const auto read = [&](const char* name) { return ReadRegString(device.driverKey.get(), "", name); };
            if (!IsWirelessNetType(read("NetType")) &&
                !(secondPass && read("ComponentId").CompareNoCase("ms_muxmp") >= 0))
                return false;

            const CString classId = read("CLSGUID");
            if (HoldsZeroGuid(classId))
                return !secondPass;
            Choose(std::move(device.driverKey), classId);
            return true;
        });
    };
    return walk(false) && (m_hDriverKey || walk(true));
}

void CWirelessAdapterInfo::Choose(UniqueKey driverKey, const CString& classId)
{
    m_hDriverKey = std::move(driverKey);
    SetFieldText(m_szCLSGUID, classId);
    SetFieldText(m_szMatchingDeviceId, ReadRegString(m_hDriverKey.get(), "", "MatchingDeviceId"));
    m_strDriverVersion = ReadRegString(m_hDriverKey.get(), "", "DriverVersion");
    m_strDriverDesc = ReadRegString(m_hDriverKey.get(), "", "DriverDesc");
}

BOOL CWirelessAdapterInfo::IsDriverSupported(CString& message) const
{
    CString tolvanVersion;
    CString versions;
    GetSupportedDriverVersions(tolvanVersion, versions);

    CStringArray patterns;
    SplitList(versions, patterns);
    if (IsVersionInList(m_strDriverVersion, patterns))
        return TRUE;
    message = FormatText(LoadText(IDS_DRIVER_UNSUPPORTED), m_strDriverVersion, tolvanVersion);
    return FALSE;
}

BOOL CWirelessAdapterInfo::GetSupportedDriverVersions(CString& tolvanVersion, CString& versions) const
{
    CString keyName;
    return GetTolvanVersion(tolvanVersion) && FindSupportedAdapterKey(keyName) &&
           QueryMachineText(SupportedAdapterPath(keyName), "SupportedDriverVersions", versions);
}

BOOL CWirelessAdapterInfo::GetTolvanVersion(CString& version)
{
    return QueryMachineText(FRAMEWORK_SETTINGS_KEY, "TolvanVersion", version);
}

BOOL CWirelessAdapterInfo::FindSupportedAdapterKey(CString& keyName) const
{
    CRegApi adapters;
    if (adapters.OpenKey(HKEY_LOCAL_MACHINE, SUPPORTED_ADAPTERS_KEY, KEY_READ) != 0)
        return FALSE;

    for (DWORD index = 0;; ++index)
    {
        char name[ADAPTER_KEY_NAME_SIZE] = {};
        DWORD size = sizeof name;
        if (adapters.EnumKey(index, name, size) != 0)
            return FALSE;

        CRegApi adapter;
        char classId[sizeof m_szCLSGUID] = {};
        DWORD type = REG_SZ;
        size = sizeof classId;
        if (adapter.OpenKey(HKEY_LOCAL_MACHINE, SupportedAdapterPath(FieldText(name)), KEY_READ) == 0 &&
            adapter.QueryValue("CLSGUID", type, reinterpret_cast<BYTE*>(classId), size) == 0 &&
            FieldText(classId) == FieldText(m_szCLSGUID))
        {
            keyName = FieldText(name);
            return TRUE;
        }
    }
}

void CWirelessAdapterInfo::SplitList(const CString& text, CStringArray& items)
{
    Split(text.View(), ",;", items);
}

void CWirelessAdapterInfo::SplitAtDots(const CString& text, CStringArray& parts)
{
    Split(text.View(), ".", parts);
}

int CWirelessAdapterInfo::CompareVersion(const CString& installed, const CString& pattern)
{
    CStringArray parts;
    SplitAtDots(pattern, parts);
    if (parts.size() < PATTERN_PARTS)
        AfxThrowInvalidArgException();

    const auto have = ReadVersionNumbers(installed);
    auto wanted = ReadVersionNumbers(pattern);
    if (parts[2].CompareNoCase("x") == 0)
        wanted[2] = have[2];
    if (have == wanted)
        return 0;
    return have > wanted ? 1 : -1;
}

BOOL CWirelessAdapterInfo::IsVersionInList(const CString& version, const CStringArray& patterns)
{
    return std::any_of(patterns.begin(), patterns.end(), [&](const CString& pattern) {
        CStringArray parts;
        SplitAtDots(pattern, parts);
        return parts.size() >= PATTERN_PARTS && CompareVersion(version, pattern) == 0;
    });
}
