#include "companions/simulator/SimulatedDevice.h"

#include "framework/Handle.h"

#include <stdexcept>

namespace simulator
{
void StoreValues(const CString& keyPath, const Values& values)
{
    HKEY created = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, keyPath, &created) != ERROR_SUCCESS)
        throw std::runtime_error(CString("cannot create the key ") + keyPath);
    const UniqueKey key(created);
    for (const auto& [name, text] : values)
        RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
}

CString RegisterNetworkDevice(int number, const Values& driverValues, const Values& instanceValues)
{
    const CString networkClass = "{4D36E972-E325-11CE-BFC1-08002BE10318}";
    const CString driver = FormatText("%s\\%04d", networkClass, 9000 + number);
    const CString instanceKey =
        FormatText("SYSTEM\\CurrentControlSet\\Enum\\PCI\\VEN_1234&DEV_%04d&SUBSYS_00011234\\0", number);
    StoreValues(instanceKey, {{"ClassGUID", networkClass.GetString()}, {"Driver", driver.GetString()}});
    StoreValues(instanceKey, instanceValues);

    CString driverKey = CString("SYSTEM\\CurrentControlSet\\Control\\Class\\") + driver;
    StoreValues(driverKey, driverValues);
    return driverKey;
}

CString InstallWirelessDevice(const CString& driverFile)
{
    char systemFolder[MAX_PATH] = {};
    GetSystemDirectoryA(systemFolder, sizeof systemFolder);
    if (!CopyFileA(driverFile, FieldText(systemFolder) + "\\drivers\\" + DRIVER_SERVICE + ".sys", FALSE))
        throw std::runtime_error(CString("cannot install ") + driverFile);

    CString driverKey = RegisterNetworkDevice(0, {{"NetType", "WLAN"},
                                                  {"DriverDesc", "Simulated wireless adapter"},
                                                  {"DriverVersion", "13.2.0.30"},
                                                  {"MatchingDeviceId", "pci\\ven_1234&dev_0000"}});
    StoreValues(driverKey + "\\Ndi", {{"Service", DRIVER_SERVICE}});
    return driverKey;
}
} // namespace simulator
