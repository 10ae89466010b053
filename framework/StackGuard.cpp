// What the compiler's stack protector and checked copies call. The toolchain's own version starts a
// cryptographic provider to draw its one random number, in every binary, under the loader's lock: a third of
// our start-up time.

#include <windows.h>

#include <cstdint>

namespace
{
// Ends the process at once: with the stack corrupted, no exception handler can be trusted.
[[noreturn]] void FailFast(unsigned reason)
{
    asm volatile("int $0x29" : : "c"(reason));
    __builtin_unreachable();
}
} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier): the compiler's names.
extern "C"
{
BOOLEAN NTAPI SystemFunction036(void* buffer, ULONG size); // RtlGenRandom

uintptr_t __stack_chk_guard = 0x00000AFF0D0A0000; // Until it is drawn, bytes that end a runaway text.

void __stack_chk_fail()
{
    FailFast(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE);
}

void __chk_fail()
{
    FailFast(FAST_FAIL_RANGE_CHECK_FAILURE);
}

[[gnu::constructor(101), gnu::no_stack_protector]] static void DrawStackGuard()
{
    SystemFunction036(&__stack_chk_guard, sizeof __stack_chk_guard);
}
}
// NOLINTEND(bugprone-reserved-identifier)
