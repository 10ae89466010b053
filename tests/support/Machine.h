#pragma once

#include "companions/simulator/SimulatedDevice.h"
#include "companions/simulator/Simulator.h"
#include "external/Product.h"
#include "tests/support/Seams.h"

#include <gtest/gtest.h>

#include <filesystem>

using Texts = std::vector<std::string>;
using simulator::StoreValues;

inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << text.View() << '"';
}

// A path below the folder that the binaries are staged in.
CString Staged(const char* path);

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, std::string_view content);
void StoreRawValue(const char* keyPath, const char* name, DWORD type, std::string_view bytes);
void StoreNumber(const char* keyPath, const char* name, DWORD number);
void DeleteKey(const char* keyPath);
std::string StoredText(const char* keyPath, const char* name);

// Frees a library however often it has been loaded.
void Unload(const char* name);

// Handles this thread's messages until the condition holds; the time limit only turns a hang into a failure.
void PumpUntil(const std::function<bool()>& condition, const std::function<bool(MSG&)>& preTranslate = {});

// A machine of the test's own: an empty HKEY_LOCAL_MACHINE, a log folder, the companion libraries, and the
// simulator as the wireless library. Each test must hand back every list, and use the library properly.
class Machine : public testing::Test
{
protected:
    Machine();
    ~Machine() override;

    simulator::Script& Script() const { return m_simulator->GetScript(); }
    simulator::Adapter& Adapter() const { return Script().adapters.front(); }
    simulator::Adapter& AddAdapter() const;

    // As "AdapterList HardwareRadioState(1) FreeBuffer".
    std::string Calls() const;
    void ExpectLibraryUsedProperly() const;

    static CString InstallWirelessDevice();

    // A wireless device as Windows itself marks one, whose driver runs from the driver store.
    static void InstallDriverStoreDevice(int number);
    static CString RegisterVirtualWirelessDevice(int number);
    static constexpr char STORE_SERVICE_KEY[] = "SYSTEM\\CurrentControlSet\\Services\\stored";

    void SetCommonFiles(const CString& folder) const;

    // Leaves a companion out of the machine.
    void Remove(const char* library);

    std::filesystem::path LogPath() const { return m_folder / "WirelessDiagLog.csv"; }
    CString Folder() const { return (m_folder.string() + "\\").c_str(); }

    simulator::Control* m_simulator;
    std::filesystem::path m_folder;
};
