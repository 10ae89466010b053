#pragma once

// The tracing library, which owns the format of the log file.

#include "external/Import.h"

#include <cstddef>
#include <cstdint>

constexpr int EVT_MODE_LOG_FILE = 3;
constexpr int EVT_REPLACE_FILE = 1;
constexpr uint32_t EVT_SEVERITY_INFORMATION = 65;
constexpr uint32_t EVT_EVERY_CATEGORY = 0xFFFFFFFF;
constexpr size_t EVT_COLUMN_COUNT = 7;

// One event. In the same block it is followed by its text, the text's terminator, and eight zero bytes.
struct LogRecord
{
    uint32_t textLength;
    char source[256];
    uint32_t padding;
    FILETIME time; // UTC.
    uint32_t severity;
    uint32_t categories;
    char user[256];
    char domain[256];
    char reserved[520];

    static constexpr size_t BlockSize(size_t textLength) { return sizeof(LogRecord) + textLength + 1 + 8; }

    char* Text() { return reinterpret_cast<char*>(this + 1); }
    const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
};
static_assert(sizeof(LogRecord) == 1312 && LogRecord::BlockSize(0) == 1321);
static_assert(offsetof(LogRecord, source) == 4 && offsetof(LogRecord, time) == 264);
static_assert(offsetof(LogRecord, severity) == 272 && offsetof(LogRecord, categories) == 276);
static_assert(offsetof(LogRecord, user) == 280 && offsetof(LogRecord, domain) == 536);

struct LogRecordList
{
    uint32_t count;
    LogRecord** records;
};
static_assert(sizeof(LogRecordList) == 16 && offsetof(LogRecordList, records) == 8);

// What a build of the library defines, in calling order. A negative answer is a failure. The library keeps no
// pointer that it is given.
namespace exported
{
extern "C"
{
int EvtInitialize(int mode);
int SetLocalizedHeader(char** columnNames);
int CreateLogFile(const char* path, LogRecordList* records, int disposition);
int EvtUnInitialize();
}
} // namespace exported

// What the module calls.
inline namespace imported
{
#define OSTREL_IMPORT(name) inline constexpr Import<decltype(exported::name)> name("Ostrel.dll", #name)
OSTREL_IMPORT(EvtInitialize);
OSTREL_IMPORT(SetLocalizedHeader);
OSTREL_IMPORT(CreateLogFile);
OSTREL_IMPORT(EvtUnInitialize);
#undef OSTREL_IMPORT
} // namespace imported
