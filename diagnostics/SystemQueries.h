#pragma once

#include <windows.h>

// Whether the calling thread acts as a member of the Administrators group. FALSE when that cannot be told.
BOOL IsUserAdmin();

enum IpFamilies : int
{
    IP_FAMILIES_IPV4_ONLY = 0,
    IP_FAMILIES_IPV6_ONLY = 1,
    IP_FAMILIES_BOTH = 2,
    IP_FAMILIES_NONE = 3,
};

constexpr IpFamilies IpFamiliesOf(bool ipv4, bool ipv6)
{
    if (ipv4)
        return ipv6 ? IP_FAMILIES_BOTH : IP_FAMILIES_IPV4_ONLY;
    return ipv6 ? IP_FAMILIES_IPV6_ONLY : IP_FAMILIES_NONE;
}

// The families that have configured adapters; IPv4 alone on a Windows that cannot be asked.
IpFamilies GetIpFamilies();

// Each is one value: a sum of two names nothing.
enum OsVersionFlag : DWORD
{
    OSV_95 = 1,
    OSV_98 = 2,
    OSV_ME = 4,
    OSV_98_SECOND_EDITION = 8,
    OSV_XP_OR_2003 = 32,
    OSV_2000 = 64,
    OSV_NT4_OR_EARLIER = 128,
    OSV_NT50 = 256,
    OSV_ANY_NT = 512,
    OSV_ANY_9X = 1024,
    OSV_NT52 = 2048,
    OSV_NT6 = 4096,
    OSV_NT60_64BIT = 8192,
    OSV_NT6_OR_LATER = 16384,
    OSV_NT6_OR_LATER_64BIT = 32768,
    OSV_NT61 = 65536,
    OSV_NT61_OR_LATER_MINOR = 262144,
};

// Fills the record and returns it. It stays zero when Windows does not answer.
OSVERSIONINFOA* GetOsVersion(OSVERSIONINFOA* record);
BOOL IsOsVersion(const OSVERSIONINFOA* record, DWORD flag);
BOOL IsNative64Bit();
