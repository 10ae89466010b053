#pragma once

// The installed tool, driven from another process through its real window. What goes wrong is thrown.

#include "framework/Handle.h"
#include "framework/String.h"

#include <functional>

// Puts the simulator in the place of the installed wireless library, and adds its device.
void AddSimulator(const CString& simulatorFolder);

CString InstalledLogPath();

// Returns as soon as the condition holds; the time limit only turns a hang into an error.
void WaitUntil(const char* what, const std::function<bool()>& condition);

class InstalledTool
{
public:
    // Starts the host.
    InstalledTool();
    ~InstalledTool();

    // These wait for the window to appear.
    HWND Frame() const { return WaitForWindow("TessmorFrame"); }
    HWND Popup() const { return WaitForWindow("#32770"); }
    HWND Control(int id) const;

    void Tick(int row) const;
    void Press(int id) const;
    CString Cell(int row, int column) const;
    static CString Text(HWND window);

    void StartAllTests() const;
    void WaitForEndOfRun() const;

    // The host's exit code.
    DWORD WaitForExit(DWORD milliseconds = 60'000) const;
    DWORD Close() const;

private:
    HWND WaitForWindow(const char* className) const;
    CString SendListItem(UINT message, int row, const struct tagLVITEMA& item) const;

    UniqueHandle m_process;
    DWORD m_thread = 0;
};
