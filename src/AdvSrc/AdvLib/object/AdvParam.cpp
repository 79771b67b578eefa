/*
 * Works out the value an animation shows on the current frame, then moves its counter on by one. A
 * channel compares the counter with its duration first, so ending or looping is settled before the
 * value is computed by one of three routes: tween, random picks, or a wave scaled by an envelope.
 * Random channels draw from a shared stream, so the order in which they are stepped affects their
 * picks.
 */
#include "AdvSrc/AdvLib/object/AdvParam.h"

#include <algorithm>
#include <cmath>

#include "QXLib/Core/QX_CRandom.h"

namespace advlib {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kStoryRandomStream = 0;

// Converts before dividing, because integer division would give 0 for a frame below the duration.
// Callers make sure the denominator is not 0.
float Ratio(int32_t numerator, int32_t denominator) { return float(numerator) / float(denominator); }

}  // namespace

void AdvParamChannel::Reset(float initial)
{
    *this = AdvParamChannel{};
    value = start = target = initial;
}

void AdvParamChannel::Step()
{
    if (duration == 0)
        return;
    int32_t n = frame;
    if (period <= 0) {
        if (n >= duration) {
            if (loop == 0) {
                value = target;
                duration = 0;
                return;
            }
            // A looping tween restarts here instead of landing on target: 10 linear frames from 0
            // to 100 end at 90, then show 0 again.
            value = start;
            frame = n = 0;
        }
        const float diff = target - start;
        const float d = float(duration);
        switch (type) {
        case kTypeLinear: {
            const float t = Ratio(n, duration);
            value = target * t + start * (1.0f - t);
            break;
        }
        case kTypeEaseOut: {
            // late runs from -d to -1: at frame 5 of 10 the value has covered 1 - 25/100 = 75% of
            // the way, where ease-in has covered 25%.
            const float late = float(n) - d;
            value = start + diff - diff * late * late / (d * d);
            break;
        }
        case kTypeEaseIn:
            value = start + 0.5f * float(n) * float(n) * (2.0f * diff / (d * d));
            break;
        default:
            break;
        }
        frame = n + 1;
        return;
    }

    if (type == kTypeRandom) {
        if (n >= duration) {
            if (loop == 0) {
                Reset(0.0f);
                return;
            }
            frame = n = 0;
        }
        if (n % period == 0) {
            // Both numbers are drawn before the range is known, so a run without a range uses up
            // the stream just the same.
            const uint32_t r1 = uint32_t(GetRand(kStoryRandomStream));
            const uint32_t r2 = uint32_t(GetRand(kStoryRandomStream));
            // Bounds that truncate to one value leave no range to pick from: the run
            // stays on the lower bound instead of dividing by zero.
            const double span = std::clamp(std::trunc(double(start) - double(target)), -2147483648.0, 2147483647.0);
            const uint32_t range = uint32_t(int32_t(span));
            // start itself is not reached: bounds 2 and 5 give range 3 and picks of 2, 3 or 4,
            // which an odd r2 then negates.
            const float picked = range == 0 ? target : target + float(r1 % range);
            const float v = std::trunc(picked);
            value = (r2 & 1u) != 0 ? -v : v;
        }
        frame = n + 1;
        return;
    }

    if (n >= duration) {
        if (loop == 0) {
            // The hold types only stop, so the value of the step before stays; the others lose
            // their settings as well as their value.
            if (type == kTypeCosineHold || type == kTypeSineHold)
                duration = 0;
            else
                Reset(0.0f);
            return;
        }
        frame = n = 0;
    }
    const int32_t phase = n % period;
    float g = 0.0f;
    switch (type) {
    case kTypeEaseOut:
    case kTypeSineHold:
        g = std::sin(float(phase) * kTwoPi / float(period));
        break;
    case kTypeEaseIn:
        // With an odd period the low half is longer: period 5 is high for phases 0 and 1, low for
        // 2 to 4.
        g = phase < period / 2 ? 1.0f : -1.0f;
        break;
    default:
        g = std::cos(float(phase) * kTwoPi / float(period));
        break;
    }
    // The envelope spans the whole run, not one period: rising over 10 frames, it goes from 0 to
    // 0.9.
    float m = 1.0f;
    if (duration > 0 && envelope == kEnvelopeRising)
        m = Ratio(n, duration);
    else if (duration > 0 && envelope == kEnvelopeFalling)
        m = 1.0f - Ratio(n, duration);
    m = std::clamp(m, 0.0f, 1.0f);
    value = m * g * start;
    frame = n + 1;
}

void AdvKeyTrack::Reset(float neutral)
{
    *this = AdvKeyTrack{};
    value = neutral;
}

void AdvKeyTrack::Evaluate()
{
    // A count above the array size is cut, so the reads below stay inside keys.
    const int32_t c = std::min(keyCount, kKeyCount);
    if (c <= 0)
        return;
    const int32_t f = currentFrame;
    if (f <= keys[0].frame) {
        value = keys[0].value;
    } else if (f >= keys[c - 1].frame) {
        value = keys[c - 1].value;
    } else {
        for (int32_t i = 1; i < c; ++i) {
            const Key& before = keys[i - 1];
            const Key& after = keys[i];
            if (after.frame == f) {
                value = after.value;
                break;
            }
            // The strict comparisons keep the frame difference above 0. Keys of 0 at frame 10 and
            // 8 at frame 20 give 4 at frame 15.
            if (before.frame < f && f < after.frame) {
                value = before.value + (after.value - before.value) * Ratio(f - before.frame, after.frame - before.frame);
                break;
            }
        }
    }
    currentFrame = f + 1;
}

}  // namespace advlib
