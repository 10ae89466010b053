/*
 * Counts what the process holds by probing and walking system lists, so that two results can be
 * subtracted to show a leak.
 */
#include "tests/plugin/Census.h"

#include "framework/Handle.h"

#include <malloc.h>
#include <tlhelp32.h>

Census Census::Take()
{
    Census census;
    // Tries the values that fit in a handle's low word and counts those that GDI recognises.
    for (UINT_PTR value = 1; value <= 0xFFFF; ++value)
        census.gdiObjects += GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0;

    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND, LPARAM count) -> BOOL { return ++*reinterpret_cast<long*>(count), TRUE; },
        reinterpret_cast<LPARAM>(&census.windows));

    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    // The snapshot lists the threads of the whole system, hence the test of the owner.
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread))
        census.threads += thread.th32OwnerProcessID == GetCurrentProcessId();

    const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    // Keeps other threads from changing the heap during the walk.
    HeapLock(heap);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
        census.allocations += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    HeapUnlock(heap);
    return census;
}
