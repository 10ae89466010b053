// What run.sh runs: adds the simulator to the installed tool, and starts the host.
//
//     Demo.exe show [FAULT]     leaves the window to the person
//     Demo.exe drive [FAULT]    runs all the tests and prints the rows; succeeds only if all passed

#include "companions/simulator/Simulator.h"
#include "companions/simulator/demo/InstalledTool.h"
#include "framework/Module.h"
#include "resources/Resource.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace
{
constexpr int ROWS = 8;

std::string Utf8(const CString& text)
{
    return Narrow(Widen(text.View()), CP_UTF8);
}

// The host inherits the variable.
void ChooseFault(const CString& fault)
{
    const CStringArray known = simulator::FaultNames();
    if (!fault.IsEmpty() && std::find(known.begin(), known.end(), fault) == known.end())
        throw std::runtime_error(
            FormatText("unknown fault '%s'; the known ones are: %s", fault, Join(known, ", ")));
    SetEnvironmentVariableA(simulator::FAULT_VARIABLE, fault);

    std::printf("The wireless adapter is simulated%s%s: nothing here says anything of this machine.\n",
                fault.IsEmpty() ? "" : ", with the fault ", fault.GetString());
    std::fflush(stdout);
}

bool Drive(const InstalledTool& tool)
{
    tool.StartAllTests();
    tool.WaitForEndOfRun();

    int passed = 0;
    for (int row = 0; row < ROWS; ++row)
    {
        const CString result = tool.Cell(row, 1);
        std::printf("%-21s%-12s%s\n", Utf8(tool.Cell(row, 0)).c_str(), Utf8(result).c_str(),
                    Utf8(tool.Cell(row, 2)).c_str());
        passed += result == LoadText(IDS_PASSED); // run.sh drives the tool in English.
    }
    std::printf("Log: %s\n", Utf8(InstalledLogPath()).c_str());
    return tool.Close() == EXIT_SUCCESS && passed == ROWS;
}
} // namespace

int main(int argc, char** argv)
try
{
    _setmode(_fileno(stdout), _O_BINARY); // The reader is a shell script.
    ChooseFault(argc > 2 ? argv[2] : "");
    AddSimulator(ModuleFolder());
    const InstalledTool tool;
    if (argc > 1 && CString(argv[1]) == "drive")
        return Drive(tool) ? EXIT_SUCCESS : EXIT_FAILURE;
    return static_cast<int>(tool.WaitForExit(INFINITE));
}
catch (const std::exception& error)
{
    std::fprintf(stderr, "error: %s\n", error.what());
    return EXIT_FAILURE;
}
