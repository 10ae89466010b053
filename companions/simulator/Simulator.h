#pragma once

// A wireless library with no hardware behind it, for tests and for the demonstration. It is never installed.

#include "external/PaluxApi.h"
#include "framework/String.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace simulator
{
// The status with which a function fails, by the function's name.
using Failures = std::map<std::string, PaluxStatus>;

struct Scan
{
    std::vector<PaluxScanEntry> networks;
    std::optional<int32_t> claimedCount{};
    bool withholdList = false; // Success, but no list.
};

struct Adapter
{
    PaluxAdapterEntry entry{};
    PaluxVersionInfo version{};
    uint32_t hardwareRadio = 1;
    uint32_t softwareRadio = 1;
    std::vector<Scan> scans; // One for each call; the last repeats.
    PaluxConnectionStatus connection{};
    PaluxSignalInfo signal{};
    PaluxProfile profile{};
    uint32_t managed = 1;
    uint32_t authenticationState = PALUX_AUTHENTICATED;
    uint32_t dot1xStatus = 0;
    PaluxIPv4Config ipv4{};
    PaluxIPv6Config ipv6{};
    PaluxAccessPointInfo accessPoint{};
    Failures failures;
};

struct Call
{
    std::string function;
    uint32_t adapter; // 0 for a call that names none.
};

struct Script
{
    std::vector<Adapter> adapters;
    std::optional<int32_t> claimedCount{};
    bool withholdList = false;
    uint32_t hardwareState = PALUX_HARDWARE_WORKING;
    uint32_t notPresent = 0;
    Failures failures{};

    // Sees each call first, on the caller's thread and under no lock. It may wait, throw, or fail the call.
    std::function<PaluxStatus(const Call&)> intercept{};
};

// Change the script only while no call is under way.
class Control
{
public:
    // Forgets the calls so far, and goes back to one healthy adapter.
    virtual void Reset() = 0;
    virtual Script& GetScript() = 0;
    virtual std::vector<Call> Calls() = 0;
    virtual size_t ListsNotHandedBack() = 0;

    // Wrong headers, null pointers, unknown adapters, and lists handed back twice.
    virtual size_t Misuses() = 0;

protected:
    ~Control() = default;
};

// Exported by name, beside the ordinals.
extern "C" __declspec(dllexport) Control* SimulatorControl();

// Names a fault of Scenarios.cpp for the simulator to start with.
constexpr char FAULT_VARIABLE[] = "VELQUIST_SIMULATED_FAULT";

// While an event of this name exists and is not set, scans wait: another process can hold a run in mid-air.
constexpr char SCAN_GATE_EVENT[] = "VelquistSimulatorScanGate";

PaluxScanEntry Network(const char* ssid, uint8_t number);
Adapter HealthyAdapter(uint32_t id);

CStringArray FaultNames();

// False when no fault has that name.
bool ApplyFault(std::string_view name, Adapter& adapter);
} // namespace simulator
