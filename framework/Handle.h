#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

template <auto Close>
struct CloseWith
{
    template <class Handle>
    void operator()(Handle handle) const noexcept
    {
        Close(handle);
    }
};

// Owns a handle or a buffer, and gives it to Close when it goes out of scope.
template <class Handle, auto Close>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, CloseWith<Close>>;

using UniqueHandle = Unique<HANDLE, CloseHandle>;
using UniqueKey = Unique<HKEY, RegCloseKey>;
using UniqueLibrary = Unique<HMODULE, FreeLibrary>;

// For the calls that fail with INVALID_HANDLE_VALUE instead of null.
template <class Handle>
Handle NullIfInvalid(Handle handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// Runs an action when the scope is left, for pairs of calls that have no handle between them.
template <class Action>
class ScopeExit
{
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_action(); }

private:
    Action m_action;
};

// GetProcAddress, typed. Null when the library or the function is missing.
template <class Function>
Function* FindFunction(HMODULE library, const char* nameOrOrdinal)
{
    const FARPROC address = library ? GetProcAddress(library, nameOrOrdinal) : nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}
