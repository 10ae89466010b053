#pragma once

// Where the product keeps things. installer/ puts them there.

#include "framework/String.h"

// Keys under HKEY_LOCAL_MACHINE.
constexpr char WIRELESS_KEY[] = "SOFTWARE\\Kovra\\Wireless";
constexpr char SETTINGS_KEY[] = "SOFTWARE\\Kovra\\Wireless\\Velquist\\Settings";
constexpr char SUPPORTED_ADAPTERS_KEY[] = "SOFTWARE\\KOVRA\\Wireless\\SupportedAdapters";
constexpr char COMMON_KEY[] = "SOFTWARE\\Kovra\\Tessmor";
constexpr char FRAMEWORK_SETTINGS_KEY[] = "SOFTWARE\\KOVRA\\Tessmor\\AppFramework\\Settings";

constexpr char DEFAULT_PLUGIN_FOLDER_NAME[] = "FrameworkPlugins";

// Loads a library from the folder of shared components. Null when that fails.
HMODULE LoadSharedComponent(const char* fileName);
