#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A counted text in the ANSI code page.
class CString
{
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    explicit CString(std::string_view text) : m_text(text) {}

    // Takes the text from the current resource module, or else from this module. Empty when neither has it.
    bool LoadString(UINT id);

    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    std::string_view View() const { return m_text; }
    size_t GetLength() const { return m_text.size(); }
    bool IsEmpty() const { return m_text.empty(); }
    int CompareNoCase(const char* other) const;

    void Empty() { m_text.clear(); }
    void MakeUpper();

    CString& operator+=(const char* tail)
    {
        m_text += tail;
        return *this;
    }

    friend CString operator+(CString head, const char* tail) { return std::move(head += tail); }
    friend bool operator==(const CString& left, const CString& right) { return left.m_text == right.m_text; }
    friend bool operator==(const CString& left, const char* right) { return left.m_text == right; }

private:
    std::string m_text;
};

using CStringArray = std::vector<CString>;
using CUIntArray = std::vector<UINT>;

CString LoadText(UINT id);

namespace detail
{
CString FormatText(const char* format, ...);

inline const char* FormatArgument(const CString& text)
{
    return text;
}

template <class Number, class = std::enable_if_t<std::is_integral_v<Number> || std::is_enum_v<Number>>>
Number FormatArgument(Number number)
{
    return number;
}

// A record's field may lack its terminator: pass it through FieldText.
template <size_t Size>
void FormatArgument(const char (&)[Size]) = delete;
} // namespace detail

// printf into a text of any length.
template <class... Arguments>
CString FormatText(const char* format, const Arguments&... arguments)
{
    return detail::FormatText(format, detail::FormatArgument(arguments)...);
}

// The text of a fixed field, read no further than the field even when nothing terminates it.
template <size_t Size>
CString FieldText(const char (&field)[Size])
{
    return CString(std::string_view(field, strnlen(field, Size)));
}

// Stores as much of the text as the field holds, terminated.
template <size_t Size>
void SetFieldText(char (&field)[Size], const CString& text)
{
    field[text.View().copy(field, Size - 1)] = '\0';
}

// Copies the text with its terminator if there is a buffer and all of it fits; else writes nothing.
bool CopyIfFits(const CString& text, char* buffer, long long size);

CString Join(const CStringArray& items, const char* separator);
std::wstring Widen(std::string_view text, UINT codePage = CP_ACP, DWORD flags = 0);
std::string Narrow(std::wstring_view text, UINT codePage);

CString WithTrailingBackslash(const CString& folder);
bool IsAbsolutePath(const CString& path);
