#include "diagnostics/SystemQueries.h"
#include "diagnostics/hardware/DiagHWTest.h"
#include "diagnostics/hardware/WirelessAdapterInfo.h"

namespace
{
void DescribeAdapter(const PaluxAdapterEntry& adapter, CStringArray& lines)
{
    PaluxVersionInfo version;
    if (Ask(PaluxGetVersionInfo, adapter.id, version) != PALUX_OK)
        return;

    lines.push_back(FormatText("Adapter Name :%s MAC Address :%s Version :%ld ", FieldText(adapter.szName),
                               MacAddressText(adapter.btMacAddress), static_cast<long>(version.Version)));
    lines.push_back(
        FormatText("sz80211aFirmwareVersion :%s sz80211aMicroCodeVersion :%s "
                   "sz80211bFirmwareVersion :%s sz80211bMicroCodeVersion :%s ",
                   FieldText(version.sz80211aFirmwareVersion), FieldText(version.sz80211aMicroCodeVersion),
                   FieldText(version.sz80211bFirmwareVersion), FieldText(version.sz80211bMicroCodeVersion)));
    lines.push_back(FormatText("sz80211gFirmwareVersion :%s sz80211gMicroCodeVersion :%s "
                               "szDriverVersion :%s szEEPROMUpdateFirmwareVersion :%s",
                               FieldText(version.sz80211gFirmwareVersion),
                               FieldText(version.sz80211gMicroCodeVersion), FieldText(version.szDriverVersion),
                               FieldText(version.szEEPROMUpdateFirmwareVersion)));
}

// The library also calls an adapter unavailable when it cannot work with its driver.
CString ExplainUnavailableAdapter()
{
    const CWirelessAdapterInfo adapter;
    CString message;
    if (adapter.WasFound() && !adapter.IsDriverSupported(message))
        return message;
    return LoadText(IDS_ADAPTER_DISABLED_OR_UNINSTALLED);
}
} // namespace

void CDiagHWTest::HardwareTest()
{
    Perform(TEST_HARDWARE, CheckHardware);
}

Verdict CDiagHWTest::CheckHardware()
{
    if (!IsUserAdmin())
        return NotRun(IDS_ADMINISTRATOR_REQUIRED);

    const AdapterList adapters = AdapterList::Query();
    if (adapters.Status() == PALUX_E_ADAPTER_UNAVAILABLE)
        return Failed(ExplainUnavailableAdapter());
    if (!adapters)
        return Failed(IDS_DRIVER_STATUS_FAILURE);
    if (adapters.All().empty())
        return Failed(ExplainEmptyList());

    Verdict verdict = Passed(IDS_HARDWARE_ENABLED);
    for (const PaluxAdapterEntry& adapter : adapters.All())
        DescribeAdapter(adapter, verdict.additionalInfo);
    return verdict;
}

UINT CDiagHWTest::ExplainEmptyList()
{
    uint32_t state = 0;
    PaluxGetHardwareState(&state);
    switch (state)
    {
    case PALUX_HARDWARE_NOT_PRESENT:
        return IDS_HARDWARE_NOT_PRESENT;
    case PALUX_HARDWARE_DISABLED:
    case PALUX_HARDWARE_DISABLED_OTHERWISE:
        return IDS_HARDWARE_DISABLED;
    case PALUX_HARDWARE_NOT_BOUND:
        return IDS_HARDWARE_NOT_BOUND;
    default:
        return IsAdapterNotPresent(state) ? IDS_HARDWARE_NOT_PRESENT : IDS_HARDWARE_NOT_BOUND;
    }
}

uint32_t CDiagHWTest::IsAdapterNotPresent(uint32_t hardwareState)
{
    uint32_t notPresent = 0;
    PaluxClassifyHardwareState(&notPresent, hardwareState);
    return notPresent;
}
