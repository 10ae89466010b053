#include "external/Import.h"

HMODULE BindLibrary(const char* name)
{
    const HMODULE loaded = GetModuleHandleA(name);
    return loaded ? loaded : LoadLibraryA(name);
}
