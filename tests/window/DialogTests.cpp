#include "app/VelquistApp.h"
#include "diagnostics/Messages.h"
#include "tests/support/Gate.h"
#include "tests/support/TestHost.h"
#include "window/VelquistDlg.h"

namespace
{
constexpr char TOPIC[] = "C:\\Product\\Help\\peltraENU.chm::/velquist.htm";

class Dialog : public Machine
{
protected:
    Dialog()
    {
        StoreValues(WIRELESS_KEY, {{"InstallDir", "C:\\Product\\"}});
        InstallWirelessDevice();
        seam::Sleep = [this](DWORD milliseconds) { m_pauses.push_back(milliseconds); };
        seam::HtmlHelpA = [this](HWND, const char* url, auto...) {
            return m_helpTopics.emplace_back(url), m_tool.dialog;
        };
        Open();
    }

    ~Dialog() override
    {
        m_dialog.reset();
        theApp.m_pMainWnd = nullptr;
        CSkinResource::ReleaseInstance();
    }

    void Open()
    {
        m_dialog.reset();
        m_dialog = std::make_unique<CVelquistDlg>(&m_host.pane);
        theApp.m_pMainWnd = m_host.window = m_dialog.get();
        ASSERT_TRUE(m_dialog->Create());
        m_dialog->SetHost(&m_host);
        m_tool.dialog = m_dialog->m_hWnd;
    }

    POINT Corner(int row, int column) const
    {
        RECT cell{LVIR_LABEL, column, 0, 0};
        SendMessageA(m_tool.Control(IDC_TEST_LIST), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
        return {cell.right - 4, cell.top + 3};
    }

    // A letter for the colour of each row's cell.
    std::string Colours(int column) const
    {
        const std::map<COLORREF, char> letters = {
            {RGB(165, 222, 148), 'g'}, {RGB(255, 72, 72), 'r'}, {0xFFFFFF, '-'}};
        std::string text;
        for (int row = 0; row < 8; ++row)
        {
            const COLORREF colour =
                PixelOf(m_tool.Control(IDC_TEST_LIST), Corner(row, column).x, Corner(row, column).y);
            text += letters.contains(colour) ? letters.at(colour) : '?';
        }
        return text;
    }

    std::string Ticks() const
    {
        std::string rows;
        for (int row = 0; row < 8; ++row)
            rows += m_tool.WithList([=](const CListCtrl& list) { return list.GetCheck(row); })
                        ? std::to_string(row)
                        : "";
        return rows;
    }

    // The Run button's text, in brackets while it is disabled.
    std::string RunButton() const
    {
        const std::string text = TextOf(m_tool.Control(IDC_RUN_TESTS));
        return m_tool.IsEnabled(IDC_RUN_TESTS) ? text : "(" + text + ")";
    }

    void Browse(const CString& folder)
    {
        seam::SHBrowseForFolderA = [=](BROWSEINFOA*) { return ILCreateFromPathA(folder); };
    }

    TestHost m_host;
    ToolView& m_tool = m_host.tool;
    std::unique_ptr<CVelquistDlg> m_dialog;
    std::vector<DWORD> m_pauses;
    Texts m_helpTopics;
};

TEST_F(Dialog, TheRememberedSelectionIsTicked)
{
    const std::pair<const char*, std::string> cases[] = {
        {"0:1:7", "017"}, {"", ""}, {"7:", "7"}, {":3", "03"}, {"x", "0"}, {"-1:8:12:99999999999", ""}};
    for (const auto& [stored, rows] : cases)
    {
        StoreValues(SETTINGS_KEY, {{"SelectedTests", stored}});
        Open();
        EXPECT_EQ(Ticks(), rows) << stored;
        EXPECT_EQ(RunButton(), rows.empty() ? "(&Run Tests)" : "&Run Tests") << stored;
    }
    m_tool.Tick({4});
    EXPECT_EQ(RunButton(), "&Run Tests");
    m_tool.Tick({4}, false);
    EXPECT_EQ(RunButton(), "(&Run Tests)");
}

TEST_F(Dialog, TheColumnsFillTheListAndNoNameIsCut)
{
    const auto columns = [&] {
        return m_tool.WithList([](const CListCtrl& list) {
            EXPECT_EQ(list.GetColumnWidth(0) + 80 + list.GetColumnWidth(2), Width(list.GetWindowRect()));
            return std::pair(list.GetColumnWidth(0), list.MeasureItem(TEST_AUTHENTICATION));
        });
    };
    SIZE widest{};
    GetTextExtentPoint32A(CClientDC(m_tool.dialog), "Authentication Test", 19, &widest);
    EXPECT_EQ(columns().first, widest.cx + 10);

    seam::GetTextExtentPoint32A = [](HDC, const char*, int, SIZE* extent) { return *extent = {20, 16}, TRUE; };
    Open();
    EXPECT_GT(columns().first, columns().second);
}

TEST_F(Dialog, OnlyTheCloseButtonSavesTheSelection)
{
    m_tool.Tick({2, 5});
    SendMessageA(m_tool.dialog, WM_CLOSE, 0, 0);
    m_host.Pump();
    EXPECT_EQ(StoredText(SETTINGS_KEY, "SelectedTests"), "<missing>");
    m_tool.Press(IDCLOSE);
    EXPECT_EQ(StoredText(SETTINGS_KEY, "SelectedTests"), "2:5");

    EXPECT_EQ(m_host.calls, (Texts{"RequestClose", "RequestClose"}));
    EXPECT_TRUE(IsWindowVisible(m_tool.dialog));
    m_dialog.reset();
    EXPECT_EQ(Calls(), "Uninitialize Uninitialize Uninitialize");
}

TEST_F(Dialog, AFailureColoursItsCellStopsTheRunAndOffersHelp)
{
    Adapter().softwareRadio = 0;
    m_tool.Tick({0, 2, 3, 7});
    EXPECT_FALSE(m_tool.IsEnabled(IDHELP));
    EXPECT_EQ(m_host.Run(), "P-FN---N");
    EXPECT_EQ(m_tool.Cell(2, 0) + "|" + m_tool.Cell(2, 2), "Radio Test|Software radio is OFF");
    EXPECT_EQ(Colours(COL_TEST_RESULT), "g-r-----");
    EXPECT_EQ(Colours(COL_TEST_SUMMARY), "--------");
    EXPECT_EQ(m_pauses, (std::vector<DWORD>{200, 200}));
    EXPECT_EQ(RunButton(), "&Run Tests");
    EXPECT_EQ(GetFocus(), m_tool.Control(IDC_RUN_TESTS));
    EXPECT_NE(ReadWholeFile(LogPath()).find("Software radio is OFF"), std::string::npos);

    m_tool.Press(IDHELP);
    m_tool.Command(ID_HELP_VELQUIST);
    EXPECT_EQ(m_helpTopics, (Texts{TOPIC + std::string("#radiotest"), TOPIC}));

    m_tool.Tick({0, 2, 3}, false);
    EXPECT_EQ(m_host.Run(), "-------P");
    EXPECT_EQ(Colours(COL_TEST_RESULT), "-------g");
    EXPECT_EQ(ReadWholeFile(LogPath()).find("Radio Test"), std::string::npos) << "the first run's lines";
    EXPECT_FALSE(m_tool.IsEnabled(IDHELP));
}

TEST_F(Dialog, TheLastFailureWithAnAnchorIsTheOneExplained)
{
    CVelquistDlg::UpdateTestRow(1, "FAILED", "", nullptr);
    EXPECT_FALSE(m_tool.IsEnabled(IDHELP));
    CVelquistDlg::UpdateTestRow(2, "Failed", "", "#radiotest");
    CVelquistDlg::UpdateTestRow(7, "Failed", "", "#pingtest");
    CVelquistDlg::UpdateTestRow(3, "passed", "", "#scantest");
    EXPECT_EQ(Colours(COL_TEST_RESULT), "-rrg---r");
    m_tool.Press(IDHELP);
    EXPECT_EQ(m_helpTopics, Texts{TOPIC + std::string("#pingtest")});
}

TEST_F(Dialog, StopLetsTheRunningTestEndAndKeepsTheButtonDisabled)
{
    const Gate gate(Script(), "PaluxGetScanList");
    m_tool.TickAll();
    m_tool.Press(IDC_RUN_TESTS);
    m_host.PumpUntil(gate.Reached());
    EXPECT_EQ(m_tool.Results(), "PPPRQQQQ");
    EXPECT_EQ(RunButton(), "&Stop Tests");
    EXPECT_FALSE(m_tool.IsIdle());

    m_tool.Press(IDC_RUN_TESTS);
    m_tool.Tick({7}, false); // An item-changed notice.
    EXPECT_EQ(m_tool.Results(), "PPPRNNNN");
    EXPECT_EQ(RunButton(), "(&Stop Tests)");

    gate.Open();
    EXPECT_EQ(m_host.FinishRun(), "PPPPNNNN");
    EXPECT_EQ(RunButton(), "&Run Tests");
}

TEST_F(Dialog, AStopWithoutARunDoesNothingAndAnEarlyOneLeavesNothingQueued)
{
    m_tool.Tick({0, 7});
    SendMessageA(m_tool.dialog, WM_DIAG_STOP_TESTS, 0, 0);
    EXPECT_EQ(RunButton(), "&Run Tests");
    EXPECT_EQ(m_host.Run(), "P------P");

    // The worker's first message waits for this thread's next look at its queue.
    m_tool.Command(IDC_RUN_TESTS);
    m_tool.Command(IDC_RUN_TESTS);
    EXPECT_EQ(m_host.FinishRun(), "N------N");
}

TEST_F(Dialog, WithoutAThreadTheWindowReturnsToIdle)
{
    seam::CreateThread = [](auto...) { return nullptr; };
    m_tool.Tick({1, 2});
    EXPECT_EQ(m_host.Run(), "-NN-----");
    EXPECT_EQ(RunButton(), "&Run Tests");
}

TEST_F(Dialog, ARunNeedsATickedTest)
{
    const ModalUser user{[](HWND box) {
        EXPECT_EQ(MessageOf(box), "No test selected. Please select at least one test");
        EndDialog(box, IDOK);
    }};
    m_tool.Command(IDC_RUN_TESTS);
    EXPECT_EQ(Calls(), "");
}

TEST_F(Dialog, AnUnwritableFolderLeadsToTheSettingsEvenFromStop)
{
    const Gate gate(Script(), "PaluxGetScanList");
    m_tool.Tick({3, 4});
    m_tool.Press(IDC_RUN_TESTS);
    m_host.PumpUntil(gate.Reached());

    StoreValues(SETTINGS_KEY, {{"LogFilePath", "C:\\No such folder\\"}});
    std::filesystem::create_directory(m_folder / "New");
    Browse(Folder() + "New");
    const ModalUser user{[](HWND box) {
                             EXPECT_EQ(TextOf(box), "Velquist Tool");
                             EXPECT_TRUE(MessageOf(box).starts_with("The log file cannot be written"));
                             EndDialog(box, IDOK);
                         },
                         [](HWND settings) {
                             EXPECT_EQ(TextOf(GetDlgItem(settings, IDC_LOG_FOLDER)), "C:\\No such folder\\");
                             ModalUser::Press(IDC_BROWSE)(settings);
                             ModalUser::Press(IDOK)(settings);
                         }};
    m_tool.Press(IDC_RUN_TESTS);
    EXPECT_EQ(StoredText(SETTINGS_KEY, "LogFilePath"), (Folder() + "New\\").View());

    gate.Open();
    EXPECT_EQ(m_host.FinishRun(), "---PP---");
    EXPECT_TRUE(exists(m_folder / "New/WirelessDiagLog.csv"));
}

TEST_F(Dialog, TheFolderCheckPassesJustWhereTheLogCanBeWritten)
{
    // With its backslash. The log's name has 19 characters, and a path at most 259.
    const auto folderOf = [&](size_t length) {
        const CString folder = Folder() + std::string(length - Folder().GetLength() - 1, 'f').c_str();
        EXPECT_TRUE(CreateDirectoryA(folder, nullptr));
        return folder + "\\";
    };
    WriteWholeFile(m_folder / "File", "");
    EXPECT_FALSE(IsFolderWritable(Folder() + "File"));
    EXPECT_FALSE(IsFolderWritable(folderOf(241)));

    const CString longest = folderOf(240);
    StoreValues(SETTINGS_KEY, {{"LogFilePath", longest.GetString()}});
    m_tool.Tick({2});
    EXPECT_EQ(m_host.Run(), "--P-----");
    EXPECT_TRUE(DeleteFileA(longest + "WirelessDiagLog.csv"));
}

TEST_F(Dialog, EnterOnCancelStoresNothing)
{
    Browse("C:\\");
    const ModalUser user{[](HWND settings) {
        ModalUser::Press(IDC_BROWSE)(settings);
        EXPECT_EQ(TextOf(GetDlgItem(settings, IDC_LOG_FOLDER)), "C:\\");
        EXPECT_EQ(PixelOf(settings, 2, 2), RGB(255, 255, 255));
        SetFocus(GetDlgItem(settings, IDCANCEL));
        MSG enter{GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        IsDialogMessageA(settings, &enter);
    }};
    m_tool.Command(ID_FILE_SETTINGS);
    EXPECT_EQ(StoredText(SETTINGS_KEY, "LogFilePath"), Folder().View());
}

TEST_F(Dialog, AFolderThatCannotBeStoredKeepsTheSettingsOpen)
{
    seam::exports["RegApiSetText"] = reinterpret_cast<void*>(+[] { return long{ERROR_ACCESS_DENIED}; });
    const ModalUser user{[](HWND settings) { PostMessageA(settings, WM_COMMAND, IDOK, 0); },
                         [](HWND box) {
                             EXPECT_EQ(TextOf(box), "Velquist Tool");
                             EXPECT_TRUE(MessageOf(box).starts_with("Access denied")) << MessageOf(box);
                             EndDialog(box, IDOK);
                         },
                         ModalUser::Press(IDCANCEL)};
    m_tool.Command(ID_FILE_SETTINGS);
}

TEST_F(Dialog, TheKeyboardNeverClosesTheToolByAccident)
{
    m_tool.Tick({2});
    const HWND link = m_tool.Control(IDC_HELP_LINK);
    m_host.TypeKey(m_tool.Control(IDC_TEST_LIST), VK_ESCAPE);
    m_tool.Command(IDOK);
    m_host.TypeKey(m_tool.Control(IDC_TEST_LIST), VK_TAB);
    EXPECT_EQ(GetFocus(), link);
    m_host.TypeKey(link, VK_RETURN);
    EXPECT_EQ(m_helpTopics, Texts{});
    m_host.TypeKey(link, VK_SPACE);
    m_host.TypeKey(m_tool.Control(IDCLOSE), VK_F1);
    EXPECT_EQ(m_helpTopics, (Texts{TOPIC, TOPIC}));

    m_host.TypeKey(m_tool.Control(IDC_RUN_TESTS), VK_RETURN);
    EXPECT_EQ(m_host.FinishRun(), "--P-----");
    EXPECT_EQ(m_host.calls, Texts{});
    EXPECT_TRUE(IsWindowVisible(m_tool.dialog));

    m_host.TypeKey(m_tool.Control(IDCLOSE), VK_RETURN);
    EXPECT_EQ(m_host.calls, Texts{"RequestClose"});
}

TEST_F(Dialog, TipsAppearUnderTheMouse)
{
    m_tool.Tick({0});
    const std::tuple<int, POINT, std::string> places[] = {
        {IDC_TEST_LIST, Corner(6, COL_TEST_NAME), "Checks if the signal quality of the connection is poor"},
        {IDC_TEST_LIST, Corner(0, COL_TEST_NAME), "Checks for the existence of hardware"},
        {IDC_RUN_TESTS, {9, 9}, "Runs the selected tests"},
        {IDC_HELP_LINK, {5, 5}, "Velquist Tool Help"},
    };
    m_host.Pump();
    for (const auto& place : places)
    {
        const HWND control = m_tool.Control(std::get<int>(place));
        POINT point = std::get<POINT>(place);
        const LPARAM where = MAKELPARAM(point.x, point.y);
        ClientToScreen(control, &point);
        SetCursorPos(point.x, point.y);
        PostMessageA(control, WM_MOUSEMOVE, 0, where);
        m_host.PumpUntil([&] { return VisibleToolTip() == std::get<std::string>(place); });
    }
}

TEST_F(Dialog, TheDriverVersionIsThatOfTheLastPrimaryAdapterThatFits)
{
    const auto ask = [](UINT size) {
        char buffer[64] = "untouched";
        const bool copied = CVelquistDlg::GetAdapterDriverVersion(buffer, &size);
        return (copied ? "yes " : "no ") + std::string(buffer);
    };
    SetFieldText(Adapter().version.szDriverVersion, "12.1.0.5");
    SetFieldText(AddAdapter().version.szDriverVersion, "13.0.0.1");
    AddAdapter().entry.eRole = 0;
    EXPECT_EQ(ask(9), "yes 13.0.0.1");
    EXPECT_EQ(ask(8), "no untouched");
    Script().failures["PaluxGetVersionInfo"] = 1;
    EXPECT_EQ(ask(1), "yes ");
    Script().withholdList = true;
    EXPECT_EQ(ask(64), "no untouched");
}
} // namespace
