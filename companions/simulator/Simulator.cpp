#include "companions/simulator/Simulator.h"

#include "framework/Lock.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

using namespace simulator;

namespace
{
constexpr size_t PAGE = 4096;
constexpr size_t MAX_CALLS_KEPT = 100'000;

void ReleasePages(void* pages)
{
    VirtualFree(pages, 0, MEM_RELEASE);
}

class Library final : public Control
{
public:
    Library()
    {
        Reset();
        if (const char* const fault = std::getenv(FAULT_VARIABLE))
            ApplyFault(fault, m_script.adapters.front());
    }

    void Reset() override
    {
        const std::scoped_lock lock(m_lock);
        m_script = {{HealthyAdapter(1)}};
        m_calls = {};
        m_misuses = 0;
    }

    Script& GetScript() override { return m_script; }

    std::vector<Call> Calls() override
    {
        const std::scoped_lock lock(m_lock);
        return m_calls;
    }

    size_t ListsNotHandedBack() override
    {
        const std::scoped_lock lock(m_lock);
        return m_lists.size();
    }

    size_t Misuses() override
    {
        const std::scoped_lock lock(m_lock);
        return m_misuses;
    }

    // Notes the call and, unless it is improper or scripted to fail, answers it under the lock.
    PaluxStatus Serve(const Call& call, bool proper, const std::function<PaluxStatus(Script&)>& answer)
    {
        const PaluxStatus intercepted = Note(call);
        const std::scoped_lock lock(m_lock);
        if (!proper)
            return Misuse();
        if (intercepted != PALUX_OK)
            return intercepted;
        return m_script.failures.contains(call.function) ? m_script.failures[call.function] : answer(m_script);
    }

    PaluxStatus ServeAdapter(const Call& call, bool proper, const std::function<void(Adapter&)>& answer)
    {
        return Serve(call, proper, [&](Script& script) {
            for (Adapter& adapter : script.adapters)
            {
                if (adapter.entry.id != call.adapter)
                    continue;
                if (adapter.failures.contains(call.function))
                    return adapter.failures[call.function];
                answer(adapter);
                return PALUX_OK;
            }
            return Misuse();
        });
    }

    // A list ends where a page that cannot be read begins, so that reading past it is a crash and not luck.
    template <class List, class Entry>
    List* HandOut(const std::vector<Entry>& entries, std::optional<int32_t> claimedCount)
    {
        const int32_t count = claimedCount.value_or(static_cast<int32_t>(entries.size()));
        const size_t size = sizeof count + entries.size() * sizeof(Entry);
        const size_t readable = (size + PAGE - 1) / PAGE * PAGE;
        Pages pages(VirtualAlloc(nullptr, readable + PAGE, MEM_RESERVE, PAGE_NOACCESS));
        if (!pages || !VirtualAlloc(pages.get(), readable, MEM_COMMIT, PAGE_READWRITE))
            return nullptr;

        char* const list = static_cast<char*>(pages.get()) + readable - size;
        std::memcpy(list, &count, sizeof count);
        std::copy(entries.begin(), entries.end(), reinterpret_cast<Entry*>(list + sizeof count));
        m_lists.emplace(list, std::move(pages));
        return reinterpret_cast<List*>(list);
    }

    // The list is taken back even when the call is scripted to fail.
    PaluxStatus TakeBack(const Call& call, void* list)
    {
        const PaluxStatus intercepted = Note(call);
        const std::scoped_lock lock(m_lock);
        return m_lists.erase(list) ? intercepted : Misuse();
    }

private:
    using Pages = Unique<void*, ReleasePages>;

    PaluxStatus Note(const Call& call)
    {
        {
            const std::scoped_lock lock(m_lock);
            if (m_calls.size() < MAX_CALLS_KEPT)
                m_calls.push_back(call);
        }
        return m_script.intercept ? m_script.intercept(call) : PALUX_OK;
    }

    PaluxStatus Misuse()
    {
        ++m_misuses;
        return PALUX_E_FAIL;
    }

    CCriticalSection m_lock;
    Script m_script;
    std::vector<Call> m_calls;
    std::map<void*, Pages> m_lists;
    size_t m_misuses = 0;
} g_library;

template <class Record>
PaluxStatus GiveRecord(const Call& call, const PaluxRequestHeader* header, Record* out, Record Adapter::*answer)
{
    return g_library.ServeAdapter(call, IsHeaderFor<Record>(header) && out,
                                  [&](Adapter& adapter) { *out = adapter.*answer; });
}

PaluxStatus GiveValue(const Call& call, uint32_t* out, uint32_t Adapter::*answer)
{
    return g_library.ServeAdapter(call, out, [&](Adapter& adapter) { *out = adapter.*answer; });
}

PaluxStatus GiveValue(const Call& call, uint32_t* out, uint32_t Script::*answer)
{
    return g_library.Serve(call, out, [&](Script& script) {
        *out = script.*answer;
        return PALUX_OK;
    });
}
} // namespace

Control* simulator::SimulatorControl()
{
    return &g_library;
}

PaluxStatus exported::PaluxGetAdapterList(const PaluxRequestHeader* header, PaluxAdapterList** list)
{
    return g_library.Serve({__func__, 0}, IsHeaderFor<PaluxAdapterList>(header) && list, [&](Script& script) {
        std::vector<PaluxAdapterEntry> entries;
        for (const Adapter& adapter : script.adapters)
            entries.push_back(adapter.entry);
        *list =
            script.withholdList ? nullptr : g_library.HandOut<PaluxAdapterList>(entries, script.claimedCount);
        return PALUX_OK;
    });
}

PaluxStatus exported::PaluxGetScanList(uint32_t id, const PaluxRequestHeader* header, PaluxScanList** list)
{
    if (const UniqueHandle gate{OpenEventA(SYNCHRONIZE, FALSE, SCAN_GATE_EVENT)})
        WaitForSingleObject(gate.get(), INFINITE);

    return g_library.ServeAdapter(
        {__func__, id}, IsHeaderFor<PaluxScanList>(header) && list, [&](Adapter& adapter) {
            const Scan& scan = adapter.scans.at(0);
            *list = scan.withholdList ? nullptr
                                      : g_library.HandOut<PaluxScanList>(scan.networks, scan.claimedCount);
            if (adapter.scans.size() > 1)
                adapter.scans.erase(adapter.scans.begin());
        });
}

PaluxStatus exported::PaluxFreeBuffer(void* list)
{
    return g_library.TakeBack({__func__, 0}, list);
}

PaluxStatus exported::PaluxUninitialize()
{
    return g_library.Serve({__func__, 0}, true, [](Script&) { return PALUX_OK; });
}

PaluxStatus exported::PaluxGetHardwareState(uint32_t* state)
{
    return GiveValue({__func__, 0}, state, &Script::hardwareState);
}

PaluxStatus exported::PaluxClassifyHardwareState(uint32_t* notPresent, uint32_t)
{
    return GiveValue({__func__, 0}, notPresent, &Script::notPresent);
}

PaluxStatus exported::PaluxGetHardwareRadioState(uint32_t id, uint32_t* on)
{
    return GiveValue({__func__, id}, on, &Adapter::hardwareRadio);
}

PaluxStatus exported::PaluxGetSoftwareRadioState(uint32_t id, uint32_t* on)
{
    return GiveValue({__func__, id}, on, &Adapter::softwareRadio);
}

PaluxStatus exported::PaluxIsAdapterManaged(uint32_t id, uint32_t* managed)
{
    return GiveValue({__func__, id}, managed, &Adapter::managed);
}

PaluxStatus exported::PaluxGetAuthenticationState(uint32_t id, uint32_t* state)
{
    return GiveValue({__func__, id}, state, &Adapter::authenticationState);
}

PaluxStatus exported::PaluxGet8021xStatus(uint32_t id, uint32_t* status)
{
    return GiveValue({__func__, id}, status, &Adapter::dot1xStatus);
}

PaluxStatus exported::PaluxGetVersionInfo(uint32_t id, const PaluxRequestHeader* header,
                                          PaluxVersionInfo* version)
{
    return GiveRecord({__func__, id}, header, version, &Adapter::version);
}

PaluxStatus exported::PaluxGetConnectionStatus(uint32_t id, const PaluxRequestHeader* header,
                                               PaluxConnectionStatus* status)
{
    return GiveRecord({__func__, id}, header, status, &Adapter::connection);
}

PaluxStatus exported::PaluxGetSignalQuality(uint32_t id, const PaluxRequestHeader* header,
                                            PaluxSignalInfo* signal)
{
    return GiveRecord({__func__, id}, header, signal, &Adapter::signal);
}

PaluxStatus exported::PaluxGetAssociationProfile(uint32_t id, const PaluxRequestHeader* header,
                                                 PaluxProfile* profile)
{
    return GiveRecord({__func__, id}, header, profile, &Adapter::profile);
}

PaluxStatus exported::PaluxGetAuthenticationProfile(uint32_t id, const PaluxRequestHeader* header,
                                                    PaluxProfile* profile)
{
    return GiveRecord({__func__, id}, header, profile, &Adapter::profile);
}

PaluxStatus exported::PaluxGetIPv4Config(uint32_t id, const PaluxRequestHeader* header, PaluxIPv4Config* config)
{
    return GiveRecord({__func__, id}, header, config, &Adapter::ipv4);
}

PaluxStatus exported::PaluxGetIPv6Config(uint32_t id, const PaluxRequestHeader* header, PaluxIPv6Config* config)
{
    return GiveRecord({__func__, id}, header, config, &Adapter::ipv6);
}

PaluxStatus exported::PaluxGetAccessPointAddress(uint32_t id, const PaluxRequestHeader* header,
                                                 PaluxAccessPointInfo* address)
{
    return GiveRecord({__func__, id}, header, address, &Adapter::accessPoint);
}
