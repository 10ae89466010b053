#pragma once

// From what Windows says to what the records hold. Pure functions; what Windows does not say stays empty.

#include "external/PaluxRecords.h"
#include "framework/String.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>
#include <wlanapi.h>

#include <optional>

namespace wireless
{
// Stable for as long as the interface exists, whatever comes and goes beside it. Never 0.
uint32_t AdapterId(const GUID& interfaceGuid);
CString GuidText(const GUID& guid);

// In the ANSI code page, cut between characters so that it fits a field of that size with its terminator.
CString AnsiText(std::wstring_view text, size_t fieldSize, UINT codePage = GetACP());
CString SsidText(const DOT11_SSID& ssid, UINT codePage = GetACP());

struct Radio
{
    bool hardwareOn;
    bool softwareOn;
};

// Both are on only if one and the same PHY has both on. Nothing when no PHY knows its state.
std::optional<Radio> RadioOf(const WLAN_RADIO_STATE& state);

// 0 for a frequency that is no channel's.
uint16_t ChannelOf(ULONG kilohertz);

// The records have no name for the 6 GHz band, which is therefore unknown.
PaluxBand BandOf(ULONG kilohertz, DOT11_PHY_TYPE phy);

// Kinds newer than the records get the strongest name that these have, so that they never read as open.
uint32_t AuthLevelOf(DOT11_AUTH_ALGORITHM algorithm);
uint32_t CipherOf(DOT11_CIPHER_ALGORITHM algorithm);

PaluxSignalQuality QualityOf(WLAN_SIGNAL_QUALITY percent);
bool IsAssociated(WLAN_INTERFACE_STATE state);

PaluxScanEntry ScanEntryOf(const WLAN_BSS_ENTRY& station, std::span<const WLAN_AVAILABLE_NETWORK> networks);
PaluxConnectionStatus ConnectionOf(const WLAN_CONNECTION_ATTRIBUTES& connection, ULONG channel);
PaluxProfile ProfileOf(const WLAN_CONNECTION_ATTRIBUTES& connection);
PaluxIPv4Config IPv4ConfigOf(const IP_ADAPTER_ADDRESSES& adapter);
PaluxIPv6Config IPv6ConfigOf(const IP_ADAPTER_ADDRESSES& adapter);
} // namespace wireless
