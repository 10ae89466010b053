#pragma once

#include "diagnostics/DiagTest.h"

class CDiagPingTest : public CDiagTest
{
public:
    using CDiagTest::CDiagTest;

    bool RunTests(const CUIntArray& ids) override;
    bool Stop() override { return CDiagTest::Stop(); }

    // Empty when the library cannot tell.
    static CString GetAccessPointAddress(uint32_t adapterId);

    // An address that is neither missing, nor zero, nor link-local.
    static BOOL IsUsableIPv4(const char* address);
    static BOOL IsUsableIPv6(const char* address);

    static void DumpIPv4Config(const PaluxIPv4Config& config, CStringArray& lines);
    static void DumpIPv6Config(const PaluxIPv6Config& config, CStringArray& lines);

private:
    void PingTest();
};
