#include "companions/simulator/Simulator.h"

namespace simulator
{
namespace
{
constexpr struct
{
    std::string_view name;
    void (*apply)(Adapter&);
} FAULTS[] = {
    {"radio-off", [](Adapter& adapter) { adapter.hardwareRadio = 0; }},
    {"no-networks", [](Adapter& adapter) { adapter.scans = {Scan{}}; }},
    {"not-authenticated", [](Adapter& adapter) { adapter.authenticationState = 0; }},
    {"weak-signal", [](Adapter& adapter) { adapter.signal.SignalQuality = eOutOfRange; }},
};

// From the range that is set aside for local use.
void SetMacAddress(uint8_t (&address)[6], uint8_t number)
{
    const uint8_t bytes[] = {0x02, 0x0C, 0x5E, 0x0A, 0xFF, number};
    std::copy_n(bytes, std::size(bytes), address);
}

// Every address is one of this machine's own, so that no echo request ever leaves it.
void GiveLoopbackAddresses(Adapter& adapter)
{
    PaluxIPv4Config& ipv4 = adapter.ipv4;
    ipv4.bDHCP_IP = ipv4.bDNS = 1;
    SetFieldText(ipv4.szIPAddress, "127.0.0.10");
    SetFieldText(ipv4.szIPSubnetMask, "255.0.0.0");
    SetFieldText(ipv4.szDefaultGateway, "127.0.0.1");
    SetFieldText(ipv4.szDhcpServer, "127.0.0.3");
    SetFieldText(ipv4.szDNSPrim, "127.0.0.4");

    adapter.ipv6.nIPAddressCount = 1;
    SetFieldText(adapter.ipv6.szIPAddress[0], "::1");

    const uint8_t accessPoint[] = {127, 0, 0, 2};
    std::copy_n(accessPoint, std::size(accessPoint), adapter.accessPoint.btApIPv4Address);
}
} // namespace

PaluxScanEntry Network(const char* ssid, uint8_t number)
{
    PaluxScanEntry network{};
    SetFieldText(network.szSsid, ssid);
    SetMacAddress(network.btBssid, number);
    network.eBand = PALUX_BAND_G;
    network.eOpMode = PALUX_MODE_INFRASTRUCTURE;
    network.sRssi = -60;
    network.bEncrypted = 1;
    network.AuthLevel = PALUX_AUTH_RSN_PSK;
    network.UnicastEncryptionLevel = network.MulticastEncryptionLevel = PALUX_CIPHER_CCMP;
    network.usChannelId = 6;
    return network;
}

Adapter HealthyAdapter(uint32_t id)
{
    Adapter adapter;
    adapter.entry.id = id;
    adapter.entry.eRole = PALUX_ADAPTER_PRIMARY;
    adapter.entry.eState = PALUX_ADAPTER_ACTIVE;
    SetFieldText(adapter.entry.szName, "Simulated wireless adapter");
    SetMacAddress(adapter.entry.btMacAddress, 0x3C);
    adapter.version.Version = 1;
    SetFieldText(adapter.version.szDriverVersion, "13.2.0.30");

    adapter.scans = {
        Scan{{Network("Simulated home", 1), Network("Simulated guest", 2), Network("Simulated cafe", 3)}}};

    PaluxConnectionStatus& connection = adapter.connection;
    connection.eAssociationState = connection.bAuthenticationRequired = 1;
    SetFieldText(connection.szProfile, "Home");
    SetFieldText(connection.szSsid, "Simulated home");
    SetMacAddress(connection.btApBssid, 1);
    connection.eOpMode = PALUX_MODE_INFRASTRUCTURE;
    connection.eAuthMode = adapter.profile.eAuthMode = PALUX_AUTH_RSN_PSK;
    connection.eAlgorithm = adapter.profile.eAlgorithm = PALUX_CIPHER_CCMP;
    connection.usChannelId = 6;
    adapter.signal.SignalQuality = eExcellent;
    SetFieldText(adapter.profile.szProfileName, "Home");
    SetFieldText(adapter.profile.szESSID, "Simulated home");

    GiveLoopbackAddresses(adapter);
    return adapter;
}

CStringArray FaultNames()
{
    CStringArray names;
    for (const auto& fault : FAULTS)
        names.emplace_back(fault.name);
    return names;
}

bool ApplyFault(std::string_view name, Adapter& adapter)
{
    for (const auto& fault : FAULTS)
    {
        if (fault.name == name)
        {
            fault.apply(adapter);
            return true;
        }
    }
    return false;
}
} // namespace simulator
