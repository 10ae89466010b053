/*
 * Runs the diagnostics against the wireless library while FakeWlan plays Windows. The fixture
 * redirects the loading of the library to this program. A test then changes the fake's fields or
 * the registry's devices, runs some of the eight tests by number, and compares the reports, which
 * have the form number, result and summary with bars between them. The Mappings tests at the end
 * need no fixture: they call the conversion functions directly with hand-made Windows structures.
 */
#include "framework/Module.h"
#include "tests/companions/FakeWlan.h"
#include "tests/diagnostics/RunFixture.h"

#include <numeric>

using namespace wireless;

namespace
{
// The library is linked into this program, which exports its ordinals and answers to its name.
class Wireless : public RunFixture
{
protected:
    Wireless()
    {
        // Names other than these two go to the real function, and so does wlanapi.dll unless it is
        // to be missing.
        seam::LoadLibraryExA = [this](const char* name, auto... rest) -> HMODULE {
            if (CString(name) == "wlanapi.dll" && m_wlanMissing)
                return nullptr;
            return CString(name) == "PaluxApi.dll" ? AfxGetInstanceHandle()
                                                   : seam::LoadLibraryExA.Real(name, rest...);
        };
    }

    // Each by itself, so that no failure spares the others.
    Texts Rows(const CUIntArray& ids)
    {
        Texts rows;
        for (const UINT id : ids)
        {
            Run({id});
            const std::string& report = s_reports.back();
            // Cuts off the number with its bar, and the last bar with what follows, which leaves
            // "Passed|Associated". This works because the numbers have one digit.
            rows.push_back(report.substr(2, report.rfind('|') - 2));
        }
        return rows;
    }

    // Its destructor expects everything to have been handed back, so the library must have let go
    // of the service by the time TearDown is over.
    FakeWlan m_wlan;
    bool m_wlanMissing = false;
};

TEST_F(Wireless, AConnectedAdapterPassesEverything)
{
    // Gives the installed device the fake adapter's name, which ties the registry's data to the
    // interface.
    StoreValues(InstallWirelessDevice(), {{"NetCfgInstanceId", FakeWlan::ADAPTER_NAME}});
    Run({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(m_stops, 0);
    // Joined into one text, because some of the pieces below include a line's end or run over two
    // lines.
    const std::string log = std::accumulate(m_log.begin(), m_log.end(), std::string(),
                                            [](auto all, const auto& line) { return all + line + "\n"; });
    // These follow from the fake's fields: 5,180,000 kHz gives channel 36 and 802.11a, quality 70
    // gives eVeryGood, and the prefix of 20 bits gives 255.255.240.0.
    for (const char* piece :
         {"Adapter Name :Fake \xE9 adapter MAC Address :2A:2A:2A:2A:2A:2A Version :0 \n",
          "sz80211gFirmwareVersion : sz80211gMicroCodeVersion : szDriverVersion :13.2.0.30 ",
          "AuthLevel :RSN PSK, bEncrypted :True, bStealth :False,", "eBand :802.11a",
          "sRssi :-65, szSsid :home, UnicastEncryptionLevel :CCMP, usChannelId :36\n",
          "szSsid:home, szProfile :Home, eOpMode :1, btApBssid :02:00:00:00:00:01, usChannelId :36",
          "Passed, Summary : Authenticated\n", "Passed, Summary : eVeryGood\n",
          "Passed, Summary : Response: default gateway, DHCP server, DNS server\n",
          "szIPAddress........: 127.0.0.10\nszIPSubnetMask.....: 255.255.240.0\n"})
        EXPECT_NE(log.find(piece), std::string::npos) << piece << " is not in\n" << log;
}

TEST_F(Wireless, OnALaptopOnlyTheAdapterInUseDecides)
{
    // A wired, a virtual and a driver store device are present throughout; none of them may change
    // a result.
    const CString wired = simulator::RegisterNetworkDevice(0, {});
    StoreNumber(wired, "*IfType", IF_TYPE_ETHERNET_CSMACD);
    StoreNumber(wired, "Characteristics", 0x84);
    RegisterVirtualWirelessDevice(1);
    InstallDriverStoreDevice(2);

    // The interface list and the connection each carry a state, and the two have to agree.
    const auto enter = [&](WLAN_INTERFACE_STATE state) {
        m_wlan.interfaces[0].isState = m_wlan.connection->isState = state;
    };
    const auto switchOff = [&] {
        enter(wlan_interface_state_disconnected);
        m_wlan.radio.PhyRadioState[0].dot11HardwareRadioState = dot11_radio_state_off;
    };
    // A run ends at its first failure, so the length of the text tells which test failed: "PPPF"
    // is number 3, the scan.
    const std::pair<std::function<void()>, std::string> faults[] = {
        {[] {}, "PPPPPPPP"},
        {[&] { m_wlan.addresses.row.FirstUnicastAddress = nullptr; }, "PPPPPPPF"},
        {[&] { m_wlan.connection->wlanAssociationAttributes.wlanSignalQuality = 0; }, "PPPPPPF"},
        {[&] { enter(wlan_interface_state_authenticating); }, "PPPPPF"},
        {[&] { enter(wlan_interface_state_disconnected); }, "PPPPF"},
        {[&] { m_wlan.stations.clear(); }, "PPPF"},
        {switchOff, "PPF"},
    };
    // The last, empty one is a spare whose radio cannot be queried.
    const std::optional<DOT11_RADIO_STATE> spares[] = {dot11_radio_state_on, dot11_radio_state_off, {}};

    // The faults add up, each a row above the one before.
    for (const auto& [arrange, expected] : faults)
    {
        // Outside the two inner loops, so each fault is made once and stays for the rows after it.
        // Reordering the table would change the expected results.
        arrange();
        for (const auto& spare : spares)
        {
            // The spare is listed before and after the adapter in use, to show that the order does
            // not decide.
            for (const bool first : {true, false})
            {
                // Kept and put back after the run, or the spares would pile up.
                const auto alone = m_wlan.interfaces;
                m_wlan.AddSpare(first, spare);
                Run({0, 1, 2, 3, 4, 5, 6, 7});
                m_wlan.interfaces = alone;

                std::string results;
                // A report that ends in a bar carries no result yet. In the others the character
                // after the number and its bar is the P or F.
                for (const std::string& report : s_reports)
                    results += report.ends_with('|') ? "" : report.substr(2, 1);
                // Only when the adapter's own radio is off does a spare with a working radio take
                // its place. The radio test then passes, and the run fails one step later, as the
                // stations are already gone.
                const bool spareTakesOver = expected == "PPF" && spare == dot11_radio_state_on;
                EXPECT_EQ(results, spareTakesOver ? "PPPF" : expected) << "spare " << &spare - spares << first;
            }
        }
    }
}

TEST_F(Wireless, EveryAdapterIsListedAndThoseThatHaveComeFurthestAreActive)
{
    // Writes one character per adapter: a dash if it is not active, P for the active one whose
    // role is 1, and a for another active one.
    const auto marks = [] {
        std::string text;
        const AdapterList adapters = AdapterList::Query();
        for (const PaluxAdapterEntry& adapter : adapters.All())
            text += adapter.eState != 2 ? '-' : adapter.eRole == 1 ? 'P' : 'a';
        return text;
    };
    // The spare goes in front, so interfaces[0] is now the spare and not the usual adapter.
    m_wlan.AddSpare(true, dot11_radio_state_off);
    m_wlan.interfaces[0].isState = wlan_interface_state_authenticating;
    // Authenticating is less far than connected, so the spare is not active although it comes
    // first.
    EXPECT_EQ(marks(), "-P");
    m_wlan.interfaces[0].isState = wlan_interface_state_connected;
    // Both are equally far now, and the first in the list gets the leading role.
    EXPECT_EQ(marks(), "Pa");
}

TEST_F(Wireless, ARadioThatIsOff)
{
    // The hardware switch stays on, so test 0 still passes and only the radio test fails.
    m_wlan.radio.PhyRadioState[0].dot11SoftwareRadioState = dot11_radio_state_off;
    EXPECT_EQ(Rows({0, 2}), (Texts{"Passed|Wireless Hardware is enabled", "Failed|Software radio is OFF"}));
}

TEST_F(Wireless, ADisconnectedAdapter)
{
    // The stations stay, which is why the scan still passes: it does not need a connection.
    m_wlan.interfaces[0].isState = wlan_interface_state_disconnected;
    m_wlan.connection.reset();
    m_wlan.addresses.row.FirstUnicastAddress = nullptr;
    EXPECT_EQ(Rows({3, 4, 5, 6, 7}),
              (Texts{"Passed|There is 1 network available to connect", "Failed|Not Associated",
                     "Failed|Failure getting network authentication status!",
                     "Failed|Signal Quality : Failure getting signal status.",
                     "Failed|Failure getting ping status!"}));
}

TEST_F(Wireless, AnAdapterThatIsStillAuthenticating)
{
    // Association comes before authentication, so this state passes the one test and fails the
    // next.
    m_wlan.interfaces[0].isState = m_wlan.connection->isState = wlan_interface_state_authenticating;
    EXPECT_EQ(Rows({4, 5}), (Texts{"Passed|Associated", "Failed|Not Authenticated"}));
}

TEST_F(Wireless, ARefusedPermissionIsNeverAnEmptySuccess)
{
    // Hits scans, network lists and the connection but not the radio. The scan must report a
    // failure here and not that it found no networks.
    m_wlan.locationError = ERROR_ACCESS_DENIED;
    EXPECT_EQ(Rows({2, 3, 4}), (Texts{"Passed|Radio is ON", "Failed|Failure getting network scan status!",
                                      "Failed|Failure getting network Association status!"}));
}

TEST_F(Wireless, NorIsAStoppedOrMissingService)
{
    const Texts unknown = {"Failed|Failure getting Driver status!"};
    m_wlan.openError = ERROR_SERVICE_NOT_ACTIVE;
    EXPECT_EQ(Rows({0}), unknown);

    // Cleared first, so that the missing library alone explains the second failure.
    m_wlan.openError = 0;
    m_wlanMissing = true;
    EXPECT_EQ(Rows({0}), unknown);
}

TEST_F(Wireless, WithoutAnInterfaceTheDevicesTellWhy)
{
    // With no interface the answer comes from the devices in the registry. Each step below changes
    // one value and moves the text on by one cause.
    m_wlan.interfaces.clear();
    simulator::RegisterNetworkDevice(0, {{"NetType", "Ethernet"}});
    const CString driverKey = RegisterVirtualWirelessDevice(1);
    // Neither the wired nor the virtual device counts as wireless hardware.
    EXPECT_EQ(Rows({0}), Texts{"Failed|Wireless Hardware is not present"});

    // With these characteristics the same device counts as hardware, so what is missing now is its
    // interface.
    StoreNumber(driverKey, "Characteristics", 0x84);
    EXPECT_EQ(Rows({0}), Texts{"Failed|Wireless Hardware is not bound to transport driver"});

    // The value 1 is how Windows marks a device as disabled, and this cause is reported before the
    // missing binding.
    StoreNumber("SYSTEM\\CurrentControlSet\\Enum\\PCI\\VEN_1234&DEV_0001&SUBSYS_00011234\\0", "ConfigFlags", 1);
    EXPECT_EQ(Rows({0}), Texts{"Failed|Wireless Hardware is disabled"});
}

TEST_F(Wireless, AScanWaitsFourSecondsAtMostForItsOwnEnd)
{
    for (const bool ends : {true, false})
    {
        m_wlan.scanEnds = ends;
        std::vector<DWORD> waits;
        // Notes how long the library wants to wait, then looks at the event without waiting, so
        // the test takes no four seconds. That is enough because the fake sends its notice before
        // WlanScan returns.
        seam::WaitForSingleObject = [&](HANDLE event, DWORD milliseconds) {
            waits = {milliseconds, seam::WaitForSingleObject.Real(event, 0)};
            return waits.back();
        };
        // Passes in both cases: after a timeout the library uses the list that is there.
        EXPECT_EQ(Rows({3}), Texts{"Passed|There is 1 network available to connect"});
        EXPECT_EQ(waits, (std::vector<DWORD>{4000, ends ? WAIT_OBJECT_0 : WAIT_TIMEOUT}));
        // The function refers to waits, which goes out of scope with this pass.
        seam::WaitForSingleObject = nullptr;
    }
}

TEST_F(Wireless, AnImproperCallWritesNothing)
{
    const uint32_t id = AdapterList::Query().All()[0].id;
    const PaluxRequestHeader right{135, 28};
    // Each differs from the right header by one in a single field, so both fields have to match
    // exactly.
    const PaluxRequestHeader wrong[] = {{134, 28}, {135, 27}};
    // Starts as ePoor, which the fake's quality of 70 would never give, so any write would show.
    PaluxSignalInfo signal{ePoor, {}};
    EXPECT_NE(PaluxGetSignalQuality(id, &wrong[0], &signal), PALUX_OK);
    EXPECT_NE(PaluxGetSignalQuality(id, &wrong[1], &signal), PALUX_OK);
    EXPECT_NE(PaluxGetSignalQuality(id, nullptr, &signal), PALUX_OK);
    EXPECT_NE(PaluxGetSignalQuality(id, &right, nullptr), PALUX_OK);
    // One past a known id, so no adapter has it.
    EXPECT_NE(PaluxGetSignalQuality(id + 1, &right, &signal), PALUX_OK);
    EXPECT_EQ(signal.SignalQuality, ePoor);
    // The same call with nothing wrong succeeds, which shows that the refusals were due to the
    // arguments.
    EXPECT_EQ(PaluxGetSignalQuality(id, &right, &signal), PALUX_OK);
}

TEST_F(Wireless, AnotherThreadMayCallAndUninitializeAtAnyMoment)
{
    // Taken before the library is shut down for the first time, to be read again at the end.
    const AdapterList kept = AdapterList::Query();
    Start({2, 3, 4, 5, 6, 7});
    // The condition is evaluated again and again while the run goes on, so shutting down and
    // querying overlap with the run's own calls. Each query must bring the library back up without
    // being told to.
    PumpUntil([] {
        PaluxUninitialize();
        EXPECT_EQ(AdapterList::Query().All().size(), 1U);
        return !theApp.m_bTestsRunning;
    });
    EXPECT_TRUE(s_reports.back().starts_with("7|Passed")) << s_reports.back();
    // A list belongs to its holder and must outlive any number of shutdowns.
    EXPECT_EQ(FieldText(kept.All()[0].szName), "Fake \xE9 adapter");
}

TEST(Mappings, ARadioIsOnIfOnePhyIsWhollyOn)
{
    constexpr auto ON = dot11_radio_state_on;
    constexpr auto OFF = dot11_radio_state_off;
    // H and S stand for the hardware and software switches, with a dash for one that is off.
    const auto switches = [](const WLAN_RADIO_STATE& state) {
        const auto radio = RadioOf(state);
        return radio ? std::string(radio->hardwareOn ? "H" : "-") + (radio->softwareOn ? "S" : "-") : "unknown";
    };
    EXPECT_EQ(switches({2, {{0, OFF, OFF}, {1, ON, ON}}}), "HS");
    // In each row the software state comes before the hardware state. Each switch is on somewhere
    // here, but no phy has both, so the answer must not be "HS".
    EXPECT_EQ(switches({2, {{0, ON, OFF}, {1, OFF, ON}}}), "H-");
    // The count says one phy, so the second, which is wholly on, must not be looked at.
    EXPECT_EQ(switches({1, {{0, ON, OFF}, {1, ON, ON}}}), "-S");
    // A count beyond the array's size must be refused, or reading would run past its end.
    EXPECT_EQ(switches({1000, {}}), "unknown");
}

TEST(Mappings, FrequenciesAndSignals)
{
    // Mostly steps of 5 MHz from a base: 2472 less 2407 is 65, channel 13; 4920 less 4000 is 920,
    // channel 184; 5955 less 5950 is 5, channel 1. 2484 and 5935 fit no such step and stand for
    // themselves. Frequencies from 5935 up have a channel but no known band.
    const std::tuple<ULONG, int, PaluxBand> frequencies[] = {
        {2412, 1, PALUX_BAND_G},       {2472, 13, PALUX_BAND_G},        {2484, 14, PALUX_BAND_B},
        {4920, 184, PALUX_BAND_A},     {5825, 165, PALUX_BAND_A},       {5935, 2, PALUX_BAND_UNKNOWN},
        {5955, 1, PALUX_BAND_UNKNOWN}, {7115, 233, PALUX_BAND_UNKNOWN}, {0, 0, PALUX_BAND_UNKNOWN},
    };
    for (const auto& [megahertz, channel, band] : frequencies)
    {
        // The table is in MHz, but the functions take kHz.
        EXPECT_EQ(ChannelOf(megahertz * 1000), channel) << megahertz;
        EXPECT_EQ(BandOf(megahertz * 1000, dot11_phy_type_ht), band) << megahertz;
    }
    // In the 2.4 GHz range the kind of phy decides as well: with the ht type used above, such a
    // frequency is band G.
    EXPECT_EQ(BandOf(2'437'000, dot11_phy_type_hrdsss), PALUX_BAND_B);

    // These sit at the edges: 59 is still good and 60 very good, 0 is out of range, and 101 is no
    // percentage.
    for (const auto& [percent, quality] : {std::pair{0, eOutOfRange},
                                           {1, ePoor},
                                           {20, eFair},
                                           {59, eGood},
                                           {60, eVeryGood},
                                           {100, eExcellent},
                                           {101, eUnknownQuality}})
        EXPECT_EQ(QualityOf(percent), quality) << percent;
}

TEST(Mappings, AProtectedNetworkNeverReadsAsOpen)
{
    for (const DWORD newer : {8UL, 9UL, 10UL, 11UL, 12UL, 0x80000001UL})
    {
        // Relies on the order of the levels: RSN or anything above it will do, but nothing weaker.
        EXPECT_GE(AuthLevelOf(static_cast<DOT11_AUTH_ALGORITHM>(newer)), PALUX_AUTH_RSN) << newer;
        EXPECT_EQ(CipherOf(static_cast<DOT11_CIPHER_ALGORITHM>(newer)), PALUX_CIPHER_CCMP) << newer;
    }

    // Nor does it take the description of an open twin, which comes first.
    WLAN_AVAILABLE_NETWORK networks[2] = {};
    networks[0].dot11DefaultAuthAlgorithm = DOT11_AUTH_ALGO_80211_OPEN;
    networks[1].dot11DefaultAuthAlgorithm = DOT11_AUTH_ALGO_WPA_PSK;
    networks[1].bSecurityEnabled = TRUE;
    WLAN_BSS_ENTRY station{};
    // All three share name and type, so only the protection can tell the two networks apart.
    station.dot11Ssid = networks[0].dot11Ssid = networks[1].dot11Ssid = Ssid("twin");
    station.dot11BssType = networks[0].dot11BssType = networks[1].dot11BssType = dot11_BSS_type_infrastructure;
    EXPECT_EQ(ScanEntryOf(station, networks).AuthLevel, PALUX_AUTH_OPEN);
    // The bit by which a station says that it is protected. With it the first match is passed over
    // and the second gives the level.
    station.usCapabilityInformation = 0x10;
    EXPECT_EQ(ScanEntryOf(station, networks).AuthLevel, PALUX_AUTH_WPA_PSK);
}

TEST(Mappings, TextsAreConvertedAndCutBetweenCharacters)
{
    EXPECT_EQ(SsidText(Ssid("caf\xC3\xA9"), 1252), "caf\xE9");
    // A lone E9 is not valid UTF-8, so the bytes are taken to be in the code page already.
    EXPECT_EQ(SsidText(Ssid("caf\xE9"), 1252), "caf\xE9");
    // A zero inside the name must not cut it short, or two different networks would look alike.
    EXPECT_EQ(SsidText(Ssid({"home\0evil", 9}), 1252), "home?evil");
    // Nothing but zeros counts as no name at all.
    EXPECT_EQ(SsidText(Ssid({"\0\0", 2}), 1252), "");
    // Claims 500 bytes, but the structure holds 32, and no more may be read.
    EXPECT_EQ(SsidText(Ssid(std::string(500, 'x')), 1252).GetLength(), 32U);
    // The size includes the terminator. Each of the two Japanese characters takes 2 bytes in code
    // page 932, so the whole would need 6; the second one is dropped entirely and not split.
    EXPECT_EQ(AnsiText(L"a\u3042\u3042", 5, 932), "a\x82\xA0");
}

TEST(Mappings, EachFamilyGetsItsOwnUsableAddresses)
{
    FakeAddresses adapter("");
    adapter.AddOwn("fe80::1", 64);
    adapter.AddOwn("169.254.1.1", 16);
    // A duplicate address is not usable, which leaves the automatic 169.254 address as the only
    // IPv4 one.
    adapter.AddOwn("192.0.2.9", 24, IpDadStateDuplicate);
    EXPECT_TRUE(IPv4ConfigOf(adapter.row).bIsIpAddressAutoIp);

    // Now there is a usable address, which replaces the automatic one although it was added later.
    adapter.AddOwn("192.0.2.7", 32);
    // More than the result has room for: only 10 are kept and counted.
    for (int count = 0; count < 12; ++count)
        adapter.AddOwn("2001:db8::7", 64);
    // Gateway and DNS server exist for IPv6 only, so the IPv4 fields must stay empty; the expected
    // text therefore ends in a space.
    adapter.AddGateway("fe80::2");
    adapter.AddDns("2001:db8::53");

    const PaluxIPv4Config v4 = IPv4ConfigOf(adapter.row);
    EXPECT_EQ(FieldText(v4.szIPAddress) + " " + v4.szIPSubnetMask + " " + v4.szDefaultGateway,
              "192.0.2.7 255.255.255.255 ");
    EXPECT_FALSE(v4.bDNS || v4.bDHCP_IP || v4.bIsIpAddressAutoIp);

    // The link-local fe80::1 was added first, yet 2001:db8::7 leads the list. As a gateway, a
    // link-local address is accepted.
    const PaluxIPv6Config v6 = IPv6ConfigOf(adapter.row);
    EXPECT_EQ(FieldText(v6.szIPAddress[0]) + " " + v6.szDefaultGateway[0] + " " + v6.szDNSPrim,
              "2001:db8::7 fe80::2 2001:db8::53");
    EXPECT_EQ(std::pair(v6.nIPAddressCount, v6.nDefaultGatewayCount), std::pair(10, 1));
}
} // namespace
