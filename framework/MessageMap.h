#pragma once

// The lines of a message map. Each unpacks its message once and calls a typed handler:
//
//     static constexpr MessageEntry map[] = {
//         on::Command<&CMyDialog::OnBrowse>(IDC_BROWSE),
//         on::Message<&CMyDialog::OnPaint>(WM_PAINT),
//     };

#include "framework/Wnd.h"

// Stands in a map for all of WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC.
constexpr UINT WM_CTLCOLOR = 0x0019;

// Added to a message that a parent hands back to the control that caused it. Never sent through Windows.
constexpr UINT WM_REFLECTED = 0x10000;

namespace detail
{
template <class Class, class Result, class... Parameters, class... Arguments>
Result Call(Result (Class::*handler)(Parameters...), CCmdTarget& target, Arguments... arguments)
{
    return (static_cast<Class&>(target).*handler)(arguments...);
}

// A handler of a plain message takes nothing, the wParam alone, or both parameters.
template <class Class, class Result, class... Parameters>
Result CallPlain(Result (Class::*handler)(Parameters...), CCmdTarget& target, const Message& message)
{
    if constexpr (sizeof...(Parameters) == 0)
        return Call(handler, target);
    else if constexpr (sizeof...(Parameters) == 1)
        return Call(handler, target, static_cast<Parameters>(message.wParam)...);
    else
        return Call(handler, target, message.wParam, message.lParam);
}

template <auto Handler>
bool HandlePlain(CCmdTarget& target, const Message& message, LRESULT& result)
{
    using Result = decltype(CallPlain(Handler, target, message));
    if constexpr (std::is_void_v<Result>)
        CallPlain(Handler, target, message);
    else if constexpr (std::is_pointer_v<Result>)
        result = reinterpret_cast<LRESULT>(CallPlain(Handler, target, message));
    else
        result = CallPlain(Handler, target, message);
    return true;
}

inline UINT CtlColorKind(const Message& message)
{
    return (message.id & ~WM_REFLECTED) - WM_CTLCOLORMSGBOX;
}
} // namespace detail

namespace on
{
template <auto Handler>
constexpr MessageEntry Message(UINT id)
{
    return {id, detail::HandlePlain<Handler>};
}

// void (): a button's click or a menu's command.
template <auto Handler>
constexpr MessageEntry Command(UINT id)
{
    return {WM_COMMAND, detail::HandlePlain<Handler>, BN_CLICKED, id, id};
}

// BOOL (): the control's own command, before its parent sees it. FALSE lets the parent see it too.
template <auto Handler>
constexpr MessageEntry ReflectedCommand(UINT code)
{
    const auto handle = [](CCmdTarget& target, const ::Message&, LRESULT&) {
        return detail::Call(Handler, target) != FALSE;
    };
    return {WM_REFLECTED + WM_COMMAND, handle, code};
}

// void (NMHDR*, LRESULT*)
template <auto Handler>
constexpr MessageEntry Notify(UINT code, UINT control)
{
    const auto handle = [](CCmdTarget& target, const ::Message& message, LRESULT& result) {
        detail::Call(Handler, target, reinterpret_cast<NMHDR*>(message.lParam), &result);
        return true;
    };
    return {WM_NOTIFY, handle, code, control, control};
}

// BOOL (UINT control, NMHDR*, LRESULT*). FALSE leaves the notification unhandled.
template <auto Handler>
constexpr MessageEntry NotifyRange(UINT code, UINT firstControl, UINT lastControl)
{
    const auto handle = [](CCmdTarget& target, const ::Message& message, LRESULT& result) {
        auto* const header = reinterpret_cast<NMHDR*>(message.lParam);
        return detail::Call(Handler, target, static_cast<UINT>(header->idFrom), header, &result) != FALSE;
    };
    return {WM_NOTIFY, handle, code, firstControl, lastControl};
}

// HBRUSH (CDC*, CWnd* control, UINT kind)
template <auto Handler>
constexpr MessageEntry CtlColor()
{
    const auto handle = [](CCmdTarget& target, const ::Message& message, LRESULT& result) {
        CDC dc(reinterpret_cast<HDC>(message.wParam));
        CWnd control(reinterpret_cast<HWND>(message.lParam));
        result = reinterpret_cast<LRESULT>(
            detail::Call(Handler, target, &dc, &control, detail::CtlColorKind(message)));
        return true;
    };
    return {WM_CTLCOLOR, handle};
}

// HBRUSH (CDC*, UINT kind)
template <auto Handler>
constexpr MessageEntry ReflectedCtlColor()
{
    const auto handle = [](CCmdTarget& target, const ::Message& message, LRESULT& result) {
        CDC dc(reinterpret_cast<HDC>(message.wParam));
        result = reinterpret_cast<LRESULT>(detail::Call(Handler, target, &dc, detail::CtlColorKind(message)));
        return true;
    };
    return {WM_REFLECTED + WM_CTLCOLOR, handle};
}
} // namespace on
