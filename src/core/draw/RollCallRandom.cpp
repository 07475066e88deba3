/*
 * Supplies the random numbers for draws. Draw goes through a replaceable clock and generator, held
 * in function-local statics that ScopedSource swaps; Uniform keeps its own engine and ignores
 * both.
 */
#include "draw/RollCallRandom.h"

#include <QDateTime>

#include <random>
#include <utility>

namespace RollCallRandom {
namespace {

qint64 SystemSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

Clock& CurrentClock() {
    static Clock clock = SystemSeconds;
    return clock;
}

Generator& CurrentGenerator() {
    static Generator generator = ClassicRand;
    return generator;
}

}  // namespace

int ClassicRand(quint32 seed) {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on. Seed 1 gives 2745024,
    // and shifted by 16 that is 41.
    const quint32 next = seed * 214013u + 2531011u;
    return static_cast<int>((next >> 16) & 0x7FFFu);
}

int Draw(int count) {
    // The seed is the time truncated to 32 bits, as srand(time(nullptr)) takes it.
    const auto seed = static_cast<quint32>(CurrentClock()());
    // A value of 41 with count 40 gives 1 + 1 = 2.
    return CurrentGenerator()(seed) % count + 1;
}

int Uniform(int count) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, count)(generator);
}

ScopedSource::ScopedSource(Clock clock, Generator generator)
    : m_previousClock(std::exchange(CurrentClock(), std::move(clock))),
      m_previousGenerator(std::exchange(CurrentGenerator(), std::move(generator))) {}

// Nested scopes must end in reverse order to restore the right source.
ScopedSource::~ScopedSource() {
    CurrentClock() = std::move(m_previousClock);
    CurrentGenerator() = std::move(m_previousGenerator);
}

}  // namespace RollCallRandom
