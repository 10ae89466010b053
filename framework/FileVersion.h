#pragma once

#include "framework/String.h"

#include <cstdint>
#include <optional>

struct FileVersion
{
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    uint32_t revision = 0;

    CString Format(const char* format) const { return FormatText(format, major, minor, build, revision); }
};

// The file version in a file's version resource, if it can be read.
std::optional<FileVersion> ReadFileVersion(const CString& path);
