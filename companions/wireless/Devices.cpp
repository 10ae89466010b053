/*
 * Answers questions about network adapters from IP Helper and from the device list. AddressTable
 * takes one snapshot when built, and the pointers that Find returns lead into it, so they last no
 * longer than the table. The other functions walk the installed devices and match them by their
 * driver's registry values.
 */
#include "companions/wireless/Devices.h"

#include "framework/NetworkDevices.h"
#include "framework/Registry.h"

#include <regstr.h>

namespace wireless
{
namespace
{
constexpr int TABLE_ATTEMPTS = 5; // The table may grow between being measured and being fetched.
constexpr ULONG FIRST_TABLE_SIZE = 16 * 1024;

CString DriverText(const NetworkDevices::Device& device, const char* name)
{
    return ReadRegistryText(device.driverKey.get(), "", name, MAX_PATH).value_or("");
}

bool IsWireless(const NetworkDevices::Device& device)
{
    // The driver's own NetType value catches wireless devices that the first test does not
    // recognise.
    return device.IsPhysicalWireless() || DriverText(device, "NetType").CompareNoCase("WLAN") == 0;
}

bool IsDisabled(const NetworkDevices& devices, NetworkDevices::Device& device)
{
    // A device whose flags cannot be read counts as not disabled.
    DWORD flags = 0;
    return SetupDiGetDeviceRegistryPropertyA(devices.Handle(), &device.info, SPDRP_CONFIGFLAGS, nullptr,
                                             reinterpret_cast<BYTE*>(&flags), sizeof flags, nullptr) &&
           (flags & CONFIGFLAG_DISABLED) != 0;
}
} // namespace

AddressTable::AddressTable()
{
    constexpr ULONG FLAGS = GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_INCLUDE_WINS_INFO | GAA_FLAG_SKIP_ANYCAST |
                            GAA_FLAG_SKIP_MULTICAST;
    ULONG size = FIRST_TABLE_SIZE;
    ULONG error = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < TABLE_ATTEMPTS && error == ERROR_BUFFER_OVERFLOW; ++attempt)
    {
        m_table.resize(size);
        // On overflow the call writes the size it needs into size, and the next attempt allocates
        // that much.
        error = GetAdaptersAddresses(AF_UNSPEC, FLAGS, nullptr,
                                     reinterpret_cast<IP_ADAPTER_ADDRESSES*>(m_table.data()), &size);
    }
    // An empty table is how Find knows that there is nothing to walk.
    if (error != ERROR_SUCCESS)
        m_table.clear();
}

const IP_ADAPTER_ADDRESSES* AddressTable::Find(const GUID& adapter) const
{
    const CString name = GuidText(adapter);
    const auto* entry =
        m_table.empty() ? nullptr : reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(m_table.data());
    while (entry && name.CompareNoCase(entry->AdapterName) != 0)
        entry = entry->Next;
    return entry;
}

CString DriverVersionOf(const GUID& adapter)
{
    const CString name = GuidText(adapter);
    CString version;
    NetworkDevices().Find([&](NetworkDevices::Device& device) {
        if (name.CompareNoCase(DriverText(device, "NetCfgInstanceId")) != 0)
            return false;
        // Returning true ends the search, so the version comes from the first device with this
        // GUID.
        version = DriverText(device, "DriverVersion");
        return true;
    });
    return version;
}

std::optional<PaluxHardwareState> StateOfUnlistedHardware()
{
    const NetworkDevices devices;
    if (!devices)
        return std::nullopt;
    // Disabled devices are looked for first, since they pass IsWireless too and would otherwise be
    // reported as not bound.
    if (devices.Find(
            [&](NetworkDevices::Device& device) { return IsWireless(device) && IsDisabled(devices, device); }))
        return PALUX_HARDWARE_DISABLED;
    return devices.Find(IsWireless) ? PALUX_HARDWARE_NOT_BOUND : PALUX_HARDWARE_NOT_PRESENT;
}
} // namespace wireless
