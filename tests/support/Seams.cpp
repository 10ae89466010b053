#include "tests/support/Seams.h"

#include <gtest/gtest.h>

// A call goes through the import table's pointer, or, where the header lacks dllimport, to the plain name.
#define SEAM(name)                                                                                             \
    extern "C" decltype(&::name) const __real___imp_##name;                                                    \
    constinit decltype(seam::name) seam::name(&__real___imp_##name);                                           \
    extern "C" constinit decltype(&::name) const __wrap___imp_##name =                                         \
        &decltype(seam::name)::Call<&seam::name>;                                                              \
    asm(".text\n.globl __wrap_" #name "\n__wrap_" #name ": jmp *__wrap___imp_" #name "(%rip)");
#include "tests/support/Seams.list"
#undef SEAM

std::map<std::string, void*> seam::exports;

void seam::Reset()
{
#define SEAM(name) name = nullptr;
#include "tests/support/Seams.list"
#undef SEAM

    // A function that the module binds by hand is given its seam too.
    exports.clear();
#define SEAM(name) exports[#name] = reinterpret_cast<void*>(__wrap___imp_##name);
#include "tests/support/Seams.list"
#undef SEAM
    GetProcAddress = [](HMODULE library, const char* name) {
        const auto found = IS_INTRESOURCE(name) ? exports.end() : exports.find(name);
        return found == exports.end() ? GetProcAddress.Real(library, name)
                                      : reinterpret_cast<FARPROC>(found->second);
    };

    IcmpSendEcho = [](HANDLE icmp, IPAddr host, auto... rest) -> DWORD {
        if (LOBYTE(host) == 127)
            return IcmpSendEcho.Real(icmp, host, rest...);
        ADD_FAILURE() << "an echo request would have left this machine";
        return 0;
    };
}
