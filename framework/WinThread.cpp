#include "framework/WinThread.h"

#include "framework/Module.h"

namespace
{
struct ThreadStart
{
    ThreadProcedure procedure;
    void* parameter;
    UniqueLibrary module;
};

DWORD WINAPI RunThread(void* parameter)
{
    HMODULE module = nullptr;
    UINT exitCode = ERROR_INTERNAL_ERROR;
    try
    {
        const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
        module = start->module.release();
        exitCode = start->procedure(start->parameter);
    }
    catch (...)
    {
        // An exception that left the thread would end the host's process.
    }
    FreeLibraryAndExitThread(module, exitCode);
}
} // namespace

CWinThread AfxBeginThread(ThreadProcedure procedure, void* parameter)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<const char*>(AfxGetInstanceHandle()), &module))
        return {};

    std::unique_ptr<ThreadStart> start(new (std::nothrow)
                                           ThreadStart{procedure, parameter, UniqueLibrary(module)});
    CWinThread thread(start ? CreateThread(nullptr, 0, RunThread, start.get(), 0, nullptr) : nullptr);
    if (thread)
        static_cast<void>(start.release()); // The thread owns it now.
    return thread;
}

void CWinThread::Wait() const
{
    const HANDLE thread = m_thread.get();
    while (thread &&
           MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1)
    {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
