#pragma once

#include <windows.h>

// What the host offers a plug-in. The order of the operations is fixed, from slot 0.
class IFrameworkHost
{
public:
    // The host later sends the item's WM_COMMAND to the plug-in's window.
    virtual void AddMenuItem(const char* menu, const char* item, UINT commandId, BOOL separator) = 0;
    virtual void PrepareMenus(const char* text, int flag) = 0;
    virtual void SetPluginName(const char* name) = 0;
    virtual void EndWindowSetup(int reserved) = 0;
    virtual void SetPluginWindow(int width, int height, HWND window) = 0;
    virtual void SetWindowOptions(int style, bool fixedSize, int minWidth, int maxWidth, int minHeight,
                                  int maxHeight) = 0;
    virtual HWND GetParentWindow() = 0;
    virtual bool IsActivationBlocked() = 0;

    // The host answers with IFrameworkPlugin::Close, from inside this call or later.
    virtual void RequestClose() = 0;

protected:
    ~IFrameworkHost() = default;
};
