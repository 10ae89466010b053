/*
 * Tests whether the active adapters have authenticated. CheckAdapter judges one adapter in a fixed
 * order: readable status, association, control by the wireless software, need for authentication,
 * and at last the authentication state. CheckAuthentication runs it for each adapter and combines
 * the results. Some steps depend on whether Windows is older than NT 6.0.
 */
#include "diagnostics/SystemQueries.h"
#include "diagnostics/wlan/DiagWLANTest.h"

namespace
{
Verdict StatusUnknown()
{
    return Failed(IDS_AUTHENTICATION_STATUS_FAILURE).With(LoadText(IDS_AUTHENTICATION_STATUS_FAILURE));
}

// The connection may well work, so the tests after this one are still worth running.
Verdict NotControlled()
{
    Verdict verdict = Failed(IDS_ADAPTER_NOT_CONTROLLED).With("Tolvan is not controlling the wireless adapter");
    verdict.mayStopRun = false;
    return verdict;
}

CString DescribeMode(uint32_t authMode, uint32_t algorithm)
{
    return FormatText("eAuthMode :%d, eAlgorithm :%d", authMode, algorithm);
}

CString DescribeProfile(uint32_t id, const PaluxConnectionStatus& connection, bool beforeNt6)
{
    PaluxProfile profile;
    Ask(PaluxGetAuthenticationProfile, id, profile);
    // From NT 6.0 on, the algorithm is taken from the live connection instead of the profile, and
    // the credential mode is left out.
    if (!beforeNt6)
        return DescribeMode(profile.eAuthMode, connection.eAlgorithm);
    return DescribeMode(profile.eAuthMode, profile.eAlgorithm) +
           FormatText(", eDot1xCredMode :%d", profile.eDot1xCredMode);
}

CString Describe8021x(uint32_t id)
{
    uint32_t status = 0;
    PaluxGet8021xStatus(id, &status);
    return FormatText("KOVRA_802_1X_STATUS :%d", status);
}

Verdict CheckAdapter(uint32_t id)
{
    PaluxConnectionStatus connection;
    if (Ask(PaluxGetConnectionStatus, id, connection) != PALUX_OK)
        return StatusUnknown();

    // From NT 6.0 on, Windows itself controls every adapter.
    OSVERSIONINFOA windows;
    const bool beforeNt6 = !IsOsVersion(GetOsVersion(&windows), OSV_NT6_OR_LATER);
    // Starts at 1 because the library is asked only before NT 6.0; on later systems the adapter
    // must count as managed.
    uint32_t managed = 1;
    if (beforeNt6 && PaluxIsAdapterManaged(id, &managed) != PALUX_OK)
        return StatusUnknown();

    // Comes before the check of `managed`, so an adapter without an association gives an unknown
    // status even if it is not controlled.
    if (!connection.eAssociationState)
        return StatusUnknown();
    if (!managed)
        return NotControlled();
    if (beforeNt6 && !connection.bAuthenticationRequired)
        return Passed(IDS_AUTHENTICATION_NOT_REQUIRED)
            .With(DescribeMode(connection.eAuthMode, connection.eAlgorithm));

    uint32_t state = 0;
    if (PaluxGetAuthenticationState(id, &state) != PALUX_OK)
        return StatusUnknown();
    if (state != PALUX_AUTHENTICATED)
        return Failed(IDS_NOT_AUTHENTICATED).With(Describe8021x(id));
    return Passed(IDS_AUTHENTICATED).With(DescribeProfile(id, connection, beforeNt6));
}

Verdict CheckAuthentication(const AdapterList& adapters)
{
    Verdict verdict = Failed(IDS_NOT_AUTHENTICATED).With("");
    for (const uint32_t id : adapters.ActiveIds())
    {
        // The last adapter decides, but any that another client controls keeps the run going.
        const bool mayStopRun = verdict.mayStopRun;
        verdict = CheckAdapter(id);
        // Once false, the flag stays false: if the first adapter is not controlled and the second
        // fails to authenticate, the verdict is the second's, but the run still goes on.
        verdict.mayStopRun &= mayStopRun;
    }
    return verdict;
}
} // namespace

void CDiagWLANTest::AuthenticationTest()
{
    Perform(TEST_AUTHENTICATION, IDS_AUTHENTICATION_STATUS_FAILURE, CheckAuthentication);
}
