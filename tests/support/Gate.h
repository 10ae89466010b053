#pragma once

#include "companions/simulator/Simulator.h"

#include <atomic>

// Holds the worker inside a call of the wireless library, so that a test can act in the middle of a run.
class Gate
{
public:
    Gate(simulator::Script& script, const char* function)
    {
        script.intercept = [state = m_state, function](const simulator::Call& call) {
            if (call.function == function)
            {
                state->reached = true;
                WaitForSingleObject(state->opened.get(), INFINITE);
            }
            return PALUX_OK;
        };
    }

    ~Gate() { Open(); }

    std::function<bool()> Reached() const
    {
        return [state = m_state] { return state->reached.load(); };
    }

    void Open() const { SetEvent(m_state->opened.get()); }

private:
    struct State
    {
        std::atomic<bool> reached = false;
        UniqueHandle opened{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};
