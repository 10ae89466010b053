/*
 * Translates the structures of the Windows WLAN and IP Helper interfaces into the Palux ones. The
 * functions keep no state and work only on what the caller passes in. ScanEntryOf, ConnectionOf
 * and ProfileOf share the helpers for names, bands, ciphers and authentication; the two IP
 * functions share those for addresses and servers. Each result starts zeroed, so whatever Windows
 * does not supply stays zero or empty. Texts are cut to the size of their target field on the way.
 */
#include "companions/wireless/Mappings.h"

#include <objbase.h>

#include <cstring>
#include <limits>

namespace wireless
{
namespace
{
constexpr USHORT CAPABILITY_PRIVACY = 1 << 4;
constexpr DWORD AUTH_WPA3_SAE = 9; // Newer than the toolchain's headers.

// Channel n of a range lies at base + 5n MHz.
constexpr struct ChannelRange
{
    ULONG firstMHz;
    ULONG lastMHz;
    ULONG baseMHz;
    PaluxBand band;
} CHANNEL_RANGES[] = {
    {2412, 2472, 2407, PALUX_BAND_G},       //
    {2484, 2484, 2414, PALUX_BAND_B},       // Channel 14.
    {4915, 4980, 4000, PALUX_BAND_A},       //
    {5035, 5920, 5000, PALUX_BAND_A},       //
    {5935, 5935, 5925, PALUX_BAND_UNKNOWN}, // 6 GHz, channel 2.
    {5955, 7115, 5950, PALUX_BAND_UNKNOWN},
};

// The division drops fractions of a megahertz. Frequencies between the ranges give null, which
// callers turn into channel 0 and an unknown band.
const ChannelRange* RangeOf(ULONG kilohertz)
{
    for (const ChannelRange& range : CHANNEL_RANGES)
    {
        if (kilohertz / 1000 >= range.firstMHz && kilohertz / 1000 <= range.lastMHz)
            return &range;
    }
    return nullptr;
}

// The length comes from outside and is capped at the array's 32 bytes. The view points into the
// caller's structure and must not outlive it.
std::string_view Bytes(const DOT11_SSID& ssid)
{
    return {reinterpret_cast<const char*>(ssid.ucSSID), std::min<size_t>(ssid.uSSIDLength, sizeof ssid.ucSSID)};
}

// Access points hide a name either by sending none or by sending zeros in its place; both count,
// as an empty name has no byte other than zero.
bool IsHidden(const DOT11_SSID& ssid)
{
    return Bytes(ssid).find_first_not_of('\0') == std::string_view::npos;
}

PaluxOpMode ModeOf(DOT11_BSS_TYPE type)
{
    if (type == dot11_BSS_type_infrastructure)
        return PALUX_MODE_INFRASTRUCTURE;
    return type == dot11_BSS_type_independent ? PALUX_MODE_AD_HOC : PALUX_MODE_UNKNOWN;
}

template <size_t Size>
void SetProfileName(char (&field)[Size], const WLAN_CONNECTION_ATTRIBUTES& connection)
{
    // The array need not hold a terminator when the name fills it, so the length is measured
    // within its bounds.
    const auto& name = connection.strProfileName;
    SetFieldText(field, AnsiText({name, wcsnlen(name, std::size(name))}, Size));
}

// Empty for an address of another family.
CString AddressText(const SOCKET_ADDRESS& address, int family)
{
    sockaddr* const socket = address.lpSockaddr;
    if (!socket || address.iSockaddrLength == 0 || socket->sa_family != family)
        return {};
    void* const bytes = family == AF_INET
                            ? static_cast<void*>(&reinterpret_cast<sockaddr_in*>(socket)->sin_addr)
                            : &reinterpret_cast<sockaddr_in6*>(socket)->sin6_addr;
    char text[INET6_ADDRSTRLEN] = {};
    return inet_ntop(family, bytes, text, sizeof text);
}

// Serves each of the IP Helper lists, whose nodes all have Address and Next. Windows' order is
// kept, so the first text is the preferred server or gateway.
template <class Node>
CStringArray AddressTexts(const Node* node, int family)
{
    CStringArray texts;
    for (; node; node = node->Next)
    {
        if (const CString text = AddressText(node->Address, family); !text.IsEmpty())
            texts.push_back(text);
    }
    return texts;
}

// Lets a missing second server come out as an empty field.
CString At(const CStringArray& texts, size_t index)
{
    return index < texts.size() ? texts[index] : CString();
}

struct OwnAddress
{
    CString text;
    unsigned prefixLength;
    bool linkLocal;
};

// Those that the adapter can send from, the link-local ones last.
std::vector<OwnAddress> OwnAddresses(const IP_ADAPTER_ADDRESSES& adapter, int family)
{
    std::vector<OwnAddress> addresses;
    for (const auto* node = adapter.FirstUnicastAddress; node; node = node->Next)
    {
        const CString text = AddressText(node->Address, family);
        // Addresses still being checked for duplicates, or found to be duplicates, are left out.
        if (!text.IsEmpty() &&
            (node->DadState == IpDadStatePreferred || node->DadState == IpDadStateDeprecated))
            addresses.push_back({text, node->OnLinkPrefixLength,
                                 text.View().starts_with(family == AF_INET ? "169.254." : "fe80:")});
    }
    // The stable form keeps Windows' order within both groups, so front() is link-local only when
    // the adapter has nothing better.
    std::stable_partition(addresses.begin(), addresses.end(),
                          [](const OwnAddress& own) { return !own.linkLocal; });
    return addresses;
}

CString MaskText(unsigned prefixLength)
{
    if (prefixLength > 32)
        return {};
    const auto mask = static_cast<uint32_t>(0xFFFFFFFF00000000 >> prefixLength);
    return FormatText("%u.%u.%u.%u", mask >> 24, mask >> 16 & 0xFF, mask >> 8 & 0xFF, mask & 0xFF);
}

// A flag makes its server a target of the ping test, so it is set only when there is an address to ping.
template <class Config>
void SetServers(Config& config, const IP_ADAPTER_ADDRESSES& adapter, int family, const CString& dhcpServer)
{
    const CStringArray dns = AddressTexts(adapter.FirstDnsServerAddress, family);
    const CStringArray wins = AddressTexts(adapter.FirstWinsServerAddress, family);
    config.bDHCP_IP = !dhcpServer.IsEmpty();
    config.bDNS = !dns.empty();
    SetFieldText(config.szDhcpServer, dhcpServer);
    SetFieldText(config.szDNSPrim, At(dns, 0));
    SetFieldText(config.szDNSSec, At(dns, 1));
    SetFieldText(config.szWINSPrim, At(wins, 0));
    SetFieldText(config.szWINSSec, At(wins, 1));
    SetFieldText(config.szDomain,
                 AnsiText(adapter.DnsSuffix ? adapter.DnsSuffix : L"", sizeof config.szDomain));
}

// Texts beyond the field's capacity are dropped, and the count returned covers only those stored.
template <size_t Count, size_t Size>
int32_t SetFieldTexts(char (&fields)[Count][Size], const CStringArray& texts)
{
    const size_t count = std::min(Count, texts.size());
    for (size_t index = 0; index < count; ++index)
        SetFieldText(fields[index], texts[index]);
    return static_cast<int32_t>(count);
}
} // namespace

// Depends on nothing but the GUID's bytes, so an adapter has the same id in every process and
// after a restart. A hash of 0 becomes 1, so no adapter ever has the id 0.
uint32_t AdapterId(const GUID& interfaceGuid)
{
    uint32_t hash = 2166136261; // FNV-1a
    for (const std::byte byte : std::as_bytes(std::span(&interfaceGuid, 1)))
        hash = (hash ^ std::to_integer<uint32_t>(byte)) * 16777619;
    return std::max(hash, 1U);
}

CString GuidText(const GUID& guid)
{
    // The text with its braces takes 38 characters and a terminator.
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, ARRAYSIZE(text));
    return CString(Narrow(text, CP_ACP));
}

// Converts one character at a time, so that the cut never falls inside a multi-byte character. The
// field size includes the terminator: in UTF-8 with a size of 4, "ab" followed by a two-byte
// letter stops at "ab", because 2 + 2 leaves no room for the zero.
CString AnsiText(std::wstring_view text, size_t fieldSize, UINT codePage)
{
    std::string ansi;
    while (!text.empty())
    {
        // A surrogate pair is one character and has to be converted whole.
        const size_t units = IS_HIGH_SURROGATE(text[0]) && text.size() > 1 ? 2 : 1;
        const std::string character = Narrow(text.substr(0, units), codePage);
        if (ansi.size() + character.size() >= fieldSize)
            break;
        ansi += character;
        text.remove_prefix(units);
    }
    return CString(ansi);
}

CString SsidText(const DOT11_SSID& ssid, UINT codePage)
{
    if (IsHidden(ssid))
        return {};

    // A name is any bytes. Most are UTF-8; a zero among them must not let it pass for a shorter name.
    std::string bytes(Bytes(ssid));
    std::replace(bytes.begin(), bytes.end(), '\0', '?');
    // The flag makes the conversion fail on bytes that are not UTF-8. The name is not empty here,
    // so an empty result can only mean that failure, and the bytes are then passed on as they are.
    const std::wstring unicode = Widen(bytes, CP_UTF8, MB_ERR_INVALID_CHARS);
    return unicode.empty() ? CString(bytes) : AnsiText(unicode, sizeof PaluxScanEntry::szSsid, codePage);
}

// An adapter reports a state for each of its PHYs, and the best one stands for the whole. Nothing
// is returned when no PHY has both states known.
std::optional<Radio> RadioOf(const WLAN_RADIO_STATE& state)
{
    std::optional<Radio> best;
    const size_t count = std::min<size_t>(state.dwNumberOfPhys, std::size(state.PhyRadioState));
    for (const WLAN_PHY_RADIO_STATE& phy : std::span(state.PhyRadioState, count))
    {
        if (phy.dot11HardwareRadioState == dot11_radio_state_unknown ||
            phy.dot11SoftwareRadioState == dot11_radio_state_unknown)
            continue;
        const Radio radio{phy.dot11HardwareRadioState == dot11_radio_state_on,
                          phy.dot11SoftwareRadioState == dot11_radio_state_on};
        // Pairs compare by their first member first, so a radio with only its hardware switch on
        // beats one with only its software switch on.
        if (!best ||
            std::pair(radio.hardwareOn, radio.softwareOn) > std::pair(best->hardwareOn, best->softwareOn))
            best = radio;
    }
    return best;
}

// For example, 2437000 kHz lies in the first range: (2437 - 2407) / 5 is channel 6. For 2484000
// kHz it is (2484 - 2414) / 5, channel 14.
uint16_t ChannelOf(ULONG kilohertz)
{
    const ChannelRange* const range = RangeOf(kilohertz);
    return range ? static_cast<uint16_t>((kilohertz / 1000 - range->baseMHz) / 5) : 0;
}

PaluxBand BandOf(ULONG kilohertz, DOT11_PHY_TYPE phy)
{
    const ChannelRange* const range = RangeOf(kilohertz);
    if (!range)
        return PALUX_BAND_UNKNOWN;
    // Frequency alone cannot tell B from G, so a station in the shared 2.4 GHz range counts as B
    // only when its PHY is one of the two 802.11b types.
    const bool slow = phy == dot11_phy_type_dsss || phy == dot11_phy_type_hrdsss;
    return range->band == PALUX_BAND_G && slow ? PALUX_BAND_B : range->band;
}

uint32_t AuthLevelOf(DOT11_AUTH_ALGORITHM algorithm)
{
    // Switching on the plain number allows a case for a value that the enumeration lacks.
    switch (static_cast<DWORD>(algorithm))
    {
    case DOT11_AUTH_ALGO_80211_OPEN:
        return PALUX_AUTH_OPEN;
    case DOT11_AUTH_ALGO_80211_SHARED_KEY:
        return PALUX_AUTH_SHARED;
    case DOT11_AUTH_ALGO_WPA:
        return PALUX_AUTH_WPA;
    case DOT11_AUTH_ALGO_WPA_PSK:
    case DOT11_AUTH_ALGO_WPA_NONE:
        return PALUX_AUTH_WPA_PSK;
    case DOT11_AUTH_ALGO_RSNA_PSK:
    case AUTH_WPA3_SAE:
        return PALUX_AUTH_RSN_PSK;
    // WPA2 with 802.1X lands here, and so does any algorithm this table does not list.
    default:
        return PALUX_AUTH_RSN;
    }
}

uint32_t CipherOf(DOT11_CIPHER_ALGORITHM algorithm)
{
    switch (algorithm)
    {
    case DOT11_CIPHER_ALGO_NONE:
        return PALUX_CIPHER_NONE;
    case DOT11_CIPHER_ALGO_WEP40:
        return PALUX_CIPHER_WEP40;
    case DOT11_CIPHER_ALGO_WEP104:
        return PALUX_CIPHER_WEP104;
    case DOT11_CIPHER_ALGO_WEP: // Of either length.
        return PALUX_CIPHER_WEP40 | PALUX_CIPHER_WEP104;
    case DOT11_CIPHER_ALGO_TKIP:
    case DOT11_CIPHER_ALGO_WPA_USE_GROUP: // Allowed only where the group's cipher is no better than this.
        return PALUX_CIPHER_TKIP;
    // Ciphers not listed above are reported as CCMP too.
    default:
        return PALUX_CIPHER_CCMP;
    }
}

PaluxSignalQuality QualityOf(WLAN_SIGNAL_QUALITY percent)
{
    // Windows spreads 0 to 100 evenly over -100 to -50 dBm.
    constexpr struct
    {
        WLAN_SIGNAL_QUALITY upTo;
        PaluxSignalQuality quality;
    } STEPS[] = {{0, eOutOfRange}, {19, ePoor}, {39, eFair}, {59, eGood}, {79, eVeryGood}, {100, eExcellent}};

    // The first step that reaches the value wins: 60 percent, or -70 dBm, is past 59 and so falls
    // to very good. Only 0 counts as out of range, and a value above 100 matches no step.
    for (const auto& step : STEPS)
    {
        if (percent <= step.upTo)
            return step.quality;
    }
    return eUnknownQuality;
}

bool IsAssociated(WLAN_INTERFACE_STATE state)
{
    // Authentication follows association, so an interface that is still authenticating already has
    // an access point to report.
    return state == wlan_interface_state_connected || state == wlan_interface_state_authenticating ||
           state == wlan_interface_state_ad_hoc_network_formed;
}

// The station supplies the radio facts, and the list of networks supplies the security that
// Windows worked out for that name. When no network matches, the authentication and cipher fields
// stay zero.
PaluxScanEntry ScanEntryOf(const WLAN_BSS_ENTRY& station, std::span<const WLAN_AVAILABLE_NETWORK> networks)
{
    using Rssi = std::numeric_limits<int16_t>;
    const bool privacy = (station.usCapabilityInformation & CAPABILITY_PRIVACY) != 0;
    const bool hidden = IsHidden(station.dot11Ssid);

    PaluxScanEntry entry{};
    SetFieldText(entry.szSsid, SsidText(station.dot11Ssid));
    std::memcpy(entry.btBssid, station.dot11Bssid, sizeof entry.btBssid);
    entry.eBand = BandOf(station.ulChCenterFrequency, station.dot11BssPhyType);
    entry.eOpMode = ModeOf(station.dot11BssType);
    // The field is narrower than LONG. Clamping keeps an absurd reading at the limit, where a bare
    // cast could turn it into a plausible one.
    entry.sRssi = static_cast<int16_t>(std::clamp<LONG>(station.lRssi, Rssi::min(), Rssi::max()));
    entry.bEncrypted = privacy;
    entry.usChannelId = ChannelOf(station.ulChCenterFrequency);
    entry.bStealth = hidden;

    // A stranger may run an open network under a protected one's name: the privacy bit tells them apart.
    for (const WLAN_AVAILABLE_NETWORK& network : networks)
    {
        // Hidden names may differ in length and still mean the same, so they are matched by being
        // hidden and not byte by byte.
        const bool sameName =
            hidden ? IsHidden(network.dot11Ssid) : Bytes(network.dot11Ssid) == Bytes(station.dot11Ssid);
        if (sameName && network.dot11BssType == station.dot11BssType &&
            (network.bSecurityEnabled != FALSE) == privacy)
        {
            entry.AuthLevel = AuthLevelOf(network.dot11DefaultAuthAlgorithm);
            entry.UnicastEncryptionLevel = CipherOf(network.dot11DefaultCipherAlgorithm);
            break;
        }
    }
    return entry;
}

// The attributes carry no channel, so the caller passes it in. Without an association the status
// stays all zero, whatever the other attributes hold.
PaluxConnectionStatus ConnectionOf(const WLAN_CONNECTION_ATTRIBUTES& connection, ULONG channel)
{
    PaluxConnectionStatus status{};
    if (!IsAssociated(connection.isState))
        return status;

    const WLAN_ASSOCIATION_ATTRIBUTES& association = connection.wlanAssociationAttributes;
    const WLAN_SECURITY_ATTRIBUTES& security = connection.wlanSecurityAttributes;
    status.eAssociationState = 1;
    SetProfileName(status.szProfile, connection);
    SetFieldText(status.szSsid, SsidText(association.dot11Ssid));
    std::memcpy(status.btApBssid, association.dot11Bssid, sizeof status.btApBssid);
    status.eOpMode = ModeOf(association.dot11BssType);
    // 802.1X counts even when the connection is not marked as secured.
    status.bAuthenticationRequired = security.bSecurityEnabled || security.bOneXEnabled;
    status.eAlgorithm = CipherOf(security.dot11CipherAlgorithm);
    status.eAuthMode = AuthLevelOf(security.dot11AuthAlgorithm);
    status.usChannelId = static_cast<uint16_t>(channel);
    return status;
}

// From the connection alone: the stored profile holds the key, and is never read.
PaluxProfile ProfileOf(const WLAN_CONNECTION_ATTRIBUTES& connection)
{
    PaluxProfile profile{};
    SetProfileName(profile.szProfileName, connection);
    SetFieldText(profile.szESSID, SsidText(connection.wlanAssociationAttributes.dot11Ssid));
    // Reused for its authentication mode and cipher alone, so the channel does not matter. When
    // the interface is not associated both stay zero, while the names above are filled in all the
    // same.
    const PaluxConnectionStatus status = ConnectionOf(connection, 0);
    profile.eAuthMode = status.eAuthMode;
    profile.eAlgorithm = status.eAlgorithm;
    return profile;
}

PaluxIPv4Config IPv4ConfigOf(const IP_ADAPTER_ADDRESSES& adapter)
{
    PaluxIPv4Config config{};
    if (const auto addresses = OwnAddresses(adapter, AF_INET); !addresses.empty())
    {
        SetFieldText(config.szIPAddress, addresses.front().text);
        SetFieldText(config.szIPSubnetMask, MaskText(addresses.front().prefixLength));
        // Link-local addresses sort last, so the flags are set only when the adapter has no other
        // IPv4 address.
        config.bAutoIpEnabled = config.bIsIpAddressAutoIp = addresses.front().linkLocal;
    }
    SetFieldText(config.szDefaultGateway, At(AddressTexts(adapter.FirstGatewayAddress, AF_INET), 0));
    const bool dhcp = (adapter.Flags & IP_ADAPTER_DHCP_ENABLED) != 0;
    // With DHCP switched off the server is passed as empty, which also clears its flag in
    // SetServers.
    SetServers(config, adapter, AF_INET, dhcp ? AddressText(adapter.Dhcpv4Server, AF_INET) : CString());
    return config;
}

PaluxIPv6Config IPv6ConfigOf(const IP_ADAPTER_ADDRESSES& adapter)
{
    CStringArray addresses;
    for (const OwnAddress& own : OwnAddresses(adapter, AF_INET6))
        addresses.push_back(own.text);

    PaluxIPv6Config config{};
    // Link-local addresses come last in the list, so they are the first to go when there are more
    // than the fields can hold.
    config.nIPAddressCount = SetFieldTexts(config.szIPAddress, addresses);
    config.nDefaultGatewayCount =
        SetFieldTexts(config.szDefaultGateway, AddressTexts(adapter.FirstGatewayAddress, AF_INET6));
    SetServers(config, adapter, AF_INET6, AddressText(adapter.Dhcpv6Server, AF_INET6));
    return config;
}
} // namespace wireless
