#pragma once

#include <windows.h>

// Asks whether an IPv4 host answers ICMP echo requests.
class CCIMPPing
{
public:
    CCIMPPing() = default;
    CCIMPPing(const CCIMPPing&) = delete;
    CCIMPPing& operator=(const CCIMPPing&) = delete;
    virtual ~CCIMPPing();

    // Starts Windows Sockets for as long as this object lives.
    bool Startup();

    // True at the first good reply; else the thread's last error tells why the last attempt failed. Nothing is
    // sent for a text that is not the dotted address of one host.
    bool Ping(const char* address, BYTE ttl, DWORD timeoutMs, BYTE dataSize, UINT attempts) const;

private:
    bool m_bStarted = false;
};
