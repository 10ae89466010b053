// The package that build.sh makes, installed, and driven through the real host.

#include "companions/simulator/demo/InstalledTool.h"
#include "framework/Module.h"
#include "framework/Registry.h"
#include "plugin/app/LoadResourceDLL.h"
#include "resources/Resource.h"
#include "tests/support/Desktop.h"

#include <imagehlp.h>
#include <msi.h>

#include <set>

namespace
{
namespace fs = std::filesystem;

const fs::path COMMON = "C:\\Program Files\\Common Files\\Kovra";
const fs::path PRODUCT = "C:\\Program Files\\Kovra";
const fs::path LOGS = "C:\\ProgramData\\Velquist";

// Wine puts even a per-machine package's entry into the user's own menu.
bool HasStartMenuEntry()
{
    for (const int menu : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS})
    {
        char folder[MAX_PATH] = {};
        if (SHGetSpecialFolderPathA(nullptr, folder, menu, FALSE) &&
            exists(fs::path(folder) / "Wireless Diagnostics.lnk"))
            return true;
    }
    return false;
}

class Installed : public testing::Test
{
protected:
    void SetUp() override
    {
        Uninstall(); // What a test that crashed has left.
        MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr);
        ASSERT_EQ(
            MsiInstallProductW(canonical(fs::path(ModuleFolder().View()) / "../../velquist.msi").c_str(), L""),
            0U);
    }

    void TearDown() override { Uninstall(); }

    static void Uninstall()
    {
        char product[39];
        while (MsiEnumRelatedProductsA("{6B1F0C52-8D3E-4A77-9E41-2C5D7A90B3F6}", 0, 0, product) ==
               ERROR_SUCCESS)
        {
            MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr);
            ASSERT_EQ(MsiConfigureProductA(product, INSTALLLEVEL_DEFAULT, INSTALLSTATE_ABSENT), 0U);
        }
        DeleteKey("SYSTEM\\CurrentControlSet\\Enum\\PCI\\VEN_1234&DEV_0000&SUBSYS_00011234");
    }

    static void Simulate(const char* fault = "")
    {
        AddSimulator(Staged("Simulator"));
        SetEnvironmentVariableA(simulator::FAULT_VARIABLE, fault);
    }

    // The result column, as UTF-8, with a blank after each.
    static std::string Results(const InstalledTool& tool)
    {
        CString results;
        for (int row = 0; row < 8; ++row)
            results += tool.Cell(row, 1) + " ";
        return Narrow(Widen(results.View()), CP_UTF8);
    }

    static std::string Times(int count, const std::string& result)
    {
        return count ? result + " " + Times(count - 1, result) : "";
    }

    static std::string RunAll(const InstalledTool& tool)
    {
        tool.StartAllTests();
        tool.WaitForEndOfRun();
        return Results(tool);
    }

    // Starts a run and holds it in the scan test until the returned event is set.
    static UniqueHandle StartAndHold(const InstalledTool& tool)
    {
        UniqueHandle gate(CreateEventA(nullptr, TRUE, FALSE, simulator::SCAN_GATE_EVENT));
        tool.StartAllTests();
        WaitUntil("the scan", [&] { return tool.Cell(3, 1) == "Running..."; });
        return gate;
    }

    static std::string Log() { return ReadWholeFile(InstalledLogPath().View()); }
};

TEST_F(Installed, AFullRunPassesAndIsRememberedAndUninstallingLeavesNothing)
{
    Simulate();
    {
        const InstalledTool tool;
        EXPECT_EQ(RunAll(tool), Times(8, "Passed"));
        EXPECT_NE(Log().find("Adapter Name :Simulated"), std::string::npos);
        tool.Press(IDCLOSE);
        EXPECT_EQ(tool.WaitForExit(), 0U);
    }
    EXPECT_EQ(StoredText(SETTINGS_KEY, "SelectedTests"), "0:1:2:3:4:5:6:7");
    EXPECT_TRUE(HasStartMenuEntry());

    Uninstall();
    for (const fs::path& path : {COMMON, PRODUCT, LOGS})
        EXPECT_FALSE(exists(path)) << path;
    EXPECT_FALSE(HasStartMenuEntry());
    EXPECT_FALSE(OpenRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kovra"));
}

TEST_F(Installed, AFailingRun)
{
    Simulate("not-authenticated");
    const InstalledTool tool;
    EXPECT_EQ(RunAll(tool), Times(5, "Passed") + "Failed " + Times(2, "Not Run..."));
    EXPECT_TRUE(IsWindowEnabled(tool.Control(IDHELP)));
}

TEST_F(Installed, AStop)
{
    Simulate();
    const InstalledTool tool;
    const UniqueHandle gate = StartAndHold(tool);
    tool.Press(IDC_RUN_TESTS);
    SetEvent(gate.get());
    tool.WaitForEndOfRun();
    EXPECT_EQ(Results(tool), Times(4, "Passed") + Times(4, "Not Run..."));
}

TEST_F(Installed, ACloseDuringARun)
{
    Simulate();
    const InstalledTool tool;
    const UniqueHandle gate = StartAndHold(tool);
    SendMessageA(tool.Frame(), WM_CLOSE, 0, 0);
    WaitUntil("the stop", [&] { return tool.Cell(7, 1) == "Not Run..."; });
    SetEvent(gate.get());
    EXPECT_EQ(tool.WaitForExit(), 0U);
    EXPECT_NE(Log().find("Scan Test - Result : Passed"), std::string::npos);
}

TEST_F(Installed, ThePackagesOwnLibraryFindsNoHardwareHere)
{
    const InstalledTool tool;
    EXPECT_EQ(RunAll(tool), "Failed " + Times(7, "Not Run..."));
    EXPECT_EQ(tool.Cell(0, 2), "Wireless Hardware is not present");
}

TEST_F(Installed, TheHostsCommandsReachThePlugin)
{
    const InstalledTool tool;
    EXPECT_EQ(InstalledTool::Text(tool.Frame()), "Wireless Diagnostics");
    PostMessageA(tool.Frame(), WM_COMMAND, ID_FILE_SETTINGS, 0);
    EXPECT_EQ(InstalledTool::Text(GetDlgItem(tool.Popup(), IDC_LOG_FOLDER)), "C:\\ProgramData\\Velquist\\");
}

TEST_F(Installed, WithoutAPluginTheHostSaysWhereItLooked)
{
    StoreValues(FRAMEWORK_SETTINGS_KEY, {{"PluginFolderName", "Empty"}});
    const InstalledTool tool;
    const HWND box = tool.Popup();
    EXPECT_TRUE(MessageOf(box).ends_with((COMMON / "Tessmor" / "Empty").string())) << MessageOf(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(tool.WaitForExit(), 1U);
}

TEST_F(Installed, HelpIsThereInEveryLanguage)
{
    seam::GetUserDefaultUILanguage = [] { return 0x0407; };
    std::set<std::string> files;
    for (const LANGID sublanguage : {1, 2})
    {
        for (LANGID primary = 0; primary < 64; ++primary)
        {
            seam::GetSystemDefaultLangID = [=] { return MAKELANGID(primary, sublanguage); };
            char path[MAX_PATH];
            ASSERT_EQ(CLoadResourceDLL::GetPeltraHelpPath(path, sizeof path), S_OK);
            files.insert(path);
        }
    }
    seam::Reset();
    EXPECT_EQ(files.size(), 25U);
    for (const std::string& file : files)
        EXPECT_TRUE(ReadWholeFile(file).starts_with("ITSF")) << file;
}

TEST_F(Installed, TheBinariesKeepTheirBoundary)
{
    const auto inspect = [](const fs::path& file, Texts& imports) {
        const UniqueLibrary module(LoadLibraryExW(file.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
        const auto* const base = reinterpret_cast<const char*>(module.get());
        ULONG size = 0;
        const auto table = [&](USHORT which) {
            return ImageDirectoryEntryToData(module.get(), TRUE, which, &size);
        };
        for (auto* entry = static_cast<IMAGE_IMPORT_DESCRIPTOR*>(table(IMAGE_DIRECTORY_ENTRY_IMPORT));
             entry->Name; ++entry)
            imports.emplace_back(base + entry->Name);

        const auto& exports = *static_cast<IMAGE_EXPORT_DIRECTORY*>(table(IMAGE_DIRECTORY_ENTRY_EXPORT));
        const auto* const functions = reinterpret_cast<const DWORD*>(base + exports.AddressOfFunctions);
        const auto count =
            std::count_if(functions, functions + exports.NumberOfFunctions, [](DWORD at) { return at != 0; });
        return std::pair<int, int>(count, exports.NumberOfNames);
    };

    Texts imports;
    EXPECT_EQ(inspect(COMMON / "Tessmor\\FrameworkPlugins\\Velquist.dll", imports), std::pair(1, 1));
    EXPECT_EQ(inspect(PRODUCT / "Wireless\\Bin\\PaluxApi.dll", imports), std::pair(19, 0));
    for (const std::string& library : imports) // Wine has a zlib1.dll of its own; Windows has not.
        EXPECT_TRUE(exists(fs::path("C:\\windows\\system32") / library) && library != "zlib1.dll") << library;
}

// Wine takes its languages from the server's locale; tests/CMakeLists.txt arranges that.
using InLanguage = Installed;

TEST_F(InLanguage, German)
{
    Simulate();
    const InstalledTool tool;
    EXPECT_EQ(RunAll(tool), Times(8, "Bestanden"));
    EXPECT_EQ(InstalledTool::Text(tool.Control(IDCLOSE)), "S&chlie\xDF"
                                                          "en");
    EXPECT_NE(Log().find("Domäne"), std::string::npos);
    EXPECT_EQ(tool.Close(), 0U);
}

TEST_F(InLanguage, Hebrew)
{
    Simulate("radio-off");
    const InstalledTool tool;
    EXPECT_EQ(RunAll(tool), Times(2, "עברה") + "נכשלה " + Times(5, "לא הופעלה..."));
    EXPECT_LT(CWnd(tool.Control(IDCLOSE)).GetWindowRect().left,
              CWnd(tool.Control(IDC_HELP_LINK)).GetWindowRect().left);
    EXPECT_NE(Log().find("בדיקת רדיו"), std::string::npos);
    EXPECT_EQ(tool.Close(), 0U);
}
} // namespace
