#pragma once

#include "framework/Handle.h"
#include "framework/String.h"

// Whether a driver key's "NetType" marks a wireless adapter: "WLAN", or anything that sorts after it.
bool IsWirelessNetType(const CString& netType);

// The wireless adapter as its driver key describes it, and whether the wireless software supports its driver.
class CWirelessAdapterInfo
{
public:
    // Looks the adapter up. Without one, all its texts are empty.
    CWirelessAdapterInfo();

    bool WasFound() const { return m_hDriverKey != nullptr; }

    // When it is not, `message` becomes a text that says so; otherwise it is left alone.
    BOOL IsDriverSupported(CString& message) const;

    static void SplitList(const CString& text, CStringArray& items);
    static void SplitAtDots(const CString& text, CStringArray& parts);

    // 1 when the installed version is greater, -1 when it is smaller, 0 when its first three parts match. The
    // pattern's third part may be "x". Throws CInvalidArgException for a pattern of fewer than three parts.
    static int CompareVersion(const CString& installed, const CString& pattern);

    // Passes over patterns of fewer than three parts.
    static BOOL IsVersionInList(const CString& version, const CStringArray& patterns);

private:
    BOOL FindAdapter();
    void Choose(UniqueKey driverKey, const CString& classId);
    BOOL GetSupportedDriverVersions(CString& tolvanVersion, CString& versions) const;
    static BOOL GetTolvanVersion(CString& version);
    BOOL FindSupportedAdapterKey(CString& keyName) const;

    char m_szCLSGUID[64] = {};
    char m_szMatchingDeviceId[512] = {};
    CString m_strDriverVersion;
    CString m_strDriverDesc;
    UniqueKey m_hDriverKey;
};
