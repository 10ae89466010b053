#pragma once

#include "companions/wireless/Mappings.h"
#include "tests/support/Seams.h"

#include <atomic>
#include <list>

DOT11_SSID Ssid(std::string_view bytes);

// One adapter's row in IP Helper's table, with room for its addresses.
class FakeAddresses
{
public:
    explicit FakeAddresses(const char* adapterName);

    void AddOwn(const char* address, UINT8 prefixLength, IP_DAD_STATE state = IpDadStatePreferred);
    void AddGateway(const char* address) { Append(m_gateways, row.FirstGatewayAddress, address); }
    void AddDns(const char* address) { Append(m_dns, row.FirstDnsServerAddress, address); }
    void UseDhcp(const char* address);

    IP_ADAPTER_ADDRESSES row{};

private:
    SOCKET_ADDRESS Parse(const char* address);

    template <class Node>
    Node& Append(std::list<Node>& nodes, Node*& first, const char* address)
    {
        Node*& link = nodes.empty() ? first : nodes.back().Next;
        link = &nodes.emplace_back();
        link->Address = Parse(address);
        return *link;
    }

    std::list<SOCKADDR_INET> m_sockets;
    std::list<IP_ADAPTER_UNICAST_ADDRESS> m_own;
    std::list<IP_ADAPTER_GATEWAY_ADDRESS> m_gateways;
    std::list<IP_ADAPTER_DNS_SERVER_ADDRESS> m_dns;
};

// Windows' wireless service and IP Helper, with one wireless adapter that is connected, behind a wired one.
// Only the calls that read, and the scan, are given: any other would reach Wine's stub and end the test.
struct FakeWlan
{
    static constexpr char ADAPTER_NAME[] = "{0000002A-0001-0002-0304-05060708090A}";

    FakeWlan();
    ~FakeWlan();

    // A second adapter, which has no connection. Without a radio state, asking for it fails.
    void AddSpare(bool first, std::optional<DOT11_RADIO_STATE> radioState);

    std::vector<WLAN_INTERFACE_INFO> interfaces;
    WLAN_RADIO_STATE radio{};
    std::optional<WLAN_RADIO_STATE> spareRadio;
    std::optional<WLAN_CONNECTION_ATTRIBUTES> connection;
    std::vector<WLAN_BSS_ENTRY> stations;
    std::vector<WLAN_AVAILABLE_NETWORK> networks;
    FakeAddresses wired{"{00000001-0000-0000-0000-000000000000}"};
    FakeAddresses addresses{ADAPTER_NAME};

    DWORD openError = 0;
    DWORD locationError = 0; // Of scans, network lists and the connection.
    bool scanEnds = true;

    std::atomic<int> held = 0; // Handles, memory and registrations.
    WLAN_NOTIFICATION_CALLBACK listener = nullptr;
    void* listenerContext = nullptr;
};
