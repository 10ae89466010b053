/*
 * Answers the wireless service's and IP Helper's calls from plain fields that a test may change at
 * any time. The constructor fills in a connected adapter and registers the functions with the
 * seams; these reach the fake through one global pointer, so only one fake can be in use at a
 * time. Handles, buffers and registrations that are given out raise a count, returning them lowers
 * it, and the destructor expects zero. A scan reports its end to the registered listener before
 * the call returns.
 */
#include "tests/companions/FakeWlan.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
// Written out as text, this is FakeWlan::ADAPTER_NAME (42 is 0x2A), and the two must stay in step.
constexpr GUID ADAPTER_GUID = {42, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
constexpr GUID SPARE_GUID = {43, 0, 0, {}};

FakeWlan* g_fake;

// Zeroed, so fields that nobody fills read as 0. Each block must come back through one of the two
// functions that free and lower the count.
void* Allocate(size_t size)
{
    ++g_fake->held;
    return calloc(1, size);
}

// The list types end in an array of one item whose name differs from type to type, so the caller
// passes its offset. Because sizeof(List) already includes one item, the block has room to spare,
// and an empty vector gives a valid list of zero items.
template <class List, class Item>
DWORD GiveList(const std::vector<Item>& items, size_t itemsOffset, List** list)
{
    *list = static_cast<List*>(Allocate(sizeof(List) + items.size() * sizeof(Item)));
    (*list)->dwNumberOfItems = static_cast<DWORD>(items.size());
    std::copy(items.begin(), items.end(),
              reinterpret_cast<Item*>(reinterpret_cast<char*>(*list) + itemsOffset));
    return ERROR_SUCCESS;
}

DWORD Query(HANDLE, const GUID* adapter, WLAN_INTF_OPCODE what, void*, DWORD* size, void** data,
            WLAN_OPCODE_VALUE_TYPE*)
{
    // Gives a counted copy, which the caller must release with WlanFreeMemory; changing the field
    // later does not touch it.
    const auto give = [&](const auto& value) {
        *size = sizeof value;
        *data = memcpy(Allocate(sizeof value), &value, sizeof value);
        return DWORD{ERROR_SUCCESS};
    };
    // The spare answers nothing but the question about its radio, and that only if it was given a
    // state.
    if (*adapter == SPARE_GUID)
        return what == wlan_intf_opcode_radio_state && g_fake->spareRadio ? give(*g_fake->spareRadio)
                                                                          : ERROR_INVALID_STATE;
    if (what == wlan_intf_opcode_radio_state)
        return give(g_fake->radio);
    // Fits the station's frequency: 5,180 MHz is 5,000 plus 36 times 5.
    if (what == wlan_intf_opcode_channel_number)
        return give(ULONG{36});
    if (what != wlan_intf_opcode_current_connection)
        return ERROR_NOT_SUPPORTED;
    // Checked only after the radio and the channel, so a refused permission hides the connection
    // but leaves those two readable.
    if (g_fake->locationError)
        return g_fake->locationError;
    return g_fake->connection ? give(*g_fake->connection) : ERROR_INVALID_STATE;
}

DWORD Scan(HANDLE, const GUID* adapter, DOT11_SSID*, WLAN_RAW_DATA*, void*)
{
    // Another adapter's scan always ends.
    WLAN_NOTIFICATION_DATA notice{WLAN_NOTIFICATION_SOURCE_ACM, wlan_notification_acm_scan_complete,
                                  g_fake->scanEnds ? *adapter : GUID{}, 0, nullptr};
    // Called directly on the scanning thread, so a listener must be registered before the scan.
    // With scanEnds false the notice names an adapter of zeros, which the receiver has to ignore.
    g_fake->listener(&notice, g_fake->listenerContext);
    return g_fake->locationError;
}

// The type_identity_t stops the compiler from deducing Function from the argument, which lets a
// lambda without captures convert to the function pointer.
template <class Function>
void Export(const char* name, std::type_identity_t<Function>* function)
{
    seam::exports[name] = reinterpret_cast<void*>(function);
}

// Takes the type from the real declaration, so a fake with the wrong parameters does not compile.
// The argument is variadic because commas inside a lambda would otherwise split it.
#define EXPORT(name, ...) Export<decltype(name)>(#name, __VA_ARGS__)

void ExportService()
{
    // A handle is just a counted block of one byte; when opening fails, none is given and nothing
    // is counted.
    EXPORT(WlanOpenHandle, [](DWORD, void*, DWORD*, HANDLE* client) {
        *client = g_fake->openError ? nullptr : Allocate(1);
        return g_fake->openError;
    });
    EXPORT(WlanCloseHandle, [](HANDLE client, void*) -> DWORD { return free(client), --g_fake->held, 0; });
    EXPORT(WlanFreeMemory, [](void* memory) { free(memory), --g_fake->held; });
    EXPORT(WlanEnumInterfaces, [](HANDLE, void*, WLAN_INTERFACE_INFO_LIST** list) {
        return GiveList(g_fake->interfaces, offsetof(WLAN_INTERFACE_INFO_LIST, InterfaceInfo), list);
    });
    EXPORT(WlanQueryInterface, Query);
    EXPORT(WlanScan, Scan);
    EXPORT(WlanRegisterNotification,
           [](HANDLE, DWORD source, BOOL, WLAN_NOTIFICATION_CALLBACK listener, void* context, void*,
              DWORD*) -> DWORD {
               // Registering for no source is how a registration is cancelled, so it lowers the
               // count.
               g_fake->held += source == WLAN_NOTIFICATION_SOURCE_NONE ? -1 : 1;
               g_fake->listener = listener;
               g_fake->listenerContext = context;
               return ERROR_SUCCESS;
           });
    EXPORT(WlanGetNetworkBssList,
           [](HANDLE, const GUID*, DOT11_SSID*, DOT11_BSS_TYPE, BOOL, void*, WLAN_BSS_LIST** list) {
               return GiveList(g_fake->stations, offsetof(WLAN_BSS_LIST, wlanBssEntries), list);
           });
    EXPORT(WlanGetAvailableNetworkList,
           [](HANDLE, const GUID*, DWORD, void*, WLAN_AVAILABLE_NETWORK_LIST** list) {
               return GiveList(g_fake->networks, offsetof(WLAN_AVAILABLE_NETWORK_LIST, Network), list);
           });
}
} // namespace

DOT11_SSID Ssid(std::string_view bytes)
{
    // Keeps the full length but copies 32 bytes at most. A text of 500 bytes therefore claims 500,
    // as a faulty driver might.
    DOT11_SSID ssid{static_cast<ULONG>(bytes.size()), {}};
    bytes.copy(reinterpret_cast<char*>(ssid.ucSSID), sizeof ssid.ucSSID);
    return ssid;
}

FakeAddresses::FakeAddresses(const char* adapterName)
{
    // Only the pointer is kept, so the name must outlive the row.
    row.AdapterName = const_cast<char*>(adapterName);
}

SOCKET_ADDRESS FakeAddresses::Parse(const char* address)
{
    // The row points into this list, whose elements stay where they are as more are added; a
    // vector would move them.
    SOCKADDR_INET& socket = m_sockets.emplace_back();
    // A colon occurs only in IPv6 addresses.
    socket.si_family = strchr(address, ':') ? AF_INET6 : AF_INET;
    inet_pton(socket.si_family, address,
              socket.si_family == AF_INET ? static_cast<void*>(&socket.Ipv4.sin_addr) : &socket.Ipv6.sin6_addr);
    return {reinterpret_cast<sockaddr*>(&socket), sizeof socket};
}

void FakeAddresses::AddOwn(const char* address, UINT8 prefixLength, IP_DAD_STATE state)
{
    IP_ADAPTER_UNICAST_ADDRESS& own = Append(m_own, row.FirstUnicastAddress, address);
    own.OnLinkPrefixLength = prefixLength;
    own.DadState = state;
}

void FakeAddresses::UseDhcp(const char* address)
{
    row.Flags |= IP_ADAPTER_DHCP_ENABLED;
    row.Dhcpv4Server = Parse(address);
}

FakeWlan::FakeWlan()
{
    g_fake = this;
    // The accented letter shows whether names are converted to the ANSI code page.
    interfaces = {{ADAPTER_GUID, L"Fake \u00E9 adapter", wlan_interface_state_connected}};
    radio = {1, {{0, dot11_radio_state_on, dot11_radio_state_on}}};

    const auto sae = static_cast<DOT11_AUTH_ALGORITHM>(9);
    connection = {
        wlan_interface_state_connected,
        wlan_connection_mode_profile,
        L"Home",
        {Ssid("home"), dot11_BSS_type_infrastructure, {2, 0, 0, 0, 0, 1}, dot11_phy_type_ht, 0, 70, 0, 0},
        {TRUE, FALSE, sae, DOT11_CIPHER_ALGO_CCMP}};

    WLAN_BSS_ENTRY& station = stations.emplace_back();
    station.dot11Ssid = Ssid("home");
    station.dot11BssType = dot11_BSS_type_infrastructure;
    station.lRssi = -65;
    // Includes 0x10, the bit by which a station says that it is protected.
    station.usCapabilityInformation = 0x11;
    station.ulChCenterFrequency = 5'180'000;
    // Name and type equal the station's, since that is how the two are matched.
    WLAN_AVAILABLE_NETWORK& network = networks.emplace_back();
    network.dot11Ssid = station.dot11Ssid;
    network.dot11BssType = station.dot11BssType;
    network.bSecurityEnabled = TRUE;
    network.dot11DefaultAuthAlgorithm = sae;
    network.dot11DefaultCipherAlgorithm = DOT11_CIPHER_ALGO_CCMP;

    // The wired row comes first and has other addresses, so code that simply takes the first row
    // gives visibly wrong answers.
    wired.AddOwn("127.9.9.9", 8);
    wired.AddGateway("127.9.9.1");
    // The rows point at each other inside this object, so it must not be copied or moved.
    wired.row.Next = &addresses.row;
    addresses.row.PhysicalAddressLength = 6;
    std::fill_n(addresses.row.PhysicalAddress, 6, 0x2A);
    // A prefix of 20 bits reads as the mask 255.255.240.0.
    addresses.AddOwn("127.0.0.10", 20);
    addresses.AddGateway("127.0.0.1");
    addresses.AddDns("127.0.0.4");
    addresses.UseDhcp("127.0.0.3");

    ExportService();
    seam::GetAdaptersAddresses = [this](ULONG, ULONG, void*, IP_ADAPTER_ADDRESSES* table,
                                        ULONG* size) -> ULONG {
        constexpr ULONG NEEDED = 100'000; // More than anyone offers at first.
        // Stores the needed size and tests the offered one in a single step, so the first call
        // fails and the caller has to retry with more room. Only the first row is then copied; the
        // second is reached through its link into the fake.
        if (std::exchange(*size, NEEDED) < NEEDED || !table)
            return ERROR_BUFFER_OVERFLOW;
        *table = wired.row;
        return ERROR_SUCCESS;
    };
}

void FakeWlan::AddSpare(bool first, std::optional<DOT11_RADIO_STATE> radioState)
{
    // The place in the list matters to tests that check whether order decides.
    interfaces.insert(first ? interfaces.begin() : interfaces.end(),
                      {SPARE_GUID, L"Spare", wlan_interface_state_disconnected});
    // Drops the state of an earlier spare. A new one sets the software switch only; the hardware
    // switch is always on.
    spareRadio.reset();
    if (radioState)
        spareRadio = {1, {{0, *radioState, dot11_radio_state_on}}};
}

FakeWlan::~FakeWlan()
{
    EXPECT_EQ(held, 0);
}
