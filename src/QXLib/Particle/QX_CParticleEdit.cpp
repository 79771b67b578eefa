/*
 * Simulates a single particle and computes the quad it is drawn with. QX_CParticleEdit runs the
 * life cycle: after Init and SetOrigin, each Update counts down the delay, starts the particle, or
 * advances it by one frame. CParticleMove holds its motion and CPointAnime its rotation, colour,
 * size and texture frame; both must be set up before they are started and started before they are
 * stepped. ComputeQuad then combines their current values with the effect's matrices, colours and
 * flips without advancing anything. Start values are drawn from ParticleRand, so adding, dropping
 * or reordering a draw shifts the numbers that later draws receive.
 */
#include "QXLib/Particle/QX_CParticleEdit.h"

#include <cmath>
#include <new>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Particle/ParticleBankTable.h"
#include "QXLib/Particle/ParticleRandom.h"

namespace m = plat::math;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kFourPi = 12.566371f;
// One thirtieth. ComputeQuad applies it to the position before the world transform; the field and
// bounds steps work without it.
constexpr float kWorldUnit = 0.033333335f;

// Keeps an angle at or above 0 (or at or below 0) by whole turns. Values far outside a
// few turns (or not finite, from broken data) are reduced in one step instead of looping.
float RaiseTurns(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    // Values already at or above 0 are left alone, even beyond a full turn: 20.0 stays 20.0, while
    // -7.0 becomes -0.717 and then 5.566.
    for (int i = 0; i < 64 && a < 0.0f; ++i)
        a += kTwoPi;
    if (a < 0.0f) {
        // fmod keeps the sign of its input, so the remainder lies above -2 pi and one added turn
        // brings it to 0 or more.
        a = std::fmod(a, kTwoPi) + kTwoPi;
        if (a < 0.0f)
            a = 0.0f;
    }
    return a;
}

float LowerTurns(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    // The mirror image of RaiseTurns: 7.0 becomes 0.717 and then -5.566, and values at or below 0
    // stay as they are.
    for (int i = 0; i < 64 && a > 0.0f; ++i)
        a -= kTwoPi;
    if (a > 0.0f) {
        a = std::fmod(a, kTwoPi) - kTwoPi;
        if (a > 0.0f)
            a = 0.0f;
    }
    return a;
}

// Degrees to the table's tenths of a degree, reduced to one turn.
int32_t TableAngle(float degrees)
{
    const double tenths = static_cast<double>(degrees) * 10.0;
    if (!std::isfinite(tenths))
        return 0;
    // The remainder keeps the sign, so negative angles need the turn added below: -90 degrees is
    // -900 tenths and ends as 2700. The result lies in 0 to 3599, and fractions of a tenth are cut
    // off.
    const double r = std::trunc(std::fmod(tenths, 3600.0));
    int32_t t = static_cast<int32_t>(r);
    if (t < 0)
        t += 3600;
    return t;
}

// The table holds thousandths as integers, hence the division.
float TableSin(float degrees) { return static_cast<float>(SinTable(TableAngle(degrees))) / 1000.0f; }
float TableCos(float degrees) { return static_cast<float>(CosTable(TableAngle(degrees))) / 1000.0f; }

m::Vec3 V(const float p[3]) { return {p[0], p[1], p[2]}; }

// The negated comparison also sends NaN to 0, so the cast only meets values between 0 and 255.
// Fractions are dropped: 254.9 gives 254.
uint32_t ChannelByte(float v)
{
    // Channels outside 0..255 only come from broken data; they are held in range.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return static_cast<uint32_t>(v);
}

float Channel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFFu); }

// A cycle of 0 means that the change is spread over the particle's whole life.
uint32_t CycleOrLife(uint32_t cycle, uint32_t life) { return cycle == 0 ? life : cycle; }

// With keepAspect only the width is drawn and the height follows the proportions of the maximum
// size: for a maximum of 4 x 2 and a drawn width of 3 the height is 1.5, and the minimum height is
// not used. A maximum width of 0 gives height 0 instead of a division by zero.
void DrawSize(const float maxSize[2], const float minSize[2], bool keepAspect, float out[2])
{
    if (keepAspect) {
        out[0] = ParticleRandRange(minSize[0], maxSize[0]);
        out[1] = maxSize[0] == 0.0f ? 0.0f : out[0] * maxSize[1] / maxSize[0];
    } else {
        out[0] = ParticleRandRange(minSize[0], maxSize[0]);
        out[1] = ParticleRandRange(minSize[1], maxSize[1]);
    }
}

} // namespace

uint32_t ParticleRandRange(uint32_t lo, uint32_t hi)
{
    // Both ends are included: for 0 to 2 the span is 3, and a random 7 gives 1. For the full
    // 32-bit range the span wraps to 0, which must not reach the modulo. A number is drawn even
    // when lo equals hi.
    const uint32_t span = hi - lo + 1u;
    const uint32_t r = static_cast<uint32_t>(ParticleRand());
    return span == 0u ? lo + r : lo + r % span;
}

float ParticleRandUnit() { return static_cast<float>(ParticleRand()) / 32767.0f; }

float ParticleRandRange(float lo, float hi) { return lo + ParticleRandUnit() * (hi - lo); }

// ---- motion ---------------------------------------------------------------------------------

void CParticleMove::Setup(const ParticleMoveData* moveData, const ParticleEmitData* emitData, uint32_t life,
                          float indexFrac, float shuffledFrac)
{
    move = moveData;
    emit = emitData;
    // Bit 0 says that the emitter has a box side or the ground to check, bit 1 that the particle
    // orbits. That is why the code below tests "mode >= 2" for orbiting and Update tests "mode &
    // 1" for the bounds.
    mode = ((move->flags & 0x4000u) ? 2 : 0) + ((emit->flags & 0x7F00000u) ? 1 : 0);
    indexFraction = indexFrac;
    shuffledFraction = shuffledFrac;
    // A life of 0 gives a factor of 0, so the values that change over the life stay at their birth
    // values.
    invLife = life == 0 ? 0.0f : 1.0f / static_cast<float>(life);
}

// Picks a start position relative to the particle's origin. Flag 0x2 selects the radial shapes
// (0x20 all directions, 0x40 a circle in one plane) and 0x4 the box (0x1000 its volume, 0x2000 one
// face). With no shape selected the position is zero.
void CParticleMove::EmitPosition(float x, float out[3]) const
{
    out[0] = out[1] = out[2] = 0.0f;
    const ParticleEmitData& e = *emit;
    const uint32_t f = e.flags;
    if (f & 0x2u) {
        if (f & 0x20u) {
            const float a = 2.0f * ParticleRandUnit() - 1.0f;
            const float b = 2.0f * ParticleRandUnit() - 1.0f;
            const float c = 2.0f * ParticleRandUnit() - 1.0f;
            const m::Vec3 dir = m::Normalize(m::Vec3{a, b, c});
            // Flag 0x8 puts the particle exactly on the radius; otherwise it lands anywhere within
            // it. A negative distance just means the opposite direction.
            const float r = (f & 0x8u) ? e.radius : ParticleRandRange(-e.radius, e.radius);
            out[0] += dir.x * r;
            out[1] += dir.y * r;
            out[2] += dir.z * r;
        } else if ((f & 0x40u) && (f & 0x40000000u)) {
            const float r = (f & 0x8u) ? e.radius : ParticleRandUnit() * e.radius;
            // Spaces the group's particles evenly round the ring: with 4 particles x is 0, 0.25,
            // 0.5 and 0.75, a quarter turn apart, before the random spread and the fixed offset
            // are added.
            const float a = x * kTwoPi + ParticleRandUnit() * e.ringSpread + e.ringOffset;
            const float c = std::cos(a), s = std::sin(a);
            // The plane flags are 0x80 for XY, 0x100 for XZ and 0x200 for YZ. With none of them
            // the position stays at the centre.
            if (f & 0x80u) {
                out[0] += r * c;
                out[1] += r * s;
            } else if (f & 0x100u) {
                out[0] += r * s;
                out[2] += r * c;
            } else if (f & 0x200u) {
                out[1] += r * c;
                out[2] += r * s;
            }
        } else if (f & 0x40u) {
            const float a = 2.0f * ParticleRandUnit() - 1.0f;
            const float b = 2.0f * ParticleRandUnit() - 1.0f;
            const m::Vec2 cs = m::Normalize(m::Vec2{a, b});
            const float r = (f & 0x8u) ? e.radius : ParticleRandRange(-e.radius, e.radius);
            if (f & 0x80u) {
                out[0] += cs.x * r;
                out[1] += cs.y * r;
            } else if (f & 0x100u) {
                out[0] += cs.x * r;
                out[2] += cs.y * r;
            } else if (f & 0x200u) {
                out[1] += cs.y * r;
                out[2] += cs.x * r;
            }
        }
    } else if (f & 0x4u) {
        if (f & 0x1000u) {
            for (int k = 0; k < 3; ++k)
                out[k] += ParticleRandRange(e.boxMin[k], e.boxMax[k]);
        } else if (f & 0x2000u) {
            // Starts at the box's minimum corner. The helper below then moves the point along the
            // two axes of the face, and the flag for a maximum side shifts it across the box on
            // the third.
            for (int k = 0; k < 3; ++k)
                out[k] = e.boxMin[k];
            const float size[3] = {e.boxMax[0] - e.boxMin[0], e.boxMax[1] - e.boxMin[1], e.boxMax[2] - e.boxMin[2]};
            auto place = [&](int p, int q) {
                const float sp = size[p], sq = size[q];
                if (!(f & 0x400u)) {
                    out[p] += ParticleRandUnit() * sp;
                    out[q] += ParticleRandUnit() * sq;
                    return;
                }
                // Flag 0x400 keeps to the outline: t is a distance along the four edges. For sides
                // 4 and 2 it runs to 12: t = 3 gives (3, 2), 5 gives (4, 1), 7 gives (1, 0) and 11
                // gives (0, 1).
                const float t = ParticleRandUnit() * 2.0f * (sp + sq);
                if (t <= sp) {
                    out[p] += t;
                    out[q] += sq;
                } else if (t <= sp + sq) {
                    out[p] += sp;
                    out[q] += t - sp;
                } else if (t <= 2.0f * sp + sq) {
                    out[p] += t - sp - sq;
                } else {
                    out[q] += t - 2.0f * sp - sq;
                }
            };
            // The face flags come in pairs of maximum and minimum side: 0x4000/0x8000 on Y,
            // 0x10000/0x20000 on X, 0x40000/0x80000 on Z. If several are set, Y wins over X and X
            // over Z.
            if (f & (0x4000u | 0x8000u)) {
                place(0, 2);
                if (f & 0x4000u)
                    out[1] += size[1];
            } else if (f & (0x20000u | 0x10000u)) {
                place(1, 2);
                if (f & 0x10000u)
                    out[0] += size[0];
            } else if (f & (0x40000u | 0x80000u)) {
                place(0, 1);
                if (f & 0x40000u)
                    out[2] += size[2];
            }
        }
    }
}

// Needs the emitted position, because one of the direction kinds points away from the centre
// through it. Without flag 0x2 the particle gets no speed of its own, but a force field can still
// push it.
void CParticleMove::InitialVelocity()
{
    const ParticleMoveData& mv = *move;
    const uint32_t f = mv.flags;
    if (!(f & 0x2u)) {
        velocity[0] = velocity[1] = velocity[2] = 0.0f;
        accel[0] = accel[1] = accel[2] = 0.0f;
        drag = 1.0f;
        return;
    }
    for (int k = 0; k < 3; ++k)
        velocity[k] = ParticleRandRange(mv.velocityMin[k], mv.velocityMax[k]);
    if (f & (0x8u | 0x10u | 0x20u)) {
        // One random number decides all three signs, using a separate bit for each axis.
        const int32_t r = ParticleRand();
        if ((f & 0x8u) && (r & 1))
            velocity[0] = -velocity[0];
        if ((f & 0x10u) && (r & 2))
            velocity[1] = -velocity[1];
        if ((f & 0x20u) && (r & 4))
            velocity[2] = -velocity[2];
    }
    if (f & 0x80000u) {
        m::Vec3 u;
        if (f & 0x400000u) {
            const m::Vec3 p = V(position);
            // With flag 0x2000000 the direction keeps its length and is divided by the life: from
            // 30 units out with a life of 60 it is 0.5 per frame, so at speed 1 the distance
            // doubles over the life, and at speed -1 the particle reaches the centre, if nothing
            // else acts on it.
            u = (f & 0x2000000u) ? p * invLife : m::Normalize(p);
        } else if (f & 0x40u) {
            const float a = 2.0f * ParticleRandUnit() - 1.0f;
            const float b = 2.0f * ParticleRandUnit() - 1.0f;
            const float c = 2.0f * ParticleRandUnit() - 1.0f;
            u = m::Normalize(m::Vec3{a, b, c});
        } else if (!(f & 0x80u)) {
            const float phi = ParticleRandRange(mv.polarMin, mv.polarMax);
            const float theta = ParticleRandRange(mv.azimuthMin, mv.azimuthMax);
            // The polar angle is measured from +Y: 0 points straight up, and a quarter turn with
            // azimuth 0 points along -Z.
            u = {std::sin(phi) * std::sin(theta), std::cos(phi), -std::sin(phi) * std::cos(theta)};
        } else if (f & 0x8000000u) {
            const float a = shuffledFraction * kTwoPi + ParticleRandUnit() * mv.ringSpread + mv.ringOffset;
            if (f & 0x100u)
                u = {std::cos(a), std::sin(a), 0.0f};
            else if (f & 0x200u)
                u = {0.0f, std::cos(a), std::sin(a)};
            else
                u = {std::sin(a), 0.0f, std::cos(a)};
        } else {
            const float a = 2.0f * ParticleRandUnit() - 1.0f;
            const float b = 2.0f * ParticleRandUnit() - 1.0f;
            const m::Vec2 cs = m::Normalize(m::Vec2{a, b});
            if (f & 0x100u)
                u = {cs.x, cs.y, 0.0f};
            else if (f & 0x200u)
                u = {0.0f, cs.x, cs.y};
            else
                u = {cs.x, 0.0f, cs.y};
        }
        // This directed part is added to the per-axis velocity above. Without flag 0x800000 the
        // speed is exactly speedMax and no number is drawn.
        const float s = (f & 0x800000u) ? ParticleRandRange(mv.speedMin, mv.speedMax) : mv.speedMax;
        m::Vec3 add = u * s;
        // Reverses about one particle in three. The number is only drawn when the flag is set.
        if ((f & 0x1000000u) && ParticleRand() % 3 == 0)
            add = -add;
        velocity[0] += add.x;
        velocity[1] += add.y;
        velocity[2] += add.z;
    }
    for (int k = 0; k < 3; ++k)
        accel[k] = ParticleRandRange(mv.accelMin[k], mv.accelMax[k]);
    drag = mv.drag;
}

// Adds up three circles round the centre, one per axis: radius[0] in the YZ plane, radius[1] in ZX
// and radius[2] in XY. With only radius[2] = 5, an angle of 0 gives an offset of (5, 0, 0) and 90
// degrees gives (0, 5, 0).
void CParticleMove::OrbitPoint(const float a[3], float out[3]) const
{
    out[0] = centre[0] + radius[1] * TableSin(a[1]) + radius[2] * TableCos(a[2]);
    out[1] = centre[1] + radius[0] * TableCos(a[0]) + radius[2] * TableSin(a[2]);
    out[2] = centre[2] + radius[0] * TableSin(a[0]) + radius[1] * TableCos(a[1]);
}

void CParticleMove::Start()
{
    EmitPosition(indexFraction, position);
    InitialVelocity();
    // Invents a position one frame back, so that a quad turned along its motion has a direction
    // before the first Step.
    for (int k = 0; k < 3; ++k)
        previous[k] = position[k] - velocity[k];
    // For an orbiting particle the emitted position becomes the centre, and its actual position is
    // worked out from the angles below.
    if (mode >= 2) {
        const ParticleMoveData& mv = *move;
        float endSpeed[3];
        for (int k = 0; k < 3; ++k) {
            centre[k] = position[k];
            radius[k] = mv.orbitRadiusBirth[k];
            radiusRate[k] = (mv.orbitRadiusEnd[k] - mv.orbitRadiusBirth[k]) * invLife;
            // The file's orbit speeds are in radians, but the sine table wants degrees.
            angSpeed[k] = mv.orbitSpeedBirth[k] * 360.0f / kTwoPi;
            endSpeed[k] = mv.orbitSpeedEnd[k] * 360.0f / kTwoPi;
        }
        if (mv.flags & (0x8000u | 0x10000u | 0x20000u)) {
            const int32_t r = ParticleRand();
            const uint32_t bits[3] = {0x8000u, 0x10000u, 0x20000u};
            for (int k = 0; k < 3; ++k) {
                // The birth and end speeds change sign together, so the particle runs the same
                // course the other way round instead of turning back midway.
                if ((mv.flags & bits[k]) && (r & (2 << k))) {
                    angSpeed[k] = -angSpeed[k];
                    endSpeed[k] = -endSpeed[k];
                }
            }
        }
        // Has to follow the sign changes, since it is the per-frame difference between the final
        // values.
        for (int k = 0; k < 3; ++k)
            angAccel[k] = (endSpeed[k] - angSpeed[k]) * invLife;
        for (int k = 0; k < 3; ++k) {
            // Flag 0x20000000 spreads the group evenly by shuffled index, 0x40000 takes the fixed
            // angles, and otherwise each axis gets a random angle between -360 and 360 degrees.
            if (mv.flags & 0x20000000u)
                angles[k] = shuffledFraction * 360.0f;
            else if (mv.flags & 0x40000u)
                angles[k] = mv.orbitAngles[k] * 360.0f / kTwoPi;
            else
                angles[k] = (ParticleRandUnit() * kFourPi - kTwoPi) * 360.0f / kTwoPi;
        }
        OrbitPoint(angles, position);
        float back[3];
        // Goes back one frame along the orbit, replacing the straight-line guess made above.
        for (int k = 0; k < 3; ++k)
            back[k] = angles[k] - (angSpeed[k] - angAccel[k]);
        OrbitPoint(back, previous);
    }
    forceFactor = move->forceFactor;
    force[0] = force[1] = force[2] = 0.0f;
}

// Advances one frame; d is the shift that the force fields ask for, already in the particle's
// local space. Acceleration is added before the drag, so velocity 1 with acceleration 0.5 and drag
// 0.9 gives 1.35.
void CParticleMove::Step(const float d[3])
{
    for (int k = 0; k < 3; ++k) {
        previous[k] = position[k];
        force[k] += d[k] * forceFactor;
        velocity[k] = (velocity[k] + accel[k]) * drag;
    }
    if (mode < 2) {
        for (int k = 0; k < 3; ++k)
            position[k] += velocity[k] + force[k];
    } else {
        // Velocity and force carry the centre along while the angles turn the particle round it.
        // The rates change first, so this frame already uses the new radius and angular speed.
        for (int k = 0; k < 3; ++k) {
            centre[k] += velocity[k] + force[k];
            radius[k] += radiusRate[k];
            angSpeed[k] += angAccel[k];
            angles[k] += angSpeed[k];
        }
        OrbitPoint(angles, position);
    }
    // The push fades by 5 percent after it was applied, so a new one acts in full on the frame it
    // arrives. Under a constant pull the applied force levels off at 20 times the per-frame share.
    for (int k = 0; k < 3; ++k)
        force[k] = static_cast<float>(static_cast<double>(force[k]) * static_cast<double>(0.95f));
}

// Answers -1 when the particle has to end and 0 otherwise. The box sides are tested in local space
// and the ground at world height 0, and more than one side can act in the same call.
int CParticleMove::CheckBounds(const float origin[3], float scale, const m::Matrix& world, const m::Matrix& inverse)
{
    const ParticleEmitData& e = *emit;
    const uint32_t f = e.flags;
    // (flag, axis, crossed the maximum?)
    struct Bound {
        uint32_t flag;
        int axis;
        bool max;
    };
    static const Bound kBounds[6] = {{0x100000u, 1, true},  {0x200000u, 1, false}, {0x400000u, 0, true},
                                     {0x800000u, 0, false}, {0x1000000u, 2, true}, {0x2000000u, 2, false}};
    for (const Bound& b : kBounds) {
        if (!(f & b.flag))
            continue;
        const float bound = b.max ? e.boxMax[b.axis] : e.boxMin[b.axis];
        const bool crossed = b.max ? position[b.axis] > bound : position[b.axis] < bound;
        if (!crossed)
            continue;
        // Ending comes before bouncing, and bouncing before wrapping, when several reactions are
        // set.
        if (f & 0x8000000u)
            return -1;
        if (f & 0x10000000u) {
            // Only parts that still point outward are reversed; one that already leads back in
            // would otherwise be sent out again. With restitution 0.5, an outward speed of 4
            // becomes 2 inward.
            const bool outV = b.max ? velocity[b.axis] > 0.0f : velocity[b.axis] < 0.0f;
            if (outV)
                velocity[b.axis] = -e.restitution * velocity[b.axis];
            const bool outF = b.max ? force[b.axis] > 0.0f : force[b.axis] < 0.0f;
            if (outF)
                force[b.axis] = -e.restitution * force[b.axis];
            position[b.axis] = bound;
        } else if (f & 0x20000000u) {
            const float opposite = b.max ? e.boxMin[b.axis] : e.boxMax[b.axis];
            // Wraps to the far side and keeps the overshoot: in a box from -10 to 10, a position
            // of 10.5 becomes -9.5.
            position[b.axis] += opposite - bound;
        }
    }
    if (f & 0x4000000u) {
        const m::Vec3 local = (V(position) + V(origin)) * scale;
        m::Vec3 w = m::TransformCoord(local, world);
        if (w.y < 0.0f) {
            if (f & 0x8000000u)
                return -1;
            if (f & 0x10000000u) {
                // Velocity and force are taken to world space as end points starting at the
                // particle, so that their height can be compared with its own.
                m::Vec3 pv = m::TransformCoord(local + V(velocity), world);
                m::Vec3 pf = m::TransformCoord(local + V(force), world);
                for (m::Vec3* p : {&pv, &pf}) {
                    // Mirrors a downward end point about the particle's own height: at height -1,
                    // an end point at -3 with restitution 0.5 comes to 0. Parts that lead up or
                    // level are kept.
                    if (p->y < w.y)
                        p->y = w.y - (p->y - w.y) * e.restitution;
                }
                // Must come after the mirroring, which still needs the height at which the
                // particle was found.
                w.y = 0.0f;
                const m::Vec3 bw = m::TransformCoord(w, inverse);
                const m::Vec3 bv = m::TransformCoord(pv, inverse) - local;
                const m::Vec3 bf = m::TransformCoord(pf, inverse) - local;
                velocity[0] = bv.x;
                velocity[1] = bv.y;
                velocity[2] = bv.z;
                force[0] = bf.x;
                force[1] = bf.y;
                force[2] = bf.z;
                position[0] = bw.x - origin[0];
                position[1] = bw.y - origin[1];
                position[2] = bw.z - origin[2];
            }
        }
    }
    return 0;
}

// ---- look over time ----------------------------------------------------------------------

void CPointAnime::Setup(const ParticleAnimeData* d, float w, float h, uint32_t particleLife)
{
    data = d;
    curve = d->curve;
    texWidth = w;
    texHeight = h;
    key = 0;
    frame = 0;
    for (int k = 0; k < 4; ++k)
        base[k] = d->rect[k];
    // Without a curve the texture coordinates are fixed here for good, with the rectangle read as
    // left, top, right, bottom. With a curve only its left and top count, as an offset for the key
    // rectangles.
    if (!curve || curve->count == 0) {
        uL = base[0] / w;
        vT = base[1] / h;
        uR = base[2] / w;
        vB = base[3] / h;
    }
    // A life of 0 counts as 1000 frames here, so a cycle that falls back on the life is never 0.
    life = particleLife == 0 ? 1000u : particleLife;
}

void CPointAnime::StartRotation()
{
    const ParticleAnimeData& d = *data;
    rotCounter = 0;
    rotCycle = CycleOrLife(ParticleRandRange(d.rotCycleMin, d.rotCycleMax), life);
    if (d.flags & 0x40u) {
        angle = ParticleRandRange(d.angleMin, d.angleMax);
        initialSpeed = speed = ParticleRandRange(d.rotSpeedMin, d.rotSpeedMax);
        accel = ParticleRandRange(d.rotAccelMin, d.rotAccelMax);
        damping = d.rotDamping;
    } else {
        angle = speed = initialSpeed = accel = 0.0f;
        damping = 1.0f;
    }
    // The flags choose the sign in which the spin is kept: 0x8 at or above 0, 0x10 at or below 0.
    // With 0x4 or none of them there is no spin. ComputeQuad relies on that sign when it flips.
    if (d.flags2 & 0x4u) {
        spin = spinSpeed = 0.0f;
    } else if (d.flags2 & 0x8u) {
        spin = ParticleRandRange(d.spinMin, d.spinMax);
        spinSpeed = ParticleRandRange(d.spinSpeedMin, d.spinSpeedMax);
        spin = RaiseTurns(spin);
    } else if (d.flags2 & 0x10u) {
        spin = ParticleRandRange(d.spinMin, d.spinMax);
        spinSpeed = ParticleRandRange(d.spinSpeedMin, d.spinSpeedMax);
        spin = LowerTurns(spin);
    } else {
        spin = spinSpeed = 0.0f;
    }
}

// Step calls this again at the end of each colour cycle, so the length of the next cycle is drawn
// afresh.
void CPointAnime::StartColour()
{
    const ParticleAnimeData& d = *data;
    colourCounter = 0;
    colourCycle = CycleOrLife(ParticleRandRange(d.colourCycleMin, d.colourCycleMax), life);
    startColour = d.startColour;
    endColour = d.endColour;
    middleColour = d.middleColour;
    colourMiddle = d.colourMiddle;
    phase = 0;
    fromColour = startColour;
    toColour = middleColour;
    factor = 0.0f;
}

void CPointAnime::StartSize()
{
    const ParticleAnimeData& d = *data;
    sizeCounter = 0;
    sizeCycle = CycleOrLife(ParticleRandRange(d.sizeCycleMin, d.sizeCycleMax), life);
    // The start size has to be drawn first, because the middle and end sizes can be factors of it.
    DrawSize(d.startSizeMax, d.startSizeMin, (d.flags & 0x40000u) != 0, startSize);
    if (d.flags & 0x20000000u) {
        DrawSize(d.middleSizeMax, d.middleSizeMin, (d.flags2 & 0x1u) != 0, middleSize);
        sizeMiddle = d.sizeMiddle;
        if (d.flags & 0x80000000u) {
            middleSize[0] *= startSize[0];
            middleSize[1] *= startSize[1];
        }
    } else {
        // Without a middle size the middle equals the start at time 0, so Step's second half alone
        // covers the whole cycle from start to end.
        middleSize[0] = startSize[0];
        middleSize[1] = startSize[1];
        sizeMiddle = 0.0f;
    }
    if (d.flags & 0x800u) {
        DrawSize(d.endSizeMax, d.endSizeMin, (d.flags & 0x80000u) != 0, endSize);
        if (d.flags & 0x4000000u) {
            endSize[0] *= startSize[0];
            endSize[1] *= startSize[1];
        } else if ((d.flags & 0x20000000u) && (d.flags2 & 0x2u)) {
            endSize[0] *= middleSize[0];
            endSize[1] *= middleSize[1];
        }
    } else {
        endSize[0] = startSize[0];
        endSize[1] = startSize[1];
    }
    size[0] = startSize[0];
    size[1] = startSize[1];
}

// Needs a curve with at least one key; the callers check that. Key rectangles are in texture
// pixels and are divided by the texture size.
void CPointAnime::FrameCoordinates()
{
    const PointAnimeKey& k = curve->keys[key];
    uL = (k.x + base[0]) / texWidth;
    vT = (k.y + base[1]) / texHeight;
    uR = (k.x + k.width + base[0]) / texWidth;
    vB = (k.y + k.height + base[1]) / texHeight;
}

void CPointAnime::Start()
{
    StartRotation();
    StartColour();
    StartSize();
    if (curve && curve->count > 0) {
        frame = 0;
        key = 0;
        FrameCoordinates();
    }
}

void CPointAnime::Step()
{
    const ParticleAnimeData& d = *data;
    // Rotation and spin.
    ++rotCounter;
    // When the cycle ends, the angle and spin reached so far stay and only the speed goes back to
    // its first value. The particle does not turn in that frame.
    if (rotCounter >= rotCycle) {
        rotCounter = 0;
        if (d.flags & 0x40u)
            speed = initialSpeed;
    } else {
        speed = (speed + accel) * damping;
        angle += speed;
        spin += spinSpeed;
        if (d.flags2 & 0x4u)
            spin = 0.0f;
        else if (d.flags2 & 0x8u)
            spin = RaiseTurns(spin);
        else if (d.flags2 & 0x10u)
            spin = LowerTurns(spin);
        else
            spin = 0.0f;
    }
    // Colour.
    ++colourCounter;
    if (colourCounter < colourCycle) {
        const float t = static_cast<float>(colourCounter) / static_cast<float>(colourCycle);
        // For a middle of 0.25 and a cycle of 100, frame 10 is 0.4 of the way from start to middle
        // and frame 50 a third of the way from middle to end. The split also keeps the divisors
        // from being 0: the first part needs t below the middle, the second a middle not above t.
        if (t >= colourMiddle) {
            fromColour = middleColour;
            toColour = endColour;
            factor = (t - colourMiddle) / (1.0f - colourMiddle);
            phase = 1;
        } else {
            fromColour = startColour;
            toColour = middleColour;
            factor = t / colourMiddle;
            phase = 0;
        }
    } else {
        StartColour();
    }
    // Size.
    ++sizeCounter;
    if (sizeCounter < sizeCycle) {
        const float t = static_cast<float>(sizeCounter) / static_cast<float>(sizeCycle);
        for (int k = 0; k < 2; ++k) {
            if (t >= sizeMiddle)
                size[k] = middleSize[k] + (endSize[k] - middleSize[k]) * (t - sizeMiddle) / (1.0f - sizeMiddle);
            else
                size[k] = startSize[k] + (middleSize[k] - startSize[k]) * t / sizeMiddle;
        }
    } else {
        // Unlike the colour, the size draws nothing new: the same sizes and cycle length repeat,
        // and this frame still shows the last size.
        sizeCounter = 0;
    }
    // Texture frames.
    if (curve && curve->count > 0) {
        // A key is shown for its duration plus one frame: with duration 2 the frame counter goes
        // 0, 1, 2 and the next Step moves on. After the last key the curve starts over.
        if (frame < curve->keys[key].duration) {
            ++frame;
        } else {
            frame = 0;
            key = key + 1 < curve->count ? key + 1 : 0;
        }
        FrameCoordinates();
    }
}

// ---- the particle ---------------------------------------------------------------------------

QX_CParticle* QX_CParticleEditFactory::Create() { return new (std::nothrow) QX_CParticleEdit; }

// Leaves the particle waiting but not alive, so Update ignores it until SetOrigin is called. Life
// and delay are only zeroed here; a real life has to be in place before the delay runs out,
// because StartParticle builds the motion and look from it.
void QX_CParticleEdit::Init(uint32_t i, uint32_t count, const ParticleBaseRecord* rec, float w, float h)
{
    record = rec;
    recFlags = rec->flags;
    recFlags2 = rec->flags2;
    groupCount = count;
    index = i;
    shuffledIndex = i;
    texWidth = w;
    texHeight = h;
    waiting = 1;
    alive = 0;
    culled = 0;
    ended = 0;
    age = 0;
    life = 0;
    delay = 0;
    origin[0] = origin[1] = origin[2] = 0.0f;
    originMatrix = m::Identity();
    for (float& v : worldPosition)
        v = 0.0f;
    for (auto& c : uv)
        c[0] = c[1] = 0.0f;
    for (auto& c : corner)
        c[0] = c[1] = 0.0f;
    rotation = spin = 0.0f;
    colour = 0xFFFFFFFFu;
    depth = 0.0f;
}

void QX_CParticleEdit::SetOrigin(const float o[3])
{
    // This is what switches the particle on; from now on Update counts its delay.
    alive = 1;
    for (int k = 0; k < 3; ++k)
        origin[k] = o[k];
    originMatrix = m::Translation(o[0], o[1], o[2]);
}

// Used for the first start and for each rebirth, always with the life already chosen. Dividing by
// the group size turns the indices into fractions from 0 to below 1, such as 0.25 for index 1 of
// 4.
void QX_CParticleEdit::StartParticle()
{
    const float n = static_cast<float>(groupCount);
    motion.Setup(record->move, record->emit, life, static_cast<float>(index) / n, static_cast<float>(shuffledIndex) / n);
    motion.Start();
    anime.Setup(record->anime, texWidth, texHeight, life);
    anime.Start();
    ended = 0;
    waiting = 0;
    age = 0;
}

int QX_CParticleEdit::Update(ParticleDrawParam& param)
{
    if (!alive)
        return 0;
    // A delay of 2 takes two calls to count down, and the third starts the particle. It shows its
    // start values for that frame and first moves in the call after.
    if (waiting) {
        if (delay != 0)
            --delay;
        else
            StartParticle();
        return 1;
    }
    ++age;
    float d[3] = {0.0f, 0.0f, 0.0f};
    // The fields work in world space, so the position is taken there, shifted and brought back;
    // the difference in local space is what the motion gets as its push.
    if ((record->move->flags & 0x40000000u) && param.world && param.worldInverse) {
        const m::Vec3 local = (V(motion.position) + V(origin)) * param.groupScale;
        const m::Vec3 w = m::TransformCoord(local, *param.world);
        float f[3] = {0.0f, 0.0f, 0.0f};
        const float wp[3] = {w.x, w.y, w.z};
        ParticleBankTable::GetInstance()->ApplyFields(f, wp);
        const m::Vec3 back = m::TransformCoord(m::Vec3{w.x + f[0], w.y + f[1], w.z + f[2]}, *param.worldInverse);
        d[0] = back.x - local.x;
        d[1] = back.y - local.y;
        d[2] = back.z - local.z;
    }
    motion.Step(d);
    // The bounds are checked after the step, so that they see the new position, and only when the
    // emitter has some.
    int bound = 0;
    if ((motion.mode & 1) && param.world && param.worldInverse)
        bound = motion.CheckBounds(origin, param.groupScale, *param.world, *param.worldInverse);
    anime.Step();
    if (bound == -1 || ((recFlags & kPRecDieAtLife) && age >= life)) {
        ended = 1;
        if (!(recFlags & kPRecReborn)) {
            alive = 0;
            return 0;
        }
        // The new life must be drawn before StartParticle, which passes it on to the motion and
        // the look.
        life = ParticleRandRange(record->lifeMin, record->lifeMax);
        delay = ParticleRandRange(record->delayMin, record->delayMax);
        // With both sequential flags the particle starts again in this same call. Otherwise it
        // stays alive but waiting, and the next calls count the delay drawn above.
        if ((recFlags & kPRecSequential1) && (recFlags & kPRecSequential2)) {
            delay = 0;
            StartParticle();
        } else {
            waiting = 1;
        }
    }
    return 1;
}

// Answers 0 when the particle is outside the view. Position, depth and corners are written even
// then, while texture coordinates, colour and angles keep their earlier values.
int QX_CParticleEdit::ComputeQuad(const ParticleDrawParam& p)
{
    const float s = p.groupScale;
    const m::Vec3 local = (V(motion.position) + V(origin)) * s * kWorldUnit;
    const m::Vec3 w = p.world ? m::TransformCoord(local, *p.world) : local;
    worldPosition[0] = w.x;
    worldPosition[1] = w.y;
    worldPosition[2] = w.z;
    depth = w.z;

    // A flip makes the half size negative, which swaps the corners but not the texture
    // coordinates, so the image comes out mirrored.
    const float sy = (p.flags & (0x2u | 0x100u)) ? -1.0f : 1.0f;
    const float sx = (p.flags & (0x4u | 0x200u)) ? -1.0f : 1.0f;
    const float ex = p.scale ? p.scale[0] : 1.0f;
    const float ey = p.scale ? p.scale[1] : 1.0f;
    const float hw = anime.size[0] * sx * 0.5f * ex * s;
    const float hh = anime.size[1] * sy * 0.5f * ey * s;
    // The order is top left, top right, bottom left, bottom right when nothing is flipped; the
    // texture coordinates below must follow it.
    const float corners[4][2] = {{-hw, hh}, {hw, hh}, {-hw, -hh}, {hw, -hh}};
    for (int c = 0; c < 4; ++c) {
        corner[c][0] = corners[c][0];
        corner[c][1] = corners[c][1];
    }

    const m::Vec3 v = p.view ? m::TransformCoord(w, *p.view) : w;
    // Half the diagonal, so the circle covers the quad however it is rotated: half sizes 3 and 4
    // give 5.
    const float r = 0.5f * std::sqrt((2.0f * hw) * (2.0f * hw) + (2.0f * hh) * (2.0f * hh));
    auto outside = [&](const float* n, bool xz) {
        if (!n)
            return false;
        const float dot = xz ? n[0] * v.x + n[2] * v.z : n[1] * v.y + n[2] * v.z;
        // Written as a negation so that a NaN position counts as outside. A missing plane excludes
        // nothing.
        return !(dot <= r);
    };
    if (outside(p.planes[0], true) || outside(p.planes[1], true) || outside(p.planes[2], false) ||
        outside(p.planes[3], false)) {
        culled = 1;
        return 0;
    }
    culled = 0;

    uv[0][0] = anime.uL;
    uv[0][1] = anime.vT;
    uv[1][0] = anime.uR;
    uv[1][1] = anime.vT;
    uv[2][0] = anime.uL;
    uv[2][1] = anime.vB;
    uv[3][0] = anime.uR;
    uv[3][1] = anime.vB;

    // The effect's multipliers belong to the start, middle and end colours, so the pair has to
    // change together with the phase of the look.
    const uint32_t mulFrom = anime.phase == 0 ? p.colour[0] : p.colour[1];
    const uint32_t mulTo = anime.phase == 0 ? p.colour[1] : p.colour[2];
    const float f = anime.factor;
    uint32_t packed = 0;
    // Each channel multiplies first and blends afterwards: 200 times 128/255 is 100.4, and halfway
    // to an unmultiplied 100 that gives 100.2, stored as 100. The effect's alpha touches the top
    // byte only.
    for (int shift = 24; shift >= 0; shift -= 8) {
        float c = Channel(anime.fromColour, shift) * Channel(mulFrom, shift) / 255.0f * (1.0f - f) +
                  Channel(anime.toColour, shift) * Channel(mulTo, shift) / 255.0f * f;
        if (shift == 24)
            c *= p.alpha;
        packed |= ChannelByte(c) << shift;
    }
    colour = packed;

    // Turns the quad along its movement as seen on screen: moving up gives 0, moving right minus a
    // quarter turn. The origin is left out because it cancels in the difference, and the look's
    // own angle and the flips don't count here.
    if ((anime.data->flags & 0x20000u) && p.worldView) {
        const m::Vec3 a = m::TransformCoord(V(motion.position), *p.worldView);
        const m::Vec3 b = m::TransformCoord(V(motion.previous), *p.worldView);
        rotation = std::atan2(-(a.x - b.x), a.y - b.y);
    } else {
        // Each flip reverses the sense of rotation, so two flips cancel out.
        rotation = (p.rotation ? p.rotation[2] : 0.0f) + anime.angle;
        if (sy < 0.0f)
            rotation = -rotation;
        if (sx < 0.0f)
            rotation = -rotation;
    }

    spin = anime.spin;
    // The flipped spin keeps its sign: 1.0 becomes 5.283 under a vertical flip, and -1.0 becomes
    // -5.283 under a horizontal one. Spins beyond one turn are brought back by the same helpers.
    if (spin > 0.0f && sy < 0.0f)
        spin = RaiseTurns(kTwoPi - spin);
    if (spin < 0.0f && sx < 0.0f)
        spin = LowerTurns(-kTwoPi - spin);
    return 1;
}
