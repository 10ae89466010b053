#include "diagnostics/SystemQueries.h"

#include "diagnostics/IpHelper.h"

namespace
{
decltype(GetAdaptersAddresses)* g_getAdaptersAddresses = nullptr;

bool HasAddresses(ULONG family)
{
    ULONG size = 0;
    return g_getAdaptersAddresses(family, 0, nullptr, nullptr, &size) == ERROR_BUFFER_OVERFLOW;
}

struct Os
{
    bool is9x;
    bool isNt;
    DWORD major;
    DWORD minor;
    DWORD build;
};

constexpr struct
{
    OsVersionFlag flag;
    bool (*holds)(const Os&);
} PREDICATES[] = {
    {OSV_95, [](const Os& os) { return os.is9x && (os.major < 4 || (os.major == 4 && os.minor == 0)); }},
    {OSV_98,
     [](const Os& os) { return os.is9x && os.major >= 4 && os.minor == 10 && LOWORD(os.build) == 1998; }},
    {OSV_ME, [](const Os& os) { return os.is9x && (os.major > 4 || (os.major == 4 && os.minor >= 90)); }},
    {OSV_98_SECOND_EDITION,
     [](const Os& os) { return os.is9x && os.major >= 4 && os.minor == 10 && LOWORD(os.build) == 2222; }},
    {OSV_XP_OR_2003, [](const Os& os) { return os.isNt && os.major == 5 && (os.minor == 1 || os.minor == 2); }},
    {OSV_2000, [](const Os& os) { return os.isNt && os.major == 5 && os.minor == 0; }},
    {OSV_NT4_OR_EARLIER, [](const Os& os) { return os.isNt && os.major <= 4; }},
    {OSV_NT50, [](const Os& os) { return os.isNt && os.major == 5 && os.minor == 0; }},
    {OSV_ANY_NT, [](const Os& os) { return os.isNt; }},
    {OSV_ANY_9X, [](const Os& os) { return os.is9x; }},
    {OSV_NT52, [](const Os& os) { return os.isNt && os.major == 5 && os.minor == 2; }},
    {OSV_NT6, [](const Os& os) { return os.isNt && os.major == 6; }},
    {OSV_NT60_64BIT, [](const Os& os) { return os.isNt && os.major == 6 && os.minor == 0 && IsNative64Bit(); }},
    {OSV_NT6_OR_LATER, [](const Os& os) { return os.isNt && os.major >= 6; }},
    {OSV_NT6_OR_LATER_64BIT, [](const Os& os) { return os.isNt && os.major >= 6 && IsNative64Bit(); }},
    {OSV_NT61, [](const Os& os) { return os.major == 6 && os.minor == 1 && os.build >= 7000; }},
    {OSV_NT61_OR_LATER_MINOR, [](const Os& os) { return os.major >= 6 && os.minor >= 1 && os.build >= 7000; }},
};
} // namespace

BOOL IsUserAdmin()
{
    SID_IDENTIFIER_AUTHORITY authority = {SECURITY_NT_AUTHORITY};
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0,
                                  0, 0, 0, &sid))
        return FALSE;

    const Unique<PSID, FreeSid> administrators(sid);
    BOOL member = FALSE;
    return CheckTokenMembership(nullptr, administrators.get(), &member) && member;
}

IpFamilies GetIpFamilies()
{
    if (!g_getAdaptersAddresses)
        g_getAdaptersAddresses = IP_HELPER(GetAdaptersAddresses);
    if (!g_getAdaptersAddresses)
        return IP_FAMILIES_IPV4_ONLY;

    const bool ipv4 = HasAddresses(AF_INET);
    return IpFamiliesOf(ipv4, HasAddresses(AF_INET6));
}

OSVERSIONINFOA* GetOsVersion(OSVERSIONINFOA* record)
{
    *record = {};
    record->dwOSVersionInfoSize = sizeof *record;
    GetVersionExA(record);
    return record;
}

BOOL IsOsVersion(const OSVERSIONINFOA* record, DWORD flag)
{
    const Os os{record->dwPlatformId == VER_PLATFORM_WIN32_WINDOWS,
                record->dwPlatformId == VER_PLATFORM_WIN32_NT, record->dwMajorVersion, record->dwMinorVersion,
                record->dwBuildNumber};
    for (const auto& predicate : PREDICATES)
    {
        if (predicate.flag == flag)
            return predicate.holds(os);
    }
    return FALSE;
}

BOOL IsNative64Bit()
{
    const auto getNativeInfo =
        FindFunction<decltype(GetNativeSystemInfo)>(GetModuleHandleA("kernel32.dll"), "GetNativeSystemInfo");
    SYSTEM_INFO system{};
    (getNativeInfo ? getNativeInfo : GetSystemInfo)(&system);
    return system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
           system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
}
