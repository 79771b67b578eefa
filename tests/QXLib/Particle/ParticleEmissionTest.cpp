// Emission and motion: a seeded effect runs the same twice and matches values worked out
// by hand; lives, delays, children, emitter shapes, bounds, looks over time.
#include "ParticleTestSupport.h"

#include <cmath>
#include <cstring>

namespace particletest {
namespace {

class ParticleEmission : public ParticleFixture {
protected:
    // Loads the records into bank 0 with large enough pools and starts record 0.
    int32_t Run(const std::vector<RecordDesc>& records, uint32_t delay = 0, const float* at = nullptr)
    {
        // The first two sizes are the particle and group pools. Tests further down compare the
        // free counts with 500 and 200, so a change here has to be made there too.
        MakePools(500, 200, 16, 32);
        BankDesc b;
        // Child links in the records are indices into this list, and the effect starts from its
        // first entry.
        b.records = records;
        LoadBank(b, 0);
        ParticleStartParam p;
        p.delay = delay;
        if (at)
            for (int k = 0; k < 3; ++k)
                p.position[k] = at[k];
        // StartEffect writes the id through this pointer to a local, so the value must be filled
        // in before the call returns. The condition is evaluated first, and id is read after it. A
        // failed start gives -1.
        int32_t id = -1;
        p.outId = &id;
        return ParticleManager::GetInstance()->StartEffect(&p) ? id : -1;
    }

    // With no delay, the first frame after a start only places the particles; movement begins with
    // the second. Frames(2) is thus one step of motion.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            UpdateParticles();
    }
};

// Maximum and minimum are set to the same value, which leaves no random spread and lets the tests
// compute exact results. A drag of 1 keeps the velocity unchanged.
RecordDesc Moving(float vx, float vy, float ay, float drag)
{
    RecordDesc r = StillRecord("moving");
    r.move.flags = 0x2;
    r.move.velocityMax[0] = r.move.velocityMin[0] = vx;
    r.move.velocityMax[1] = r.move.velocityMin[1] = vy;
    r.move.accelMax[1] = r.move.accelMin[1] = ay;
    r.move.drag = drag;
    return r;
}

TEST_F(ParticleEmission, ASimpleEmitterMovesAsWorkedOutByHand)
{
    const float at[3] = {30.0f, 0.0f, 60.0f};
    const int32_t id = Run({Moving(1.0f, 2.0f, -0.5f, 0.5f)}, 0, at);
    ASSERT_GE(id, 0);
    // Frame 1 starts the particle at the emitter; each later frame: v = (v + a) x drag,
    // p += v.
    const float expect[][2] = {{0.0f, 0.0f}, {0.5f, 0.75f}, {0.75f, 0.875f}, {0.875f, 0.6875f}};
    // Frame 2: v = (1 x 0.5, (2 - 0.5) x 0.5) = (0.5, 0.75). Frame 3: v = (0.25, 0.125), so p =
    // (0.75, 0.875). Frame 4: v = (0.125, -0.1875), so p = (0.875, 0.6875). These numbers are sums
    // of powers of two and have no rounding error in a float, which is why exact comparison works.
    for (const auto& e : expect) {
        UpdateParticles();
        const QX_CParticleEdit* p = Particles(Root(id))[0];
        EXPECT_EQ(p->motion.position[0], e[0]);
        EXPECT_EQ(p->motion.position[1], e[1]);
        // Stays 0 although the effect was started at z = 60: the start position is not part of the
        // particle's own motion and enters through the world matrix.
        EXPECT_EQ(p->motion.position[2], 0.0f);
    }
    // Drawn at (position x 1/30) placed by the effect's world matrix.
    const QX_CParticleEdit* p = Particles(Root(id))[0];
    EXPECT_FLOAT_EQ(p->worldPosition[0], 0.875f * 0.033333335f + 30.0f);
    EXPECT_FLOAT_EQ(p->worldPosition[1], 0.6875f * 0.033333335f);
    EXPECT_FLOAT_EQ(p->worldPosition[2], 60.0f);
    EXPECT_EQ(p->depth, p->worldPosition[2]);
    // The size of 10 gives corners 5 to either side of the centre. Corner 0 is at the left and
    // top, corner 3 diagonally opposite, with texture coordinate (1, 1).
    EXPECT_FLOAT_EQ(p->corner[0][0], -5.0f);
    EXPECT_FLOAT_EQ(p->corner[0][1], 5.0f);
    EXPECT_FLOAT_EQ(p->corner[3][0], 5.0f);
    EXPECT_FLOAT_EQ(p->corner[3][1], -5.0f);
    EXPECT_EQ(p->colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(p->uv[3][0], 1.0f);
    EXPECT_FLOAT_EQ(p->uv[3][1], 1.0f);
}

// A record that draws on almost every random draw there is.
std::vector<RecordDesc> BusyRecords()
{
    RecordDesc r = StillRecord("busy");
    // Count, life and delay are real ranges here, so the number of particles and their timing also
    // depend on the seed.
    r.countMax = 12;
    r.countMin = 4;
    r.lifeMax = 40;
    r.lifeMin = 10;
    r.delayMax = 6;
    r.flags = kPRecDieAtLife | kPRecReborn | kPRecDeathChildren | kPRecDeathPerParticle;
    r.deathChild = 1;
    r.emit.flags = 0x2 | 0x20;
    r.emit.radius = 5.0f;
    r.move.flags = 0x2 | 0x8 | 0x10 | 0x20 | 0x80000 | 0x800000 | 0x1000000 | 0x4000 | 0x8000 | 0x10000;
    r.move.velocityMax[0] = 2.0f;
    r.move.velocityMin[0] = -1.0f;
    r.move.velocityMax[1] = 3.0f;
    r.move.polarMax = 1.0f;
    r.move.azimuthMax = 3.0f;
    r.move.speedMax = 2.0f;
    r.move.speedMin = 0.5f;
    r.move.accelMin[1] = -0.2f;
    r.move.drag = 0.98f;
    r.move.orbitRadiusBirth[0] = 3.0f;
    r.move.orbitRadiusEnd[1] = 6.0f;
    r.move.orbitSpeedBirth[0] = 0.1f;
    r.move.orbitSpeedEnd[1] = -0.2f;
    r.anime.flags = 0x40 | 0x800 | 0x20000000;
    r.anime.flags2 = 0x8;
    r.anime.angleMax = 1.0f;
    r.anime.rotSpeedMax = 0.2f;
    r.anime.rotDamping = 0.99f;
    r.anime.spinMax = 3.0f;
    r.anime.spinMin = -3.0f;
    r.anime.spinSpeedMax = 0.3f;
    r.anime.endSizeMax[0] = r.anime.endSizeMax[1] = 30.0f;
    r.anime.middleSizeMax[0] = r.anime.middleSizeMax[1] = 20.0f;
    r.anime.sizeMiddle = 0.3f;
    r.anime.colourMiddle = 0.5f;
    r.anime.endColour = 0x00FF0000u;
    r.anime.colourCycleMax = 20;
    RecordDesc child = StillRecord("puff", 3);
    child.lifeMax = child.lifeMin = 8;
    child.flags = kPRecDieAtLife;
    child.emit.flags = 0x4 | 0x2000 | 0x4000 | 0x400;
    child.emit.boxMax[0] = child.emit.boxMax[1] = child.emit.boxMax[2] = 4.0f;
    child.move.flags = 0x2 | 0x80000 | 0x40;
    child.move.speedMax = 1.0f;
    // The order matters: the first record is the one Run starts, and its death child link, 1,
    // refers to the second.
    return {r, child};
}

// The comparison is exact, float by float, and includes the number of values. A single NaN would
// make two otherwise equal snapshots differ.
struct Snapshot {
    std::vector<float> values;
    bool operator==(const Snapshot&) const = default;
};

// Reads both particle lists of a group, so a particle is found whichever of the two it is in, and
// then descends into the child groups. List order goes into the result too, so the same particles
// in another order count as a difference.
void Collect(QX_CParticleGroup* g, Snapshot& s)
{
    for (QX_LooseList* list : {&g->liveParticles, &g->drawnParticles}) {
        for (QX_ListNode* n = list->head; n; n = n->next) {
            const auto* p = static_cast<const QX_CParticleEdit*>(n);
            for (float v : p->motion.position)
                s.values.push_back(v);
            s.values.push_back(p->anime.size[0]);
            s.values.push_back(p->anime.spin);
            // The shift leaves 24 bits, the largest width of whole number that a float holds
            // exactly. The full 32-bit colour could be rounded, and small differences would be
            // lost.
            s.values.push_back(static_cast<float>(p->colour >> 8));
        }
    }
    for (QX_ListNode* n = g->children.head; n; n = n->next)
        Collect(static_cast<QX_CParticleGroup*>(n), s);
}

TEST_F(ParticleEmission, ASeededEffectRunsTheSameTwice)
{
    // Each run begins by shutting the system down and allocating the bank table again, so no state
    // of the previous run leaks in. The seed is set before Run, so that random draws made while
    // the effect starts are covered as well.
    auto run = [this](uint32_t seed) {
        ShutdownParticleSystem();
        ParticleBankTable::GetInstance()->Allocate(ParticleBankTable::kSlotCount);
        ParticleSeedRand(seed);
        const int32_t id = Run(BusyRecords());
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // lambda that returns a Snapshot.
        EXPECT_GE(id, 0);
        Snapshot s;
        for (int frame = 0; frame < 60; ++frame) {
            UpdateParticles();
            // Takes four samples, after updates 15, 30, 45 and 60. Root is checked first because
            // the effect may have ended by then.
            if (frame % 15 == 14 && Root(id))
                Collect(Root(id), s);
        }
        return s;
    };
    const Snapshot a = run(99);
    const Snapshot b = run(99);
    // Two empty snapshots would compare equal, so without this check the test could pass without
    // having compared anything.
    ASSERT_FALSE(a.values.empty());
    for (float v : a.values)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(a == b);
    // Another seed has to give another result; otherwise the equality above would also hold for a
    // generator that ignores its seed.
    EXPECT_FALSE(a == run(100));
}

TEST_F(ParticleEmission, TheRandomSourceIsOurOwnWithTheClassicRange)
{
    ParticleSeedRand(1);
    // The elements of a braced list are evaluated from left to right, so the three draws land in
    // the array in sequence order.
    const int32_t first[] = {ParticleRand(), ParticleRand(), ParticleRand()};
    // The sequence is fixed by our generator, not by the platform's C library.
    EXPECT_EQ(first[0], 16838);
    EXPECT_EQ(first[1], 5758);
    EXPECT_EQ(first[2], 10113);
    // Starting with the extremes swapped lets the first draw replace them. The seed is fixed, so
    // whether 100000 draws reach both ends of the range doesn't vary between runs.
    int32_t lo = kParticleRandMax, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const int32_t v = ParticleRand();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 32767);
    // Equal bounds must give that bound, with no division by an empty range. The full 32-bit range
    // is the other extreme: max - min + 1 would wrap to 0 there. The result still can't exceed the
    // largest raw draw.
    EXPECT_EQ(ParticleRandRange(7u, 7u), 7u);
    EXPECT_LE(ParticleRandRange(0u, 0xFFFFFFFFu), 32767u);
}

TEST_F(ParticleEmission, ParticlesWithoutLifeStartAfterTheGroupDelayAndLiveOn)
{
    RecordDesc r = StillRecord("three", 3);
    const int32_t id = Run({r}, 2);
    // A delay of 2 means that frames 1 and 2 pass with the particles not yet alive, and frame 3
    // starts them.
    Frames(2);
    for (QX_CParticleEdit* p : Particles(Root(id)))
        EXPECT_EQ(p->alive, 0);
    UpdateParticles();
    for (QX_CParticleEdit* p : Particles(Root(id))) {
        EXPECT_EQ(p->alive, 1);
        EXPECT_EQ(p->waiting, 0);
    }
    // These particles have no life set, so they don't run out however long the effect is updated;
    // it takes StopEffect to end them.
    Frames(200);
    ASSERT_NE(Work(id), nullptr);
    EXPECT_EQ(Particles(Root(id)).size(), 3u);
    ParticleManager::GetInstance()->StopEffect(id);
    UpdateParticles();
    EXPECT_EQ(Work(id), nullptr);
    // The whole pool of 500 is free again, so all three particles were given back.
    EXPECT_EQ(ParticleManager::GetInstance()->GetFreeParticleCount(), 500u);
}

TEST_F(ParticleEmission, SequentialDelaysStartParticlesOneAfterAnother)
{
    RecordDesc r = StillRecord("row", 3);
    r.flags = kPRecSequential1 | kPRecSequential2;
    r.delayMax = r.delayMin = 5;
    const int32_t id = Run({r});
    // The group starts in frame 1; particle i starts 5 i frames later.
    std::vector<int> started(3, -1);
    for (int frame = 1; frame <= 12; ++frame) {
        UpdateParticles();
        const auto ps = Particles(Root(id));
        // Results are stored under the particle's own index, so the test doesn't depend on the
        // order of the list.
        for (size_t i = 0; i < ps.size(); ++i)
            if (started[ps[i]->index] < 0 && !ps[i]->waiting)
                started[ps[i]->index] = frame;
    }
    EXPECT_EQ(started, (std::vector<int>{1, 6, 11}));
}

TEST_F(ParticleEmission, ARingEmitterPlacesParticlesByOrder)
{
    RecordDesc r = StillRecord("ring", 4);
    r.emit.flags = 0x2 | 0x40 | 0x40000000 | 0x80 | 0x8;
    r.emit.radius = 10.0f;
    const int32_t id = Run({r});
    UpdateParticles();
    // Four particles share the circle, a quarter turn apart: particle i sits at i x 90 degrees
    // with radius 10, so particle 1 is at (0, 10, 0). The comparison allows a small error because
    // sine and cosine of these angles are not exact in floating point.
    const float expect[4][3] = {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}};
    for (QX_CParticleEdit* p : Particles(Root(id)))
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p->motion.position[k], expect[p->index][k], 1e-5) << p->index << " " << k;
}

TEST_F(ParticleEmission, BoundsKillReflectOrWrap)
{
    struct Case {
        const char* what;
        uint32_t flags;
        int alive;
        // The expected height and speed are compared for surviving particles only; the kill case
        // leaves them at 0.
        float y, vy;
    } cases[] = {
        {"kill and reflect: kill first", 0x100000 | 0x8000000 | 0x10000000, 0, 0, 0},
        {"reflect", 0x100000 | 0x10000000, 1, 1.0f, -1.0f},
        {"wrap", 0x100000 | 0x20000000, 1, 0.0f, 2.0f},   // 2 + (-1 - 1)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test body, so the system is reset by hand between them. The bank
        // table has to be allocated again before Run loads a bank.
        ShutdownParticleSystem();
        ParticleBankTable::GetInstance()->Allocate(ParticleBankTable::kSlotCount);
        RecordDesc r = Moving(0.0f, 2.0f, 0.0f, 1.0f);
        r.emit.flags = c.flags;
        r.emit.boxMin[1] = -1.0f;
        r.emit.boxMax[1] = 1.0f;
        r.emit.restitution = 0.5f;
        const int32_t id = Run({r});
        // Frame 1 places the particle at 0 and frame 2 moves it to 2, past the upper bound of 1.
        // Reflecting puts it back on the bound and turns the speed into -2 x 0.5 = -1; wrapping
        // keeps the speed of 2.
        Frames(2);
        if (!c.alive) {
            // Its only particle died, so the effect was released.
            EXPECT_EQ(Work(id), nullptr);
            continue;
        }
        ASSERT_NE(Work(id), nullptr);
        const QX_CParticleEdit* p = Particles(Root(id))[0];
        EXPECT_EQ(p->alive, 1);
        EXPECT_EQ(p->motion.position[1], c.y);
        EXPECT_EQ(p->motion.velocity[1], c.vy);
    }
}

TEST_F(ParticleEmission, TheGroundReflectsInWorldSpace)
{
    RecordDesc r = Moving(0.0f, -2.0f, 0.0f, 1.0f);
    r.emit.flags = 0x4000000 | 0x10000000;
    r.emit.restitution = 0.5f;
    const int32_t id = Run({r});
    // The second frame takes the particle from 0 down to -2. It is put back at height 0 and its
    // speed becomes 2 x 0.5 = 1, upwards. No box is set, so the ground alone stops it.
    Frames(2);
    const QX_CParticleEdit* p = Particles(Root(id))[0];
    EXPECT_EQ(p->alive, 1);
    EXPECT_EQ(p->motion.position[1], 0.0f);
    EXPECT_EQ(p->motion.velocity[1], 1.0f);
}

TEST_F(ParticleEmission, IntervalChildrenPerGroup)
{
    RecordDesc r = StillRecord("parent");
    r.lifeMax = r.lifeMin = 30;
    r.delayMax = r.delayMin = 4;
    r.flags = kPRecIntervalChildren;
    r.interval = 10;
    r.intervalChild = 1;
    // The third argument is the group delay g = 3. The children's delays include it: 3 + 4 + 10 =
    // 17 and 3 + 4 + 20 = 27. A third child at 30 would fall on the end of the life and is left
    // out.
    const int32_t id = Run({r, StillRecord("child")}, 3);
    // End frame E = 34, smallest delay m = 4: ceil(30 / 10) - 1 = 2 children at g + m + 10
    // and g + m + 20.
    QX_CParticleGroupEdit* root = Root(id);
    // The children already exist before the first update: they are made when the effect starts and
    // wait out their delays. ASSERT is needed because the next lines follow two list links.
    ASSERT_EQ(root->children.GetCount(), 2);
    auto* c1 = static_cast<QX_CParticleGroupEdit*>(root->children.head);
    auto* c2 = static_cast<QX_CParticleGroupEdit*>(c1->next);
    EXPECT_EQ(c1->delay, 17u);
    EXPECT_EQ(c2->delay, 27u);
    EXPECT_EQ(c1->parentGroup, root);
    EXPECT_EQ(root->CountGroups(), 3u);
    // Groups are numbered from the root at 0, so the two children are 1 and 2, and 3 is past the
    // end.
    EXPECT_EQ(root->GetGroup(2), c2);
    EXPECT_EQ(root->GetGroup(3), nullptr);
    // The group delay of 3 plus the end frame of 34.
    EXPECT_EQ(root->GetEndFrame(), 37u);
}

TEST_F(ParticleEmission, ChildCountsPerParticleAndAtBirthAndDeath)
{
    RecordDesc r = StillRecord("parent", 2);
    r.lifeMax = r.lifeMin = 25;
    r.flags = kPRecIntervalChildren | kPRecIntervalPerParticle | kPRecBirthChildren | kPRecDeathChildren |
              kPRecDeathPerParticle;
    r.interval = 10;
    r.birthDelay = 1;
    r.deathDelay = 2;
    // All three links use the same child record, so the groups can be told apart only by their
    // delays and their order in the list.
    r.birthChild = r.intervalChild = r.deathChild = 1;
    RecordDesc grandchild = StillRecord("child");
    const int32_t id = Run({r, grandchild});
    QX_CParticleGroupEdit* root = Root(id);
    // 1 birth child, 2 x (ceil(25 / 10) - 1) interval children, 2 death children.
    EXPECT_EQ(root->birthChildren, 1u);
    EXPECT_EQ(root->intervalChildren, 4u);
    EXPECT_EQ(root->deathChildren, 2u);
    std::vector<uint32_t> delays;
    for (QX_ListNode* n = root->children.head; n; n = n->next)
        delays.push_back(static_cast<QX_CParticleGroupEdit*>(n)->delay);
    // The list holds the birth child first, then the interval children of one particle after the
    // other (10, 20, 10, 20), then the death children at 25 + 2 = 27. The birth child appears once
    // because its per-particle flag is not set.
    EXPECT_EQ(delays, (std::vector<uint32_t>{1, 10, 20, 10, 20, 27, 27}));
}

TEST_F(ParticleEmission, BrokenChildDataNeverDividesOrOverflows)
{
    // An interval of 0 gives no interval children.
    RecordDesc zero = StillRecord("zero");
    zero.lifeMax = zero.lifeMin = 30;
    zero.flags = kPRecIntervalChildren;
    // The link points back to the record itself, so even one interval child made by mistake would
    // lead to more of them.
    zero.intervalChild = 0;
    int32_t id = Run({zero});
    ASSERT_GE(id, 0);
    EXPECT_EQ(Root(id)->children.GetCount(), 0);

    // End frame below the smallest delay: the count is too large for the pool and the
    // effect does not start; nothing is lost.
    ShutdownParticleSystem();
    ParticleBankTable::GetInstance()->Allocate(ParticleBankTable::kSlotCount);
    RecordDesc late = StillRecord("late");
    late.delayMax = late.delayMin = 5;
    late.flags = kPRecIntervalChildren;
    late.interval = 1;
    late.intervalChild = 0;
    // The start has to fail as a whole. The free counts below are the full sizes set up by Run, so
    // whatever was taken before the failure went back to the pools.
    EXPECT_EQ(Run({late}), -1);
    EXPECT_EQ(ParticleManager::GetInstance()->GetFreeParticleCount(), 500u);
    EXPECT_EQ(ParticleManager::GetInstance()->GetFreeGroupCount(), 200u);
}

TEST_F(ParticleEmission, ASelfLinkedRecordStopsAtThePoolLimit)
{
    RecordDesc r = StillRecord("loop");
    r.flags = kPRecBirthChildren;
    // Each group made from this record asks for another of the same kind. Nothing in the data ends
    // the chain, so it runs until a pool is empty; the start then fails and everything taken is
    // returned.
    r.birthChild = 0;
    EXPECT_EQ(Run({r}), -1);
    EXPECT_EQ(ParticleManager::GetInstance()->GetFreeGroupCount(), 200u);
    EXPECT_EQ(ParticleManager::GetInstance()->GetFreeParticleCount(), 500u);
}

TEST_F(ParticleEmission, ChildrenStartAtTheirParentsPosition)
{
    RecordDesc r = Moving(3.0f, 0.0f, 0.0f, 1.0f);
    r.flags = kPRecBirthChildren | kPRecBirthPerParticle;
    r.birthDelay = 2;
    r.birthChild = 1;
    // The child's birth delay of 2 makes it start in frame 3, like any group with that delay.
    const int32_t id = Run({r, StillRecord("child")});
    Frames(3);
    auto* child = static_cast<QX_CParticleGroupEdit*>(Root(id)->children.head);
    EXPECT_EQ(child->waiting, 0);
    // The parent particle moved 3 per frame in frames 2 and 3; the child took its place
    // when its delay ran out in frame 3.
    EXPECT_EQ(child->origin[0], 6.0f);
    EXPECT_EQ(Particles(child)[0]->origin[0], 6.0f);
}

TEST_F(ParticleEmission, LooksOverTime)
{
    RecordDesc r = StillRecord("look");
    r.lifeMax = r.lifeMin = 10;
    r.anime.flags = 0x800 | 0x20000000;
    r.anime.middleSizeMax[0] = r.anime.middleSizeMin[0] = r.anime.middleSizeMax[1] = r.anime.middleSizeMin[1] = 20;
    r.anime.endSizeMax[0] = r.anime.endSizeMin[0] = r.anime.endSizeMax[1] = r.anime.endSizeMin[1] = 40;
    r.anime.sizeMiddle = 0.0f;      // the second half from the first frame
    r.anime.startColour = 0xFF000000u;
    r.anime.middleColour = 0xFFFFFFFFu;
    r.anime.endColour = 0x00000000u;
    r.anime.colourMiddle = 1.0f;    // the first half for the whole cycle
    r.anime.flags2 = 0x4 | 0x8;     // spin off, whatever the ranges
    r.anime.spinMax = r.anime.spinMin = 2.0f;
    r.anime.spinSpeedMax = r.anime.spinSpeedMin = 0.5f;
    const int32_t id = Run({r});
    UpdateParticles();   // start
    UpdateParticles();   // counter 1 of 10
    const QX_CParticleEdit* p = Particles(Root(id))[0];
    // The size is already on its way from middle to end: 20 + (40 - 20) x 1 / 10 = 22. The start
    // size plays no part, since the first half has no length.
    EXPECT_FLOAT_EQ(p->anime.size[0], 22.0f);
    Frames(4);           // counter 5 of 10
    // Phase 0 is the first half of the colour cycle. Halfway from black to white is 127.5 per
    // channel, cut to 0x7F, while alpha is 0xFF at both ends and stays there.
    EXPECT_EQ(p->anime.phase, 0);
    EXPECT_EQ(p->colour, 0xFF7F7F7Fu);
    // The record asks for a spin of 2 and a spin speed of 0.5, yet both the particle's spin and
    // the drawn one stay 0.
    EXPECT_EQ(p->anime.spin, 0.0f);
    EXPECT_EQ(p->spin, 0.0f);
}

TEST_F(ParticleEmission, TextureFramesFollowTheCurveKeys)
{
    BankDesc b;
    RecordDesc r = StillRecord("frames");
    r.anime.curveIndex = 0;
    r.anime.rect[0] = 1.0f;   // an offset added to every key
    b.records = {r};
    // A key is shown for its duration plus one frames, so the durations 2, 0 and 1 give 3, 1 and 2
    // frames, and the curve repeats after 6.
    b.curves = {{{2, 0, 0, 8, 8}, {0, 8, 0, 8, 8}, {1, 16, 0, 8, 8}}};
    MakePools();
    LoadBank(b, 0);
    const int32_t id = Start(0, 0);
    std::vector<uint32_t> keys;
    for (int frame = 0; frame < 8; ++frame) {
        UpdateParticles();
        // Reads the key right after the update, so entry 0 of the list is the frame in which the
        // particle starts.
        keys.push_back(Particles(Root(id))[0]->anime.key);
    }
    // Key 0 for three frames, key 1 for one, key 2 for two, then key 0 again.
    EXPECT_EQ(keys, (std::vector<uint32_t>{0, 0, 0, 1, 2, 2, 0, 0}));
    // The last frame shows key 0 again. Its left edge is 0 plus the offset 1, its right edge 1 + 8
    // = 9, and both are divided by the texture width of 64; the bottom edge is 8 of 32.
    const QX_CParticleEdit* p = Particles(Root(id))[0];
    EXPECT_FLOAT_EQ(p->anime.uL, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(p->anime.uR, 9.0f / 64.0f);
    EXPECT_FLOAT_EQ(p->anime.vB, 8.0f / 32.0f);
}

TEST_F(ParticleEmission, AParticleWithoutLifeOrbitsWithoutDividingByZero)
{
    RecordDesc r = StillRecord("orbit");
    r.move.flags = 0x4000 | 0x2000000 | 0x400000 | 0x80000 | 0x2;
    r.move.orbitRadiusBirth[0] = r.move.orbitRadiusBirth[1] = 1.0f;
    // The radius should go from 1 to 5 over the particle's life, but there is no life to spread
    // the change over. The rates must then be 0, and the radius stays at its birth value.
    r.move.orbitRadiusEnd[0] = r.move.orbitRadiusEnd[1] = 5.0f;
    r.move.orbitSpeedBirth[0] = 0.1f;
    r.move.orbitSpeedEnd[0] = 0.1f;
    r.move.speedMax = 1.0f;
    r.move.drag = 1.0f;
    const int32_t id = Run({r});
    Frames(30);
    const QX_CParticleEdit* p = Particles(Root(id))[0];
    for (int k = 0; k < 3; ++k) {
        // A division by zero would show up here as an infinity or a NaN, and would stay in the
        // position from then on.
        EXPECT_TRUE(std::isfinite(p->motion.position[k]));
        EXPECT_EQ(p->motion.radiusRate[k], 0.0f);
        EXPECT_EQ(p->motion.angAccel[k], 0.0f);
    }
    EXPECT_FLOAT_EQ(p->motion.radius[0], 1.0f);
}

TEST_F(ParticleEmission, ForceFieldsPushForOneUpdate)
{
    RecordDesc r = StillRecord("pushed");
    r.move.flags = 0x40000000;
    r.move.forceFactor = 1.0f;
    const int32_t id = Run({r});
    UpdateParticles();   // start
    ParticleForceField field;
    field.radius = 1000.0f;
    field.force[0] = 1.0f;
    field.kind = 0x10000;   // constant
    // Set after the particle has started, so the push acts on a particle that is already there.
    ParticleBankTable::GetInstance()->SetForceFields(&field, 1, 1.0f);
    UpdateParticles();
    // One update uses up the fields. Whoever wants a lasting push has to set them again before
    // each update.
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetForceFieldCount(), 0u);
    const QX_CParticleEdit* p = Particles(Root(id))[0];
    EXPECT_FLOAT_EQ(p->motion.position[0], 1.0f);
    UpdateParticles();   // no field: the push fades by 0.95
    // The push of 1 fades to 0.95, and the position becomes 1 + 0.95 = 1.95.
    EXPECT_FLOAT_EQ(p->motion.position[0], 1.95f);
}

// Calls the table directly, without an effect. The strength falls evenly from centre to edge: at
// distance 5 of 10 it is halfway between 4 and 0, which is 2, and it points away from the centre,
// here along +y.
TEST(ParticleForceFields, RadialFieldsPushAlongTheDistance)
{
    ParticleBankTable* t = ParticleBankTable::GetInstance();
    ParticleForceField f;
    f.radius = 10.0f;
    f.strengthCentre = 4.0f;
    f.strengthEdge = 0.0f;
    t->SetForceFields(&f, 1, 1.0f);
    float out[3] = {};
    const float at[3] = {0.0f, 5.0f, 0.0f};
    t->ApplyFields(out, at);
    EXPECT_FLOAT_EQ(out[1], 2.0f);
    // At the centre there is no direction; outside the radius no push.
    float centre[3] = {};
    // A point exactly at the centre has distance 0, and dividing by it to get a direction would
    // give NaN.
    const float origin[3] = {};
    t->ApplyFields(centre, origin);
    EXPECT_EQ(centre[1], 0.0f);
    float far[3] = {};
    const float away[3] = {20.0f, 0.0f, 0.0f};
    t->ApplyFields(far, away);
    EXPECT_EQ(far[0], 0.0f);
    // The table is a singleton and this test has no fixture, so the field is removed by hand to
    // keep it out of later tests.
    t->ClearForceFields();
}

TEST_F(ParticleEmission, RebornParticlesKeepAnEffectAlive)
{
    RecordDesc r = StillRecord("again", 2);
    r.lifeMax = r.lifeMin = 2;
    r.flags = kPRecDieAtLife | kPRecReborn;
    const int32_t id = Run({r});
    // Far longer than the life of 2 frames. Both particles have died many times by then, and
    // without rebirth the effect would have been released once they were gone.
    Frames(50);
    ASSERT_NE(Work(id), nullptr);
    for (QX_CParticleEdit* p : Particles(Root(id)))
        EXPECT_EQ(p->alive, 1);
}

TEST_F(ParticleEmission, CulledParticlesAreNotDrawn)
{
    const int32_t id = Run({StillRecord("seen")});
    UpdateParticles();
    QX_CParticleEdit* p = Particles(Root(id))[0];
    ParticleDrawParam d;
    d.groupScale = 1.0f;
    const float right[3] = {1.0f, 0.0f, 0.0f};
    // The plane is given by a pointer to its normal, so the array has to outlive the ComputeQuad
    // calls. The radius of about 7 is half the diagonal of a 10 x 10 quad.
    d.planes[1] = right;
    // At view x = 0 the particle (radius about 7) is inside the right plane; at x = 10 it
    // is beyond it.
    EXPECT_EQ(p->ComputeQuad(d), 1);
    // Written straight into the particle without an update: ComputeQuad works out the world
    // position again from the motion, and 300 / 30 is 10.
    p->motion.position[0] = 300.0f;   // x 10 in world units
    EXPECT_EQ(p->ComputeQuad(d), 0);
    EXPECT_EQ(p->culled, 1);
}

} // namespace
} // namespace particletest
