// The random numbers of the game: uniform doubles in [0, 1), used the
// classic way, Int(rnd() * n) for a whole number below n.
//
// One source serves the program. It starts seeded with a fixed value;
// start-up calls randomize() with a seed taken from its clock. Tests
// install a source of their own, usually a fixed sequence:
//
//   ScopedRandomSource fixed(std::make_unique<FixedRandomSource>(std::vector{0.5, 0.0}));
//   rnd();   // 0.5, then 0.0, 0.5, 0.0, ...
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace qf {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next number, 0 <= x < 1.
    virtual double next() = 0;
    virtual void seed(std::uint64_t seed) = 0;
};

// A good general-purpose generator (64-bit Mersenne twister, 53-bit
// doubles); the same seed gives the same sequence on every machine.
class DefaultRandomSource : public RandomSource {
public:
    explicit DefaultRandomSource(std::uint64_t seed = 0);
    double next() override;
    void seed(std::uint64_t seed) override;

private:
    std::mt19937_64 engine_;
};

// Gives the values it was made with, in order, over and over; seed() does
// nothing. Values outside [0, 1), or none at all, are error 5.
class FixedRandomSource : public RandomSource {
public:
    explicit FixedRandomSource(std::vector<double> values);
    double next() override;
    void seed(std::uint64_t) override {}

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

// Rnd: the next number of the installed source.
double rnd();
// Randomize: reseeds the installed source.
void randomize(std::uint64_t seed);

// Installs a source (nullptr: a fresh default one) and returns the previous.
std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source);

// Installs a source for a scope and puts the previous one back.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(std::unique_ptr<RandomSource> source)
        : previous_(setRandomSource(std::move(source))) {}
    ~ScopedRandomSource() { setRandomSource(std::move(previous_)); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    std::unique_ptr<RandomSource> previous_;
};

}  // namespace qf
