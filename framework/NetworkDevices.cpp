#include "framework/NetworkDevices.h"

#include <devguid.h>

namespace
{
constexpr DWORD MAX_DEVICES = 128;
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
