#pragma once

#include "framework/Handle.h"
#include "framework/String.h"

#include <optional>

// Opens a key for reading; empty when it cannot be opened.
UniqueKey OpenRegistryKey(HKEY root, const char* subkey);

// RegQueryValueExA for a text. Windows does not promise a terminator; this does, and answers ERROR_MORE_DATA
// when there is no room for one. On success size is the length of the text with its terminator.
LSTATUS QueryRegistryText(HKEY key, const char* name, char* buffer, DWORD& size, DWORD* type = nullptr);

// The same for a value of any type and at most `capacity` bytes; nothing when it cannot be read.
std::optional<CString> ReadRegistryText(HKEY root, const char* subkey, const char* name, DWORD capacity);
