#pragma once

#include "external/FrameworkHost.h"
#include "framework/String.h"

class CWnd;

// What a plug-in offers the host. The order of the operations is fixed. The host owns the object, calls it on
// its user-interface thread, and deletes it. A text is copied only if all of it fits the buffer.
class IFrameworkPlugin
{
public:
    virtual ~IFrameworkPlugin() = default;

    virtual bool QueryStatus(void* context, DWORD* status) = 0;

    // The host offers each message of its loop to the result's PreTranslateMessage, until Close succeeds.
    virtual CWnd* CreatePluginWindow(IFrameworkHost* host, DWORD* out) = 0;
    virtual void Activate(IFrameworkHost* host, bool show) = 0;
    virtual bool QueryFlagA() = 0;

    // False refuses for now; the plug-in calls IFrameworkHost::RequestClose when it is ready.
    virtual bool Close() = 0;
    virtual bool QueryFlagB() { return true; }
    virtual void GetName(char* buffer, int size) = 0;
    virtual void GetWindowClass(char* buffer, int size) { CopyIfFits("Tolvan Class", buffer, size); }
    virtual void GetDescription(char* /*buffer*/, int /*size*/) {}
    virtual void GetVersion(char* buffer, int size) = 0;
    virtual int QueryValueA() = 0;
    virtual void QueryValuePair(DWORD* first, DWORD* second) = 0;
    virtual bool QueryFlagC() { return false; }
    virtual int QueryValueB() { return 0; }
    virtual bool GetInfo(int /*what*/, char* /*buffer*/, UINT* /*size*/) { return false; }
};

constexpr int PLUGIN_INFO_DRIVER_VERSION = 0;

// A plug-in's one export.
extern "C" IFrameworkPlugin* CreatePlugin();
