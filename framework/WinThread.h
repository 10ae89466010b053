#pragma once

#include "framework/Handle.h"

using ThreadProcedure = UINT (*)(void* parameter);

// A worker thread, or none.
class CWinThread
{
public:
    CWinThread() = default;
    explicit CWinThread(HANDLE thread) : m_thread(thread) {}

    explicit operator bool() const { return m_thread != nullptr; }

    // Returns when the thread has ended. Messages that are sent to the caller's windows are handled meanwhile,
    // since the thread may be waiting for one of them; posted messages and input stay in the queue.
    void Wait() const;

private:
    UniqueHandle m_thread;
};

// Starts a thread that keeps this module loaded for as long as it runs. Gives none when it cannot be started.
CWinThread AfxBeginThread(ThreadProcedure procedure, void* parameter);
