#pragma once

// What the wireless service does not know of an adapter: its addresses, its driver, and why it is not listed.

#include "companions/wireless/Mappings.h"

namespace wireless
{
// IP Helper's view of all network adapters at one moment.
class AddressTable
{
public:
    AddressTable();

    // Null when the adapter is not in it, or Windows gave no table.
    const IP_ADAPTER_ADDRESSES* Find(const GUID& adapter) const;

private:
    std::vector<std::byte> m_table;
};

// Empty when no driver key belongs to the adapter.
CString DriverVersionOf(const GUID& adapter);

// Why the service lists no interface. Nothing when Windows gives no list of devices.
std::optional<PaluxHardwareState> StateOfUnlistedHardware();
} // namespace wireless
