/*
 * Pings the access point, gateway, DHCP server and DNS server of the active adapter's network, and
 * passes only if there is at least one target and every target answers. AskIPv4 or AskIPv6 reduces
 * the library's record to a Network, so that PingTargets need not know the address family.
 * CheckPing picks the family, adds the access point, and turns the outcome into a verdict that
 * carries a dump of the configuration. The dump functions and address checks are static members,
 * so they work without a test object.
 */
#include "diagnostics/SystemQueries.h"
#include "diagnostics/ping/CIMPPing.h"
#include "diagnostics/ping/DiagPingTest.h"

namespace
{
constexpr BYTE ECHO_TTL = 10;
constexpr DWORD ECHO_TIMEOUT_MS = 200;
constexpr BYTE ECHO_DATA_SIZE = 32;
constexpr UINT ECHO_ATTEMPTS = 10;

struct Target
{
    UINT nameId;
    CString address;
};

// What the test needs of an adapter's configuration, whichever family it is of.
struct Network
{
    // Stays in place when no adapter is active, which makes PingTargets fail without sending
    // anything.
    PaluxStatus status = DIAG_E_NO_ADAPTER;
    bool hasUsableAddress = false;
    std::vector<Target> targets;
    CStringArray dump;
};

// A server is added on its flag alone, without the check that a gateway gets. Ping refuses a text
// that is not a dotted address, so such a server is listed among the silent ones.
template <class Config>
void AddServers(const Config& config, std::vector<Target>& targets)
{
    if (config.bDHCP_IP)
        targets.push_back({IDS_TARGET_DHCP, FieldText(config.szDhcpServer)});
    if (config.bDNS)
        targets.push_back({IDS_TARGET_DNS, FieldText(config.szDNSPrim)});
}

Network AskIPv4(uint32_t id)
{
    Network network;
    PaluxIPv4Config config;
    network.status = Ask(PaluxGetIPv4Config, id, config);
    network.hasUsableAddress = CDiagPingTest::IsUsableIPv4(FieldText(config.szIPAddress));
    if (const CString gateway = FieldText(config.szDefaultGateway); CDiagPingTest::IsUsableIPv4(gateway))
        network.targets.push_back({IDS_TARGET_GATEWAY, gateway});
    AddServers(config, network.targets);
    CDiagPingTest::DumpIPv4Config(config, network.dump);
    return network;
}

Network AskIPv6(uint32_t id)
{
    Network network;
    PaluxIPv6Config config;
    network.status = Ask(PaluxGetIPv6Config, id, config);
    // An adapter can hold several IPv6 addresses, and one usable address is enough. A link-local
    // address next to a routable one therefore does no harm.
    for (const auto& address : Counted(config.szIPAddress, config.nIPAddressCount))
        network.hasUsableAddress |= CDiagPingTest::IsUsableIPv6(FieldText(address)) != FALSE;
    // The count has to be checked as well as the text, since the first array element exists even
    // when the record lists no gateway.
    if (const CString gateway = FieldText(config.szDefaultGateway[0]);
        config.nDefaultGatewayCount > 0 && CDiagPingTest::IsUsableIPv6(gateway))
        network.targets.push_back({IDS_TARGET_GATEWAY, gateway});
    AddServers(config, network.targets);
    CDiagPingTest::DumpIPv6Config(config, network.dump);
    return network;
}

Verdict PingTargets(const Network& network)
{
    CCIMPPing echo;
    // Without sockets, a readable configuration or a usable address of our own, no answer could be
    // expected, so the targets are not tried.
    if (!echo.Startup() || network.status != PALUX_OK || !network.hasUsableAddress)
        return Failed(IDS_PING_STATUS_FAILURE);

    CStringArray answered;
    CStringArray silent;
    for (const Target& target : network.targets)
    {
        // One good reply is enough. A target that stays silent uses up all ten attempts of 200 ms,
        // so it can hold the test up for about two seconds.
        const bool answers =
            echo.Ping(target.address, ECHO_TTL, ECHO_TIMEOUT_MS, ECHO_DATA_SIZE, ECHO_ATTEMPTS);
        (answers ? answered : silent).push_back(LoadText(target.nameId));
    }

    const CString separator = LoadText(IDS_LIST_SEPARATOR);
    CStringArray lists;
    // Each list is added only when it has names, so the summary never shows a heading with nothing
    // behind it.
    if (!answered.empty())
        lists.push_back(LoadText(IDS_RESPONSE) + Join(answered, separator));
    if (!silent.empty())
        lists.push_back(LoadText(IDS_NO_RESPONSE) + Join(silent, separator));
    const CString summary = Join(lists, "   ");
    // An empty `silent` is not enough to pass: without any targets both lists are empty, and the
    // test fails.
    return !answered.empty() && silent.empty() ? Passed(summary) : Failed(summary);
}

Verdict CheckPing(const AdapterList& adapters)
{
    const bool ipv6Only = GetIpFamilies() == IP_FAMILIES_IPV6_ONLY;
    bool adHoc = false;
    Network network;
    // `network` is replaced on each pass, so the last active adapter is the one that gets pinged.
    // `adHoc` is only ever set, so one adapter in ad hoc mode is enough to decide the verdict
    // below.
    for (const uint32_t id : adapters.ActiveIds())
    {
        PaluxConnectionStatus connection;
        if (Ask(PaluxGetConnectionStatus, id, connection) == PALUX_OK &&
            connection.eOpMode == PALUX_MODE_AD_HOC)
            adHoc = true;
        network = ipv6Only ? AskIPv6(id) : AskIPv4(id);
        // Put in front of the gateway and the servers, so the nearest hop is pinged first and also
        // named first in its list.
        if (const CString accessPoint = CDiagPingTest::GetAccessPointAddress(id); !accessPoint.IsEmpty())
            network.targets.insert(network.targets.begin(), {IDS_TARGET_ACCESS_POINT, accessPoint});
    }

    Verdict verdict = PingTargets(network);
    // Replaces whatever the pings gave, even a pass. The details are added afterwards, so they are
    // kept in ad hoc mode as well.
    if (adHoc)
        verdict = Failed(IDS_INVALID_IN_AD_HOC_MODE);
    if (network.status == PALUX_OK)
    {
        verdict.additionalInfo = {""};
        // The dump can be moved out because PingTargets has already finished with `network`; only
        // its status has been needed since.
        verdict.details = std::move(network.dump);
    }
    return verdict;
}

// The two families' records share their field names, and differ only in how many addresses they hold.
template <class Config, size_t Size>
void Dump(const Config& config, const char* addressFormat, std::span<const char[Size]> addresses,
          std::span<const char[Size]> gateways, CStringArray& lines)
{
    // Both helpers append one line to `lines`, so the order of the calls below is the order of the
    // lines in the dump.
    const auto number = [&](const char* format, uint32_t value) { lines.push_back(FormatText(format, value)); };
    const auto text = [&](const char* format, const auto& field) {
        lines.push_back(FormatText(format, FieldText(field)));
    };
    number("bDHCP_IP...........: %d", config.bDHCP_IP);
    number("bDNS...............: %d", config.bDNS);
    number("bAutoIpEnabled.....: %d", config.bAutoIpEnabled);
    number("bIsIpAddressAutoIp.: %d", config.bIsIpAddressAutoIp);
    number("bDHCPforWINS.......: %d", config.bDHCPforWINS);
    for (const auto& address : addresses)
        text(addressFormat, address);
    text("szIPSubnetMask.....: %s", config.szIPSubnetMask);
    for (const auto& gateway : gateways)
        text("szDefaultGateway...: %s", gateway);
    text("szDhcpServer.......: %s", config.szDhcpServer);
    text("szDhcpSubnetMask...: %s", config.szDhcpSubnetMask);
    text("szDNSPrim..........: %s", config.szDNSPrim);
    text("szDNSSec...........: %s", config.szDNSSec);
    text("szWINSPrim.........: %s", config.szWINSPrim);
    text("szWINSSec..........: %s", config.szWINSSec);
    text("szDomain...........: %s", config.szDomain);
    text("szScopeID..........: %s", config.szScopeID);
}
} // namespace

void CDiagPingTest::PingTest()
{
    Perform(TEST_PING, IDS_PING_STATUS_FAILURE, CheckPing);
}

CString CDiagPingTest::GetAccessPointAddress(uint32_t adapterId)
{
    const bool ipv6Only = GetIpFamilies() == IP_FAMILIES_IPV6_ONLY;
    PaluxAccessPointInfo info;
    if (Ask(PaluxGetAccessPointAddress, adapterId, info) != PALUX_OK)
        return {};

    const auto& v4 = info.btApIPv4Address;
    const auto& v6 = info.btApIPv6Bytes;
    return ipv6Only ? FormatText("%d:%d:%d:%d:%d%d", v6[0], v6[1], v6[2], v6[3], v6[4], v6[5])
                    : FormatText("%d.%d.%d.%d", v4[0], v4[1], v4[2], v4[3]);
}

BOOL CDiagPingTest::IsUsableIPv4(const char* address)
{
    // `address` must not be null, since a string_view built from a pointer reads up to the
    // terminating zero.
    const std::string_view text = address;
    return !text.empty() && text != "0.0.0.0" && !text.starts_with("169.254.");
}

BOOL CDiagPingTest::IsUsableIPv6(const char* address)
{
    constexpr std::string_view LINK_LOCAL = "fe80:";
    const std::string_view text = address;
    // The zero address is matched in three spellings, as the text is compared and not parsed. The
    // prefix is compared without regard to case, so "FE80::1" is refused just like "fe80::1".
    return !text.empty() && text != "0:0:0:0:0:0:0:0" && text != "0::0" && text != "::" &&
           _strnicmp(address, LINK_LOCAL.data(), LINK_LOCAL.size()) != 0;
}

void CDiagPingTest::DumpIPv4Config(const PaluxIPv4Config& config, CStringArray& lines)
{
    // The IPv4 record holds a single address and a single gateway, so each is passed as a span of
    // one element to fit the loops in Dump.
    Dump(config, "szIPAddress........: %s", std::span(&config.szIPAddress, 1),
         std::span(&config.szDefaultGateway, 1), lines);
}

void CDiagPingTest::DumpIPv6Config(const PaluxIPv6Config& config, CStringArray& lines)
{
    Dump(config, "szIPAddress...: %s", Counted(config.szIPAddress, config.nIPAddressCount),
         Counted(config.szDefaultGateway, config.nDefaultGatewayCount), lines);
}
