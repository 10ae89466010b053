#pragma once

#include <windows.h>

#include <memory>
#include <span>

class CObject;
class CCmdTarget;

// What a class says of itself at run time.
struct CRuntimeClass
{
    const char* name;
    const CRuntimeClass* base;
    std::unique_ptr<CObject> (*create)() = nullptr; // Null unless objects can be made from the class alone.
};

class CObject
{
public:
    static constexpr CRuntimeClass runtimeClass{"CObject", nullptr};

    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    virtual const CRuntimeClass* GetRuntimeClass() const { return &runtimeClass; }
    virtual ~CObject() = default;

    bool IsKindOf(const CRuntimeClass& wanted) const
    {
        const CRuntimeClass* kind = GetRuntimeClass();
        while (kind && kind != &wanted)
            kind = kind->base;
        return kind != nullptr;
    }
};

struct Message
{
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
};

// One line of a message map; MessageMap.h makes them. The handler answers whether it took the message.
struct MessageEntry
{
    UINT message;
    bool (*handle)(CCmdTarget& target, const Message& message, LRESULT& result);
    UINT code = 0; // Of a command or a notification, as are the control ids.
    UINT_PTR firstControl = 0;
    UINT_PTR lastControl = 0;
};

using MessageMap = std::span<const MessageEntry>;

// An object that messages can be routed to.
class CCmdTarget : public CObject
{
protected:
    virtual MessageMap GetMessageMap() const { return {}; }
};

class CInvalidArgException : public std::exception
{
public:
    const char* what() const noexcept override { return "invalid argument"; }
};

[[noreturn]] inline void AfxThrowInvalidArgException()
{
    throw CInvalidArgException();
}
