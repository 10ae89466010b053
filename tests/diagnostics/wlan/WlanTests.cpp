#include "diagnostics/wlan/DiagWLANTest.h"
#include "tests/diagnostics/RunFixture.h"

namespace
{
using simulator::Network;
using simulator::Scan;
using Wlan = RunFixture;

constexpr bool STOPS = true;
constexpr bool GOES_ON = false;

const auto HEALTHY = [] {};

template <size_t Size>
void Fill(char (&field)[Size], char letter)
{
    std::fill_n(field, Size, letter);
}

TEST_F(Wlan, WithoutAListATestFailsAndLogsNothing)
{
    const std::pair<TestId, std::string> summaries[] = {
        {TEST_RADIO, "Failure getting network radio status!"},
        {TEST_SCAN, "Failure getting network scan status!"},
        {TEST_ASSOCIATION, "Failure getting network Association status!"},
        {TEST_AUTHENTICATION, "Failure getting network authentication status!"},
        {TEST_SIGNAL, "Failure getting signal status."},
        {TEST_PING, "Failure getting ping status!"},
    };
    for (const auto& [id, summary] : summaries)
    {
        const bool stops = id != TEST_PING;
        Check(id, {{"the call fails", Failing("PaluxGetAdapterList"), "Failed|" + summary, stops, Texts{},
                    "AdapterList"},
                   {"success without a list", [&] { Script().withholdList = true; }, "Failed|" + summary, stops,
                    Texts{}, "AdapterList"}});
    }
}

TEST_F(Wlan, AtMostTwentyAdaptersAreRead)
{
    while (Script().adapters.size() < 20)
        AddAdapter();
    Script().claimedCount = INT32_MAX;
    Run({TEST_RADIO});
    EXPECT_EQ(s_reports.back(), "2|Passed|Radio is ON|#radiotest");
    EXPECT_EQ(m_simulator->Calls().size(), 1 + 2 * 20 + 1U);
}

TEST_F(Wlan, Radio)
{
    const char* const BOTH_CALLS = "AdapterList HardwareRadioState(1) SoftwareRadioState(1) FreeBuffer";
    const std::string unknown = "Failed|Failure getting network radio status!";
    Check(
        TEST_RADIO,
        {{"on", HEALTHY, "Passed|Radio is ON", GOES_ON,
          Texts{"Radio Test - Result : Passed, Summary : Radio is ON"}, BOTH_CALLS},
         {"software off", [&] { Adapter().softwareRadio = 0; }, "Failed|Software radio is OFF", STOPS},
         {"both off, and a second adapter is not asked",
          [&] {
              Adapter().hardwareRadio = Adapter().softwareRadio = 0;
              AddAdapter();
          },
          "Failed|Hardware radio is OFF",
          STOPS,
          {},
          BOTH_CALLS},
         {"the switch alone is off, and a second adapter does not hide it",
          [&] {
              Adapter().hardwareRadio = 0;
              AddAdapter();
          },
          "Failed|Hardware radio is OFF", STOPS},
         {"nor software alone",
          [&] {
              Adapter().softwareRadio = 0;
              AddAdapter();
          },
          "Failed|Software radio is OFF", STOPS},
         {"the second is off", [&] { AddAdapter().hardwareRadio = 0; }, "Failed|Hardware radio is OFF", STOPS},
         {"the software call fails", Failing("PaluxGetSoftwareRadioState"), unknown, STOPS},
         {"the hardware call fails",
          Failing("PaluxGetHardwareRadioState"),
          unknown,
          STOPS,
          {},
          "AdapterList HardwareRadioState(1) FreeBuffer"},
         {"the last one asked decides",
          [&] {
              AddAdapter().failures["PaluxGetHardwareRadioState"] = PALUX_E_FAIL;
              AddAdapter();
          },
          "Passed|Radio is ON", GOES_ON},
         {"none is active", [&] { Adapter().entry.eState = 3; }, unknown, STOPS,
          Texts{"Radio Test - Result : Failed, Summary : Failure getting network radio status!"},
          "AdapterList FreeBuffer"},
         {"a negative count",
          [&] { Script().claimedCount = -1; },
          unknown,
          STOPS,
          {},
          "AdapterList FreeBuffer"}});
}

TEST_F(Wlan, Scan)
{
    const std::string unknown = "Failed|Failure getting network scan status!";
    const std::string none = "Failed|There are no networks available to connect";
    const auto check = [&](const Case& expected, size_t pauses, size_t networkLines) {
        Check(TEST_SCAN, {expected});
        EXPECT_EQ(m_pauses, std::vector<DWORD>(pauses, 500)) << expected.name;
        EXPECT_EQ(m_log.size(), 2 + networkLines) << expected.name;
    };

    check({"one network", [&] { Adapter().scans = {Scan{{Network("100%s %n", 9)}}}; },
           "Passed|There is 1 network available to connect", GOES_ON,
           Texts{"Scan Test - Result : Passed, Summary : There is 1 network available to connect",
                 "Scan Test - Additional Info : ",
                 "Scan Test - List Entry:0 AuthLevel :RSN PSK, bEncrypted :True, bStealth :False, btBssid "
                 ":02:0C:5E:0A:FF:09, CCXFeatures :0, eBand :802.11g, eOpMode :Network (Infrastructure), "
                 "MulticastEncryptionLevel :16, sRssi :-60, szSsid :100%s %n, UnicastEncryptionLevel :CCMP, "
                 "usChannelId :6"},
           "AdapterList ScanList(1) FreeBuffer FreeBuffer"},
          0, 1);
    check({"found at the second attempt", [&] { Adapter().scans.insert(Adapter().scans.begin(), Scan{}); },
           "Passed|There are 3 Networks available to connect", GOES_ON},
          1, 3);
    check({"none", [&] { Adapter().scans = {Scan{}}; }, none, STOPS}, 3, 0);
    check({"no list", [&] { Adapter().scans[0].withholdList = true; }, none, STOPS}, 3, 0);
    check({"every call fails", Failing("PaluxGetScanList"), unknown, STOPS}, 3, 0);
    check({"a negative count", [&] { Adapter().scans[0].claimedCount = -2; }, unknown, STOPS}, 3, 0);
    check({"none is active", [&] { Adapter().entry.eState = 0; }, unknown, STOPS}, 3, 0);
    check({"the last list counts", [&] { AddAdapter().scans[0].networks.pop_back(); },
           "Passed|There are 2 Networks available to connect", GOES_ON},
          0, 5);
    check({"an empty list ends each attempt", [&] { AddAdapter().scans = {Scan{}}; }, none, STOPS}, 3, 9);
    EXPECT_TRUE(m_log.back().starts_with("Scan Test - List Entry:8 AuthLevel"));
}

TEST_F(Wlan, ANetworksLineNamesItsLowestBitsAndKeepsItsSigns)
{
    struct
    {
        PaluxScanList list{2};
        PaluxScanEntry entries[2]{};
    } block;
    auto& [odd, other] = block.entries;
    Fill(odd.szSsid, 'n');
    std::fill_n(odd.btBssid, 6, 0xAB);
    odd.eBand = PaluxBand{4};
    odd.eOpMode = PaluxOpMode{3};
    odd.AuthLevel = 0x0C;
    odd.UnicastEncryptionLevel = 0x80;
    odd.CCXFeatures = UINT32_MAX;
    odd.usChannelId = 65535;
    odd.bStealth = 7;
    other.eBand = PALUX_BAND_A;
    other.eOpMode = PALUX_MODE_AD_HOC;
    other.UnicastEncryptionLevel = 0x60;

    CStringArray lines = {"kept"};
    CDiagWLANTest::FormatScanEntries(block.list, lines);
    EXPECT_EQ(lines, (CStringArray{
                         "kept",
                         "AuthLevel :WPA PSK, bEncrypted :False, bStealth :True, btBssid :AB:AB:AB:AB:AB:AB, "
                         "CCXFeatures :-1, eBand :Unknown, eOpMode :Unknown, MulticastEncryptionLevel :0, "
                         "sRssi :0, szSsid :nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn, UnicastEncryptionLevel :None, "
                         "usChannelId :65535",
                         "AuthLevel :None, bEncrypted :False, bStealth :False, btBssid :00:00:00:00:00:00, "
                         "CCXFeatures :0, eBand :802.11a, eOpMode :Device to Device (Ad Hoc), "
                         "MulticastEncryptionLevel :0, sRssi :0, szSsid :, UnicastEncryptionLevel :Wep104, "
                         "usChannelId :0"}));
}

// A case whose log is the result line and one line of additional information.
Case Informative(const std::string& test, const char* name, std::function<void()> arrange,
                 const std::string& result, const std::string& summary, const std::string& info,
                 const char* calls = nullptr)
{
    return {
        name,
        std::move(arrange),
        result + "|" + summary,
        result == "Failed",
        Texts{test + " - Result : " + result + ", Summary : " + summary, test + " - Additional Info : " + info},
        calls};
}

TEST_F(Wlan, Association)
{
    const auto row = [](auto... values) { return Informative("Association Test", values...); };
    const std::string status = "szSsid:Simulated home, szProfile :Home, eOpMode :1, btApBssid "
                               ":02:0C:5E:0A:FF:01, usChannelId :6, SignalQuality :";
    const char* const UNKNOWN = "Failure getting network Association status!";
    Check(TEST_ASSOCIATION,
          {row("associated", HEALTHY, "Passed", "Associated", status + "7",
               "AdapterList ConnectionStatus(1) SignalQuality(1) FreeBuffer"),
           row("no signal", Failing("PaluxGetSignalQuality"), "Passed", "Associated", status + "0"),
           row(
               "not associated",
               [&] {
                   Adapter().connection.eAssociationState = 0;
                   Fill(Adapter().profile.szMandatoryBSSID, 'm');
                   SetFieldText(Adapter().profile.szPreferredBSSID, "p");
               },
               "Failed", "Not Associated",
               "szProfileName :Home, szESSID :Simulated home, szMandatoryBSSID :mmmmmmmmmmmmmmmmmmmm, "
               "szPreferredBSSID :p"),
           row(
               "no profile",
               [&] {
                   Adapter().connection.eAssociationState = 0;
                   Failing("PaluxGetAssociationProfile")();
               },
               "Failed", "Not Associated", "Not available."),
           row("no status", Failing("PaluxGetConnectionStatus"), "Failed", UNKNOWN, "",
               "AdapterList ConnectionStatus(1) FreeBuffer"),
           row(
               "the second has no status", [&] { AddAdapter().failures["PaluxGetConnectionStatus"] = 1; },
               "Failed", UNKNOWN, status + "7"),
           row(
               "none is active", [&] { Adapter().entry.eState = 1; }, "Failed", "Not Associated", "")});
}

constexpr char AUTHENTICATION_UNKNOWN[] = "Failure getting network authentication status!";

TEST_F(Wlan, Authentication)
{
    const auto row = [](auto... values) { return Informative("Authentication Test", values...); };
    const char* const UNKNOWN = AUTHENTICATION_UNKNOWN;
    Check(
        TEST_AUTHENTICATION,
        {row(
             "authenticated, whoever controls it and whether or not it must be",
             [&] {
                 Adapter().managed = Adapter().connection.bAuthenticationRequired = 0;
                 Adapter().profile.eAuthMode = 5;
                 Adapter().profile.eAlgorithm = 6;
             },
             "Passed", "Authenticated", "eAuthMode :5, eAlgorithm :16",
             "AdapterList ConnectionStatus(1) AuthenticationState(1) AuthenticationProfile(1) FreeBuffer"),
         row("no profile", Failing("PaluxGetAuthenticationProfile"), "Passed", "Authenticated",
             "eAuthMode :0, eAlgorithm :16"),
         row(
             "not authenticated", [&] { Adapter().authenticationState = Adapter().dot1xStatus = 3; }, "Failed",
             "Not Authenticated", "KOVRA_802_1X_STATUS :3"),
         row(
             "not associated", [&] { Adapter().connection.eAssociationState = 0; }, "Failed", UNKNOWN, UNKNOWN),
         row("no state", Failing("PaluxGetAuthenticationState"), "Failed", UNKNOWN, UNKNOWN),
         row(
             "the last decides",
             [&] {
                 Adapter().failures["PaluxGetConnectionStatus"] = 1;
                 AddAdapter();
             },
             "Passed", "Authenticated", "eAuthMode :64, eAlgorithm :16"),
         row(
             "none is active", [&] { Adapter().entry.eState = 1; }, "Failed", "Not Authenticated", "")});
}

TEST_F(Wlan, AuthenticationBeforeNt6)
{
    seam::GetVersionExA = [](OSVERSIONINFOA* version) {
        *version = {sizeof *version, 5, 2, 3790, VER_PLATFORM_WIN32_NT, ""};
        return TRUE;
    };
    const auto row = [](auto... values) { return Informative("Authentication Test", values...); };
    const char* const UNKNOWN = AUTHENTICATION_UNKNOWN;
    Case notControlled = row(
        "another client", [&] { Adapter().managed = 0; }, "Failed",
        "Status unknown - another client is controlling the adapter.",
        "Tolvan is not controlling the wireless adapter");
    notControlled.stops = false;

    Check(
        TEST_AUTHENTICATION,
        {row(
             "authenticated", [&] { Adapter().profile.eDot1xCredMode = Adapter().profile.eAlgorithm = 2; },
             "Passed", "Authenticated", "eAuthMode :64, eAlgorithm :2, eDot1xCredMode :2"),
         row(
             "not required", [&] { Adapter().connection.bAuthenticationRequired = 0; }, "Passed",
             "Authentication not required for the connection", "eAuthMode :64, eAlgorithm :16",
             "AdapterList ConnectionStatus(1) IsAdapterManaged(1) FreeBuffer"),
         row("control unknown", Failing("PaluxIsAdapterManaged"), "Failed", UNKNOWN, UNKNOWN),
         row(
             "association comes first", [&] { Adapter().managed = Adapter().connection.eAssociationState = 0; },
             "Failed", UNKNOWN, UNKNOWN),
         notControlled,
         {"another client's adapter keeps the run going",
          [&] {
              Adapter().managed = 0;
              AddAdapter().authenticationState = 0;
          },
          "Failed|Not Authenticated", GOES_ON}});
}

TEST_F(Wlan, Signal)
{
    const auto row = [](const char* logName, std::function<void()> arrange, const std::string& result,
                        const std::string& text, const char* calls = nullptr) {
        return Case{logName,
                    std::move(arrange),
                    result + "|Signal Quality : " + text,
                    result == "Failed",
                    Texts{"Signal Test - Result : " + result + ", Summary : " + logName},
                    calls};
    };
    const auto quality = [&](uint32_t value) {
        return [=, this] { Adapter().signal.SignalQuality = PaluxSignalQuality{value}; };
    };
    const char* const UNKNOWN = "Failure getting signal status.";
    Check(TEST_SIGNAL,
          {row("eUnknownQuality", quality(0), "Failed", UNKNOWN),
           row("eNotConnected", quality(1), "Failed", UNKNOWN),
           row("eOutOfRange", quality(2), "Failed", "Poor"), row("ePoor", quality(3), "Passed", "Poor"),
           row("eFair", quality(4), "Passed", "Poor"), row("eGood", quality(5), "Passed", "Poor"),
           row("eVeryGood", quality(6), "Passed", "Very Good"), row("default", quality(8), "Failed", UNKNOWN),
           row("default", quality(UINT32_MAX), "Failed", UNKNOWN),
           row("API Failed", Failing("PaluxGetSignalQuality"), "Failed", UNKNOWN),
           row("Not Associated", Failing("PaluxGetConnectionStatus"), "Failed", UNKNOWN),
           row(
               "Not Associated",
               [&] {
                   Adapter().connection.eAssociationState = 0;
                   AddAdapter();
               },
               "Failed", UNKNOWN),
           row(
               "eExcellent",
               [&] {
                   Adapter().failures["PaluxGetSignalQuality"] = 1;
                   AddAdapter();
               },
               "Passed", "Excellent",
               "AdapterList SignalQuality(1) SignalQuality(2) ConnectionStatus(2) FreeBuffer")});
}
} // namespace
