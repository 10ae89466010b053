/*
 * Rates the signal of an active adapter and turns the rating into a verdict. RateSignal picks one
 * Rating, either from the table by signal quality or one of three fixed ones for cases without a
 * usable quality. CheckSignal puts the rating's text into the shown message and passes its log
 * name along.
 */
#include "diagnostics/wlan/DiagWLANTest.h"

namespace
{
struct Rating
{
    Verdict::Result result;
    UINT textId;
    const char* logName;
};

// These three look the same to the user; only the log name tells which case occurred.
constexpr Rating NO_ANSWER{Verdict::Result::Failed, IDS_SIGNAL_STATUS_FAILURE, "API Failed"};
constexpr Rating NOT_ASSOCIATED{Verdict::Result::Failed, IDS_SIGNAL_STATUS_FAILURE, "Not Associated"};
constexpr Rating UNDEFINED{Verdict::Result::Failed, IDS_SIGNAL_STATUS_FAILURE, "default"};

// By PaluxSignalQuality.
constexpr Rating RATINGS[] = {
    {Verdict::Result::Failed, IDS_SIGNAL_STATUS_FAILURE, "eUnknownQuality"},
    {Verdict::Result::Failed, IDS_SIGNAL_STATUS_FAILURE, "eNotConnected"},
    {Verdict::Result::Failed, IDS_SIGNAL_POOR, "eOutOfRange"},
    {Verdict::Result::Passed, IDS_SIGNAL_POOR, "ePoor"},
    {Verdict::Result::Passed, IDS_SIGNAL_POOR, "eFair"},
    {Verdict::Result::Passed, IDS_SIGNAL_POOR, "eGood"},
    {Verdict::Result::Passed, IDS_SIGNAL_VERY_GOOD, "eVeryGood"},
    {Verdict::Result::Passed, IDS_SIGNAL_EXCELLENT, "eExcellent"},
};

// The first adapter that reports a signal decides.
Rating RateSignal(const AdapterList& adapters)
{
    for (const uint32_t id : adapters.ActiveIds())
    {
        PaluxSignalInfo signal;
        if (Ask(PaluxGetSignalQuality, id, signal) != PALUX_OK)
            continue;

        PaluxConnectionStatus connection;
        // An adapter without a signal reading is passed over, but once one has been read, a
        // missing association ends the search and no further adapter is tried.
        if (Ask(PaluxGetConnectionStatus, id, connection) != PALUX_OK || !connection.eAssociationState)
            return NOT_ASSOCIATED;
        // The table has eight entries, so a quality of 7 gives "eExcellent" and 8 gives UNDEFINED.
        return signal.SignalQuality < std::size(RATINGS) ? RATINGS[signal.SignalQuality] : UNDEFINED;
    }
    return NO_ANSWER;
}

Verdict CheckSignal(const AdapterList& adapters)
{
    const Rating rating = RateSignal(adapters);
    return {rating.result, FormatText(LoadText(IDS_SIGNAL_QUALITY), LoadText(rating.textId)), rating.logName};
}
} // namespace

void CDiagWLANTest::SignalTest()
{
    Perform(TEST_SIGNAL, IDS_SIGNAL_STATUS_FAILURE, CheckSignal);
}
