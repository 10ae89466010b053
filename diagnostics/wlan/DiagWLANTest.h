#pragma once

#include "diagnostics/DiagTest.h"

// The tests of the radio and the connection.
class CDiagWLANTest : public CDiagTest
{
public:
    using CDiagTest::CDiagTest;

    bool RunTests(const CUIntArray& ids) override;
    bool Stop() override { return CDiagTest::Stop(); }

    // Appends one line for each network.
    static void FormatScanEntries(const PaluxScanList& list, CStringArray& lines);

private:
    void RadioTest();
    void ScanTest();
    void AssociationTest();
    void AuthenticationTest();
    void SignalTest();
};
