// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What happens at a sample: a part of the session with events of its own
// (the ends of transmissions, the operator's actions, callers' timers) that
// the sample clock runs.

#include <cstdint>
#include <limits>

class ISampleEvents {
public:
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    virtual ~ISampleEvents() = default;
    // Runs what is due at sample now; true when anything happened.
    virtual bool RunDue(std::int64_t now) = 0;
    // The first sample after now at which something is due; kNever for none.
    virtual std::int64_t NextAfter(std::int64_t now) const = 0;
};
