// The wireless library, answering from Windows' own wireless service and IP Helper.
//
// It keeps no state: each call opens the service for itself, and finds its adapter again by an id that is
// derived from the interface. So any threads may call at once, and PaluxUninitialize has nothing to take away.

#include "external/PaluxApi.h"

#include "companions/wireless/Devices.h"
#include "companions/wireless/WlanService.h"

#include <cstdlib>
#include <cstring>

using namespace wireless;

namespace
{
// Writes the output only when the whole answer is there.
template <class Output, class Compute>
PaluxStatus Answer(Output* output, const Compute& compute) noexcept
{
    if (!output)
        return static_cast<PaluxStatus>(E_POINTER);
    try
    {
        *output = compute();
        return PALUX_OK;
    }
    catch (const Failure& failure)
    {
        return failure.error ? static_cast<PaluxStatus>(HRESULT_FROM_WIN32(failure.error)) : PALUX_E_FAIL;
    }
    catch (...)
    {
        return PALUX_E_FAIL;
    }
}

constexpr auto WRONG_HEADER = static_cast<PaluxStatus>(E_INVALIDARG);

// The adapter that a call names, with the service open.
struct Adapter
{
    explicit Adapter(uint32_t id)
    {
        for (const WLAN_INTERFACE_INFO& candidate : service.Interfaces())
        {
            if (AdapterId(candidate.InterfaceGuid) == id)
            {
                guid = candidate.InterfaceGuid;
                state = candidate.isState;
                return;
            }
        }
        throw Failure{ERROR_NOT_FOUND};
    }

    const WlanService service;
    GUID guid{};
    WLAN_INTERFACE_STATE state{};
};

template <class Output>
PaluxStatus AnswerValue(uint32_t id, Output* output, Output (*compute)(const Adapter&))
{
    return Answer(output, [&] { return compute(Adapter(id)); });
}

template <class Record>
PaluxStatus AnswerRecord(uint32_t id, const PaluxRequestHeader* header, Record* record,
                         Record (*compute)(const Adapter&))
{
    return IsHeaderFor<Record>(header) ? AnswerValue(id, record, compute) : WRONG_HEADER;
}

template <class Value>
Value Known(const std::optional<Value>& value)
{
    if (!value)
        throw Failure{ERROR_NO_DATA};
    return *value;
}

template <class Value>
Value NotKnownToWindows(const Adapter&)
{
    throw Failure{ERROR_NOT_SUPPORTED};
}

// A count and its entries in one block, for PaluxFreeBuffer.
template <class List, class Entry>
List* HandOut(const std::vector<Entry>& entries)
{
    auto* const list = static_cast<List*>(
        std::calloc(1, std::max(sizeof(List), sizeof(int32_t) + entries.size() * sizeof(Entry))));
    if (!list)
        throw Failure{ERROR_OUTOFMEMORY};
    list->count = static_cast<int32_t>(entries.size());
    std::copy(entries.begin(), entries.end(), reinterpret_cast<Entry*>(reinterpret_cast<int32_t*>(list) + 1));
    return list;
}

PaluxAdapterEntry EntryOf(const WLAN_INTERFACE_INFO& info, const AddressTable& addresses)
{
    PaluxAdapterEntry entry{};
    entry.id = AdapterId(info.InterfaceGuid);
    const auto& name = info.strInterfaceDescription;
    SetFieldText(entry.szName, AnsiText({name, wcsnlen(name, std::size(name))}, sizeof entry.szName));
    const IP_ADAPTER_ADDRESSES* const row = addresses.Find(info.InterfaceGuid);
    if (row && row->PhysicalAddressLength == sizeof entry.btMacAddress)
        std::memcpy(entry.btMacAddress, row->PhysicalAddress, sizeof entry.btMacAddress);
    return entry;
}

// How far an adapter has come towards a working connection.
enum class Progress
{
    None,
    RadioOn,
    Associated,
    Connected,
};

Progress ProgressOf(const WLAN_INTERFACE_INFO& info, const WlanService& service)
{
    if (info.isState == wlan_interface_state_connected)
        return Progress::Connected;
    if (IsAssociated(info.isState))
        return Progress::Associated;
    const std::optional<Radio> radio = service.RadioState(info.InterfaceGuid);
    return radio && radio->hardwareOn && radio->softwareOn ? Progress::RadioOn : Progress::None;
}

// Only those that have come furthest are active, or a spare adapter would fail the connection of the one in
// use.
PaluxAdapterList* ListAdapters()
{
    const WlanService service;
    std::vector<WLAN_INTERFACE_INFO> interfaces = service.Interfaces();
    interfaces.resize(std::min(interfaces.size(), PALUX_MAX_ADAPTERS));

    std::vector<PaluxAdapterEntry> entries;
    if (!interfaces.empty())
    {
        const AddressTable addresses;
        std::vector<Progress> progress;
        for (const WLAN_INTERFACE_INFO& info : interfaces)
        {
            entries.push_back(EntryOf(info, addresses));
            progress.push_back(ProgressOf(info, service));
        }

        const auto furthest = std::max_element(progress.begin(), progress.end());
        entries[furthest - progress.begin()].eRole = PALUX_ADAPTER_PRIMARY;
        for (size_t index = 0; index < entries.size(); ++index)
        {
            if (progress[index] == *furthest)
                entries[index].eState = PALUX_ADAPTER_ACTIVE;
        }
    }
    return HandOut<PaluxAdapterList>(entries);
}

PaluxScanList* ListNetworks(const Adapter& adapter)
{
    adapter.service.Scan(adapter.guid);
    const std::vector<WLAN_AVAILABLE_NETWORK> networks = adapter.service.Networks(adapter.guid);
    std::vector<PaluxScanEntry> entries;
    for (const WLAN_BSS_ENTRY& station : adapter.service.Stations(adapter.guid))
        entries.push_back(ScanEntryOf(station, networks));
    return HandOut<PaluxScanList>(entries);
}

PaluxVersionInfo Versions(const Adapter& adapter)
{
    PaluxVersionInfo versions{};
    SetFieldText(versions.szDriverVersion, DriverVersionOf(adapter.guid));
    return versions;
}

template <bool Radio::*Switch>
uint32_t IsSwitchedOn(const Adapter& adapter)
{
    return Known(adapter.service.RadioState(adapter.guid)).*Switch;
}

PaluxConnectionStatus Connection(const Adapter& adapter)
{
    const auto connection = adapter.service.Connection(adapter.guid);
    return connection ? ConnectionOf(*connection, adapter.service.Channel(adapter.guid))
                      : PaluxConnectionStatus{};
}

PaluxSignalInfo Signal(const Adapter& adapter)
{
    const auto connection = adapter.service.Connection(adapter.guid);
    const bool associated = connection && IsAssociated(connection->isState);
    return {associated ? QualityOf(connection->wlanAssociationAttributes.wlanSignalQuality) : eNotConnected,
            {}};
}

// Windows does not say which profile it would try next, only which it is using.
PaluxProfile Profile(const Adapter& adapter)
{
    return ProfileOf(Known(adapter.service.Connection(adapter.guid)));
}

uint32_t IsManaged(const Adapter& adapter)
{
    return adapter.service.IsAutoConfigured(adapter.guid);
}

// Windows calls an adapter connected only once its authentication has succeeded.
uint32_t AuthenticationState(const Adapter& adapter)
{
    return adapter.state == wlan_interface_state_connected ? PALUX_AUTHENTICATED : 0;
}

template <auto ConfigOf>
auto Addresses(const Adapter& adapter)
{
    const AddressTable table;
    const IP_ADAPTER_ADDRESSES* const row = table.Find(adapter.guid);
    if (!row)
        throw Failure{ERROR_NO_DATA};
    return ConfigOf(*row);
}
} // namespace

PaluxStatus exported::PaluxGetAdapterList(const PaluxRequestHeader* header, PaluxAdapterList** list)
{
    return IsHeaderFor<PaluxAdapterList>(header) ? Answer(list, ListAdapters) : WRONG_HEADER;
}

PaluxStatus exported::PaluxGetScanList(uint32_t id, const PaluxRequestHeader* header, PaluxScanList** list)
{
    return IsHeaderFor<PaluxScanList>(header) ? AnswerValue(id, list, ListNetworks) : WRONG_HEADER;
}

PaluxStatus exported::PaluxFreeBuffer(void* list)
{
    if (!list)
        return static_cast<PaluxStatus>(E_POINTER);
    std::free(list);
    return PALUX_OK;
}

PaluxStatus exported::PaluxUninitialize()
{
    return PALUX_OK;
}

PaluxStatus exported::PaluxGetHardwareState(uint32_t* state)
{
    return Answer(state, [] {
        return WlanService().Interfaces().empty() ? Known(StateOfUnlistedHardware()) : PALUX_HARDWARE_WORKING;
    });
}

PaluxStatus exported::PaluxClassifyHardwareState(uint32_t* notPresent, uint32_t state)
{
    return Answer(notPresent, [state] { return state == PALUX_HARDWARE_NOT_PRESENT; });
}

PaluxStatus exported::PaluxGetHardwareRadioState(uint32_t id, uint32_t* on)
{
    return AnswerValue(id, on, IsSwitchedOn<&Radio::hardwareOn>);
}

PaluxStatus exported::PaluxGetSoftwareRadioState(uint32_t id, uint32_t* on)
{
    return AnswerValue(id, on, IsSwitchedOn<&Radio::softwareOn>);
}

PaluxStatus exported::PaluxIsAdapterManaged(uint32_t id, uint32_t* managed)
{
    return AnswerValue(id, managed, IsManaged);
}

PaluxStatus exported::PaluxGetAuthenticationState(uint32_t id, uint32_t* state)
{
    return AnswerValue(id, state, AuthenticationState);
}

PaluxStatus exported::PaluxGet8021xStatus(uint32_t id, uint32_t* status)
{
    return AnswerValue(id, status, NotKnownToWindows<uint32_t>);
}

PaluxStatus exported::PaluxGetVersionInfo(uint32_t id, const PaluxRequestHeader* header,
                                          PaluxVersionInfo* version)
{
    return AnswerRecord(id, header, version, Versions);
}

PaluxStatus exported::PaluxGetConnectionStatus(uint32_t id, const PaluxRequestHeader* header,
                                               PaluxConnectionStatus* status)
{
    return AnswerRecord(id, header, status, Connection);
}

PaluxStatus exported::PaluxGetSignalQuality(uint32_t id, const PaluxRequestHeader* header,
                                            PaluxSignalInfo* signal)
{
    return AnswerRecord(id, header, signal, Signal);
}

PaluxStatus exported::PaluxGetAssociationProfile(uint32_t id, const PaluxRequestHeader* header,
                                                 PaluxProfile* profile)
{
    return AnswerRecord(id, header, profile, Profile);
}

PaluxStatus exported::PaluxGetAuthenticationProfile(uint32_t id, const PaluxRequestHeader* header,
                                                    PaluxProfile* profile)
{
    return AnswerRecord(id, header, profile, Profile);
}

PaluxStatus exported::PaluxGetIPv4Config(uint32_t id, const PaluxRequestHeader* header, PaluxIPv4Config* config)
{
    return AnswerRecord(id, header, config, Addresses<IPv4ConfigOf>);
}

PaluxStatus exported::PaluxGetIPv6Config(uint32_t id, const PaluxRequestHeader* header, PaluxIPv6Config* config)
{
    return AnswerRecord(id, header, config, Addresses<IPv6ConfigOf>);
}

PaluxStatus exported::PaluxGetAccessPointAddress(uint32_t id, const PaluxRequestHeader* header,
                                                 PaluxAccessPointInfo* address)
{
    return AnswerRecord(id, header, address, NotKnownToWindows<PaluxAccessPointInfo>);
}
