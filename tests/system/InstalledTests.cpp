// The package that build.sh makes, installed, and driven through the real host.

#include "app/LoadResourceDLL.h"
#include "companions/simulator/demo/InstalledTool.h"
#include "framework/Module.h"
#include "framework/Registry.h"
#include "resources/Resource.h"
#include "tests/support/Desktop.h"

#include <imagehlp.h>
#include <msi.h>
#include <msiquery.h>

#include <set>

namespace
{
namespace fs = std::filesystem;

const fs::path COMMON = "C:\\Program Files\\Common Files\\Kovra";
const fs::path PRODUCT = "C:\\Program Files\\Kovra";
const fs::path LOGS = "C:\\ProgramData\\Velquist";

const fs::path BUILD = canonical(fs::path(ModuleFolder().View()) / "../..");
const fs::path PACKAGE = BUILD / "velquist.msi";

// Nothing when there is no entry. Wine puts even a per-machine package's into the user's own menu.
std::optional<fs::path> StartMenuTarget()
{
    CoInitialize(nullptr);
    const ScopeExit uninitialize([] { CoUninitialize(); });
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link));
    link->QueryInterface(IID_PPV_ARGS(&file));
    const ScopeExit release([&] { file->Release(), link->Release(); });

    for (const int menu : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS})
    {
        char path[MAX_PATH] = {};
        SHGetSpecialFolderPathA(nullptr, path, menu, FALSE);
        if (file->Load((fs::path(path) / "Wireless Diagnostics.lnk").c_str(), STGM_READ) != S_OK)
            continue;
        return link->GetPath(path, sizeof path, nullptr, 0) == S_OK ? path : "";
    }
    return std::nullopt;
}

Texts InstalledProducts()
{
    Texts products;
    for (char code[39]; MsiEnumRelatedProductsA("{6B1F0C52-8D3E-4A77-9E41-2C5D7A90B3F6}", 0, products.size(),
                                                code) == ERROR_SUCCESS;)
        products.emplace_back(code);
    return products;
}

// Runs a query on a package, and gives the first field that it finds.
std::string Query(const fs::path& package, const std::string& query)
{
    const bool reads = query.starts_with("SELECT");
    PMSIHANDLE database;
    PMSIHANDLE view;
    PMSIHANDLE record;
    MsiOpenDatabaseW(package.c_str(), reinterpret_cast<LPCWSTR>(reads ? MSIDBOPEN_READONLY : MSIDBOPEN_DIRECT),
                     &database);
    MsiDatabaseOpenViewA(database, query.c_str(), &view);
    EXPECT_EQ(MsiViewExecute(view, 0), 0U) << query;

    char text[MAX_PATH] = {};
    DWORD size = sizeof text;
    if (!reads)
        MsiDatabaseCommit(database);
    else if (MsiViewFetch(view, &record) == ERROR_SUCCESS)
        MsiRecordGetStringA(record, 1, text, &size);
    return text;
}

class Installed : public testing::Test
{
protected:
    void SetUp() override
    {
        MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr);
        Uninstall(); // What a test that crashed has left.
        ASSERT_TRUE(Install(PACKAGE));
    }

    void TearDown() override { Uninstall(); }

    static bool Install(const fs::path& package)
    {
        return MsiInstallProductW(package.c_str(), L"") == ERROR_SUCCESS;
    }

    static void Uninstall()
    {
        for (const std::string& product : InstalledProducts())
            EXPECT_EQ(MsiConfigureProductA(product.c_str(), INSTALLLEVEL_DEFAULT, INSTALLSTATE_ABSENT), 0U);
        DeleteKey("SYSTEM\\CurrentControlSet\\Enum\\PCI\\VEN_1234&DEV_0000&SUBSYS_00011234");
    }

    static void ExpectUninstallingLeavesNothing()
    {
        Uninstall();
        for (const fs::path& path : {COMMON, PRODUCT, LOGS})
            EXPECT_FALSE(exists(path)) << path;
        EXPECT_FALSE(StartMenuTarget());
        EXPECT_FALSE(OpenRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kovra"));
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
    EXPECT_EQ(StoredText(SETTINGS_KEY, "SelectedTests"), "0:1:2:3:4:5:6:7");
    StoreValues(SETTINGS_KEY, {{"SelectedTests", ""}});
    Simulate();
    {
        const InstalledTool tool;
        EXPECT_EQ(RunAll(tool), Times(8, "Passed"));
        EXPECT_NE(Log().find("Adapter Name :Simulated"), std::string::npos);
        tool.Press(IDCLOSE);
        EXPECT_EQ(tool.WaitForExit(), 0U);
    }
    EXPECT_EQ(StoredText(SETTINGS_KEY, "SelectedTests"), "0:1:2:3:4:5:6:7");
    EXPECT_EQ(StartMenuTarget(), COMMON / "Tessmor" / "Tessmor.exe");
    ExpectUninstallingLeavesNothing();
}

// The package of the checked build plays the other one: each of its programs differs from the shipped one.
TEST_F(Installed, AnUpgradeLeavesOneProductWithTheNewBinariesAndWhatTheUserHad)
{
    const std::pair<fs::path, const char*> binaries[] = {{COMMON, "Common/Kovra"},
                                                         {PRODUCT / "Wireless", "Wireless"}};
    const auto expectBinariesOf = [&](const char* build) {
        for (const auto& [installed, staged] : binaries)
        {
            const fs::path stage = BUILD / build / "stage" / staged;
            for (const fs::directory_entry& file : fs::recursive_directory_iterator(stage))
                EXPECT_TRUE(file.is_directory() ||
                            ReadWholeFile(file) ==
                                ReadWholeFile(installed / file.path().lexically_relative(stage)))
                    << file;
        }
    };

    const std::tuple<std::string, std::string, bool> others[] = {
        {"0.9.0.0", "2:5", true}, {"1.0.0.0", "", true}, {"1.1.0.0", "7", false}};
    for (const auto& [version, selection, replaced] : others)
    {
        SCOPED_TRACE(version);
        const fs::path other = fs::temp_directory_path() / "Other.msi";
        WriteWholeFile(other, ReadWholeFile(BUILD / "checked/velquist.msi"));
        Query(other, "UPDATE Property SET Value = '" + version + "' WHERE Property = 'ProductVersion'");
        ExpectUninstallingLeavesNothing();
        ASSERT_TRUE(Install(other));
        StoreValues(SETTINGS_KEY, {{"LogFilePath", "C:\\My [own] logs\\"}, {"SelectedTests", selection}});
        WriteWholeFile(LOGS / "WirelessDiagLog.csv", "the last run");

        EXPECT_EQ(Install(PACKAGE), replaced);
        EXPECT_EQ(InstalledProducts(),
                  Texts{Query(replaced ? PACKAGE : other,
                              "SELECT Value FROM Property WHERE Property = 'ProductCode'")});
        expectBinariesOf(replaced ? "release" : "checked");
        EXPECT_EQ(StoredText(SETTINGS_KEY, "LogFilePath"), "C:\\My [own] logs\\");
        EXPECT_EQ(StoredText(SETTINGS_KEY, "SelectedTests"), selection);
        EXPECT_EQ(ReadWholeFile(LOGS / "WirelessDiagLog.csv"), "the last run");
        EXPECT_TRUE(StartMenuTarget());
    }

    // Wine replaces the binaries without this. Windows would keep the old ones, since those have a version.
    EXPECT_EQ(Query(PACKAGE, "SELECT Value FROM Property WHERE Property = 'REINSTALLMODE'"), "amus");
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
