/*
 * Tests whether the radio is switched on in both hardware and software. The loop ends at the first
 * adapter with a switch off, so a later adapter cannot hide it. A failed query is reported before
 * either switch, and having no active adapter counts as one.
 */
#include "diagnostics/wlan/DiagWLANTest.h"

namespace
{
Verdict CheckRadio(const AdapterList& adapters)
{
    PaluxStatus status = DIAG_E_NO_ADAPTER;
    uint32_t hardwareOn = 0;
    uint32_t softwareOn = 0;
    for (const uint32_t id : adapters.ActiveIds())
    {
        status = PaluxGetHardwareRadioState(id, &hardwareOn);
        if (status == PALUX_OK)
            status = PaluxGetSoftwareRadioState(id, &softwareOn);
        if (!hardwareOn || !softwareOn)
            break;
    }

    if (status != PALUX_OK)
        return Failed(IDS_RADIO_STATUS_FAILURE);
    if (!hardwareOn)
        return Failed(IDS_HARDWARE_RADIO_OFF);
    if (!softwareOn)
        return Failed(IDS_SOFTWARE_RADIO_OFF);
    return Passed(IDS_RADIO_ON);
}
} // namespace

void CDiagWLANTest::RadioTest()
{
    Perform(TEST_RADIO, IDS_RADIO_STATUS_FAILURE, CheckRadio);
}
