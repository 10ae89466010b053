#pragma once

#include "companions/wireless/Mappings.h"
#include "framework/Handle.h"

namespace wireless
{
// What Windows refused, or could not tell. The exports turn it into a status.
struct Failure
{
    DWORD error;
};

// One conversation with Windows' wireless service. It only reads, apart from asking for a scan.
class WlanService
{
public:
    WlanService();
    WlanService(const WlanService&) = delete;
    WlanService& operator=(const WlanService&) = delete;
    ~WlanService();

    std::vector<WLAN_INTERFACE_INFO> Interfaces() const;
    bool IsAutoConfigured(const GUID& adapter) const;

    // Nothing when it cannot be read.
    std::optional<Radio> RadioState(const GUID& adapter) const;

    // Nothing while the adapter is not connected.
    std::optional<WLAN_CONNECTION_ATTRIBUTES> Connection(const GUID& adapter) const;

    // 0 when the driver does not say.
    ULONG Channel(const GUID& adapter) const;

    // Returns when the scan has ended, or after four seconds.
    void Scan(const GUID& adapter) const;
    std::vector<WLAN_BSS_ENTRY> Stations(const GUID& adapter) const;
    std::vector<WLAN_AVAILABLE_NETWORK> Networks(const GUID& adapter) const;

private:
    template <class Value>
    DWORD Query(const GUID& adapter, WLAN_INTF_OPCODE what, Value& value) const;

    HANDLE m_client = nullptr;
};
} // namespace wireless
