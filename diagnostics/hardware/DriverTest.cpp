#include "app/RegistryStrings.h"
#include "diagnostics/SystemQueries.h"
#include "diagnostics/hardware/DiagHWTest.h"
#include "diagnostics/hardware/WirelessAdapterInfo.h"
#include "external/Product.h"
#include "framework/NetworkDevices.h"
#include "framework/Registry.h"

#include <cstdlib>
#include <tuple>

namespace
{
constexpr char DEVICE_TREE_KEY[] = "SYSTEM\\CurrentControlSet\\Enum\\";
constexpr char SERVICES_KEY[] = "SYSTEM\\CurrentControlSet\\Services\\";

// What the walk over the device tree can hold, terminators included. Anything longer is no match.
constexpr size_t DEVICE_ID_SIZE = 100;
constexpr size_t ENUMERATOR_SIZE = 10;
constexpr DWORD SUBKEY_NAME_SIZE = 100;
constexpr DWORD INSTANCE_VALUE_SIZE = 50;

std::optional<CString> FindInDriversFolder(const CString& service)
{
    char systemFolder[MAX_PATH + 1] = {};
    GetSystemDirectoryA(systemFolder, sizeof systemFolder);
    const CString path = FormatText(LoadText(IDS_DRIVER_PATH), FieldText(systemFolder), service);
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? std::optional(path) : std::nullopt;
}

bool RemovePrefix(std::string_view& text, std::string_view prefix)
{
    const bool found = CString(text.substr(0, prefix.size())).CompareNoCase(CString(prefix)) == 0;
    text.remove_prefix(found ? prefix.size() : 0);
    return found;
}

// A service names its file as the kernel would. Empty for a form that leads off this machine, or is not known.
CString LocalPathOf(std::string_view imagePath)
{
    if (RemovePrefix(imagePath, "\\??\\"))
        return imagePath.find(":\\") == 1 ? CString(imagePath) : CString();

    if (!RemovePrefix(imagePath, "\\SystemRoot\\"))
        RemovePrefix(imagePath, "%SystemRoot%\\");
    char windowsFolder[MAX_PATH + 1] = {};
    GetSystemWindowsDirectoryA(windowsFolder, sizeof windowsFolder);
    const bool relative = imagePath.find_first_of("\\/") != 0 && imagePath.find(':') == std::string_view::npos;
    return relative ? WithTrailingBackslash(FieldText(windowsFolder)) + CString(imagePath) : CString();
}

// An isolated driver runs from the driver store, and only its service knows where.
std::optional<CString> FindAtImagePath(const CString& service)
{
    const CString path =
        LocalPathOf(ReadRegString(HKEY_LOCAL_MACHINE, CString(SERVICES_KEY) + service, "ImagePath").View());
    const DWORD attributes = GetFileAttributesA(path);
    const bool isFile = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    return isFile ? std::optional(path) : std::nullopt;
}

CString GuidText(const GUID& guid)
{
    const auto& bytes = guid.Data4;
    return FormatText("{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", guid.Data1, guid.Data2, guid.Data3,
                      bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
}

// The names below a key of the machine, in upper case, less those that cannot be read.
CStringArray SubkeyNames(const CString& path)
{
    // Counting first makes the walk end even when every name fails.
    const UniqueKey key = OpenRegistryKey(HKEY_LOCAL_MACHINE, path);
    DWORD count = 0;
    if (!key || RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return {};

    CStringArray names;
    for (DWORD index = 0; index < count; ++index)
    {
        char name[SUBKEY_NAME_SIZE] = {};
        if (RegEnumKeyA(key.get(), index, name, sizeof name) == ERROR_SUCCESS)
            names.emplace_back(FieldText(name)).MakeUpper();
    }
    return names;
}

std::optional<CString> FindServiceOfDevice(const CString& devicePath, const CString& classGuid)
{
    for (const CString& instance : SubkeyNames(devicePath))
    {
        const auto read = [path = devicePath + "\\" + instance](const char* name) {
            return ReadRegistryText(HKEY_LOCAL_MACHINE, path, name, INSTANCE_VALUE_SIZE);
        };
        if (classGuid.CompareNoCase(read("ClassGUID").value_or("")) != 0)
            continue;
        if (auto service = read("Service"))
            return service;
    }
    return std::nullopt;
}

uint32_t ReadNumber(const char* text)
{
    return static_cast<uint32_t>(std::strtol(text, nullptr, 10));
}
} // namespace

void CDiagHWTest::DriverTest()
{
    Perform(TEST_DRIVER, [this] { return CheckDriver(); });
}

Verdict CDiagHWTest::CheckDriver()
{
    if (!IsUserAdmin())
        return NotRun(IDS_ADMINISTRATOR_REQUIRED);

    CString classGuid;
    CString deviceId;
    if (!FindWirelessAdapter(classGuid, deviceId))
        return Failed(IDS_DRIVER_STATUS_FAILURE);

    const CString ownService = ReadRegString(m_hDriverKey.get(), "Ndi", "Service");
    CString service = ownService;
    std::optional<CString> path = FindInDriversFolder(service);
    if (!path && FindServiceInEnumTree(service, classGuid, deviceId))
        path = FindInDriversFolder(service);
    if (!path && !service.IsEmpty())
        path = FindAtImagePath(service);
    if (!path)
    {
        service = ownService;
        path = FindAtImagePath(service);
    }
    if (!path)
        return Failed(IDS_DRIVER_FILE_MISSING);

    const FileVersion installed = GetFileVersion(*path);
    const FileVersion required = ReadRequiredDriverVersion(service);
    if (std::tie(installed.major, installed.minor) < std::tie(required.major, required.minor))
    {
        return Failed(FormatText(LoadText(IDS_DRIVER_VERSION_MISMATCH), required.major, required.minor,
                                 required.build, required.revision, installed.major, installed.minor,
                                 installed.build, installed.revision));
    }
    return Passed(LoadText(IDS_DRIVER_LOADED) + " " + service + installed.Format(LoadText(IDS_DRIVER_VERSION)));
}

BOOL CDiagHWTest::FindWirelessAdapter(CString& classGuid, CString& matchingDeviceId)
{
    classGuid.Empty();
    matchingDeviceId.Empty();
    m_hDriverKey.reset();

    using Device = NetworkDevices::Device;
    const auto take = [&](Device& device) {
        classGuid = GuidText(device.info.ClassGuid);
        matchingDeviceId = ReadRegString(device.driverKey.get(), "", "MatchingDeviceId");
        m_hDriverKey = std::move(device.driverKey);
        return true;
    };
    const auto takeByNetType = [&](Device& device) {
        return IsWirelessNetType(ReadRegString(device.driverKey.get(), "", "NetType")) && take(device);
    };
    const auto takeByWindowsMarks = [&](Device& device) { return device.IsPhysicalWireless() && take(device); };

    const NetworkDevices devices;
    return devices.Find(takeByNetType) || devices.Find(takeByWindowsMarks);
}

BOOL CDiagHWTest::FindServiceInEnumTree(CString& service, const CString& classGuid, CString matchingDeviceId)
{
    service.Empty();
    matchingDeviceId.MakeUpper();
    const std::string_view deviceId = matchingDeviceId.View();
    const size_t backslash = deviceId.find('\\');
    if (classGuid.IsEmpty() || deviceId.size() >= DEVICE_ID_SIZE || backslash >= ENUMERATOR_SIZE)
        return FALSE;

    // The tree names a device more fully than the id that its driver matched.
    const CString enumeratorPath = CString(DEVICE_TREE_KEY) + CString(deviceId.substr(0, backslash));
    for (const CString& device : SubkeyNames(enumeratorPath))
    {
        if (device.View().find(deviceId.substr(backslash + 1)) == std::string_view::npos)
            continue;
        const auto found = FindServiceOfDevice(enumeratorPath + "\\" + device, classGuid);
        service = found.value_or("");
        return found.has_value();
    }
    return FALSE;
}

FileVersion CDiagHWTest::GetFileVersion(const CString& path)
{
    return ReadFileVersion(path).value_or(FileVersion{});
}

// What follows the last dot is always the revision, so "13.1" is 13.0.0.1. Stored settings rely on that.
FileVersion CDiagHWTest::ReadRequiredDriverVersion(const CString& serviceName)
{
    const CString text = ReadRegString(HKEY_LOCAL_MACHINE, SETTINGS_KEY, serviceName);
    const char* rest = text;
    FileVersion version;
    for (uint32_t* const part : {&version.major, &version.minor, &version.build})
    {
        if (const char* const dot = std::strchr(rest, '.'))
        {
            *part = ReadNumber(rest);
            rest = dot + 1;
        }
    }
    version.revision = ReadNumber(rest);
    return version;
}
