#pragma once

#include "framework/Object.h"

class CWnd;

// The application object: one for each loaded module.
class CWinApp : public CCmdTarget
{
public:
    CWinApp();

    virtual BOOL InitInstance() = 0;
    virtual int ExitInstance();

    // Written by the window's thread, and only while no worker runs.
    CWnd* m_pMainWnd = nullptr;
};

// The window of the application's main window; null while there is none.
HWND AfxGetMainWindow();

// A plain message box over the main window, under the module's name.
int AfxMessageBox(UINT textId, UINT type);

// The flags that make a message box read in the direction of the process.
UINT MessageBoxLayoutFlags();
