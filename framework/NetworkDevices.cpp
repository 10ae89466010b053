#include "framework/NetworkDevices.h"

#include <devguid.h>
#include <ipifcons.h>

namespace
{
constexpr DWORD MAX_DEVICES = 128;
constexpr DWORD CHARACTERISTIC_PHYSICAL = 0x4;

// 0 when it cannot be read.
DWORD ReadNumber(HKEY key, const char* name)
{
    DWORD number = 0;
    DWORD size = sizeof number;
    return RegGetValueA(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &number, &size) == ERROR_SUCCESS ? number
                                                                                                        : 0;
}
} // namespace

bool NetworkDevices::Device::IsPhysicalWireless() const
{
    return ReadNumber(driverKey.get(), "*IfType") == IF_TYPE_IEEE80211 &&
           (ReadNumber(driverKey.get(), "Characteristics") & CHARACTERISTIC_PHYSICAL) != 0;
}

NetworkDevices::NetworkDevices()
    : m_set(NullIfInvalid(SetupDiGetClassDevsA(&GUID_DEVCLASS_NET, nullptr, nullptr, DIGCF_PRESENT)))
{
}

bool NetworkDevices::Find(const std::function<bool(Device&)>& accept) const
{
    for (DWORD index = 0; m_set && index < MAX_DEVICES; ++index)
    {
        Device device{};
        device.info.cbSize = sizeof device.info;
        if (!SetupDiEnumDeviceInfo(Handle(), index, &device.info))
        {
            if (GetLastError() == ERROR_NO_MORE_ITEMS)
                break;
            continue;
        }
        device.driverKey.reset(NullIfInvalid(
            SetupDiOpenDevRegKey(Handle(), &device.info, DICS_FLAG_GLOBAL, 0, DIREG_DRV, KEY_READ)));
        if (device.driverKey && accept(device))
            return true;
    }
    return false;
}
