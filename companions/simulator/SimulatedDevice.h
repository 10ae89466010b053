#pragma once

// What the driver test looks for in Windows, for an adapter that does not exist.

#include "framework/String.h"

#include <map>
#include <string>

namespace simulator
{
using Values = std::map<std::string, std::string>;

constexpr char DRIVER_SERVICE[] = "velqsim";

// Creates the key under HKEY_LOCAL_MACHINE if need be, and stores the texts in it.
void StoreValues(const CString& keyPath, const Values& values);

// Makes SetupAPI list a network device, after those with smaller numbers. Returns the path of its driver key.
CString RegisterNetworkDevice(int number, const Values& driverValues, const Values& instanceValues = {});

// Registers a wireless device, and copies its driver file, of version 13.2.0.30, into Windows' drivers folder.
CString InstallWirelessDevice(const CString& driverFile);
} // namespace simulator
