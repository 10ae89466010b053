#pragma once

#include "external/FrameworkPlugin.h"
#include "tests/support/Desktop.h"
#include "tests/support/ToolView.h"

// A host that notes what it is asked, and answers a request to close from inside the call: the hardest way.
class TestHost final : public IFrameworkHost
{
public:
    void AddMenuItem(const char* menu, const char* item, UINT id, BOOL separator) override
    {
        Note(FormatText("AddMenuItem(%s, %s, %u, %d)", CString(menu), CString(item), id, separator));
    }

    void PrepareMenus(const char* text, int flag) override
    {
        Note(FormatText("PrepareMenus(%s, %d)", CString(text), flag));
    }
    void SetPluginName(const char* name) override { Note(FormatText("SetPluginName(%s)", CString(name))); }
    void EndWindowSetup(int value) override { Note(FormatText("EndWindowSetup(%d)", value)); }

    void SetPluginWindow(int width, int height, HWND dialog) override
    {
        const RECT rect = CWnd(dialog).GetWindowRect();
        tool.dialog = dialog;
        Note(width == Width(rect) && height == Height(rect) ? "SetPluginWindow"
                                                            : "SetPluginWindow, wrong size");
    }

    void SetWindowOptions(int a, bool b, int c, int d, int e, int f) override
    {
        Note(FormatText("SetWindowOptions(%d, %d, %d, %d, %d, %d)", a, b, c, d, e, f));
    }

    HWND GetParentWindow() override { return inside("GetParentWindow"), pane.m_hWnd; }
    bool IsActivationBlocked() override { return inside("IsActivationBlocked"), blocked; }

    void RequestClose() override
    {
        Note("RequestClose");
        if (plugin)
            Close();
    }

    bool Open()
    {
        DWORD out = 0;
        window = plugin->CreatePluginWindow(this, &out);
        EXPECT_EQ(out, 1U);
        return window != nullptr;
    }

    bool Close()
    {
        const bool closed = plugin->Close();
        if (closed)
            window = nullptr;
        return closed;
    }

    void Release()
    {
        window = nullptr;
        plugin.reset();
    }

    void PumpUntil(const std::function<bool()>& condition)
    {
        ::PumpUntil(condition,
                    [this](MSG& message) { return window && window->PreTranslateMessage(&message); });
    }

    void Pump()
    {
        PumpUntil([] { return true; });
    }

    // The results, as ToolView gives them.
    std::string Run()
    {
        tool.Press(IDC_RUN_TESTS);
        return FinishRun();
    }

    std::string FinishRun()
    {
        PumpUntil([this] { return tool.IsIdle(); });
        return tool.Results();
    }

    void TypeKey(HWND target, UINT key)
    {
        SetFocus(target);
        PostMessageA(target, WM_KEYDOWN, key, 0);
        PostMessageA(target, WM_KEYUP, key, 0);
        Pump();
    }

    // Runs inside each of the host's operations, and inside the messages that its pane gets about the tool.
    std::function<void(const std::string& what)> inside = [](const std::string&) {};

    class Pane : public TopWindow
    {
    public:
        explicit Pane(TestHost& host) : m_host(host) {}

    private:
        bool OnWndMsg(const Message& message, LRESULT&) override
        {
            if (message.id == WM_PARENTNOTIFY)
                m_host.inside(LOWORD(message.wParam) == WM_CREATE ? "WM_CREATE" : "WM_DESTROY");
            else if (message.id == WM_ACTIVATE && LOWORD(message.wParam) != WA_INACTIVE)
                m_host.inside("WM_ACTIVATE");
            return false;
        }

        TestHost& m_host;
    } pane{*this};

    std::unique_ptr<IFrameworkPlugin> plugin;
    CWnd* window = nullptr;
    ToolView tool;
    Texts calls;
    bool blocked = false;

private:
    void Note(const char* call)
    {
        calls.emplace_back(call);
        inside(call);
    }
};
