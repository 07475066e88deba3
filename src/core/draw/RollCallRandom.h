#pragma once

#include <QtGlobal>

#include <functional>

// Where a roll call's chance comes from. At every draw the generator is seeded anew with the
// current time in whole seconds, so two draws within the same second pick the same student.
// Tests replace the clock and the generator to choose the student.
namespace RollCallRandom {

// The current time in whole seconds.
using Clock = std::function<qint64()>;
// The first value, 0 to 32767, of a generator seeded with seed.
using Generator = std::function<int(quint32 seed)>;

// The C library's classic generator: x = seed; x = x * 214013 + 2531011; (x >> 16) & 0x7FFF.
int ClassicRand(quint32 seed);

// A sequence number f from 1 to count (count > 0): the first value of the generator seeded with
// the clock's time, taken modulo count, plus 1.
int Draw(int count);

// A number from 1 to count (count > 0), each alike, from a generator seeded once from the
// system's entropy: for the draws that take many numbers at once (groups, several students, the
// least called), where a seed a second would repeat itself.
int Uniform(int count);

// Replaces the clock and the generator for the scope.
class ScopedSource {
public:
    ScopedSource(Clock clock, Generator generator);
    ~ScopedSource();
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;

private:
    Clock m_previousClock;
    Generator m_previousGenerator;
};

}  // namespace RollCallRandom
