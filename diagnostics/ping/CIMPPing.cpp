/*
 * Pings an IPv4 host through the IP Helper's ICMP functions. Ping parses the address, opens an
 * echo handle and calls Echo until one attempt succeeds or the attempts run out, then leaves the
 * last result as the thread's last error. Startup and the destructor form a separate pair that
 * keeps Windows Sockets running for the object's lifetime.
 */
#include "diagnostics/ping/CIMPPing.h"

#include "diagnostics/IpHelper.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace
{
constexpr BYTE FIRST_DATA_BYTE = 0xAA;
constexpr size_t ICMP_ERROR_SIZE = 8;

std::optional<IPAddr> ParseHostAddress(const char* address)
{
    // inet_addr alone would also take "1", "127.1", hexadecimal numbers and anything after a blank.
    const std::string_view text = address ? address : "";
    if (std::count(text.begin(), text.end(), '.') != 3 ||
        text.find_first_not_of(".0123456789") != std::string_view::npos)
        return std::nullopt;

    const IPAddr host = inet_addr(address);
    if (host == INADDR_NONE || host == INADDR_ANY)
        return std::nullopt;
    return host;
}

HANDLE OpenEcho()
{
    // Echo and CloseEcho are reached only through a handle, and so may rely on their functions.
    const auto create = IP_HELPER(IcmpCreateFile);
    return create && IP_HELPER(IcmpSendEcho) && IP_HELPER(IcmpCloseHandle) ? NullIfInvalid(create()) : nullptr;
}

void CloseEcho(HANDLE icmp)
{
    IP_HELPER(IcmpCloseHandle)(icmp);
}

// ERROR_SUCCESS, or why the attempt failed.
DWORD Echo(HANDLE icmp, IPAddr host, BYTE ttl, DWORD timeoutMs, BYTE dataSize)
{
    IP_OPTION_INFORMATION options{};
    options.Ttl = ttl;
    BYTE request[UCHAR_MAX] = {FIRST_DATA_BYTE};
    // The reply data needs room behind the record, but never less than an ICMP error takes: 32
    // data bytes add 32, while 2 data bytes still add 8.
    std::vector<BYTE> buffer(sizeof(ICMP_ECHO_REPLY) + std::max<size_t>(dataSize, ICMP_ERROR_SIZE));

    const auto send = IP_HELPER(IcmpSendEcho);
    // Cleared first, so that a code left by an earlier call is not taken for the reason of this
    // failure.
    SetLastError(ERROR_SUCCESS);
    if (send(icmp, host, request, dataSize, &options, buffer.data(), static_cast<DWORD>(buffer.size()),
             timeoutMs) != 1)
        return GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_UNEXP_NET_ERR;

    const auto& reply = *reinterpret_cast<const ICMP_ECHO_REPLY*>(buffer.data());
    if (reply.Status != IP_SUCCESS)
        return reply.Status;
    return reply.DataSize == dataSize ? ERROR_SUCCESS : ERROR_UNEXP_NET_ERR;
}
} // namespace

CCIMPPing::~CCIMPPing()
{
    if (m_bStarted)
        WSACleanup();
}

bool CCIMPPing::Startup()
{
    WSADATA unused;
    m_bStarted = m_bStarted || WSAStartup(MAKEWORD(1, 1), &unused) == 0;
    return m_bStarted;
}

bool CCIMPPing::Ping(const char* address, BYTE ttl, DWORD timeoutMs, BYTE dataSize, UINT attempts) const
{
    const std::optional<IPAddr> host = ParseHostAddress(address);
    Unique<HANDLE, CloseEcho> icmp(host ? OpenEcho() : nullptr);
    if (!icmp)
        return false;

    // This value stands if `attempts` is 0: nothing is sent, and the result is a time-out.
    DWORD error = IP_REQ_TIMED_OUT;
    for (UINT attempt = 0; attempt < attempts && error != ERROR_SUCCESS; ++attempt)
        error = Echo(icmp.get(), *host, ttl, timeoutMs, dataSize);

    icmp.reset(); // First, since closing may change the last error.
    SetLastError(error);
    return error == ERROR_SUCCESS;
}
