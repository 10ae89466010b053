#pragma once

#include "external/FrameworkPlugin.h"

#include <string>
#include <vector>

// The host's window: a menu bar, and a pane for one plug-in.
class Frame final : public IFrameworkHost
{
public:
    explicit Frame(IFrameworkPlugin& plugin) : m_plugin(plugin) {}

    // Shows the plug-in until it is closed. False when it could not be opened.
    bool Run(int showCommand);

    void AddMenuItem(const char* menu, const char* item, UINT commandId, BOOL separator) override;
    void PrepareMenus(const char* text, int flag) override;
    void SetPluginName(const char* name) override;
    void EndWindowSetup(int reserved) override;
    void SetPluginWindow(int width, int height, HWND window) override;
    void SetWindowOptions(int, bool, int, int, int, int) override {} // The frame always fits its pane.
    HWND GetParentWindow() override { return m_pane; }
    bool IsActivationBlocked() override { return false; }
    void RequestClose() override;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateWindows();
    HMENU FindOrAddMenu(const char* title);
    void OnActivate(bool active);
    void OnClose();

    IFrameworkPlugin& m_plugin;
    HWND m_frame = nullptr;
    HWND m_pane = nullptr;
    HWND m_pluginWindow = nullptr;
    CWnd* m_pluginObject = nullptr;
    HWND m_lastFocus = nullptr;
    std::vector<std::string> m_menuTitles;
};
