#include "framework/WinApp.h"

#include "framework/Module.h"
#include "framework/String.h"
#include "framework/Wnd.h"

namespace
{
const CWinApp* g_application = nullptr;
} // namespace

CWinApp::CWinApp()
{
    g_application = this;
}

int CWinApp::ExitInstance()
{
    AfxSetResourceHandle(nullptr);
    return 0;
}

HWND AfxGetMainWindow()
{
    return g_application && g_application->m_pMainWnd ? g_application->m_pMainWnd->m_hWnd : nullptr;
}

int AfxMessageBox(UINT textId, UINT type)
{
    return MessageBoxA(AfxGetMainWindow(), LoadText(textId), ModuleName(), type | MessageBoxLayoutFlags());
}

UINT MessageBoxLayoutFlags()
{
    return IsProcessRightToLeft() ? MB_RIGHT | MB_RTLREADING : 0;
}
