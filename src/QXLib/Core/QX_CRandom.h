#pragma once
// Numbered random streams, each an independent 32-bit Mersenne Twister (MT19937) that
// produces exactly the reference sequence for its seed. Stream 0 serves game logic and
// the save record's checksum word, stream 1 visual effects; every draw is counted per
// stream. Main thread only.

#include <cstdint>
#include <memory>

// One MT19937 generator. A generator drawn before it was seeded behaves as if seeded
// with 5489, the reference default.
class QX_CMersenneTwister {
public:
    static constexpr int kStateWords = 624;

    uint32_t state[kStateWords] = {};
    int32_t remaining = 1;   // outputs left before the next twist
    int32_t seeded = 0;
    uint32_t* next = state;  // next state word to temper

    QX_CMersenneTwister() = default;
    QX_CMersenneTwister(const QX_CMersenneTwister&) = delete;
    QX_CMersenneTwister& operator=(const QX_CMersenneTwister&) = delete;
};

// The standard MT19937 initialisation from the seed. Returns 1 (0 for a null generator).
int SeedRandom(QX_CMersenneTwister* generator, uint32_t seed);

class QX_CRandom {
public:
    static constexpr int kCounterCount = 8;

    static QX_CRandom* GetInstance();

    // Destroys the previous generators and allocates n new, unseeded ones. Returns 1.
    int Init(int32_t n);
    // The stream's generator; null for a stream that was not allocated.
    QX_CMersenneTwister* GetGenerator(int32_t stream) const;
    int32_t GetStreamCount() const { return streamCount; }

    // The next raw 32-bit output of a generator (seeds it with 5489 first when needed).
    static uint32_t DrawRaw(QX_CMersenneTwister& generator);

    // The stream's draw counter (0 for a stream outside the eight counters).
    uint32_t GetCounter(int32_t stream) const;
    void ResetCounters();

    // Next raw output of a stream and +1 on its counter. A stream that was not allocated
    // by Init answers 0 and counts nothing.
    uint32_t Draw(int32_t stream);

private:
    QX_CRandom() = default;

    std::unique_ptr<QX_CMersenneTwister[]> generators;
    int32_t streamCount = 0;
    uint32_t counters[kCounterCount] = {};
};

// The stream's next 32-bit output.
uint32_t GetRandomNum32(int32_t stream);
// The stream's next output shifted right by one: 31 bits, never negative.
int32_t GetRandomNum(int32_t stream);
// Same as GetRandomNum.
int32_t GetRand(int32_t stream);
// min + GetRandomNum(stream) modulo (max - min + 1), the modulo taken unsigned. Callers
// pass min <= max. Always draws once, even when min == max.
int32_t GetRandRange(int32_t min, int32_t max, int32_t stream);
// All eight draw counters back to 0.
void ResetRandomCounters();
