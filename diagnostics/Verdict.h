#pragma once

#include "framework/String.h"

#include <optional>

// What a test has decided. CDiagTest reports it, logs it, and stops the run if it must.
struct Verdict
{
    enum class Result
    {
        Passed,
        Failed,
        NotRun
    };

    Result result;
    CString summary;
    std::optional<CString> loggedSummary{}; // Takes the summary's place in the log.
    CStringArray additionalInfo{};          // Each is logged after the test's name and "Additional Info".
    CStringArray details{};                 // Each is logged last, as it stands.
    bool mayStopRun = true;

    Verdict With(const CString& info) &&
    {
        additionalInfo.push_back(info);
        return std::move(*this);
    }
};

inline Verdict Passed(const CString& summary)
{
    return {Verdict::Result::Passed, summary};
}

inline Verdict Passed(UINT summaryId)
{
    return Passed(LoadText(summaryId));
}

inline Verdict Failed(const CString& summary)
{
    return {Verdict::Result::Failed, summary};
}

inline Verdict Failed(UINT summaryId)
{
    return Failed(LoadText(summaryId));
}

inline Verdict NotRun(UINT summaryId)
{
    return {Verdict::Result::NotRun, LoadText(summaryId)};
}
