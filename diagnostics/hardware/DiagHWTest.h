#pragma once

#include "diagnostics/DiagTest.h"
#include "framework/FileVersion.h"

// The hardware and driver tests.
class CDiagHWTest : public CDiagTest
{
public:
    using CDiagTest::CDiagTest;

    bool RunTests(const CUIntArray& ids) override;
    bool Stop() override { return CDiagTest::Stop(); }

private:
    void HardwareTest();
    static Verdict CheckHardware();
    static UINT ExplainEmptyList();
    static uint32_t IsAdapterNotPresent(uint32_t hardwareState);

    void DriverTest();
    Verdict CheckDriver();
    BOOL FindWirelessAdapter(CString& classGuid, CString& matchingDeviceId);
    static BOOL FindServiceInEnumTree(CString& service, const CString& classGuid, CString matchingDeviceId);
    static FileVersion GetFileVersion(const CString& path);
    static FileVersion ReadRequiredDriverVersion(const CString& serviceName);

    UniqueKey m_hDriverKey; // Of the adapter that the last lookup accepted.
};
