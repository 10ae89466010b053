// The tracing library: writes a run's events as CSV (RFC 4180) in UTF-8. Its callers keep to one thread.

#include "external/Ostrel.h"
#include "framework/String.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace
{
using Row = std::array<CString, EVT_COLUMN_COUNT>;

constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF"; // Without it, spreadsheets read the file as ANSI.

std::optional<Row> g_header; // Present between EvtInitialize and EvtUnInitialize.

bool IsControlOrLineBreak(wchar_t character)
{
    return character < L' ' || (character >= 0x7F && character <= 0x9F) || character == 0x2028 ||
           character == 0x2029;
}

// Some spreadsheets skip leading blanks, and some take the full-width signs for the plain ones.
bool BeginsAsFormula(std::wstring_view text)
{
    const size_t first = text.find_first_not_of(L' ');
    return first != std::wstring_view::npos &&
           std::wstring_view(L"=+-@\uFF1D\uFF0B\uFF0D\uFF20").find(text[first]) != std::wstring_view::npos;
}

// Strangers name the networks that end up here, so nothing in a text may be more than text.
std::string Cell(const CString& ansi)
{
    std::wstring text = Widen(ansi.View());
    std::replace_if(text.begin(), text.end(), IsControlOrLineBreak, L' ');
    if (BeginsAsFormula(text))
        text.insert(0, 1, L'\'');

    std::string cell = Narrow(text, CP_UTF8);
    if (cell.find_first_of("\",;") == std::string::npos)
        return cell;

    std::string quoted = "\"";
    for (const char byte : cell)
        quoted.append(byte == '"' ? 2 : 1, byte);
    return quoted + '"';
}

void AppendLine(std::string& file, const Row& row)
{
    for (const CString& text : row)
        file += Cell(text) + (&text == &row.back() ? "\r\n" : ",");
}

CString Iso8601(const FILETIME& time)
{
    SYSTEMTIME utc;
    if (!FileTimeToSystemTime(&time, &utc))
        return {};
    return FormatText("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.wYear, utc.wMonth, utc.wDay, utc.wHour,
                      utc.wMinute, utc.wSecond, utc.wMilliseconds);
}

Row RowOf(unsigned number, const LogRecord& record)
{
    return {FormatText("%u", number),
            FieldText(record.source),
            Iso8601(record.time),
            record.severity == EVT_SEVERITY_INFORMATION ? CString("Information")
                                                        : FormatText("%u", record.severity),
            FieldText(record.domain),
            FieldText(record.user),
            CString(std::string_view(record.Text(), record.textLength))};
}

// Beside the file, under a name no longer than the log's: it fits wherever that does.
CString DraftPathFor(const CString& path)
{
    const std::wstring wide = Widen(path.View());
    return CString(Narrow(wide.substr(0, wide.find_last_of(L"\\/") + 1), CP_ACP)) +
           FormatText("%x-%x.tmp", LOWORD(GetCurrentProcessId()), GetTickCount());
}

// The old file stays whole until the new one is.
bool ReplaceFileWith(const CString& path, const std::string& content)
{
    // Others may write to the folder too, so the draft never goes through a name that is already there.
    const CString draft = DraftPathFor(path);
    UniqueHandle file(NullIfInvalid(
        CreateFileA(draft, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file)
        return false;

    DWORD written = 0;
    const bool whole =
        WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
        written == content.size();
    file.reset();
    if (whole && MoveFileExA(draft, path, MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileA(draft);
    return false;
}
} // namespace

int exported::EvtInitialize(int mode)
{
    if (mode != EVT_MODE_LOG_FILE)
        return E_INVALIDARG;
    g_header.emplace();
    return S_OK;
}

int exported::SetLocalizedHeader(char** columnNames)
try
{
    if (!g_header || !columnNames)
        return E_INVALIDARG;
    std::copy_n(columnNames, EVT_COLUMN_COUNT, g_header->begin());
    return S_OK;
}
catch (const std::bad_alloc&)
{
    return E_OUTOFMEMORY;
}

int exported::CreateLogFile(const char* path, LogRecordList* records, int disposition)
try
{
    if (!g_header || !path || !records || disposition != EVT_REPLACE_FILE)
        return E_INVALIDARG;

    std::string content = BYTE_ORDER_MARK;
    AppendLine(content, *g_header);
    unsigned number = 0;
    for (const LogRecord* record : std::span(records->records, records->count))
        AppendLine(content, RowOf(++number, *record));
    return ReplaceFileWith(path, content) ? S_OK : E_FAIL;
}
catch (const std::bad_alloc&)
{
    return E_OUTOFMEMORY;
}

int exported::EvtUnInitialize()
{
    g_header.reset();
    return S_OK;
}
