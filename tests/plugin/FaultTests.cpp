// The module lives in someone else's process, and is used when things are already broken.

#include "app/VelquistApp.h"
#include "framework/Module.h"
#include "tests/plugin/Census.h"
#include "tests/plugin/PluginFixture.h"

#include <atomic>
#include <random>

namespace
{
// Another value gives other random sequences; m_seed prints it with a failure, so that the run can
// be repeated.
constexpr unsigned SEED = 20261226;

// Googletest builds a new fixture for each test, so m_random starts from SEED every time and a
// test's random data does not depend on which tests ran before it.
class Faults : public PluginFixture
{
protected:
    // Ending well does not mean passing. The results may mix P, F and N, but no other letter may
    // remain, and the button must offer a new run.
    void ExpectRunEndsWell()
    {
        const std::string results = m_host.Run();
        EXPECT_EQ(results.find_first_not_of("PFN"), std::string::npos) << results;
        EXPECT_EQ(TextOf(m_tool.Control(IDC_RUN_TESTS)), "&Run Tests");
        EXPECT_TRUE(m_tool.IsEnabled(IDC_RUN_TESTS));
        ExpectLibraryUsedProperly();
    }

    // Random bytes, half the time without a single terminator.
    template <class Record>
    void Scramble(Record& record)
    {
        // With least = 1 the bytes are 1 + r % 255, which is 1 to 255 and never zero; with least =
        // 0 they cover 0 to 255.
        const unsigned least = m_random() % 2;
        for (std::byte& byte : std::as_writable_bytes(std::span(&record, 1)))
            byte = static_cast<std::byte>(least + m_random() % (256 - least));
    }

    std::mt19937 m_random{SEED};
    testing::ScopedTrace m_seed{__FILE__, __LINE__, "seed " + std::to_string(SEED)};
};

TEST_F(Faults, AnyCallOfTheWirelessLibraryMayFail)
{
    // Without these a run still has its evidence. With any other failing, it must not be all green.
    const std::string_view optional =
        "PaluxFreeBuffer PaluxGetVersionInfo PaluxGetAuthenticationProfile "
        "PaluxGetAccessPointAddress PaluxGetSignalQuality PaluxGetConnectionStatus "
        "PaluxGetScanList";
    OpenAndTickAll();
    for (const bool fromThenOn : {false, true})
    {
        int victim = 0;
        // Fails the first call of a run, then the second, and so on. The loop ends with the first
        // run that makes fewer than victim calls, because failed then stays empty. The starting
        // text only lets the loop begin.
        for (std::string failed = "none yet"; !failed.empty();)
        {
            SCOPED_TRACE("call " + std::to_string(++victim) + (fromThenOn ? " and all after it" : " alone"));
            int count = 0;
            failed.clear();
            Script().intercept = [&](const simulator::Call& call) {
                if (++count == victim)
                    failed = call.function;
                // With victim = 3, either call 3 fails alone or calls 3, 4, 5 and onwards fail
                // together.
                return count == victim || (fromThenOn && count > victim) ? PALUX_E_FAIL : PALUX_OK;
            };
            ExpectRunEndsWell();
            // The lambda refers to count, which ends with this pass, so it must not stay
            // installed.
            Script().intercept = nullptr;
            // This is a plain text search, so a name contained in a listed one also counts as
            // optional. The empty name of the last pass is found too, and that run may be all
            // green.
            const bool mayPass = optional.find(failed) != std::string_view::npos;
            EXPECT_TRUE(mayPass || m_tool.Results() != "PPPPPPPP") << failed;
        }
        // At least 25 calls were failed in turn, and the last pass, with nothing failing, must
        // pass whole.
        EXPECT_GT(victim, 25);
        EXPECT_EQ(m_tool.Results(), "PPPPPPPP");
    }
}

TEST_F(Faults, RecordsMayHoldAnything)
{
    // No echo is ever answered, so no round waits for a real network.
    seam::IcmpSendEcho = [](auto...) { return 0; };
    ASSERT_TRUE(m_host.Open());
    for (int round = 0; round < 120; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        m_simulator->Reset();
        // Changes after eight rounds, so that each of the eight tests meets both settings: rounds
        // 0 to 7 have IPv4 addresses only, rounds 8 to 15 IPv6 only.
        const bool ipv6Only = round / 8 % 2;
        seam::GetAdaptersAddresses = [=](ULONG family, auto...) -> ULONG {
            // ERROR_BUFFER_OVERFLOW says that there are addresses to fetch, ERROR_NO_DATA that
            // this family has none.
            return (family == AF_INET6) == ipv6Only ? ERROR_BUFFER_OVERFLOW : ERROR_NO_DATA;
        };
        while (Script().adapters.size() < PALUX_MAX_ADAPTERS)
            AddAdapter();
        for (simulator::Adapter& adapter : Script().adapters)
        {
            const uint32_t id = adapter.entry.id;
            std::apply([&](auto&... records) { (Scramble(records), ...); },
                       std::tie(adapter.entry, adapter.version, adapter.connection, adapter.signal,
                                adapter.profile, adapter.ipv4, adapter.ipv6, adapter.accessPoint,
                                adapter.dot1xStatus, adapter.authenticationState,
                                adapter.scans[0].networks.back()));
            // The id is put back, so that the adapter keeps its identity. The two states get
            // likely values, 1 or 2 for the one and zero half the time for the other, which random
            // bytes would seldom produce.
            adapter.entry.id = id;
            adapter.entry.eState = 1 + m_random() % 2;
            adapter.connection.eAssociationState *= m_random() % 2;
        }
        // The library may claim a count that has nothing to do with the records it holds, even a
        // negative one.
        Script().claimedCount = std::array{INT32_MIN, 21, 1'000'000, INT32_MAX}[m_random() % 4];

        // One test at a time, or the first failure would spare the others.
        m_tool.Tick({(round + 7) % 8}, false);
        // The line above unticks the test of the round before: round 9 unticks test 0 and ticks
        // test 1.
        m_tool.Tick({round % 8});
        m_tool.Press(IDC_RUN_TESTS);
        // The ticked test has to reach a verdict; N would mean that it never ran.
        EXPECT_NE(std::string("PF").find(m_host.FinishRun()[round % 8]), std::string::npos) << m_tool.Results();
        char version[64];
        UINT size = sizeof version;
        m_host.plugin->GetInfo(PLUGIN_INFO_DRIVER_VERSION, version, &size);
        ExpectLibraryUsedProperly();
    }
}

TEST_F(Faults, RegistryValuesMayHoldAnything)
{
    const CString driverKey = InstallWirelessDevice();
    const CString supportedKey = CString(SUPPORTED_ADAPTERS_KEY) + "\\One";
    const std::pair<CString, std::vector<const char*>> values[] = {
        {SETTINGS_KEY, {"LogFilePath", "SelectedTests", "velqsim"}},
        {WIRELESS_KEY, {"TolvanBinDir", "InstallDir", "OSAppLangDiffer"}},
        {COMMON_KEY, {"CommonDir"}},
        {FRAMEWORK_SETTINGS_KEY, {"PluginFolderName", "TolvanVersion"}},
        {supportedKey, {"SupportedDriverVersions", "CLSGUID"}},
        {driverKey + "\\Ndi", {"Service"}},
        {driverKey, {"DriverVersion", "DriverDesc", "MatchingDeviceId", "CLSGUID", "ComponentId", "NetType"}},
    };
    // Texts that are too long, unterminated, empty or full of format signs, and data of the wrong
    // type.
    const std::pair<DWORD, std::string> contents[] = {
        {REG_SZ, std::string(5000, 'x')},
        {REG_SZ, std::string(260, 'x')},
        {REG_SZ, std::string(258, '9') + '\0'},
        {REG_SZ, ""},
        {REG_SZ, "%s%n%s\\%n.%s.;"},
        {REG_DWORD, "\xFF\xFF\xFF\xFF"},
        {REG_BINARY, std::string(64, '\xCC')},
    };
    // A message box would wait for a user who is not there.
    seam::MessageBoxA = [](auto...) { return IDOK; };

    for (const auto& [type, bytes] : contents)
    {
        // Damage piles up from key to key within one kind of content, and is wiped before the next
        // kind begins.
        DeleteKey("SYSTEM");
        DeleteKey("SOFTWARE\\Kovra");
        InstallWirelessDevice();
        for (const auto& [key, names] : values)
        {
            SCOPED_TRACE(std::string(key) + ": " + bytes.substr(0, 20));
            for (const char* name : names)
                StoreRawValue(key, name, type, bytes);

            // Started again after each change, so that start-up meets the damaged values as well.
            theApp.InitInstance();
            char version[32];
            m_host.plugin->GetVersion(version, sizeof version);
            OpenAndTickAll();
            {
                // Must exist before the command, which does not return until the settings dialog
                // has ended.
                const ModalUser user{ModalUser::Press(IDCANCEL)};
                m_tool.Command(ID_FILE_SETTINGS);
            }
            // Gives the runs a log folder that exists again; the damaged path has had its turn in
            // the settings dialog.
            StoreValues(SETTINGS_KEY, {{"LogFilePath", Folder().GetString()}});
            // The same values are met by a run whose adapter list fails and then by one whose
            // library works.
            Script().failures = {{"PaluxGetAdapterList", PALUX_E_ADAPTER_UNAVAILABLE}};
            ExpectRunEndsWell();
            Script().failures = {};
            ExpectRunEndsWell();
            m_host.Close();
            m_host.PumpUntil([&] { return !m_host.window; });
        }
    }
}

// The parameter is the file to remove and the results that a run must then show.
class MissingCompanion : public Faults, public testing::WithParamInterface<std::pair<const char*, const char*>>
{
};

TEST_P(MissingCompanion, TheToolStillWorksAndClaimsNothingThatItDidNotSee)
{
    // Has to precede InitInstance, so that the tool starts without the file.
    Remove(GetParam().first);
    theApp.InitInstance();
    OpenAndTickAll();
    // Without PaluxApi.dll the first test fails and the other seven must say N, not P. The last
    // two companions are not needed for a green run.
    EXPECT_EQ(m_host.Run(), GetParam().second);
    m_tool.Press(IDCLOSE);
    m_host.PumpUntil([&] { return !m_host.window; });
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MissingCompanion,
    testing::Values(std::pair{"PaluxApi.dll", "FNNNNNNN"}, std::pair{"TvRegApi.dll", "PFNNNNNN"},
                    std::pair{"Ostrel.dll", "PPPPPPPP"}, std::pair{"Brenwick.dll", "PPPPPPPP"}),
    [](const auto& test) { return std::filesystem::path(test.param.first).stem().string(); });

TEST_F(Faults, ALogThatCannotBeWrittenLeavesThePreviousOneWhole)
{
    OpenAndTickAll();
    WriteWholeFile(LogPath(), "previous");
    {
        // Shares reading only, so while this handle is open the log can be neither written nor
        // replaced.
        const UniqueHandle held(CreateFileA(LogPath().string().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        EXPECT_EQ(m_host.Run(), "PPPPPPPP");
    }
    EXPECT_EQ(ReadWholeFile(LogPath()), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1) << "a draft was left behind";

    const std::filesystem::path moved = m_folder.string() + "Moved";
    // A folder left by an earlier run would make the rename fail.
    remove_all(moved);
    m_tool.Command(IDC_RUN_TESTS);
    // The run has started by now, so the folder disappears between its start and the writing of
    // the log.
    rename(m_folder, moved);
    EXPECT_EQ(m_host.FinishRun(), "PPPPPPPP");
    EXPECT_EQ(ReadWholeFile(moved / "WirelessDiagLog.csv"), "previous");
}

// Measures reference counts by freeing. The test holds one reference and the module should hold
// one, however often it binds: the first FreeLibrary must leave the library loaded and the second
// must unload it. A reference taken at every call would keep it loaded after both.
TEST_F(Faults, ALibraryThatTheHostLoadedFirstIsHeldByOneReferenceOfOurOwn)
{
    LoadLibraryA("wlanapi.dll"); // The fixture has loaded the wireless library.
    for (int call = 0; call < 3; ++call)
    {
        BindSystemLibrary("wlanapi.dll");
        PaluxUninitialize();
    }

    m_simulator = nullptr;
    for (const char* name : {"wlanapi.dll", "PaluxApi.dll"})
    {
        const HMODULE library = GetModuleHandleA(name);
        FreeLibrary(library);
        EXPECT_EQ(GetModuleHandleA(name), library) << name;
        FreeLibrary(library);
        EXPECT_EQ(GetModuleHandleA(name), nullptr) << name;
    }
}

TEST_F(Faults, EachCounterSeesAPlantedLeak)
{
    const UniqueHandle release(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // leaked lives until the second count has been taken, and is given back on return, so one
    // plant does not disturb the next.
    const auto growth = [](const auto& leak) {
        const Census before = Census::Take();
        const auto leaked = leak();
        return Census::Take() - before;
    };
    EXPECT_EQ(growth([] { return Unique<HBRUSH, DeleteObject>(CreateSolidBrush(1)); }).gdiObjects, 1);
    EXPECT_EQ(growth([] { return std::make_unique<TopWindow>(); }).windows, 1);
    EXPECT_EQ(growth([] { return Unique<char*, free>(_strdup("leak")); }).allocations, 1);
    EXPECT_EQ(growth([&] {
                  const auto wait = [](void* event) { return WaitForSingleObject(event, INFINITE); };
                  // The handle closes on return but the thread waits on, until the event is set at
                  // the end of the test. That is why this plant comes last.
                  return UniqueHandle(CreateThread(nullptr, 0, wait, release.get(), 0, nullptr));
              }).threads,
              1);
    SetEvent(release.get());
}

class Lifecycle : public Faults
{
protected:
    // Starts a run, lets it make some of its calls, and then ends the tool in one of the ways that a host can.
    void Interrupt()
    {
        m_simulator->Reset();
        OpenAndTickAll();
        m_tool.Press(IDC_RUN_TESTS);

        // A moment beyond the calls that the run makes is never reached; the tool then falls idle
        // and is ended after its run.
        const size_t moment = m_random() % 32; // A full run makes 28 calls.
        while (m_simulator->Calls().size() < moment && !m_tool.IsIdle())
        {
            MSG message;
            // Waits a millisecond at most, since a call made by the run need not bring a message
            // to this thread.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }

        switch (m_random() % 5)
        {
        case 0: // Stop; or, if the run has ended, another run.
            m_tool.Command(IDC_RUN_TESTS);
            // A stopped test has to show N. An F would blame the machine for the user's click.
            EXPECT_EQ(m_host.FinishRun().find_first_not_of("PN"), std::string::npos) << m_tool.Results();
            m_host.Close();
            break;
        case 1:
            m_tool.Press(IDCLOSE);
            break;
        case 2:
            m_host.Close();
            break;
        case 3: // The pane is taken away.
            DestroyWindow(m_tool.dialog);
            // The dialog is already gone, and closing must still succeed.
            EXPECT_TRUE(m_host.Close());
            break;
        default:
            m_host.Release();
        }
        m_host.PumpUntil([&] { return !m_host.window; });
        // After the default case this is a second release, which must do no harm.
        m_host.Release();
        ExpectLibraryUsedProperly();
    }

    // Counts what is held before and after the cycles and allows no difference, not even a smaller
    // number. What is built on first use must therefore exist before the first count.
    void ExpectNoGrowth(int cycles, const std::function<void()>& cycle)
    {
        const auto settled = [&] {
            m_host.Pump();
            // The test's own records would count as allocations. Assigning an empty list gives its
            // memory back, which clear() would not.
            m_host.calls = Texts();
            m_simulator->Reset();
            return Census::Take();
        };

        // Windows fills its own caches the first time that it does each thing.
        for (int warmUp = 0; warmUp < 3; ++warmUp)
            cycle();
        // The cycles may all have been cut short, so one run goes to its end before counting.
        m_host.plugin = std::make_unique<CVelquistFwkPlugin>();
        OpenAndTickAll();
        m_host.Run();
        m_host.Release();

        const Census before = settled();
        for (int count = 0; count < cycles; ++count)
            cycle();
        EXPECT_EQ(settled() - before, Census{});
    }
};

TEST_F(Lifecycle, StopCloseAndReleaseAtRandomMomentsLeaveNothing)
{
    ExpectNoGrowth(150, [&] {
        m_host.plugin = std::make_unique<CVelquistFwkPlugin>();
        // Every cycle begins with a dialog that cannot be created; the same plug-in must then open
        // normally.
        seam::CreateDialogParamA = [](auto...) { return nullptr; };
        EXPECT_FALSE(m_host.Open());
        seam::CreateDialogParamA = nullptr;
        Interrupt();
    });
}

class FreedFromInside : public Faults, public testing::WithParamInterface<const char*>
{
};

// The callback gives up both the plug-in and the module while the module's own functions are still
// waiting for it to return. Their code must stay mapped until they have.
TEST_P(FreedFromInside, TheModuleStaysForTheCallsThatAreStillOnTheStack)
{
    UniqueLibrary module(LoadLibraryA(Staged("Common/Kovra/Tessmor/FrameworkPlugins/Velquist.dll")));
    m_host.plugin.reset(FindFunction<decltype(CreatePlugin)>(module.get(), "CreatePlugin")());
    m_host.inside = [&](const std::string& what) {
        if (!what.starts_with(GetParam()))
            return;
        m_host.Release();
        module.reset();
    };
    // With GetParentWindow the release falls inside Open, while WM_DESTROY needs the Close.
    if (m_host.Open())
        m_host.Close();
    // Shows that the callback struck; otherwise the test would have tried nothing.
    EXPECT_EQ(module, nullptr);
    // The old callback refers to module, a local of this test.
    m_host.inside = [](const std::string&) {};
}

INSTANTIATE_TEST_SUITE_P(Faults, FreedFromInside, testing::Values("GetParentWindow", "WM_DESTROY"),
                         [](const auto& test) { return test.param; });

// The real library, with its real pauses.
TEST_F(Lifecycle, TheModuleMayBeUnloadedStraightAfterwards)
{
    ExpectNoGrowth(30, [&] {
        UniqueLibrary module(LoadLibraryA(Staged("Common/Kovra/Tessmor/FrameworkPlugins/Velquist.dll")));
        m_host.plugin.reset(FindFunction<decltype(CreatePlugin)>(module.get(), "CreatePlugin")());
        Interrupt();
        // Interrupt has released the plug-in by now; its destructor is code in this module, so the
        // order matters.
        module.reset();
        // A reference left behind by the module or its threads would show up here.
        EXPECT_EQ(GetModuleHandleA("Velquist.dll"), nullptr);
        m_host.Pump(); // Whatever still pointed into the module would be called now.
    });
}
} // namespace
