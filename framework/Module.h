#pragma once

// The framework is linked into each binary that uses it, so its state is that binary's own: a call from the
// host finds our resources and our main window without switching anything, and leaves the host's alone.

#include "framework/String.h"

// The binary that this code is linked into.
HINSTANCE AfxGetInstanceHandle();

// Its folder, without a trailing backslash, and its file name, without the extension.
CString ModuleFolder();
CString ModuleName();

// The module that is asked first for strings and dialog templates; the binary itself until another is set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

// The library of that name, or null while it is missing. Whoever loaded it first, this binary takes one
// reference of its own, and never gives it back.
HMODULE BindLibrary(const char* name, DWORD searchFlags = 0);

// The same for a library of Windows that is costly to load, or that may be missing.
inline HMODULE BindSystemLibrary(const char* name)
{
    return BindLibrary(name, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// Keeps a loaded library in the process for good, whoever frees it.
void PinLibrary(HMODULE library);

bool IsProcessRightToLeft();
