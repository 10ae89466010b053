#pragma once

#include "framework/String.h"

// The text of a value, read through the registry library. Empty when it cannot be read.
CString ReadRegString(HKEY root, const CString& subkey, const CString& valueName);

// Stores a text in a key that exists. Answers 0, or the reason why it could not.
long WriteRegString(HKEY root, const CString& subkey, const CString& valueName, const CString& value);

// The folder chosen for the log, as it is stored; "C:\" when none is.
CString ReadLogFolder();
CString LogPathIn(const CString& folder);
