/*
 * Keeps one process-wide random source behind rnd() and randomize(), starting as a default
 * generator seeded with 0. setRandomSource swaps it and returns the old one, which
 * ScopedRandomSource puts back. FixedRandomSource checks its values once when made, then cycles
 * through them.
 */
#include "platform/runtime/random_source.h"

#include <utility>

#include "platform/runtime/error.h"

namespace qf {

namespace {

std::unique_ptr<RandomSource>& installed() {
    static std::unique_ptr<RandomSource> source = std::make_unique<DefaultRandomSource>();
    return source;
}

}  // namespace

DefaultRandomSource::DefaultRandomSource(std::uint64_t seed) : engine_(seed) {}

double DefaultRandomSource::next() {
    // The top 53 bits make every double of the form k / 2^53: never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void DefaultRandomSource::seed(std::uint64_t seed) { engine_.seed(seed); }

FixedRandomSource::FixedRandomSource(std::vector<double> values) : values_(std::move(values)) {
    if (values_.empty()) raiseError(kErrInvalidCall);
    for (const double v : values_) {
        // Written as a negated range test so that NaN fails too.
        if (!(v >= 0.0 && v < 1.0)) raiseError(kErrInvalidCall);
    }
}

double FixedRandomSource::next() {
    const double value = values_[next_];
    // With two values next_ runs 0, 1, 0, 1, ...
    next_ = (next_ + 1) % values_.size();
    return value;
}

double rnd() { return installed()->next(); }

void randomize(std::uint64_t seed) { installed()->seed(seed); }

std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source) {
    if (!source) source = std::make_unique<DefaultRandomSource>();
    return std::exchange(installed(), std::move(source));
}

}  // namespace qf
