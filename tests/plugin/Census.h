#pragma once

#include <ostream>

// What the process holds. Several of the usual counters always answer 0 under Wine, so these count by hand.
struct Census
{
    long gdiObjects = 0;
    long windows = 0;
    long threads = 0;
    long allocations = 0; // In the C runtime's heap, which the module and its companions share.

    static Census Take();

    Census operator-(const Census& earlier) const
    {
        return {gdiObjects - earlier.gdiObjects, windows - earlier.windows, threads - earlier.threads,
                allocations - earlier.allocations};
    }

    bool operator==(const Census&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const Census& census)
    {
        return out << census.gdiObjects << " GDI objects, " << census.windows << " windows, " << census.threads
                   << " threads, " << census.allocations << " allocations";
    }
};
