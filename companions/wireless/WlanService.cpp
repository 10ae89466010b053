#include "companions/wireless/WlanService.h"

#include "framework/Module.h"

#include <cstring>

namespace wireless
{
namespace
{
constexpr DWORD CLIENT_VERSION = 2;
constexpr DWORD SCAN_TIMEOUT_MS = 4000;

// Bound by hand, because servers lack the library: an import would keep this one from loading at all.
template <class Function>
Function* Bind(const char* name)
{
    return FindFunction<Function>(BindSystemLibrary("wlanapi.dll"), name);
}

template <class Function, class... Arguments>
DWORD Call(const char* name, Arguments... arguments)
{
    Function* const function = Bind<Function>(name);
    return function ? function(arguments...) : ERROR_MOD_NOT_FOUND;
}

#define WLAN_CALL(name, ...) Call<decltype(name)>(#name, __VA_ARGS__)

void Check(DWORD error)
{
    if (error != ERROR_SUCCESS)
        throw Failure{error};
}

void FreeServiceMemory(void* memory)
{
    if (const auto function = Bind<decltype(WlanFreeMemory)>("WlanFreeMemory"))
        function(memory);
}

template <class Data>
using ServiceMemory = Unique<Data*, FreeServiceMemory>;

template <class Item>
std::vector<Item> Copy(const Item* first, DWORD count)
{
    return {first, first + count};
}

struct PendingScan
{
    GUID adapter;
    UniqueHandle ended;
};

void WINAPI OnNotification(WLAN_NOTIFICATION_DATA* notice, void* context)
{
    const auto& scan = *static_cast<const PendingScan*>(context);
    if (notice->NotificationSource == WLAN_NOTIFICATION_SOURCE_ACM && notice->InterfaceGuid == scan.adapter &&
        (notice->NotificationCode == wlan_notification_acm_scan_complete ||
         notice->NotificationCode == wlan_notification_acm_scan_fail))
        SetEvent(scan.ended.get());
}
} // namespace

WlanService::WlanService()
{
    DWORD agreedVersion = 0;
    Check(WLAN_CALL(WlanOpenHandle, CLIENT_VERSION, nullptr, &agreedVersion, &m_client));
}

WlanService::~WlanService()
{
    WLAN_CALL(WlanCloseHandle, m_client, nullptr);
}

std::vector<WLAN_INTERFACE_INFO> WlanService::Interfaces() const
{
    WLAN_INTERFACE_INFO_LIST* answer = nullptr;
    Check(WLAN_CALL(WlanEnumInterfaces, m_client, nullptr, &answer));
    const ServiceMemory<WLAN_INTERFACE_INFO_LIST> list(answer);
    return Copy(list->InterfaceInfo, list->dwNumberOfItems);
}

template <class Value>
DWORD WlanService::Query(const GUID& adapter, WLAN_INTF_OPCODE what, Value& value) const
{
    DWORD size = 0;
    void* answer = nullptr;
    value = {};
    const DWORD error =
        WLAN_CALL(WlanQueryInterface, m_client, &adapter, what, nullptr, &size, &answer, nullptr);
    if (error != ERROR_SUCCESS)
        return error;

    const ServiceMemory<void> data(answer);
    if (!data)
        return ERROR_INVALID_DATA;
    std::memcpy(&value, data.get(), std::min<size_t>(size, sizeof value));
    return ERROR_SUCCESS;
}

std::optional<Radio> WlanService::RadioState(const GUID& adapter) const
{
    WLAN_RADIO_STATE state;
    return Query(adapter, wlan_intf_opcode_radio_state, state) == ERROR_SUCCESS ? RadioOf(state) : std::nullopt;
}

bool WlanService::IsAutoConfigured(const GUID& adapter) const
{
    BOOL enabled = FALSE;
    Check(Query(adapter, wlan_intf_opcode_autoconf_enabled, enabled));
    return enabled != FALSE;
}

std::optional<WLAN_CONNECTION_ATTRIBUTES> WlanService::Connection(const GUID& adapter) const
{
    WLAN_CONNECTION_ATTRIBUTES connection;
    const DWORD error = Query(adapter, wlan_intf_opcode_current_connection, connection);
    if (error == ERROR_INVALID_STATE)
        return std::nullopt;
    Check(error);
    return connection;
}

ULONG WlanService::Channel(const GUID& adapter) const
{
    ULONG channel = 0;
    Query(adapter, wlan_intf_opcode_channel_number, channel);
    return channel;
}

void WlanService::Scan(const GUID& adapter) const
{
    PendingScan scan{adapter, UniqueHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr))};
    if (!scan.ended)
        throw Failure{GetLastError()};

    Check(WLAN_CALL(WlanRegisterNotification, m_client, WLAN_NOTIFICATION_SOURCE_ACM, TRUE, OnNotification,
                    &scan, nullptr, nullptr));
    // This waits for a callback that is running, so none can outlast the scan's record.
    const ScopeExit unregister([this] {
        WLAN_CALL(WlanRegisterNotification, m_client, WLAN_NOTIFICATION_SOURCE_NONE, TRUE, nullptr, nullptr,
                  nullptr, nullptr);
    });

    const DWORD error = WLAN_CALL(WlanScan, m_client, &adapter, nullptr, nullptr, nullptr);
    if (error != ERROR_BUSY) // Someone else's scan serves as well.
        Check(error);
    WaitForSingleObject(scan.ended.get(), SCAN_TIMEOUT_MS);
}

std::vector<WLAN_BSS_ENTRY> WlanService::Stations(const GUID& adapter) const
{
    WLAN_BSS_LIST* answer = nullptr;
    Check(WLAN_CALL(WlanGetNetworkBssList, m_client, &adapter, nullptr, dot11_BSS_type_any, FALSE, nullptr,
                    &answer));
    const ServiceMemory<WLAN_BSS_LIST> list(answer);
    return Copy(list->wlanBssEntries, list->dwNumberOfItems);
}

std::vector<WLAN_AVAILABLE_NETWORK> WlanService::Networks(const GUID& adapter) const
{
    WLAN_AVAILABLE_NETWORK_LIST* answer = nullptr;
    Check(WLAN_CALL(WlanGetAvailableNetworkList, m_client, &adapter, 0, nullptr, &answer));
    const ServiceMemory<WLAN_AVAILABLE_NETWORK_LIST> list(answer);
    return Copy(list->Network, list->dwNumberOfItems);
}
} // namespace wireless
