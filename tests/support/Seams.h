#pragma once

// Fakes for calls to Windows, put in at the linker. They affect the code linked into a test, not other
// binaries.
//
//     seam::Sleep = [&](DWORD milliseconds) { pauses.push_back(milliseconds); };

#include <winsock2.h>
#include <ws2tcpip.h>

#include <htmlhelp.h>
#include <iphlpapi.h>
#include <setupapi.h>
#include <shellapi.h>
#include <shlobj.h>

#include <icmpapi.h>

#include <functional>
#include <map>
#include <string>

namespace seam
{
template <class Function>
class Seam;

template <class Result, class... Parameters>
class Seam<Result(Parameters...)>
{
public:
    using Fake = std::function<Result(Parameters...)>;

    constexpr explicit Seam(Result (*const* real)(Parameters...)) : m_real(real) {}

    Seam& operator=(Fake fake)
    {
        delete m_fake;
        m_fake = fake ? new Fake(std::move(fake)) : nullptr;
        return *this;
    }

    Result Real(Parameters... arguments) const { return (*m_real)(arguments...); }

    template <Seam* Self>
    static Result Call(Parameters... arguments)
    {
        return Self->m_fake ? (*Self->m_fake)(arguments...) : Self->Real(arguments...);
    }

private:
    Result (*const* m_real)(Parameters...);
    Fake* m_fake = nullptr; // A plain pointer: the C runtime makes some of these calls before and after main.
};

#define SEAM(name) extern Seam<decltype(::name)> name;
#include "tests/support/Seams.list"
#undef SEAM

// What GetProcAddress answers for a name, in whichever library: for the functions that are bound by hand.
extern std::map<std::string, void*> exports;

// Removes every fake. Echo requests that would leave this machine fail the test and are not sent.
void Reset();
} // namespace seam
