#include "diagnostics/AdapterList.h"

#include "resources/Resource.h"

AdapterList AdapterList::Query()
{
    const PaluxRequestHeader header = PALUX_HEADER<PaluxAdapterList>;
    PaluxAdapterList* list = nullptr;
    const PaluxStatus status = PaluxGetAdapterList(&header, &list);

    AdapterList adapters;
    adapters.m_status = status == PALUX_OK && !list ? PALUX_E_FAIL : status;
    if (adapters)
        adapters.m_list.reset(list);
    return adapters;
}

std::span<const PaluxAdapterEntry> AdapterList::All() const
{
    return m_list ? Counted(m_list->entries, m_list->count) : std::span<const PaluxAdapterEntry>();
}

std::vector<uint32_t> AdapterList::ActiveIds() const
{
    std::vector<uint32_t> ids;
    for (const PaluxAdapterEntry& adapter : All())
    {
        if (adapter.eState == PALUX_ADAPTER_ACTIVE)
            ids.push_back(adapter.id);
    }
    return ids;
}

CString MacAddressText(const uint8_t (&bytes)[6])
{
    return FormatText(LoadText(IDS_MAC_ADDRESS), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
}
