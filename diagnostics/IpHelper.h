#pragma once

#include "framework/Handle.h"
#include "framework/Module.h"

#include <winsock2.h>

#include <iphlpapi.h>

#include <icmpapi.h>

// A function of IP Helper, or null. The library is slow to load and only the ping test needs it, so it is
// loaded then, and stays.
#define IP_HELPER(name) FindFunction<decltype(name)>(BindSystemLibrary("iphlpapi.dll"), #name)
