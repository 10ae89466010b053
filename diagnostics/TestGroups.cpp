// Which object runs which test. The tests themselves have a file each.

#include "diagnostics/DiagHWTest.h"
#include "diagnostics/DiagPingTest.h"
#include "diagnostics/DiagWLANTest.h"

bool CDiagHWTest::RunTests(const CUIntArray& ids)
{
    return RunEach(ids, [this](UINT id) {
        if (id == TEST_HARDWARE)
            HardwareTest();
        else if (id == TEST_DRIVER)
            DriverTest();
    });
}

bool CDiagWLANTest::RunTests(const CUIntArray& ids)
{
    return RunEach(ids, [this](UINT id) {
        if (id == TEST_RADIO)
            RadioTest();
        else if (id == TEST_SCAN)
            ScanTest();
        else if (id == TEST_ASSOCIATION)
            AssociationTest();
        else if (id == TEST_AUTHENTICATION)
            AuthenticationTest();
        else if (id == TEST_SIGNAL)
            SignalTest();
    });
}

bool CDiagPingTest::RunTests(const CUIntArray& ids)
{
    return RunEach(ids, [this](UINT id) {
        if (id == TEST_PING)
            PingTest();
    });
}
