#pragma once

#include "framework/Handle.h"
#include "framework/Module.h"

template <class Function>
class Import;

// A function of a companion library, called like the function itself. The library is loaded at the first call;
// while it is missing or lacks the function, the call answers E_FAIL.
template <class Status, class... Parameters>
class Import<Status(Parameters...)>
{
public:
    constexpr Import(const char* library, const char* name) : m_library(library), m_name(name) {}
    constexpr Import(const char* library, WORD ordinal) : m_library(library), m_ordinal(ordinal) {}

    Status operator()(Parameters... arguments) const
    {
        const auto function = FindFunction<Status(Parameters...)>(
            BindLibrary(m_library), m_name ? m_name : MAKEINTRESOURCEA(m_ordinal));
        return function ? function(arguments...) : static_cast<Status>(E_FAIL);
    }

private:
    const char* m_library;
    const char* m_name = nullptr;
    WORD m_ordinal = 0;
};
