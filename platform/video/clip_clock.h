// Time as the clip player sees it, and the clock it reads when the clip has
// no sound track to follow.
#pragma once

#include <chrono>

namespace qf {

// A point in a clip or a span of clip time.
using ClipTime = std::chrono::microseconds;

// The application's clock as the clip player needs it: a monotonic time
// that only ever moves forward. The window system's clock (real or
// virtual) backs it in the program; tests drive their own.
class VideoClock {
public:
    virtual ~VideoClock() = default;
    virtual ClipTime now() const = 0;
};

}  // namespace qf
