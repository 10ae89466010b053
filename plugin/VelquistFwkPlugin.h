#pragma once

#include "external/FrameworkPlugin.h"
#include "window/VelquistDlg.h"

// The module as the host sees it. No exception leaves an operation: the host's runtime may not be ours.
class CVelquistFwkPlugin : public IFrameworkPlugin
{
public:
    // Closes the tool whatever it is doing, waiting for a run to stop.
    ~CVelquistFwkPlugin() override;

    bool QueryStatus(void* context, DWORD* status) override;
    CWnd* CreatePluginWindow(IFrameworkHost* host, DWORD* out) override;
    void Activate(IFrameworkHost* host, bool show) override;
    bool QueryFlagA() override { return false; }
    bool Close() override;
    void GetName(char* buffer, int size) override;
    void GetDescription(char* buffer, int size) override;
    void GetVersion(char* buffer, int size) override;
    int QueryValueA() override { return 4; }
    void QueryValuePair(DWORD* first, DWORD* second) override;
    bool GetInfo(int what, char* buffer, UINT* size) override;

private:
    // The host may close or release the plug-in under any of these, which then answer false.
    bool OpenDialog(IFrameworkHost* host);
    bool SizeHostPane(IFrameworkHost* host) const;
    bool AddHostMenus(IFrameworkHost* host);

    void DestroyDialog();

    std::shared_ptr<CVelquistDlg> m_pDlg; // Shared only with the creation of its window.
    std::unique_ptr<CWnd> m_pParentWnd;   // Refers to the host's pane.
};

// The version of the module's file in the host's plug-in folder, as "a.b.c.d". Unchanged when it cannot be
// read.
void GetPluginFileVersion(CString& version);
