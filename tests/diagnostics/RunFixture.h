#pragma once

#include "app/VelquistApp.h"
#include "diagnostics/DiagTestRunner.h"
#include "diagnostics/Messages.h"
#include "framework/Wnd.h"
#include "tests/support/Machine.h"

// What one test of the eight does on a scripted adapter.
struct Case
{
    const char* name;
    std::function<void()> arrange;
    std::string row; // "result|summary"
    bool stops;
    std::optional<Texts> log{};
    const char* calls = nullptr;
};

// The runner under a main window that does what the dialog does, and notes all that it is told.
class RunFixture : public Machine
{
protected:
    RunFixture();
    ~RunFixture() override;

    void Start(const CUIntArray& ids);
    void Finish();
    void Run(const CUIntArray& ids);
    void Check(TestId id, const std::vector<Case>& cases);

    std::function<void()> Failing(const char* function, PaluxStatus status = PALUX_E_FAIL);

    static inline Texts s_reports; // "id|result|summary|anchor"
    Texts m_log;
    int m_stops = 0;
    std::vector<DWORD> m_pauses;
    std::function<void()> m_onDone;
    std::unique_ptr<CDiagTestRunner> m_runner;

private:
    class MainWindow : public CWnd
    {
    public:
        explicit MainWindow(RunFixture& fixture) : m_fixture(fixture) {}

    private:
        bool OnWndMsg(const Message& message, LRESULT&) override;
        RunFixture& m_fixture;
    } m_window{*this};
};
