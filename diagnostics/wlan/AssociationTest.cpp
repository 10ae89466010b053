/*
 * Tests whether the active adapters are associated with a network. CheckAssociation reads each
 * adapter's connection status and attaches a text for the log: the connection's data when
 * associated, or the association profile when not, which shows what the adapter was set up to
 * join.
 */
#include "diagnostics/wlan/DiagWLANTest.h"

namespace
{
CString DescribeProfile(uint32_t id)
{
    PaluxProfile profile;
    if (Ask(PaluxGetAssociationProfile, id, profile) != PALUX_OK)
        return LoadText(IDS_NOT_AVAILABLE);
    return FormatText("szProfileName :%s, szESSID :%s, szMandatoryBSSID :%s, szPreferredBSSID :%s",
                      FieldText(profile.szProfileName), FieldText(profile.szESSID),
                      FieldText(profile.szMandatoryBSSID), FieldText(profile.szPreferredBSSID));
}

CString DescribeConnection(uint32_t id, const PaluxConnectionStatus& connection)
{
    PaluxSignalInfo signal;
    Ask(PaluxGetSignalQuality, id, signal); // Only reported: a failure leaves it unknown.
    return FormatText(
        "szSsid:%s, szProfile :%s, eOpMode :%d, btApBssid :%s, usChannelId :%d, SignalQuality :%d",
        FieldText(connection.szSsid), FieldText(connection.szProfile), connection.eOpMode,
        MacAddressText(connection.btApBssid), connection.usChannelId, signal.SignalQuality);
}

Verdict CheckAssociation(const AdapterList& adapters)
{
    // Stands when no adapter is active; the information text is then empty.
    Verdict verdict = Failed(IDS_NOT_ASSOCIATED);
    CString info;
    // Each pass overwrites the verdict, so the last active adapter decides. If the first is
    // associated and the second is not, the test fails.
    for (const uint32_t id : adapters.ActiveIds())
    {
        PaluxConnectionStatus connection;
        if (Ask(PaluxGetConnectionStatus, id, connection) != PALUX_OK)
        {
            verdict = Failed(IDS_ASSOCIATION_STATUS_FAILURE);
        }
        else if (!connection.eAssociationState)
        {
            verdict = Failed(IDS_NOT_ASSOCIATED);
            info = DescribeProfile(id);
        }
        else
        {
            verdict = Passed(IDS_ASSOCIATED);
            info = DescribeConnection(id, connection);
        }
    }
    return std::move(verdict).With(info);
}
} // namespace

void CDiagWLANTest::AssociationTest()
{
    Perform(TEST_ASSOCIATION, IDS_ASSOCIATION_STATUS_FAILURE, CheckAssociation);
}
