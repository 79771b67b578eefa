/*
 * Provides numbered streams of random numbers, each with its own Mersenne Twister state, and plain
 * functions that draw from one shared instance. Init creates the streams and must run first, as a
 * draw from a stream that does not exist gives 0. Each draw goes through Draw, which counts it,
 * and DrawRaw, which renews the state when it is used up.
 */
#include "QXLib/Core/QX_CRandom.h"

namespace {
constexpr int kN = QX_CMersenneTwister::kStateWords;
constexpr int kM = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7fffffffu;
constexpr uint32_t kDefaultSeed = 5489u;

// Renews the whole state in place. The indices wrap around, so the later words are mixed with
// words already renewed in this pass; the order of the loop is part of the sequence.
void Twist(QX_CMersenneTwister& g)
{
    uint32_t* mt = g.state;
    for (int i = 0; i < kN; ++i) {
        const uint32_t y = (mt[i] & kUpperMask) | (mt[(i + 1) % kN] & kLowerMask);
        mt[i] = mt[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
}
} // namespace

int SeedRandom(QX_CMersenneTwister* generator, uint32_t seed)
{
    if (!generator)
        return 0;
    uint32_t* mt = generator->state;
    mt[0] = seed;
    for (int i = 1; i < kN; ++i)
        mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
    // A remaining count of 1 makes the next draw twist first, so the raw seed words are never
    // handed out.
    generator->remaining = 1;
    generator->seeded = 1;
    generator->next = mt;
    return 1;
}

uint32_t QX_CRandom::DrawRaw(QX_CMersenneTwister& g)
{
    // One twist serves kN draws. An unseeded generator gets the default seed here, and the count
    // is set after that because SeedRandom also writes it.
    if (g.remaining-- == 1) {
        if (!g.seeded)
            SeedRandom(&g, kDefaultSeed);
        Twist(g);
        g.remaining = kN;
        g.next = g.state;
    }
    // The shifts and masks below change only the returned number, not the stored state.
    uint32_t y = *g.next++;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

QX_CRandom* QX_CRandom::GetInstance()
{
    static QX_CRandom instance;
    return &instance;
}

int QX_CRandom::Init(int32_t n)
{
    // Drops all existing generators with their seeds, so streams have to be seeded again after
    // this.
    generators.reset();
    streamCount = 0;
    if (n > 0) {
        generators.reset(new QX_CMersenneTwister[static_cast<size_t>(n)]);
        streamCount = n;
    }
    return 1;
}

QX_CMersenneTwister* QX_CRandom::GetGenerator(int32_t stream) const
{
    if (stream < 0 || stream >= streamCount)
        return nullptr;
    return &generators[static_cast<size_t>(stream)];
}

uint32_t QX_CRandom::GetCounter(int32_t stream) const
{
    if (stream < 0 || stream >= kCounterCount)
        return 0;
    return counters[stream];
}

void QX_CRandom::ResetCounters()
{
    for (uint32_t& c : counters)
        c = 0;
}

uint32_t QX_CRandom::Draw(int32_t stream)
{
    QX_CMersenneTwister* g = GetGenerator(stream);
    if (!g)
        return 0;
    // Streams from kCounterCount upwards work too but are not counted.
    if (stream < kCounterCount)
        ++counters[stream];
    return DrawRaw(*g);
}

uint32_t GetRandomNum32(int32_t stream) { return QX_CRandom::GetInstance()->Draw(stream); }

int32_t GetRandomNum(int32_t stream)
{
    // Dropping the lowest bit leaves 31 bits, so the result is never negative.
    return static_cast<int32_t>(QX_CRandom::GetInstance()->Draw(stream) >> 1);
}

int32_t GetRand(int32_t stream) { return GetRandomNum(stream); }

int32_t GetRandRange(int32_t min, int32_t max, int32_t stream)
{
    const uint32_t number = static_cast<uint32_t>(GetRandomNum(stream));
    // Width of the range in unsigned arithmetic; 0 only for the full 32-bit range, where
    // every number already fits.
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u;
    // For 5 to 10 the span is 6, and the number 20 gives offset 2 and the result 7. Both ends can
    // occur.
    const uint32_t offset = span ? number % span : number;
    // Added unsigned so that a negative minimum wraps correctly: -5 with offset 3 gives -2.
    return static_cast<int32_t>(static_cast<uint32_t>(min) + offset);
}

void ResetRandomCounters() { QX_CRandom::GetInstance()->ResetCounters(); }
