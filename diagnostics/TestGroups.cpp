// Which object runs which test. The tests themselves have a file each.

#include "diagnostics/hardware/DiagHWTest.h"
#include "diagnostics/ping/DiagPingTest.h"
#include "diagnostics/wlan/DiagWLANTest.h"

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
