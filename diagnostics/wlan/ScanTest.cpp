/*
 * Scans for wireless networks and reports how many were found, with one line of detail for each.
 * CheckScan calls ScanOnce up to three times, until a list has entries; the attempts share one
 * Scan record, which Judge then turns into the verdict. FormatScanEntries writes the lines, using
 * the tables and small text functions above it to name flags, bands and modes.
 */
#include "diagnostics/wlan/DiagWLANTest.h"

namespace
{
constexpr int SCAN_ATTEMPTS = 3;
constexpr DWORD SCAN_PAUSE_MS = 500;

struct BitName
{
    uint32_t bit;
    const char* name;
};

constexpr BitName AUTH_NAMES[] = {
    {PALUX_AUTH_NONE, "None"},       {PALUX_AUTH_WPA, "WPA"},       {PALUX_AUTH_WPA_PSK, "WPA PSK"},
    {PALUX_AUTH_OPEN, "Open"},       {PALUX_AUTH_SHARED, "Shared"}, {PALUX_AUTH_RSN, "RSN"},
    {PALUX_AUTH_RSN_PSK, "RSN PSK"},
};

constexpr BitName CIPHER_NAMES[] = {
    {PALUX_CIPHER_NONE, "None"}, {PALUX_CIPHER_WEP40, "Wep40"}, {PALUX_CIPHER_TKIP, "TKIP"},
    {PALUX_CIPHER_WRAP, "WRAP"}, {PALUX_CIPHER_CCMP, "CCMP"},   {PALUX_CIPHER_WEP104, "Wep104"},
    {PALUX_CIPHER_CKIP, "CKIP"},
};

CString LowestBitName(uint32_t mask, std::span<const BitName> names)
{
    // The order of the table decides, not the value of the bits. A mask with both the WPA and the
    // WPA PSK bit gives "WPA", because that entry comes first.
    for (const BitName& entry : names)
    {
        if (mask & entry.bit)
            return entry.name;
    }
    return "None";
}

CString FlagText(uint32_t flag)
{
    return LoadText(flag ? IDS_TRUE : IDS_FALSE);
}

CString BandText(PaluxBand band)
{
    constexpr UINT TEXTS[] = {IDS_UNKNOWN, IDS_BAND_A, IDS_BAND_B, IDS_BAND_G};
    // The value is used as an index, so it is checked against the table first: 3 gives the last
    // text, and 4 or more gives the unknown one.
    return LoadText(band < std::size(TEXTS) ? TEXTS[band] : IDS_UNKNOWN);
}

CString ModeText(PaluxOpMode mode)
{
    constexpr UINT TEXTS[] = {IDS_UNKNOWN, IDS_MODE_INFRASTRUCTURE, IDS_MODE_AD_HOC};
    return LoadText(mode < std::size(TEXTS) ? TEXTS[mode] : IDS_UNKNOWN);
}

struct Scan
{
    PaluxStatus status = DIAG_E_NO_ADAPTER; // Of the last call.
    int32_t found = 0;                      // In the last list.
    CStringArray networks;                  // Of every list, over all attempts.
};

void ScanOnce(const AdapterList& adapters, Scan& scan)
{
    for (const uint32_t id : adapters.ActiveIds())
    {
        const PaluxRequestHeader header = PALUX_HEADER<PaluxScanList>;
        PaluxScanList* answer = nullptr;
        scan.status = PaluxGetScanList(id, &header, &answer);
        if (scan.status != PALUX_OK || !answer)
            continue;

        // Takes the list over before the checks below, so that it is held on each way out of this
        // pass.
        const PaluxBuffer<PaluxScanList> list(answer);
        // A negative count must not get as far as FormatScanEntries, which walks the entries, so
        // the answer is treated as a failed call.
        if (list->count < 0)
        {
            scan.status = PALUX_E_FAIL;
            continue;
        }
        // Replaced and not added up: lists of 3 and then 2 networks leave 2 here, but five lines
        // in `networks`.
        scan.found = list->count;
        // Leaves `found` at 0, so that CheckScan tries again if it has attempts left.
        if (scan.found == 0)
            return;
        CDiagWLANTest::FormatScanEntries(*list, scan.networks);
    }
}

Verdict Judge(const Scan& scan)
{
    // Checked first, since the count says nothing about a last call that failed.
    if (scan.status != PALUX_OK)
        return Failed(IDS_SCAN_STATUS_FAILURE);
    if (scan.found == 0)
        return Failed(IDS_NO_NETWORKS_AVAILABLE);
    if (scan.found == 1)
        return Passed(IDS_ONE_NETWORK_AVAILABLE);
    return Passed(FormatText(LoadText(IDS_NETWORKS_AVAILABLE), scan.found));
}

Verdict CheckScan(const AdapterList& adapters)
{
    Scan scan;
    for (int attempt = 0; attempt < SCAN_ATTEMPTS && scan.found == 0; ++attempt)
    {
        ScanOnce(adapters, scan);
        // The pause gives the adapter time before the next attempt. It also follows the last one,
        // so a scan that finds nothing sleeps 1500 ms in all.
        if (scan.found == 0)
            Sleep(SCAN_PAUSE_MS);
    }

    Verdict verdict = Judge(scan).With("");
    const CString entry = LoadText(IDS_LOG_SCAN_ENTRY);
    const CString blank = LoadText(IDS_BLANK);
    // Numbers run on from 0 over all lists, and do not start again for each adapter.
    int number = 0;
    for (const CString& network : scan.networks)
        verdict.details.push_back(entry + FormatText("%d", number++) + blank + network);
    return verdict;
}
} // namespace

void CDiagWLANTest::ScanTest()
{
    Perform(TEST_SCAN, IDS_SCAN_STATUS_FAILURE, CheckScan);
}

void CDiagWLANTest::FormatScanEntries(const PaluxScanList& list, CStringArray& lines)
{
    for (const PaluxScanEntry& network : list.Entries())
    {
        lines.push_back(FormatText(
            "AuthLevel :%s, bEncrypted :%s, bStealth :%s, btBssid :%s, CCXFeatures :%d, eBand :%s, eOpMode "
            ":%s, "
            "MulticastEncryptionLevel :%d, sRssi :%d, szSsid :%s, UnicastEncryptionLevel :%s, usChannelId :%d",
            LowestBitName(network.AuthLevel, AUTH_NAMES), FlagText(network.bEncrypted),
            FlagText(network.bStealth), MacAddressText(network.btBssid), network.CCXFeatures,
            BandText(network.eBand), ModeText(network.eOpMode), network.MulticastEncryptionLevel, network.sRssi,
            FieldText(network.szSsid), LowestBitName(network.UnicastEncryptionLevel, CIPHER_NAMES),
            network.usChannelId));
    }
}
