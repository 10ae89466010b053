/*
 * Plays the host against the plug-in: opens it, activates it, closes it and releases it, often
 * from inside a call that the plug-in itself is making. The host's calls list records what it was
 * told, and its inside hook lets a test strike at a chosen call or message. A close can be refused
 * during a run or under a modal window and must then be carried out later, whereas a release takes
 * effect at once. Gate holds a library call back, so that a run can be caught in the middle.
 */
#include "app/VelquistApp.h"
#include "companions/host/Frame.h"
#include "tests/plugin/PluginFixture.h"
#include "tests/support/Gate.h"

#include <set>

namespace
{
using Plugin = PluginFixture;

TEST_F(Plugin, TheHostIsToldOfTheWindowAndTheMenus)
{
    const Texts pane = {"SetPluginWindow", "EndWindowSetup(0)"};
    const Texts menus = {"SetPluginName(Wireless Diagnostics)", "PrepareMenus(, 1)",
                         "AddMenuItem(&File, &Settings..., 34001, 0)", "AddMenuItem(&File, , 0, 1)",
                         "AddMenuItem(&Help, Velquist Tool &Help\tF1, 34005, 0)"};
    Texts expected = {"SetWindowOptions(2, 1, 0, -1, 0, -1)"};
    // One opening and four activations together may tell the host no more than this: the menus
    // twice and the window twice.
    for (const Texts& calls : {pane, menus, menus, pane})
        expected.insert(expected.end(), calls.begin(), calls.end());

    m_host.plugin->Activate(&m_host, true);
    ASSERT_TRUE(m_host.Open());
    m_host.plugin->Activate(&m_host, true);
    m_host.plugin->Activate(&m_host, false);
    m_host.blocked = true;
    m_host.plugin->Activate(&m_host, true);
    EXPECT_EQ(m_host.calls, expected);
    EXPECT_EQ(GetParent(m_tool.dialog), m_host.pane.m_hWnd);
}

TEST_F(Plugin, TheRealHostsMenusAreNotDoubledByActivation)
{
    // The timer fires in the host's loop, by when the plug-in has added its items twice.
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR timer, DWORD) {
        // The timer would go on firing while the frame closes.
        KillTimer(nullptr, timer);
        const HWND frame = GetAncestor(AfxGetMainWindow(), GA_ROOT);
        const HMENU file = GetSubMenu(GetMenu(frame), 0);
        EXPECT_EQ(GetMenuItemCount(GetMenu(frame)), 2);
        // Settings, the separator and the host's own item make three. A second copy of the
        // plug-in's items would make five.
        EXPECT_EQ(GetMenuItemCount(file), 3);
        EXPECT_EQ(GetMenuItemID(file, 0), 34001U);
        // Run returns only when the frame has closed, so without this the test would hang.
        PostMessageA(frame, WM_COMMAND, GetMenuItemID(file, 2), 0); // The host's own "Close".
    });
    EXPECT_TRUE(Frame(*m_host.plugin).Run(SW_SHOW));
    m_host.Pump();
}

TEST_F(Plugin, TextsAreCopiedWholeOrNotAtAll)
{
    StoreValues(COMMON_KEY, {{"CommonDir", Staged("Common/Kovra/Tessmor").GetString()}});
    using Getter = void (IFrameworkPlugin::*)(char*, int);
    const std::pair<Getter, std::string> texts[] = {{&IFrameworkPlugin::GetName, "Wireless Diagnostics"},
                                                    {&IFrameworkPlugin::GetWindowClass, "Tolvan Class"},
                                                    {&IFrameworkPlugin::GetDescription, "Velquist Tool"},
                                                    {&IFrameworkPlugin::GetVersion, "1.0.0.0"}};
    IFrameworkPlugin& plugin = *m_host.plugin;
    for (const auto& [get, text] : texts)
    {
        char buffer[64] = "old";
        // Leaves out the terminator, so a buffer of exactly this size is one too small: "Velquist
        // Tool" has 13 letters, is refused at 13 and copied at 14.
        const int length = static_cast<int>(text.size());
        (plugin.*get)(nullptr, 64);
        (plugin.*get)(buffer, -1);
        (plugin.*get)(buffer, length);
        EXPECT_STREQ(buffer, "old");
        (plugin.*get)(buffer, length + 1);
        EXPECT_EQ(buffer, text);
    }

    char buffer[64] = "old";
    UINT size = sizeof buffer;
    StoreValues(FRAMEWORK_SETTINGS_KEY, {{"PluginFolderName", "Elsewhere"}});
    plugin.GetVersion(buffer, sizeof buffer);
    // A version that cannot be found empties the buffer, unlike a buffer that is too small, which
    // keeps its old text.
    EXPECT_STREQ(buffer, "");

    // The driver's version is there only while the tool is open, and 0 is the one kind of the two
    // that it answers.
    EXPECT_FALSE(plugin.GetInfo(0, buffer, &size));
    m_host.Open();
    EXPECT_FALSE(plugin.GetInfo(1, buffer, &size));
    EXPECT_TRUE(plugin.GetInfo(0, buffer, &size));
    EXPECT_STREQ(buffer, "13.2.0.30");
}

TEST_F(Plugin, TheHostMayCloseFromInsideTheDialogsOwnCalls)
{
    const std::function<void()> roads[] = {
        [&] { m_tool.Press(IDCLOSE); },
        [&] { m_host.TypeKey(m_tool.Control(IDCLOSE), VK_RETURN); },
        [&] { m_host.TypeKey(m_tool.Control(IDCLOSE), VK_SPACE); },
        [&] { m_tool.Command(IDCANCEL); },
    };
    for (const auto& close : roads)
    {
        OpenAndTickAll();
        close();
        // The host is asked once by any road, and has destroyed the dialog by the time that the
        // road returns. The pane belongs to the host and stays.
        EXPECT_EQ(m_host.calls, Texts{"RequestClose"});
        EXPECT_FALSE(IsWindow(m_tool.dialog));
        EXPECT_TRUE(IsWindow(m_host.pane.m_hWnd));
        EXPECT_EQ(g_pMainDlg, nullptr);
    }
}

TEST_F(Plugin, TheHostMayCloseOrReleaseFromInsideAnythingThatItIsTold)
{
    // Each object lies in a page of its own, which goes with it: touching a released one is a crash, not luck.
    struct Watched : CVelquistFwkPlugin
    {
        static void* operator new(size_t size)
        {
            return VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        }
        // Decommitting keeps the address range reserved, so no later object can land there and
        // hide a stale pointer. A size of 0 covers the whole allocation.
        static void operator delete(void* page) { VirtualFree(page, 0, MEM_DECOMMIT); }
    };

    const TopWindow otherProgram;
    std::set<std::string> places;
    for (const bool release : {false, true})
    {
        bool struck = true;
        // Strikes at the first thing the host is told, then at the second, and so on, until a pass
        // ends with fewer than victim of them.
        for (int victim = 1; struck; ++victim)
        {
            SCOPED_TRACE((release ? "release at " : "close at ") + std::to_string(victim));
            // Puts the focus elsewhere, so that the activation messages come in every pass.
            SetActiveWindow(otherProgram.m_hWnd);
            m_host.plugin = std::make_unique<Watched>();
            int count = 0;
            bool over = false;
            m_host.inside = [&](const std::string& what) {
                // Once closed or released, the plug-in may make no more calls to the host; only
                // window messages may still arrive.
                EXPECT_TRUE(!over || what.starts_with("WM_")) << what << " came after the end";
                if (++count != victim)
                    return;
                places.insert(what.substr(0, what.find('(')));
                over = release ? (m_host.Release(), true) : m_host.Close();
                // A release works from anywhere. A close is refused from inside a window message,
                // and accepted from a call to the host.
                EXPECT_EQ(over, release || !what.starts_with("WM_")) << what;
            };

            const bool opened = m_host.Open();
            EXPECT_EQ(opened, !over);
            // Goes on to activation, and then to closing, only while the strike is still to come.
            if (count < victim)
                m_host.plugin->Activate(&m_host, true);
            if (count < victim)
                m_tool.Command(IDCANCEL);
            // After a refused close nobody asks again here, so the plug-in itself has to see that
            // the window goes.
            m_host.PumpUntil([&] { return !m_host.window; });
            EXPECT_FALSE(theApp.m_pMainWnd || g_pMainDlg || GetWindow(m_host.pane.m_hWnd, GW_CHILD));
            struck = count >= victim;
            // The hook refers to variables of this pass.
            m_host.inside = [](const std::string&) {};
        }
    }
    // Names are cut at the bracket, so the same call with other arguments counts once. A lower
    // number means that some place was never struck.
    EXPECT_EQ(places.size(), 9U + 3) << testing::PrintToString(places);
}

TEST_F(Plugin, TheHostMayReleaseItWhenARunTakesTheFocus)
{
    const TopWindow otherProgram;
    for (const bool atTheEnd : {false, true})
    {
        const Gate gate(Script(), "PaluxGetScanList");
        m_host.plugin = std::make_unique<CVelquistFwkPlugin>();
        OpenAndTickAll();
        // Either the run is held in its scan and the focus is lost meanwhile, so that its end
        // takes the focus back, or the gate is open from the beginning and the start of the run
        // takes it.
        if (atTheEnd)
        {
            m_tool.Command(IDC_RUN_TESTS);
            m_host.PumpUntil(gate.Reached());
        }

        SetActiveWindow(otherProgram.m_hWnd);
        m_host.inside = [&](const std::string& what) {
            if (what == "WM_ACTIVATE")
                m_host.Release();
        };
        gate.Open();
        if (!atTheEnd)
            m_tool.Command(IDC_RUN_TESTS);
        m_host.PumpUntil([&] { return !m_host.plugin; });
        m_host.inside = [](const std::string&) {};
        EXPECT_FALSE(IsWindow(m_tool.dialog) || theApp.m_bTestsRunning);
    }
}

TEST_F(Plugin, TheHostsOwnMessagesMeanNothingToIt)
{
    OpenAndTickAll();
    for (UINT message = WM_APP; message < 0xC000; ++message)
        SendMessageA(m_tool.dialog, message, 1, 1);
    EXPECT_EQ(m_host.Run(), "PPPPPPPP");
}

TEST_F(Plugin, ACloseDuringARunWaitsForItAndIsThenForgotten)
{
    const Gate gate(Script(), "PaluxGetScanList");
    OpenAndTickAll();
    m_tool.Press(IDC_RUN_TESTS);
    m_host.PumpUntil(gate.Reached());
    EXPECT_FALSE(m_host.Close());
    m_host.Pump();
    // Three tests are done, the fourth is held at the gate and the rest have not begun: the
    // refused close has not stopped anything.
    EXPECT_EQ(m_tool.Results(), "PPPRNNNN");

    gate.Open();
    m_host.PumpUntil([&] { return !m_host.window; });
    EXPECT_EQ(m_host.calls, Texts{"RequestClose"});
    // The run was allowed to finish and write its log before the window went.
    EXPECT_NE(ReadWholeFile(LogPath()).find("Scan Test - Result"), std::string::npos);

    OpenAndTickAll();
    // A request left standing would close the new window after its first run.
    EXPECT_FALSE(theApp.m_bCloseRequested);
    EXPECT_EQ(m_host.Run(), "PPPPPPPP");
}

TEST_F(Plugin, ACloseUnderAModalWindowIsAskedForAgainAfterIt)
{
    // Expects a close to fail while a modal window is up, and the dialog to be still there after
    // the messages have been handled.
    const auto refused = [&] {
        EXPECT_FALSE(m_host.Close());
        m_host.Pump();
        EXPECT_TRUE(IsWindow(m_tool.dialog));
    };
    const ModalUser::Step closeUnder = [&](HWND modal) {
        EndDialog(modal, IDCANCEL); // It ends when this step has returned.
        refused();
    };
    seam::SHBrowseForFolderA = [&](BROWSEINFOA*) { return refused(), nullptr; };
    const ModalUser::Step closeUnderBrowser = [](HWND settings) {
        // The settings dialog is told to end first, but stays until this step returns, so the
        // folder browser opens above it.
        EndDialog(settings, IDCANCEL);
        ModalUser::Press(IDC_BROWSE)(settings);
    };

    const std::tuple<UINT, CString, ModalUser::Step> roads[] = {
        {ID_FILE_SETTINGS, Folder(), closeUnder},
        {ID_FILE_SETTINGS, Folder(), closeUnderBrowser},
        {IDC_RUN_TESTS, Folder(), closeUnder},
        {IDC_RUN_TESTS, "C:\\No such folder", closeUnder}};
    for (const auto& [command, folder, step] : roads)
    {
        StoreValues(SETTINGS_KEY, {{"LogFilePath", folder.GetString()}});
        ASSERT_TRUE(m_host.Open());
        const ModalUser user{step};
        m_tool.Command(command);
        // The close is not repeated by the test; the window goes only if the plug-in remembers the
        // refused one.
        m_host.PumpUntil([&] { return !m_host.window; });
        EXPECT_FALSE(IsWindow(m_tool.dialog));
    }
}

TEST_F(Plugin, ReleasingItDuringARunStopsWaitsAndCloses)
{
    const Gate gate(Script(), "PaluxGetScanList");
    OpenAndTickAll();
    m_tool.Press(IDC_RUN_TESTS);
    m_host.PumpUntil(gate.Reached());
    // Release waits for the run, so a gate still shut would hold both for ever.
    gate.Open();
    m_host.Release();

    EXPECT_FALSE(IsWindow(m_tool.dialog) || theApp.m_bTestsRunning || theApp.m_pMainWnd || g_pMainDlg);
    // The scan was the last thing asked: its buffers are freed and the library is shut down, with
    // no call of a later test in between.
    EXPECT_TRUE(Calls().ends_with("ScanList(1) FreeBuffer FreeBuffer Uninitialize")) << Calls();
}

TEST_F(Plugin, ItMayBeClosedWhileTheHelpViewerStarts)
{
    Texts topics;
    seam::HtmlHelpA = [&](HWND, const char* url, auto...) {
        // The dialog is closed while its own help command is still on the stack.
        EXPECT_TRUE(m_host.Close());
        // The viewer is also called without a topic, which is recorded as an empty text.
        topics.emplace_back(url ? url : "");
        return nullptr;
    };
    OpenAndTickAll();
    // Gives the last row a failure with its own help topic, which the address below must end with.
    CVelquistDlg::UpdateTestRow(7, "Failed", "", "#pingtest");
    m_tool.Press(IDHELP);
    EXPECT_EQ(topics, (Texts{"::/velquist.htm#pingtest", "", "::/velquist.htm#pingtest", ""}));
}

TEST_F(Plugin, ReleasingItUnderAModalWindowIsSafe)
{
    StoreValues(SETTINGS_KEY, {{"LogFilePath", "C:\\No such folder"}});
    OpenAndTickAll();
    const ModalUser user{[&](HWND box) {
        // Press is still on the stack below the box, and must find its way out after the plug-in
        // has been released.
        m_host.Release();
        EndDialog(box, IDOK);
    }};
    m_tool.Press(IDC_RUN_TESTS);
    EXPECT_FALSE(IsWindow(m_tool.dialog));
}

TEST_F(Plugin, ThereIsOneDialogAtMostAndAFailedCreationLeavesNone)
{
    DWORD out = 0;
    EXPECT_EQ(m_host.plugin->CreatePluginWindow(nullptr, &out), nullptr);
    seam::CreateDialogParamA = [](auto...) { return nullptr; };
    EXPECT_FALSE(m_host.Open());
    // A failed creation must not leave the main window set, or the opening below would be refused.
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    seam::CreateDialogParamA = nullptr;

    OpenAndTickAll();
    EXPECT_EQ(m_host.plugin->CreatePluginWindow(&m_host, &out), nullptr);
    // Another plug-in object is refused as well: the limit holds for the module, not for one
    // object.
    EXPECT_EQ(CVelquistFwkPlugin().CreatePluginWindow(&m_host, &out), nullptr);
    // The refused attempts told the host nothing, and the first dialog still works.
    EXPECT_EQ(m_host.calls, Texts{});
    EXPECT_EQ(m_host.Run(), "PPPPPPPP");
}
} // namespace
