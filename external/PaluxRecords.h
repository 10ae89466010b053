#pragma once

// The records that pass between the module and the wireless library. Their layout is fixed. The library may
// leave a text unterminated and a count absurd: read texts with FieldText, and counted arrays with Counted.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

using PaluxStatus = uint32_t;
constexpr PaluxStatus PALUX_OK = 0;
constexpr PaluxStatus PALUX_E_FAIL = 0x80004005;
constexpr PaluxStatus PALUX_E_ADAPTER_UNAVAILABLE = 0x8004626B;

constexpr uint32_t PALUX_INTERFACE_VERSION = 135;

struct PaluxRequestHeader
{
    uint32_t version;
    uint32_t outputSize;

    bool operator==(const PaluxRequestHeader&) const = default;
};
static_assert(sizeof(PaluxRequestHeader) == 8 && offsetof(PaluxRequestHeader, outputSize) == 4);

// The header that goes with a request for a record.
template <class Record>
inline constexpr PaluxRequestHeader PALUX_HEADER{PALUX_INTERFACE_VERSION, sizeof(Record)};

template <class Record>
bool IsHeaderFor(const PaluxRequestHeader* header)
{
    return header && *header == PALUX_HEADER<Record>;
}

// The first `count` items, but no more than the array holds.
template <class Item, size_t Size>
std::span<const Item> Counted(const Item (&items)[Size], int32_t count)
{
    return {items, static_cast<size_t>(std::clamp<int32_t>(count, 0, Size))};
}

// ---- Adapters

constexpr uint32_t PALUX_ADAPTER_ACTIVE = 2;
constexpr uint32_t PALUX_ADAPTER_PRIMARY = 1;
constexpr size_t PALUX_MAX_ADAPTERS = 20;

struct PaluxAdapterEntry
{
    uint32_t id;
    uint8_t btMacAddress[6];
    uint8_t reserved1[64];
    char szName[256];
    uint8_t reserved2[898];
    uint32_t eRole; // PALUX_ADAPTER_PRIMARY: the adapter whose driver version the host is told.
    uint8_t reserved3[4];
    uint32_t eState; // PALUX_ADAPTER_ACTIVE: an adapter that the tests ask.
    uint8_t reserved4[16];
};
static_assert(sizeof(PaluxAdapterEntry) == 1256);
static_assert(offsetof(PaluxAdapterEntry, btMacAddress) == 4 && offsetof(PaluxAdapterEntry, szName) == 74);
static_assert(offsetof(PaluxAdapterEntry, eRole) == 1228 && offsetof(PaluxAdapterEntry, eState) == 1236);

struct PaluxAdapterList
{
    int32_t count;
    PaluxAdapterEntry entries[PALUX_MAX_ADAPTERS]; // Only the first `count` need exist.
};
static_assert(sizeof(PaluxAdapterList) == 25124 && offsetof(PaluxAdapterList, entries) == 4);

enum PaluxHardwareState : uint32_t
{
    PALUX_HARDWARE_WORKING = 0,
    PALUX_HARDWARE_NOT_PRESENT = 1,
    PALUX_HARDWARE_DISABLED = 2,
    PALUX_HARDWARE_DISABLED_OTHERWISE = 3,
    PALUX_HARDWARE_NOT_BOUND = 4,
};

struct PaluxVersionInfo
{
    uint32_t Version;
    char szDriverVersion[32];
    char sz80211aFirmwareVersion[32];
    char sz80211bFirmwareVersion[32];
    char sz80211gFirmwareVersion[32];
    char sz80211aMicroCodeVersion[32];
    char sz80211bMicroCodeVersion[32];
    char sz80211gMicroCodeVersion[32];
    char szEEPROMUpdateFirmwareVersion[32];
};
static_assert(sizeof(PaluxVersionInfo) == 260 && offsetof(PaluxVersionInfo, szDriverVersion) == 4);
static_assert(offsetof(PaluxVersionInfo, sz80211aFirmwareVersion) == 36);
static_assert(offsetof(PaluxVersionInfo, sz80211aMicroCodeVersion) == 132);
static_assert(offsetof(PaluxVersionInfo, szEEPROMUpdateFirmwareVersion) == 228);

// ---- Networks in range

enum PaluxBand : uint32_t
{
    PALUX_BAND_UNKNOWN = 0,
    PALUX_BAND_A = 1,
    PALUX_BAND_B = 2,
    PALUX_BAND_G = 3,
};

enum PaluxOpMode : uint32_t
{
    PALUX_MODE_UNKNOWN = 0,
    PALUX_MODE_INFRASTRUCTURE = 1,
    PALUX_MODE_AD_HOC = 2,
};

enum PaluxAuthLevel : uint32_t
{
    PALUX_AUTH_NONE = 1,
    PALUX_AUTH_WPA = 2,
    PALUX_AUTH_WPA_PSK = 4,
    PALUX_AUTH_OPEN = 8,
    PALUX_AUTH_SHARED = 16,
    PALUX_AUTH_RSN = 32,
    PALUX_AUTH_RSN_PSK = 64,
};

enum PaluxCipher : uint32_t
{
    PALUX_CIPHER_NONE = 1,
    PALUX_CIPHER_WEP40 = 2,
    PALUX_CIPHER_TKIP = 4,
    PALUX_CIPHER_WRAP = 8,
    PALUX_CIPHER_CCMP = 16,
    PALUX_CIPHER_WEP104 = 32,
    PALUX_CIPHER_CKIP = 64,
};

struct PaluxScanEntry
{
    char szSsid[33];
    uint8_t btBssid[6];
    uint8_t reserved1;
    PaluxBand eBand;
    PaluxOpMode eOpMode;
    int16_t sRssi;
    uint8_t reserved2[2];
    uint32_t bEncrypted;
    uint32_t AuthLevel;              // PaluxAuthLevel bits.
    uint32_t UnicastEncryptionLevel; // PaluxCipher bits.
    uint32_t MulticastEncryptionLevel;
    uint32_t CCXFeatures;
    uint16_t usChannelId;
    uint8_t reserved3[2];
    uint32_t bStealth;
    uint8_t reserved4[8];
};
static_assert(sizeof(PaluxScanEntry) == 88 && offsetof(PaluxScanEntry, btBssid) == 33);
static_assert(offsetof(PaluxScanEntry, eBand) == 40 && offsetof(PaluxScanEntry, sRssi) == 48);
static_assert(offsetof(PaluxScanEntry, bEncrypted) == 52 && offsetof(PaluxScanEntry, CCXFeatures) == 68);
static_assert(offsetof(PaluxScanEntry, usChannelId) == 72 && offsetof(PaluxScanEntry, bStealth) == 76);

// The count is followed by that many entries.
struct PaluxScanList
{
    int32_t count;

    std::span<const PaluxScanEntry> Entries() const
    {
        return {reinterpret_cast<const PaluxScanEntry*>(this + 1), static_cast<size_t>(std::max(count, 0))};
    }
};
static_assert(sizeof(PaluxScanList) == 4 && alignof(PaluxScanEntry) == 4);

// ---- The connection

constexpr uint32_t PALUX_AUTHENTICATED = 4;

struct PaluxConnectionStatus
{
    uint32_t eAssociationState; // 0: not associated.
    char szProfile[64];
    char szSsid[33];
    uint8_t btApBssid[6];
    uint8_t reserved1[9];
    PaluxOpMode eOpMode;
    uint32_t bAuthenticationRequired;
    uint8_t reserved2[4];
    uint32_t eAlgorithm;
    uint32_t eAuthMode;
    uint8_t reserved3[4];
    uint16_t usChannelId;
    uint8_t reserved4[2];
};
static_assert(sizeof(PaluxConnectionStatus) == 144 && offsetof(PaluxConnectionStatus, szSsid) == 68);
static_assert(offsetof(PaluxConnectionStatus, btApBssid) == 101 &&
              offsetof(PaluxConnectionStatus, eOpMode) == 116);
static_assert(offsetof(PaluxConnectionStatus, eAlgorithm) == 128);
static_assert(offsetof(PaluxConnectionStatus, usChannelId) == 140);

enum PaluxSignalQuality : uint32_t
{
    eUnknownQuality,
    eNotConnected,
    eOutOfRange,
    ePoor,
    eFair,
    eGood,
    eVeryGood,
    eExcellent,
};

struct PaluxSignalInfo
{
    PaluxSignalQuality SignalQuality;
    uint8_t reserved[24];
};
static_assert(sizeof(PaluxSignalInfo) == 28 && offsetof(PaluxSignalInfo, SignalQuality) == 0);

struct PaluxProfile
{
    uint8_t reserved1[4];
    char szProfileName[64];
    char szESSID[33];
    char szMandatoryBSSID[20];
    char szPreferredBSSID[31];
    uint32_t eAuthMode;
    uint8_t reserved2[4];
    uint32_t eAlgorithm;
    uint8_t reserved3[40];
    uint32_t eDot1xCredMode;
    uint8_t reserved4[3452];
};
static_assert(sizeof(PaluxProfile) == 3660 && offsetof(PaluxProfile, szESSID) == 68);
static_assert(offsetof(PaluxProfile, szPreferredBSSID) == 121 && offsetof(PaluxProfile, eAuthMode) == 152);
static_assert(offsetof(PaluxProfile, eAlgorithm) == 160 && offsetof(PaluxProfile, eDot1xCredMode) == 204);

// ---- Addresses

struct PaluxIPv4Config
{
    uint32_t bDHCP_IP;
    uint32_t bDNS;
    uint32_t bDHCPforWINS;
    char szIPAddress[25];
    char szIPSubnetMask[25];
    char szDefaultGateway[25];
    char szDhcpServer[25];
    char szDhcpSubnetMask[25];
    char szDNSPrim[25];
    char szDNSSec[25];
    char szWINSPrim[25];
    char szWINSSec[25];
    char szDomain[25];
    char szScopeID[25];
    uint32_t bAutoIpEnabled;
    uint32_t bIsIpAddressAutoIp;
};
static_assert(sizeof(PaluxIPv4Config) == 296 && offsetof(PaluxIPv4Config, szIPAddress) == 12);
static_assert(offsetof(PaluxIPv4Config, szDefaultGateway) == 62 && offsetof(PaluxIPv4Config, szDNSPrim) == 137);
static_assert(offsetof(PaluxIPv4Config, szScopeID) == 262 && offsetof(PaluxIPv4Config, bAutoIpEnabled) == 288);

struct PaluxIPv6Config
{
    uint32_t bDHCP_IP;
    uint32_t bDNS;
    uint32_t bDHCPforWINS;
    int32_t nIPAddressCount;
    char szIPAddress[10][50];
    char szIPSubnetMask[50];
    int32_t nDefaultGatewayCount;
    char szDefaultGateway[10][50];
    char szDhcpServer[50];
    char szDhcpSubnetMask[50];
    char szDNSPrim[50];
    char szDNSSec[50];
    char szWINSPrim[50];
    char szWINSSec[50];
    char szDomain[50];
    char szScopeID[50];
    uint32_t bAutoIpEnabled;
    uint32_t bIsIpAddressAutoIp;
    uint8_t reserved[4];
};
static_assert(sizeof(PaluxIPv6Config) == 1484 && offsetof(PaluxIPv6Config, szIPAddress) == 16);
static_assert(offsetof(PaluxIPv6Config, nDefaultGatewayCount) == 568);
static_assert(offsetof(PaluxIPv6Config, szDhcpServer) == 1072 && offsetof(PaluxIPv6Config, szDNSPrim) == 1172);
static_assert(offsetof(PaluxIPv6Config, bAutoIpEnabled) == 1472);

struct PaluxAccessPointInfo
{
    uint8_t reserved1[22];
    uint8_t btApIPv4Address[4];
    uint8_t btApIPv6Bytes[6];
    uint8_t reserved2[24];
};
static_assert(sizeof(PaluxAccessPointInfo) == 56 && offsetof(PaluxAccessPointInfo, btApIPv4Address) == 22);
static_assert(offsetof(PaluxAccessPointInfo, btApIPv6Bytes) == 26);
