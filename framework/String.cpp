#include "framework/String.h"

#include "framework/Module.h"

#include <mbstring.h>

#include <cstdarg>
#include <cstdio>

bool CString::LoadString(UINT id)
{
    for (const HINSTANCE module : {AfxGetResourceHandle(), AfxGetInstanceHandle()})
    {
        // Given no buffer, LoadStringW points at the resource itself, whatever its length.
        const wchar_t* text = nullptr;
        const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
        if (length > 0)
        {
            m_text = Narrow({text, static_cast<size_t>(length)}, CP_ACP);
            return true;
        }
    }
    m_text.clear();
    return false;
}

int CString::CompareNoCase(const char* other) const
{
    return _mbsicmp(reinterpret_cast<const unsigned char*>(GetString()),
                    reinterpret_cast<const unsigned char*>(other));
}

void CString::MakeUpper()
{
    _mbsupr(reinterpret_cast<unsigned char*>(m_text.data()));
}

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

CString detail::FormatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length <= 0)
        return {};

    std::string text(static_cast<size_t>(length), '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return CString(text);
}

bool CopyIfFits(const CString& text, char* buffer, long long size)
{
    if (!buffer || static_cast<long long>(text.GetLength()) >= size)
        return false;
    std::memcpy(buffer, text.GetString(), text.GetLength() + 1);
    return true;
}

CString Join(const CStringArray& items, const char* separator)
{
    CString joined;
    for (const CString& item : items)
    {
        if (&item != &items.front())
            joined += separator;
        joined += item;
    }
    return joined;
}

std::wstring Widen(std::string_view text, UINT codePage, DWORD flags)
{
    const int length = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0'); // No code page makes more characters than bytes.
    wide.resize(
        static_cast<size_t>(MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), length)));
    return wide;
}

std::string Narrow(std::wstring_view text, UINT codePage)
{
    constexpr size_t MAX_BYTES_PER_CHARACTER = 4;
    std::string narrow(text.size() * MAX_BYTES_PER_CHARACTER, '\0');
    const int length = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                           narrow.data(), static_cast<int>(narrow.size()), nullptr, nullptr);
    return narrow.substr(0, static_cast<size_t>(length));
}

CString WithTrailingBackslash(const CString& folder)
{
    // The last character, not the last byte: a double-byte character may end in the byte of a backslash.
    const char* const start = folder;
    return *CharPrevA(start, start + folder.GetLength()) == '\\' ? folder : folder + "\\";
}

bool IsAbsolutePath(const CString& path)
{
    const std::string_view text = path.View();
    return text.starts_with("\\\\") ||
           (text.size() >= 3 && text[1] == ':' && (text[2] == '\\' || text[2] == '/'));
}
