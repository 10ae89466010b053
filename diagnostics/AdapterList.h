#pragma once

#include "external/PaluxApi.h"
#include "framework/String.h"

// The status of a walk over the adapters in which none has answered.
constexpr PaluxStatus DIAG_E_NO_ADAPTER = 0x80045202;

// The wireless library's list of adapters, handed back when it goes out of scope.
class AdapterList
{
public:
    static AdapterList Query();

    explicit operator bool() const { return m_status == PALUX_OK; }
    PaluxStatus Status() const { return m_status; }

    std::span<const PaluxAdapterEntry> All() const;

    // The ids of the adapters that the tests ask, in list order.
    std::vector<uint32_t> ActiveIds() const;

private:
    PaluxStatus m_status = PALUX_E_FAIL;
    PaluxBuffer<PaluxAdapterList> m_list;
};

// Zeroes the record and has the library fill it for one adapter.
template <class Record>
PaluxStatus Ask(const Import<PaluxStatus(uint32_t, const PaluxRequestHeader*, Record*)>& function, uint32_t id,
                Record& record)
{
    const PaluxRequestHeader header = PALUX_HEADER<Record>;
    record = {};
    return function(id, &header, &record);
}

CString MacAddressText(const uint8_t (&bytes)[6]);
