#pragma once

#include "resources/Resource.h"

#include <windows.h>

// A test's id is also its row in the dialog's list.
enum TestId : int
{
    TEST_HARDWARE,
    TEST_DRIVER,
    TEST_RADIO,
    TEST_SCAN,
    TEST_ASSOCIATION,
    TEST_AUTHENTICATION,
    TEST_SIGNAL,
    TEST_PING,
    TEST_COUNT
};

struct TestDescription
{
    UINT nameId;
    UINT tipId;
    UINT logNameId;
    const char* helpAnchor;
    bool prerequisite; // Its failure stops the tests after it.
};

constexpr TestDescription TEST_CATALOG[TEST_COUNT] = {
    {IDS_HARDWARE_TEST, IDS_HARDWARE_TIP, IDS_LOG_HARDWARE_TEST, "#hardwaretest", true},
    {IDS_DRIVER_TEST, IDS_DRIVER_TIP, IDS_LOG_DRIVER_TEST, "#drivertest", true},
    {IDS_RADIO_TEST, IDS_RADIO_TIP, IDS_LOG_RADIO_TEST, "#radiotest", true},
    {IDS_SCAN_TEST, IDS_SCAN_TIP, IDS_LOG_SCAN_TEST, "#scantest", true},
    {IDS_ASSOCIATION_TEST, IDS_ASSOCIATION_TIP, IDS_LOG_ASSOCIATION_TEST, "#assoctest", true},
    {IDS_AUTHENTICATION_TEST, IDS_AUTHENTICATION_TIP, IDS_LOG_AUTHENTICATION_TEST, "#authentest", true},
    {IDS_SIGNAL_TEST, IDS_SIGNAL_TIP, IDS_LOG_SIGNAL_TEST, "#signaltest", true},
    {IDS_PING_TEST, IDS_PING_TIP, IDS_LOG_PING_TEST, "#pingtest", false},
};

// Called on the worker thread. The texts last only for the call, and only the anchor may be null.
using TestResultCallback = void (*)(int testId, const char* result, const char* summary,
                                    const char* helpAnchor);
