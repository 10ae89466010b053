// Measures the installed release build, as a host, and prints each figure beside its baseline from the same
// run.

#include "companions/simulator/Simulator.h"
#include "companions/simulator/demo/InstalledTool.h"
#include "diagnostics/TestCatalog.h"
#include "external/FrameworkPlugin.h"
#include "external/Product.h"
#include "framework/Module.h"
#include "framework/Registry.h"
#include "tests/support/ToolView.h"

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace
{
// A run is judged against sleeps of this length, one for each test that it runs.
constexpr DWORD PAUSE_MS = 200;

template <class Action>
double Milliseconds(const Action& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, because sorting would reorder the caller's samples. Needs at least one sample; an
// even count gives the upper of the two middle ones.
double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The two are sampled in turn, so that a busy moment of the machine falls on both.
std::pair<double, double> Medians(int count, const std::function<double()>& figure,
                                  const std::function<double()>& baseline)
{
    std::vector<double> figures(count);
    std::vector<double> baselines(count);
    for (int sample = 0; sample < count; ++sample)
    {
        figures[sample] = figure();
        baselines[sample] = baseline();
    }
    return {Median(figures), Median(baselines)};
}

// Really sleeps instead of returning count times 200, so the baseline includes the same
// oversleeping as the waits it is compared with.
double Pauses(int count)
{
    return Milliseconds([=] {
        for (int pause = 0; pause < count; ++pause)
            Sleep(PAUSE_MS);
    });
}

// Plays the program that a plug-in lives in. The plug-in hands its window over through
// SetPluginWindow, after which the tool view can drive it; the callbacks with empty bodies are
// only there to satisfy the interface.
class Host final : public IFrameworkHost
{
public:
    Host()
        : m_pane(CreateWindowA("Static", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 300, nullptr,
                               nullptr, nullptr, nullptr))
    {
        // Handles what creating the pane has queued, so that it is not charged to the opening that
        // is timed next.
        Drain();
    }

    void OpenPlugin()
    {
        const CString folder =
            ReadRegistryText(HKEY_LOCAL_MACHINE, COMMON_KEY, "CommonDir", MAX_PATH).value_or("");
        const auto create = FindFunction<decltype(CreatePlugin)>(
            LoadLibraryA(folder + "FrameworkPlugins\\Velquist.dll"), "CreatePlugin");
        // A missing function leaves a null plug-in, which the check below turns into an exception.
        m_plugin.reset(create ? create() : nullptr);
        DWORD unused = 0;
        if (!m_plugin || !m_plugin->CreatePluginWindow(this, &unused))
            throw std::runtime_error("cannot open the plug-in");
        // Opening includes the first paint, which happens only when the queued messages are
        // dispatched.
        Drain();
    }

    // The baseline for opening: the same dialog template with the same rows, but with no dialog
    // procedure and no plug-in behind it.
    void OpenBareDialog()
    {
        // The dialog holds a list view, whose window class must be registered before the dialog is
        // created.
        InitCommonControls();
        tool.dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_VELQUIST_DIALOG), m_pane, nullptr, 0);
        tool.WithList([](const CListCtrl& list) {
            list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
            // Counts up from the first column's id, so the three column names need consecutive
            // ids.
            for (int column = 0; column < 3; ++column)
                list.InsertColumn(column, LoadText(IDS_COLUMN_NAME + column), LVCFMT_LEFT, 160);
            for (int row = 0; row < TEST_COUNT; ++row)
            {
                // The mask stays zero, so this inserts an empty row, and the name follows as the
                // text of column 0.
                LVITEMA item{};
                item.iItem = row;
                list.SendMessage(LVM_INSERTITEMA, 0, &item);
                list.SetItemText(row, 0, LoadText(TEST_CATALOG[row].nameId));
            }
        });
        Drain();
    }

    // From the press until the window is idle again. A figure of a run that did not pass would mean nothing.
    double Run(const char* expectedResults)
    {
        // Forgets the opening and earlier runs, so that the figure belongs to this run alone.
        longestBusy = 0;
        const double elapsed = Milliseconds([this] {
            // The press is handled inside this call, while the queue waits, so it counts as busy
            // time too.
            longestBusy = Milliseconds([this] { tool.Command(IDC_RUN_TESTS); });
            while (!tool.IsIdle())
            {
                // Sleeps until something new arrives. That loses nothing only because Drain leaves
                // the queue empty before the next wait.
                MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
                Drain();
            }
        });
        if (tool.Results() != expectedResults)
            throw std::runtime_error("the run gave " + tool.Results());
        return elapsed;
    }

    void AddMenuItem(const char*, const char*, UINT, BOOL) override {}
    void PrepareMenus(const char*, int) override {}
    void SetPluginName(const char*) override {}
    void EndWindowSetup(int) override {}
    void SetPluginWindow(int, int, HWND window) override { tool.dialog = window; }
    void SetWindowOptions(int, bool, int, int, int, int) override {}
    HWND GetParentWindow() override { return m_pane; }
    bool IsActivationBlocked() override { return false; }
    void RequestClose() override {}

    ToolView tool;
    double longestBusy = 0; // The longest that the thread went without an empty queue.

private:
    // One measurement spans the whole loop, so messages that follow each other without a gap count
    // as a single busy time.
    void Drain()
    {
        longestBusy = std::max(longestBusy, Milliseconds([] {
                                   for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
                                       DispatchMessageA(&message);
                               }));
    }

    HWND m_pane;
    // Declared last and therefore destroyed first, while the tool view still exists.
    std::unique_ptr<IFrameworkPlugin> m_plugin;
};

// Loading is measured in a process that has loaded nothing yet; its exit code is the figure, in thousandths.
double InFreshProcess(const char* what)
{
    // Only a process started without arguments gets here, so the word added becomes the child's
    // argv[1] and sends it to MeasureHere.
    std::string command = std::string(GetCommandLineA()) + " " + what;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started);
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    DWORD code = 0;
    WaitForSingleObject(process.get(), INFINITE);
    // Codes 0 and 1 are no figures, and a crash code such as 0xC0000005 is negative as an int. If
    // the process never started, its handle is null and the query itself fails.
    if (!GetExitCodeProcess(process.get(), &code) || static_cast<int>(code) <= EXIT_FAILURE)
        throw std::runtime_error(std::string("cannot measure ") + what);
    return code / 1000.0;
}

double MeasureHere(std::string_view what)
{
    // Created before the clock starts, so the pane's own cost is left out.
    Host host;
    // The words are "open" and "memory", each with or without "-bare": the start chooses the
    // figure, the end chooses the dialog.
    const bool bare = what.ends_with("bare");
    const double opening = Milliseconds([&] { bare ? host.OpenBareDialog() : host.OpenPlugin(); });
    if (what.starts_with("open"))
        return opening;

    // The bare dialog has no code that could run the tests, so it is measured as it stands.
    if (!bare)
    {
        host.tool.TickAll();
        host.Run("PPPPPPPP");
    }
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return static_cast<double>(memory.WorkingSetSize) / 1e6;
}

// Compares by ratio, or by difference when asked, and the limit is in the same terms. A missed
// limit is only printed; it does not change the exit code.
void Print(const char* what, std::pair<double, double> medians, const char* unit, double limit,
           bool difference = false)
{
    const auto [figure, baseline] = medians;
    const double result = difference ? figure - baseline : figure / baseline;
    // Two characters wide like "ms", "MB" and "us", which keeps the columns aligned.
    const char* const resultUnit = difference ? unit : "x ";
    std::printf("%-44s%9.2f %s%9.2f %s%8.2f %s%7.2f %s %s\n", what, figure, unit, baseline, unit, result,
                resultUnit, limit, resultUnit, result <= limit ? "met" : "MISSED");
    // The next figure can take long, so this one is shown at once even when the output goes to a
    // file.
    std::fflush(stdout);
}

void MeasureAll()
{
    AddSimulator(ModuleFolder());
    std::printf("%-44s%12s%12s%11s%10s\n", "median of", "figure", "baseline", "result", "at most");
    // Gives a function and not a figure, so that Medians starts a new process for each sample.
    const auto fresh = [](const char* what) { return [=] { return InFreshProcess(what); }; };
    Print("load, open and first paint", Medians(15, fresh("open"), fresh("open-bare")), "ms", 2);
    Print("working set of the host after a run", Medians(3, fresh("memory"), fresh("memory-bare")), "MB", 10,
          true);

    // One host serves the rest of the measurements, so loading and opening are not part of them.
    Host host;
    host.OpenPlugin();
    host.tool.TickAll();
    // Eight pauses take 1,600 ms at least, so the limit of 1.05 leaves about 80 ms for everything
    // else.
    Print("a healthy run of all eight",
          Medians(
              7, [&] { return host.Run("PPPPPPPP"); }, [] { return Pauses(8); }),
          "ms", 1.05);

    // This finds the library only if it is already loaded, so it has to come after the plug-in's
    // first run.
    const auto control = FindFunction<decltype(simulator::SimulatorControl)>(GetModuleHandleA("PaluxApi.dll"),
                                                                             "SimulatorControl");
    // Replaces the script's scans with a single one that holds count equal networks.
    const auto seeNetworks = [&](size_t count) {
        control()->GetScript().adapters[0].scans = {{std::vector(count, simulator::Network("One of many", 1))}};
    };
    seeNetworks(100);
    // The run must come first, since it resets and then fills the figure that is returned.
    const auto busy = [&] { return host.Run("PPPPPPPP"), host.longestBusy; };
    // A quarter of one pause: the window may be deaf for about 50 ms.
    Print("longest busy time, 100 networks", Medians(5, busy, [] { return Pauses(1); }), "ms", 0.25);

    // Leaves only test 3, the scan, which is why the results below read "---P----".
    host.tool.Tick({0, 1, 2, 4, 5, 6, 7}, false);
    // Takes the one pause off and spreads the rest over the networks: 240 ms with 4,000 networks
    // leaves 40 ms, or 10 us each. If the cost per network grew with their number, the ratio of
    // the two figures would show it.
    const auto costOfOne = [&](size_t count) {
        return [&, count] {
            seeNetworks(count);
            return (host.Run("---P----") - Pauses(1)) * 1000 / static_cast<double>(count);
        };
    };
    Print("a network in a scan of 4,000, and of 1,000", Medians(7, costOfOne(4000), costOfOne(1000)), "us",
          1.3);
}
} // namespace

int main(int argc, char** argv)
try
{
    // As a child, the process returns its figure as the exit code: 12.345 becomes 12345.
    if (argc > 1)
        return static_cast<int>(MeasureHere(argv[1]) * 1000);
    MeasureAll();
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    std::fprintf(stderr, "error: %s\n", error.what());
    return EXIT_FAILURE;
}
