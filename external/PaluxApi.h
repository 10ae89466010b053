#pragma once

// The wireless management library.

#include "external/Import.h"
#include "external/PaluxRecords.h"

// What a build of the library defines; PaluxApi.def gives each function its ordinal.
namespace exported
{
extern "C"
{
PaluxStatus PaluxGetAdapterList(const PaluxRequestHeader* header, PaluxAdapterList** list);
PaluxStatus PaluxFreeBuffer(void* list);
PaluxStatus PaluxGetHardwareState(uint32_t* state);
PaluxStatus PaluxClassifyHardwareState(uint32_t* notPresent, uint32_t state);
PaluxStatus PaluxGetVersionInfo(uint32_t id, const PaluxRequestHeader* header, PaluxVersionInfo* version);
PaluxStatus PaluxGetHardwareRadioState(uint32_t id, uint32_t* on);
PaluxStatus PaluxGetSoftwareRadioState(uint32_t id, uint32_t* on);
PaluxStatus PaluxGetScanList(uint32_t id, const PaluxRequestHeader* header, PaluxScanList** list);
PaluxStatus PaluxGetConnectionStatus(uint32_t id, const PaluxRequestHeader* header,
                                     PaluxConnectionStatus* status);
PaluxStatus PaluxGetSignalQuality(uint32_t id, const PaluxRequestHeader* header, PaluxSignalInfo* signal);
PaluxStatus PaluxGetAssociationProfile(uint32_t id, const PaluxRequestHeader* header, PaluxProfile* profile);
PaluxStatus PaluxGetAuthenticationProfile(uint32_t id, const PaluxRequestHeader* header, PaluxProfile* profile);
PaluxStatus PaluxIsAdapterManaged(uint32_t id, uint32_t* managed);
PaluxStatus PaluxGetAuthenticationState(uint32_t id, uint32_t* state);
PaluxStatus PaluxGet8021xStatus(uint32_t id, uint32_t* status);
PaluxStatus PaluxGetIPv4Config(uint32_t id, const PaluxRequestHeader* header, PaluxIPv4Config* config);
PaluxStatus PaluxGetIPv6Config(uint32_t id, const PaluxRequestHeader* header, PaluxIPv6Config* config);
PaluxStatus PaluxGetAccessPointAddress(uint32_t id, const PaluxRequestHeader* header,
                                       PaluxAccessPointInfo* address);
PaluxStatus PaluxUninitialize();
}
} // namespace exported

// What the module calls.
inline namespace imported
{
#define PALUX_IMPORT(name, ordinal)                                                                            \
    inline constexpr Import<decltype(exported::name)> name("PaluxApi.dll", ordinal)
PALUX_IMPORT(PaluxGetAdapterList, 273);
PALUX_IMPORT(PaluxFreeBuffer, 19);
PALUX_IMPORT(PaluxGetHardwareState, 26);
PALUX_IMPORT(PaluxClassifyHardwareState, 93);
PALUX_IMPORT(PaluxGetVersionInfo, 295);
PALUX_IMPORT(PaluxGetHardwareRadioState, 61);
PALUX_IMPORT(PaluxGetSoftwareRadioState, 75);
PALUX_IMPORT(PaluxGetScanList, 276);
PALUX_IMPORT(PaluxGetConnectionStatus, 288);
PALUX_IMPORT(PaluxGetSignalQuality, 291);
PALUX_IMPORT(PaluxGetAssociationProfile, 281);
PALUX_IMPORT(PaluxGetAuthenticationProfile, 280);
PALUX_IMPORT(PaluxIsAdapterManaged, 77);
PALUX_IMPORT(PaluxGetAuthenticationState, 36);
PALUX_IMPORT(PaluxGet8021xStatus, 22);
PALUX_IMPORT(PaluxGetIPv4Config, 298);
PALUX_IMPORT(PaluxGetIPv6Config, 318);
PALUX_IMPORT(PaluxGetAccessPointAddress, 301);
PALUX_IMPORT(PaluxUninitialize, 164);
#undef PALUX_IMPORT
} // namespace imported

inline void PaluxHandBack(void* list)
{
    PaluxFreeBuffer(list);
}

// A list of the library's, handed back when it goes out of scope.
template <class List>
using PaluxBuffer = Unique<List*, PaluxHandBack>;
