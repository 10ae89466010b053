/*
 * Checks the hardware and driver tests against a simulated registry, device list and adapter
 * library, and also the version comparison and the operating system flags beneath them. Most tests
 * hand a table of cases to Check, which resets the simulator, arranges the case, runs one
 * diagnostic test and compares the row and the stop request. Registry entries outlast that reset,
 * so later cases may build on earlier ones and their order matters. The Hardware fixture wraps the
 * Windows calls that open and close handles and demands at the end that none is left open.
 */
#include "diagnostics/SystemQueries.h"
#include "diagnostics/hardware/WirelessAdapterInfo.h"
#include "tests/diagnostics/RunFixture.h"

#include <set>

namespace
{
using simulator::RegisterNetworkDevice;

// These fill a case's stops field: whether the result must ask the runner to end the run.
constexpr bool STOPS = true;
constexpr bool GOES_ON = false;
constexpr char ZERO_GUID[] = "{00000000-0000-0000-0000-000000000000}";

// Also follows every key and device set that the module opens with Windows' own calls.
class Hardware : public RunFixture
{
protected:
    Hardware()
    {
        seam::SetupDiGetClassDevsA = [this](auto... all) {
            return Opened(seam::SetupDiGetClassDevsA.Real(all...));
        };
        seam::SetupDiOpenDevRegKey = [this](auto... all) {
            return Opened(seam::SetupDiOpenDevRegKey.Real(all...));
        };
        seam::RegOpenKeyExA = [this](HKEY root, const char* path, DWORD options, REGSAM access, HKEY* key) {
            const LSTATUS status = seam::RegOpenKeyExA.Real(root, path, options, access, key);
            // The key is written only on success, so a failed open has nothing to note.
            if (status == ERROR_SUCCESS)
                Opened(*key);
            return status;
        };
        seam::SetupDiDestroyDeviceInfoList = [this](HDEVINFO set) {
            // A set must be closed exactly once, and only if it was noted when opened.
            EXPECT_EQ(m_open.erase(set), 1U);
            return seam::SetupDiDestroyDeviceInfoList.Real(set);
        };
        seam::RegCloseKey = [this](HKEY key) {
            // The count is not checked here as it is for device sets; the status of the real call
            // shows whether the key was valid.
            m_open.erase(key);
            const LSTATUS status = seam::RegCloseKey.Real(key);
            EXPECT_EQ(status, ERROR_SUCCESS);
            return status;
        };
    }

    ~Hardware() override
    {
        // Replacing the runner destroys the old one with all that it holds, so its handles are
        // closed before they are counted. A runner must remain, because the base destructor calls
        // StopAndWait on it.
        m_runner = std::make_unique<CDiagTestRunner>(nullptr);
        EXPECT_EQ(m_open.size(), 0U);
        // The replacements capture this object and use m_open, which is gone once the base
        // destructor runs, so they must be taken out here.
        seam::Reset();
    }

    static void RemoveDevices() { DeleteKey("SYSTEM"); }

    // Registers one supported adapter: the class id it applies to and the list of driver versions
    // it accepts. The keys are told apart by name, so a second call with the same name overwrites
    // the first.
    static void Support(const char* keyName, const char* classId, const char* versions)
    {
        StoreValues(FRAMEWORK_SETTINGS_KEY, {{"TolvanVersion", "9.1"}});
        StoreValues(CString(SUPPORTED_ADAPTERS_KEY) + "\\" + keyName,
                    {{"CLSGUID", classId}, {"SupportedDriverVersions", versions}});
    }

private:
    template <class Handle>
    Handle Opened(Handle handle)
    {
        // Both device functions report failure with this value, not with null.
        if (handle != INVALID_HANDLE_VALUE)
            m_open.insert(handle);
        return handle;
    }

    std::set<void*> m_open;
};

TEST_F(Hardware, WithoutAnAdministratorBothTestsAreNotRunAndTheRunGoesOn)
{
    // The assignment sets the answer to FALSE and its negation returns TRUE: the check itself
    // succeeds and says that the user is no administrator.
    seam::CheckTokenMembership = [](HANDLE, PSID, BOOL* member) { return !(*member = FALSE); };
    const std::string summary = "Administrator privileges are required to run this test";
    // The empty call list demands that the adapter library is not touched at all.
    Check(TEST_HARDWARE, {{"hardware", [] {}, "Not Run...|" + summary, GOES_ON,
                           Texts{"Hardware Test - Result : Not Run..., Summary : " + summary}, ""}});
    Check(TEST_DRIVER, {{"driver", [] {}, "Not Run...|" + summary, GOES_ON,
                         Texts{"Driver Test - Result : Not Run..., Summary : " + summary}, ""}});
}

TEST_F(Hardware, EveryListedAdapterIsDescribed)
{
    const auto arrange = [&] {
        // The first adapter's version cannot be read, so it adds no lines, and the description
        // below is the second one's alone.
        Adapter().failures["PaluxGetVersionInfo"] = 1;
        simulator::Adapter& second = AddAdapter();
        second.entry.eState = 0;
        // The name and the firmware version are filled to their full length, and the '!' bytes are
        // there to show up in the line if more than the 256 letters were taken. The version number
        // UINT32_MAX is printed as -1.
        std::fill_n(second.entry.szName, 256, 'n');
        std::fill_n(second.entry.reserved2, 8, '!');
        second.version = {UINT32_MAX, "driver", "fa", "fb", "fg", "ma", "mb", "mg", ""};
        std::fill_n(second.version.szEEPROMUpdateFirmwareVersion, 32, 'e');
    };
    const std::string info = "Hardware Test - Additional Info : ";
    Check(TEST_HARDWARE,
          {{"listed", arrange, "Passed|Wireless Hardware is enabled", GOES_ON,
            Texts{"Hardware Test - Result : Passed, Summary : Wireless Hardware is enabled",
                  info + "Adapter Name :" + std::string(256, 'n') +
                      " MAC Address :02:0C:5E:0A:FF:3C Version :-1 ",
                  info + "sz80211aFirmwareVersion :fa sz80211aMicroCodeVersion :ma sz80211bFirmwareVersion :fb "
                         "sz80211bMicroCodeVersion :mb ",
                  info +
                      "sz80211gFirmwareVersion :fg sz80211gMicroCodeVersion :mg szDriverVersion :driver "
                      "szEEPROMUpdateFirmwareVersion :" +
                      std::string(32, 'e')},
            "AdapterList VersionInfo(1) VersionInfo(2) FreeBuffer"}});
}

TEST_F(Hardware, AMissingOrEmptyListIsExplained)
{
    const auto state = [&](uint32_t hardware, uint32_t notPresent) {
        // Replaces the whole script, so anything else a case needs must be set after this call.
        return [=, this] { Script() = {.adapters = {}, .hardwareState = hardware, .notPresent = notPresent}; };
    };
    // States 1 to 4 are explained by the first call alone. For 0 and 5 a second call is needed,
    // and its answer chooses between absent and not bound.
    const char* const DIRECT = "AdapterList HardwareState FreeBuffer";
    const char* const CLASSIFIED = "AdapterList HardwareState ClassifyHardwareState FreeBuffer";
    const std::string absent = "Failed|Wireless Hardware is not present";
    const std::string disabled = "Failed|Wireless Hardware is disabled";
    const std::string unbound = "Failed|Wireless Hardware is not bound to transport driver";
    const Texts failure = {"Hardware Test - Result : Failed, Summary : Failure getting Driver status!"};
    Check(TEST_HARDWARE,
          {{"1", state(1, 0), absent, STOPS, {}, DIRECT},
           {"2", state(2, 1), disabled, STOPS, {}, DIRECT},
           {"3", state(3, 1), disabled, STOPS, {}, DIRECT},
           {"4", state(4, 1), unbound, STOPS, {}, DIRECT},
           {"5, absent", state(5, 1), absent, STOPS, {}, CLASSIFIED},
           {"0, present", state(0, 0), unbound, STOPS, {}, CLASSIFIED},
           {"neither word is written",
            [&] {
                // If the words were written, state 2 would read as disabled. Both calls fail, so
                // the outcome is the same as for state 0 with the hardware present: not bound.
                state(2, 1)();
                Script().failures = {{"PaluxGetHardwareState", 1}, {"PaluxClassifyHardwareState", 1}};
            },
            unbound,
            STOPS,
            {},
            CLASSIFIED},
           {"the list call fails", Failing("PaluxGetAdapterList"), "Failed|Failure getting Driver status!",
            STOPS, failure, "AdapterList"},
           {"no list", [&] { Script().withholdList = true; }, "Failed|Failure getting Driver status!", STOPS,
            failure}});
}

TEST_F(Hardware, AnUnavailableAdapterIsExplainedByItsDriver)
{
    RegisterNetworkDevice(0, {{"NetType", "wlan"}, {"CLSGUID", "{a}"}, {"DriverVersion", "13.2.0.12"}});
    // This key and the third would both accept 13.2.0.12. The unsupported cases below thus prove
    // that class ids are compared with regard to case, and that the first matching key decides
    // without a look at later ones.
    Support("1 other case", "{A}", "13.2.x");
    Support("3 second match", "{a}", "13.2.x");
    const auto supporting = [&](const char* versions) {
        // Rewrites the second key for each case and makes the list call fail with the one status
        // that leads to the driver check.
        return [=, this] {
            Support("2 first match", "{a}", versions);
            Script().failures["PaluxGetAdapterList"] = PALUX_E_ADAPTER_UNAVAILABLE;
        };
    };
    const std::string supported =
        "Failed|The wireless adapter is disabled or uninstalled. See Windows Help and Support "
        "for Device Manager help.";
    const std::string unsupported =
        "Failed|Driver version 13.2.0.12 does not support Kovra\xAE Tolvan/Wireless WiFi Software version 9.1.";
    Check(TEST_HARDWARE, {{"supported", supporting("12.0.5;;13.2.X"), supported, STOPS, {}, "AdapterList"},
                          {"not supported", supporting("13.2.1,12.x.x"), unsupported, STOPS},
                          {"a short pattern is passed over", supporting("13.2,13.2.0"), supported, STOPS},
                          {"and matches nothing", supporting("13..2"), unsupported, STOPS}});

    RemoveDevices();
    Check(TEST_HARDWARE, {{"no device, so no driver to blame", supporting("13.2.x"), supported, STOPS}});
}

TEST_F(Hardware, TheAdapterIsFoundInOneOrTwoPasses)
{
    using Devices = std::vector<simulator::Values>;
    // The first pass wants a NetType, so in the first row WWAN at 2 is chosen over the untyped
    // device at 1. In the second row the only typed device has a zero class id, so a second pass
    // looks at untyped ones, skips ms_loop and takes 1. With nothing but zero class ids no device
    // is chosen, and the version in the message is empty.
    const std::pair<Devices, std::string> cases[] = {
        {{{{"NetType", "Ethernet"}, {"ComponentId", "ms_muxmp"}},
          {},
          {{"NetType", "WWAN"}},
          {{"NetType", "WLAN"}}},
         "2"},
        {{{{"ComponentId", "ms_loop"}},
          {{"ComponentId", "ROOT\\x"}},
          {{"NetType", "WLAN"}, {"CLSGUID", ZERO_GUID}}},
         "1"},
        {{{{"NetType", "WLAN"}, {"CLSGUID", ZERO_GUID}}, {{"NetType", "WLAN"}, {"CLSGUID", ZERO_GUID}}}, ""},
        {{{{"NetType", "WLAN"}, {"CLSGUID", std::string(200, 'g')}}}, "0"},
    };
    for (const auto& [devices, chosen] : cases)
    {
        RemoveDevices();
        // Each device gets its own number as driver version, so the message tells which one was
        // chosen. No supported adapter is registered, so the answer is false for every row.
        for (int number = 0; number < std::ssize(devices); ++number)
            StoreValues(RegisterNetworkDevice(number, devices[number]),
                        {{"DriverVersion", std::to_string(number)}});
        CString message;
        EXPECT_FALSE(CWirelessAdapterInfo().IsDriverSupported(message));
        EXPECT_TRUE(message.View().starts_with("Driver version " + chosen + " does")) << message.View();
    }
}

TEST(DriverVersions, ThreePartsAreCompared)
{
    const std::pair<const char*, int> patterns[] = {{"13.2.x", 0}, {"13.2.5.7", 0}, {"13.2.6", -1},
                                                    {"12.9.9", 1}, {"13.3.x", -1},  {"13.2.x ", 1},
                                                    {"-1.0.0", -1}};
    for (const auto& [pattern, order] : patterns)
        EXPECT_EQ(CWirelessAdapterInfo::CompareVersion("13.2.5.12", pattern), order) << pattern;
    // An empty part is an error here; the list of supported versions above merely finds no match
    // in it.
    EXPECT_THROW(CWirelessAdapterInfo::CompareVersion("13.2.5.12", "13..2"), CInvalidArgException);
}

TEST_F(Hardware, TheDriversVersionMustNotBeOlderThanRequired)
{
    RegisterNetworkDevice(1, {{"NetType", "WLAN"}}); // The first is taken.
    InstallWirelessDevice();
    const std::string loaded = "Driver is loaded. velqsim Version :13.2.0.30";
    const auto required = [](const char* text) {
        return [=] { StoreValues(SETTINGS_KEY, {{"velqsim", text}}); };
    };
    const auto mismatch = [](const std::string& version) {
        return "Failed|Driver Version mismatch. Required : " + version + " Installed : 13.2.0.30";
    };
    Check(TEST_DRIVER, {{"no requirement", [] {}, "Passed|" + loaded, GOES_ON,
                         Texts{"Driver Test - Result : Passed, Summary : " + loaded}, ""},
                        {"the major decides", required("12.9.9.9"), "Passed|" + loaded, GOES_ON},
                        {"build and revision do not", required("13.2.9.99"), "Passed|" + loaded, GOES_ON},
                        {"the minor does", required("13.3.2.1"), mismatch("13.3.2.1"), STOPS},
                        {"the last part is the revision", required("14.1"), mismatch("14.0.0.1"), STOPS},
                        {"so is the only one", required("99"), "Passed|" + loaded, GOES_ON},
                        {"no number", required("14.x.5"), mismatch("14.0.0.5"), STOPS}});
}

TEST_F(Hardware, TheDriverFileIsAlsoSoughtThroughTheDeviceTree)
{
    const auto device = [&](const std::string& deviceId, const std::string& service) {
        return [=] {
            // Each case starts without devices, since those of the case before would still be
            // registered.
            RemoveDevices();
            // The device's own service name leads to no file, which forces the search through the
            // device tree.
            StoreValues(InstallWirelessDevice() + "\\Ndi", {{"Service", "absent"}});
            RegisterNetworkDevice(0, {{"MatchingDeviceId", deviceId}}, {{"Service", service}});
            // This long key contains the device id but does not begin with it and has nothing
            // beneath it; the search must get past it to the right one.
            StoreValues(CString("SYSTEM\\CurrentControlSet\\Enum\\PCI\\A_VEN_1234&DEV_0000") +
                            std::string(99, 'x').c_str(),
                        {});
        };
    };
    const std::string missing = "Failed|Driver file not present";
    const std::string id = "pci\\ven_1234&dev_0000";
    Check(TEST_DRIVER,
          {{"no device", [] {}, "Failed|Failure getting Driver status!", STOPS},
           {"found", device(id, "velqsim"), "Passed|Driver is loaded. velqsim Version :13.2.0.30", GOES_ON},
           {"the tree's service has no file", device(id, "absent too"), missing, STOPS},
           {"no backslash", device("ven_1234", "velqsim"), missing, STOPS},
           {"another device", device("pci\\ven_9999", "velqsim"), missing, STOPS},
           {"names too long", device(std::string(40, 'p') + "\\" + std::string(200, 'v'), "velqsim"), missing,
            STOPS},
           {"no name can be read",
            [&] {
                // The same device is found in an earlier case, so the failing enumeration alone
                // accounts for the missing file.
                device(id, "velqsim")();
                seam::RegEnumKeyA = [](auto...) { return ERROR_ACCESS_DENIED; };
            },
            missing, STOPS}});
}

TEST_F(Hardware, WithoutANetTypeTheFirstPhysicalWirelessDeviceIsTaken)
{
    const std::string loaded = "Passed|Driver is loaded. ";
    // The cases build on one another: each adds to the registry that the one before has left.
    Check(TEST_DRIVER, {{"only a virtual one", [] { RegisterVirtualWirelessDevice(1); },
                         "Failed|Failure getting Driver status!", STOPS},
                        {"a physical one after it", [] { InstallDriverStoreDevice(2); },
                         loaded + "stored Version :13.2.0.30", GOES_ON},
                        {"too old",
                         [] {
                             // Only the requirement is new; the device is still the one from the
                             // case before.
                             StoreValues(SETTINGS_KEY, {{"stored", "14.0.0.0"}});
                         },
                         "Failed|Driver Version mismatch. Required : 14.0.0.0 Installed : 13.2.0.30", STOPS},
                        {"a later one with a NetType comes first",
                         [] {
                             // Device 3 is preferred to device 2 in spite of its higher number,
                             // because it has a NetType. It has no driver file, and the search
                             // does not fall back to device 2.
                             RegisterNetworkDevice(3, {{"NetType", "WLAN"}});
                         },
                         "Failed|Driver file not present", STOPS}});
}

TEST_F(Hardware, TheDriverFileIsLastSoughtAtTheServicesImagePath)
{
    InstallDriverStoreDevice(0);
    const std::string found = "Passed|Driver is loaded. stored Version :13.2.0.30";
    const std::string missing = "Failed|Driver file not present";
    const std::string file = "System32\\DriverStore\\wifi.sys";
    const std::tuple<DWORD, std::string, std::string> paths[] = {
        {REG_EXPAND_SZ, "\\systemROOT\\" + file, found},
        {REG_SZ, "%SYSTEMroot%\\" + file, found},
        {REG_EXPAND_SZ, "\\??\\c:\\WINDOWS\\" + file, found},
        {REG_SZ, file, found},
        {REG_SZ, file + ".gone", missing},
        {REG_BINARY, file, missing},
        {REG_SZ, "", missing},
        {REG_SZ, "\\SystemRoot\\System32", missing},
        {REG_SZ, "\\" + file, missing},
        {REG_SZ, "C:\\windows\\" + file, missing},
        {REG_SZ, "\\\\?\\C:\\windows\\" + file, missing},
        {REG_SZ, "\\??\\\\\\?\\C:\\windows\\" + file, missing},
        {REG_SZ, "\\??\\UNC\\localhost\\C$\\windows\\" + file, missing},
        {REG_SZ, file + std::string(300, ' '), missing},
    };
    for (const auto& [type, path, row] : paths)
    {
        // Written raw so that the value keeps the type given in the table. The path also names the
        // case in a failure message, and a missing file must stop the run.
        StoreRawValue(STORE_SERVICE_KEY, "ImagePath", type, path);
        Check(TEST_DRIVER, {{path.c_str(), [] {}, row, row == missing}});
    }

    // The last path of the loop led to no file, so a good one is put back first.
    StoreValues(STORE_SERVICE_KEY, {{"ImagePath", file}});
    // Registers device 0 anew and deletes its Ndi key, where the service name was found until now.
    // The name can then come only from the device tree.
    DeleteKey(RegisterNetworkDevice(0, {{"MatchingDeviceId", "pci\\ven_1234"}}, {{"Service", "stored"}}) +
              "\\Ndi");
    Check(TEST_DRIVER, {{"only the device tree names the service", [] {}, found, GOES_ON}});
}

TEST(OsVersion, EachFlagNamesItsReleases)
{
    constexpr DWORD W9X = VER_PLATFORM_WIN32_WINDOWS;
    constexpr DWORD NT = VER_PLATFORM_WIN32_NT;
    // Version 6 and later on NT is expected to hold these three together, so the expectations are
    // for a 64-bit build.
    constexpr DWORD NT6_ON_X64 = 512 + 16384 + 32768;
    // Each row lists the sum of all flags that must hold; any flag beyond it fails the comparison.
    // Rows come in pairs around a limit, such as builds 6999 and 7000, where 65536 and 262144 set
    // in. The high word of a W9X build repeats the version, as in 0x040A for 4.10, so only the low
    // word may tell 1998 from 2222.
    constexpr struct
    {
        DWORD platform, major, minor, build, flags;
    } releases[] = {
        {W9X, 3, 95, 0, 1024 + 1},
        {W9X, 4, 0, 950, 1024 + 1},
        {W9X, 4, 10, 0x040A0000 + 1998, 1024 + 2},
        {W9X, 4, 10, 2222, 1024 + 8},
        {W9X, 4, 89, 0, 1024},
        {W9X, 4, 90, 3000, 1024 + 4},
        {W9X, 6, 1, 7600, 1024 + 4 + 65536 + 262144},
        {NT, 4, 0, 1381, 512 + 128},
        {NT, 5, 0, 2195, 512 + 64 + 256},
        {NT, 5, 1, 2600, 512 + 32},
        {NT, 5, 2, 3790, 512 + 32 + 2048},
        {NT, 6, 0, 6000, NT6_ON_X64 + 4096 + 8192},
        {NT, 6, 1, 6999, NT6_ON_X64 + 4096},
        {NT, 6, 1, 7000, NT6_ON_X64 + 4096 + 65536 + 262144},
        {NT, 6, 2, 9200, NT6_ON_X64 + 4096 + 262144},
        {NT, 10, 0, 19045, NT6_ON_X64},
        {0, 0, 0, 0, 0},
    };
    for (const auto& release : releases)
    {
        const OSVERSIONINFOA record{sizeof record, release.major,    release.minor,
                                    release.build, release.platform, ""};
        DWORD holding = 0;
        // Tries each of the 32 bits once, also those without a meaning; the shift pushes the last
        // one out and leaves 0, which ends the loop.
        for (DWORD flag = 1; flag != 0; flag <<= 1)
            holding += IsOsVersion(&record, flag) ? flag : 0;
        EXPECT_EQ(holding, release.flags) << release.major << '.' << release.minor << '.' << release.build;
        // Two flags in one call match nothing, even on releases where each of them holds alone.
        EXPECT_FALSE(IsOsVersion(&record, 16384 + 32768));
    }
}
} // namespace
