#include "diagnostics/SystemQueries.h"
#include "diagnostics/ping/CIMPPing.h"
#include "diagnostics/ping/DiagPingTest.h"
#include "tests/diagnostics/RunFixture.h"

#include <deque>
#include <set>

namespace
{
constexpr bool GOES_ON = false;
constexpr char UNKNOWN[] = "Failed|Failure getting ping status!";

struct Reply
{
    DWORD count = 1;
    ULONG status = IP_SUCCESS;
    int sizeError = 0;
};

class Ping : public RunFixture
{
protected:
    // Plays the network: nothing is sent.
    void FakeEcho(const std::function<Reply(const std::string& host)>& answer)
    {
        seam::IcmpSendEcho = [=, this](HANDLE, IPAddr host, void* data, WORD size,
                                       IP_OPTION_INFORMATION* options, void* buffer, DWORD bufferSize,
                                       DWORD timeout) {
            const std::string address = inet_ntoa(*reinterpret_cast<in_addr*>(&host));
            m_requests.push_back(address + FormatText(" ttl %d, %d ms, %d of %d bytes, %02X", options->Ttl,
                                                      timeout, size, bufferSize, *static_cast<BYTE*>(data))
                                               .GetString());
            const Reply reply = answer(address);
            static_cast<ICMP_ECHO_REPLY*>(buffer)->Status = reply.status;
            static_cast<ICMP_ECHO_REPLY*>(buffer)->DataSize = static_cast<USHORT>(size + reply.sizeError);
            SetLastError(reply.count ? 0 : IP_REQ_TIMED_OUT);
            return reply.count;
        };
    }

    std::function<void()> Silent(const std::set<std::string>& hosts)
    {
        return [=, this] {
            m_requests.clear();
            FakeEcho([=](const std::string& host) { return Reply{hosts.contains(host) ? 0UL : 1UL}; });
        };
    }

    static void HaveFamilies(bool ipv4, bool ipv6)
    {
        seam::GetAdaptersAddresses = [=](ULONG family, auto...) -> ULONG {
            return (family == AF_INET ? ipv4 : ipv6) ? ERROR_BUFFER_OVERFLOW : ERROR_NO_DATA;
        };
    }

    Texts m_requests;
};

TEST_F(Ping, RealEchoesAreAnsweredAndTheConfigurationIsLogged)
{
    const auto arrange = [&] {
        Adapter().ipv4 = {1,           2,    3,    "127.0.0.10", "mask", "127.0.0.1", "127.0.0.3", "dm",
                          "127.0.0.4", "d2", "w1", "w2",         "%d",   "scope",     4,           5};
    };
    const std::string summary = "Response: AP, default gateway, DHCP server, DNS server";
    Check(TEST_PING,
          {{"all answer", arrange, "Passed|" + summary, GOES_ON,
            Texts{"Ping Test - Result : Passed, Summary : " + summary,
                  "Ping Test - Additional Info : ", "bDHCP_IP...........: 1", "bDNS...............: 2",
                  "bAutoIpEnabled.....: 4", "bIsIpAddressAutoIp.: 5", "bDHCPforWINS.......: 3",
                  "szIPAddress........: 127.0.0.10", "szIPSubnetMask.....: mask",
                  "szDefaultGateway...: 127.0.0.1", "szDhcpServer.......: 127.0.0.3", "szDhcpSubnetMask...: dm",
                  "szDNSPrim..........: 127.0.0.4", "szDNSSec...........: d2", "szWINSPrim.........: w1",
                  "szWINSSec..........: w2", "szDomain...........: %d", "szScopeID..........: scope"},
            "AdapterList ConnectionStatus(1) IPv4Config(1) AccessPointAddress(1) FreeBuffer"}});
}

TEST_F(Ping, OneSilentTargetFailsTheTestButNotTheRun)
{
    Check(TEST_PING,
          {{"one silent", Silent({"127.0.0.3"}),
            "Failed|Response: AP, default gateway, DNS server   No Response: DHCP server", GOES_ON}});
    ASSERT_EQ(m_requests.size(), 13U);
    EXPECT_EQ(m_requests[0], "127.0.0.2 ttl 10, 200 ms, 32 of 72 bytes, AA");

    Check(TEST_PING, {{"all silent", Silent({"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"}),
                       "Failed|No Response: AP, default gateway, DHCP server, DNS server", GOES_ON}});
}

TEST_F(Ping, WhatIsPingedFollowsTheLastAdaptersConfiguration)
{
    Silent({})();
    const auto onlyAccessPoint = [&] {
        Adapter().ipv4.bDHCP_IP = Adapter().ipv4.bDNS = 0;
        SetFieldText(Adapter().ipv4.szDefaultGateway, "0.0.0.0");
    };
    Check(
        TEST_PING,
        {{"no servers", onlyAccessPoint, "Passed|Response: AP", GOES_ON},
         {"nothing to ping",
          [&] {
              onlyAccessPoint();
              Failing("PaluxGetAccessPointAddress")();
          },
          "Failed|", GOES_ON},
         {"a zero access point and an empty server are targets, and silent",
          [&] {
              Adapter().accessPoint = {};
              Adapter().ipv4.szDNSPrim[0] = '\0';
          },
          "Failed|Response: default gateway, DHCP server   No Response: AP, DNS server", GOES_ON},
         {"no usable address", [&] { SetFieldText(Adapter().ipv4.szIPAddress, "169.254.3.4"); }, UNKNOWN,
          GOES_ON},
         {"the last has no configuration", [&] { AddAdapter().failures["PaluxGetIPv4Config"] = 1; }, UNKNOWN,
          GOES_ON, Texts{"Ping Test - Result : Failed, Summary : Failure getting ping status!"}},
         {"any ad hoc adapter",
          [&] {
              Adapter().connection.eOpMode = PALUX_MODE_AD_HOC;
              AddAdapter();
          },
          "Failed|Invalid test in Ad Hoc mode", GOES_ON},
         {"no sockets", [] { seam::WSAStartup = [](auto...) { return WSASYSNOTREADY; }; }, UNKNOWN, GOES_ON}});
    EXPECT_EQ(m_log.size(), 18U);
}

TEST_F(Ping, AnIPv6OnlyMachineUsesTheOtherRecordAndSendsNothing)
{
    HaveFamilies(false, true);
    Silent({})();
    const auto addresses = [&] {
        PaluxIPv6Config& config = Adapter().ipv6;
        config.nIPAddressCount = config.nDefaultGatewayCount = 2;
        config.bDNS = 1;
        SetFieldText(config.szIPAddress[0], "fe80::1");
        SetFieldText(config.szIPAddress[1], "2001:db8::1");
        SetFieldText(config.szDefaultGateway[0], "2001:db8::a");
        SetFieldText(config.szDefaultGateway[1], "2001:db8::b");
        std::copy_n("\x01\x02\x03\x04\x05\xFF", 6, Adapter().accessPoint.btApIPv6Bytes);
    };
    Check(TEST_PING, {{"link-local only", [&] { SetFieldText(Adapter().ipv6.szIPAddress[0], "FE80::1"); },
                       UNKNOWN, GOES_ON},
                      {"usable",
                       addresses,
                       "Failed|No Response: AP, default gateway, DNS server",
                       GOES_ON,
                       {},
                       "AdapterList ConnectionStatus(1) IPv6Config(1) AccessPointAddress(1) FreeBuffer"}});
    EXPECT_EQ(Texts(m_log.begin() + 7, m_log.begin() + 12),
              (Texts{"szIPAddress...: fe80::1", "szIPAddress...: 2001:db8::1", "szIPSubnetMask.....: ",
                     "szDefaultGateway...: 2001:db8::a", "szDefaultGateway...: 2001:db8::b"}));
    EXPECT_EQ(m_requests, Texts{});
    EXPECT_EQ(CDiagPingTest::GetAccessPointAddress(1), "1:2:3:4:5255");

    Adapter().ipv6.nIPAddressCount = INT32_MAX;
    Adapter().ipv6.nDefaultGatewayCount = -1;
    Run({TEST_PING});
    EXPECT_EQ(m_log.size(), 2 + 14 + 10U);
}

TEST_F(Ping, TheFamiliesComeFromTwoProbes)
{
    for (const auto& [ipv4, ipv6, families] :
         {std::tuple{true, false, 0}, {false, true, 1}, {true, true, 2}, {false, false, 3}})
    {
        HaveFamilies(ipv4, ipv6);
        EXPECT_EQ(GetIpFamilies(), families);
    }
}

TEST(UsableAddress, LinkLocalMeansAPrefix)
{
    for (const char* address : {"10.169.254.1", "169.2540.1.1", "192.168.1.2"})
        EXPECT_TRUE(CDiagPingTest::IsUsableIPv4(address)) << address;
    for (const char* address : {"", "0.0.0.0", "169.254.3.4"})
        EXPECT_FALSE(CDiagPingTest::IsUsableIPv4(address)) << address;
    for (const char* address : {"2001:db8:fe80::1", "::1"})
        EXPECT_TRUE(CDiagPingTest::IsUsableIPv6(address)) << address;
    for (const char* address : {"", "::", "0::0", "0:0:0:0:0:0:0:0", "fe80::1", "Fe80::1"})
        EXPECT_FALSE(CDiagPingTest::IsUsableIPv6(address)) << address;
}

TEST_F(Ping, AnEchoSucceedsOnlyOnOneGoodReply)
{
    int handles = 0;
    seam::IcmpCreateFile = [&] { return ++handles, seam::IcmpCreateFile.Real(); };
    seam::IcmpCloseHandle = [&](HANDLE icmp) {
        return --handles, SetLastError(1), seam::IcmpCloseHandle.Real(icmp);
    };

    const struct
    {
        std::deque<Reply> replies;
        size_t sent;
        DWORD error;
    } cases[] = {
        {{{0}, {}, {}}, 2, ERROR_SUCCESS},
        {{{2}, {2}, {0}}, 3, IP_REQ_TIMED_OUT},
        {{{0}, {0}, {1, IP_TTL_EXPIRED_TRANSIT}}, 3, IP_TTL_EXPIRED_TRANSIT},
        {{{0}, {0}, {1, IP_SUCCESS, -1}}, 3, ERROR_UNEXP_NET_ERR},
    };
    for (const auto& expected : cases)
    {
        m_requests.clear();
        FakeEcho([&](const std::string&) { return expected.replies.at(m_requests.size() - 1); });
        const bool answered = CCIMPPing().Ping("127.0.0.1", 5, 70, 4, 3);
        EXPECT_EQ(GetLastError(), expected.error);
        EXPECT_EQ(answered, expected.error == ERROR_SUCCESS);
        EXPECT_EQ(m_requests, Texts(expected.sent, "127.0.0.1 ttl 5, 70 ms, 4 of 48 bytes, AA"));
    }

    Silent({})();
    EXPECT_FALSE(CCIMPPing().Ping("127.0.0.1", 5, 70, 4, 0));
    for (const char* text :
         {"", "::1", "1:2:3:4:56", "0.0.0.0", "255.255.255.255", "127.1", "127.0.0.256", "127.0.0.1 x"})
        EXPECT_FALSE(CCIMPPing().Ping(text, 5, 70, 4, 3)) << text;
    EXPECT_EQ(m_requests, Texts{});
    EXPECT_EQ(handles, 0);
}
} // namespace
