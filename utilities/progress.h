// Progress of a long action, reported to whoever shows it (a gauge, or nobody).
#pragma once

#include <cstdint>
#include <functional>

namespace tallyhawk {

// Called with a record's 1-based `position` among the `count` records the action loaded. An
// empty function is allowed. It must not start another action on the stats files: the action
// reporting progress holds the StatsLock.
using Progress = std::function<void(std::uint32_t position, std::uint32_t count)>;

}  // namespace tallyhawk
