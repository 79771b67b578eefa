// The particle manager: pools, effect start and ids, the work's steps, the sort buffer and
// the draw scenes.
#include "ParticleTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

namespace particletest {
namespace {

// Follows effects through the manager, from the start that takes a work, groups and particles out
// of the pools to the update that gives them back, and then checks sorting and scenes on their
// own. The effect tests load a one-particle and a three-particle record, choose pool sizes to suit
// the limit they probe, and move time on by calling UpdateParticles. The later tests need no
// manager: they claim handles from their own particles, add them to a scene, let Prepare order
// them through a sort buffer, read them with GetSorted and finish with Clear.
class ParticleEffects : public ParticleFixture {
protected:
    void SetUp() override
    {
        ParticleFixture::SetUp();
        BankDesc b;
        b.records.push_back(StillRecord("one"));
        RecordDesc three = StillRecord("three", 3);
        // Equal bounds fix the life at 5 and the flag ends the particles there, so a test can
        // count the frame in which the effect goes.
        three.lifeMax = three.lifeMin = 5;
        three.flags = kPRecDieAtLife;
        b.records.push_back(three);
        LoadBank(b, 0);
    }
};

// An effect of record 0 takes one work, one group and one particle. After 512 starts the works are
// used up, while 512 groups and 9488 particles are still free, so the refusal can come from the
// works alone. The counts afterwards show that the refused start kept nothing.
TEST_F(ParticleEffects, The513thEffectIsRefusedWhileTheFirst512Run)
{
    MakePools(10000, 1024, 512, 256);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(Start(0, 0), i);
    EXPECT_EQ(Start(0, 0), -1);
    EXPECT_EQ(ActiveCount(), 512u);
    EXPECT_EQ(ParticleManager::GetInstance()->GetFreeGroupCount(), 512u);
    EXPECT_EQ(ParticleManager::GetInstance()->GetFreeParticleCount(), 10000u - 512u);
}

TEST_F(ParticleEffects, TheCountsAndTheEffectNames)
{
    ParticleManager* m = ParticleManager::GetInstance();
    // The 7s are markers: a call that fails must not write to the array.
    uint32_t counts[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(m->GetParticleCounts(counts), 0) << "no pools: no data";
    EXPECT_EQ(counts[0], 7u) << "left as they were";
    MakePools(100, 16, 8, 4);
    ASSERT_EQ(Start(0, 1), 0);
    ASSERT_EQ(m->GetParticleCounts(counts), 1);
    const ParticleStats s = m->GetStats();
    // Callers read the six counts by position, so the order works, groups, scenes, particles,
    // scene nodes, records has to hold.
    EXPECT_EQ((std::vector<uint32_t>(counts, counts + 6)),
              (std::vector<uint32_t>{s.works, s.groups, s.scenes, s.particles, s.sceneNodes, s.records}));
    EXPECT_EQ(counts[0], 1u) << "one running effect";
    EXPECT_EQ(counts[5], 2u) << "the bank's two records";
    EXPECT_STREQ(ParticleManager::GetParticleEffectName(1), "three");
    // The bank has records 0 and 1, so 2 is the first number without a name. It gives null and not
    // an empty string.
    EXPECT_EQ(ParticleManager::GetParticleEffectName(2), nullptr);
}

TEST_F(ParticleEffects, IdsSkipThoseOfRunningEffects)
{
    MakePools();
    ASSERT_EQ(Start(0, 0), 0);
    ASSERT_EQ(Start(0, 0), 1);
    // The next id now points at one in use. The start has to pass over 1, take 2 and leave 3 as
    // the next candidate.
    ParticleManager::GetInstance()->SetNextId(1);
    EXPECT_EQ(Start(0, 0), 2);
    EXPECT_EQ(ParticleManager::GetInstance()->GetNextId(), 3);
    // A stopped effect's id is free again once it was released.
    ASSERT_EQ(ParticleManager::GetInstance()->StopEffect(0), 1);
    UpdateParticles();
    ParticleManager::GetInstance()->SetNextId(0);
    EXPECT_EQ(Start(0, 0), 0);
    EXPECT_EQ(ParticleManager::GetInstance()->StopEffect(77), 0);
}

TEST_F(ParticleEffects, RefusedStartsLeaveThePoolsAsTheyWere)
{
    MakePools(4, 2, 3, 4);
    ParticleManager* m = ParticleManager::GetInstance();
    // Unknown bank, empty slot, record out of range.
    EXPECT_EQ(Start(-1, 0), -1);
    EXPECT_EQ(Start(10, 0), -1);
    EXPECT_EQ(Start(5, 0), -1);
    EXPECT_EQ(Start(0, 2), -1);
    EXPECT_EQ(Start(0, -1), -1);
    // Three particles of four: the next three-particle effect finds too few.
    ASSERT_EQ(Start(0, 1), 0);
    EXPECT_EQ(Start(0, 1), -1);
    EXPECT_EQ(m->GetFreeParticleCount(), 1u);
    EXPECT_EQ(m->GetFreeGroupCount(), 1u);
    EXPECT_EQ(m->GetFreeWorkCount(), 2u);
    EXPECT_EQ(ActiveCount(), 1u);
    // The pools cannot be remade while an effect runs.
    QX_CParticleEditFactory pf;
    EXPECT_EQ(m->CreateParticles(&pf, 10), 0);
    EXPECT_EQ(m->CreateWorks(10), 0);
    EXPECT_EQ(m->GetParticleCount(), 4u);
}

// Asking for 6 of 5 must leave both the list and the pool untouched, because a partly filled list
// would be hard for the caller to undo. Returning also empties the caller's list; otherwise the
// same particles would be reachable from two lists.
TEST_F(ParticleEffects, TakesAreAllOrNothing)
{
    MakePools(5, 3, 1, 1);
    ParticleManager* m = ParticleManager::GetInstance();
    QX_LooseList list;
    EXPECT_EQ(m->TakeParticles(&list, 6), 0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(m->GetFreeParticleCount(), 5u);
    EXPECT_EQ(m->TakeParticles(&list, 5), 1);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(m->TakeParticles(&list, 1), 0);
    m->ReturnParticles(&list);
    EXPECT_EQ(m->GetFreeParticleCount(), 5u);
    EXPECT_EQ(list.head, nullptr);
    QX_LooseList groups;
    EXPECT_EQ(m->TakeGroups(&groups, 4), 0);
    EXPECT_EQ(m->TakeGroups(&groups, 3), 1);
    m->ReturnGroups(&groups);
    EXPECT_EQ(m->GetFreeGroupCount(), 3u);
}

TEST_F(ParticleEffects, ExhaustedPoolsAreReportedOnce)
{
    MakePools(1, 1, 1, 1);
    QX_LooseList list;
    ParticleManager* m = ParticleManager::GetInstance();
    EXPECT_EQ(m->TakeParticles(&list, 2), 0);
    EXPECT_EQ(m->TakeParticles(&list, 2), 0);
    std::ifstream log("assert.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    const std::string line = "ParticleManager: the particle pool is exhausted (2 wanted, 1 free)";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    // Searching from the front and from the back finds the same place only if the line is there
    // once, so the second failure wrote nothing.
    EXPECT_EQ(text.find(line), text.rfind(line));
}

// The first three updates just use up the delay and the step count stays 0. The fourth update
// makes step 1.
TEST_F(ParticleEffects, ADelayOf3PassesThreeAdvancingFramesWithoutSteps)
{
    MakePools();
    ParticleStartParam p;
    p.delay = 3;
    int32_t id = -1;
    // StartEffect itself reports just success, so the id comes back through this pointer.
    p.outId = &id;
    ASSERT_EQ(ParticleManager::GetInstance()->StartEffect(&p), 1);
    QX_CParticleWork* w = Work(id);
    for (int frame = 1; frame <= 3; ++frame) {
        UpdateParticles();
        EXPECT_EQ(w->steps, 0u) << frame;
    }
    UpdateParticles();
    EXPECT_EQ(w->steps, 1u);
}

TEST_F(ParticleEffects, FrozenUpdatesCountNoStepsAndClearTheAdvanceFlag)
{
    MakePools();
    const int32_t id = Start(0, 1);
    ParticleManager* m = ParticleManager::GetInstance();
    // Two updates start the particles and stay well within their five frames of life, so the
    // effect cannot end during the test.
    UpdateParticles();
    UpdateParticles();
    const uint32_t steps = Work(id)->steps;
    const float y = Particles(Root(id))[0]->motion.position[1];
    m->SetUpdateEnable(0);
    // An advance asked for while updates are frozen must be dropped, not saved up. The flag is
    // therefore checked after each frozen update, and the first live update afterwards may add one
    // step and no more.
    m->SetEffectAdvance(id, 1);
    for (int i = 0; i < 10; ++i) {
        UpdateParticles();
        EXPECT_EQ(Work(id)->advance, 0);
    }
    EXPECT_EQ(Work(id)->steps, steps);
    EXPECT_EQ(Particles(Root(id))[0]->motion.position[1], y);
    m->SetUpdateEnable(1);
    UpdateParticles();
    EXPECT_EQ(Work(id)->steps, steps + 1);
}

// With effect flag 0x1 the plain updates add no step. One AdvanceEffect call is good for one step
// in the following update and is used up by it, so the last update leaves the count at 1.
TEST_F(ParticleEffects, ALoopingEffectStepsOnlyWhenItsOwnerAdvancesIt)
{
    MakePools();
    const int32_t id = Start(0, 0, nullptr, 0, 0x1);
    UpdateParticles();
    UpdateParticles();
    EXPECT_EQ(Work(id)->steps, 0u);
    ParticleManager::GetInstance()->AdvanceEffect(id);
    UpdateParticles();
    EXPECT_EQ(Work(id)->steps, 1u);
    UpdateParticles();
    EXPECT_EQ(Work(id)->steps, 1u);
}

TEST_F(ParticleEffects, AnEffectEndsWhenItsParticlesHaveDied)
{
    MakePools();
    const int32_t id = Start(0, 1);
    ParticleManager* m = ParticleManager::GetInstance();
    // Frame 1 starts the group and its particles, frames 2 to 6 are the five of life.
    for (int frame = 1; frame <= 5; ++frame) {
        UpdateParticles();
        ASSERT_NE(Work(id), nullptr) << frame;
    }
    // The sixth update brings the fifth frame of life. The effect must go within that same update
    // and not one later, with the default pools back at 200, 64 and 16.
    UpdateParticles();
    EXPECT_EQ(Work(id), nullptr);
    EXPECT_EQ(m->GetFreeParticleCount(), 200u);
    EXPECT_EQ(m->GetFreeGroupCount(), 64u);
    EXPECT_EQ(m->GetFreeWorkCount(), 16u);
}

// 0x2 and 0x100 both turn the y axis round, 0x4 and 0x200 the x axis. Two mirrors on one axis
// cancel: 0x2 with 0x100 takes 3 to -3 and back to 3. The scales 2 and 3 differ so that swapped
// axes would show.
TEST_F(ParticleEffects, WorldMatrixFromPlacementAndMirrorFlags)
{
    MakePools();
    const float pos[3] = {1.0f, 2.0f, 3.0f};
    struct Case {
        uint32_t flags;
        float m00, m11;
    } cases[] = {{0, 2, 3}, {0x2, 2, -3}, {0x4, -2, 3}, {0x100, 2, -3}, {0x200, -2, 3}, {0x2 | 0x100, 2, 3}};
    for (const Case& c : cases) {
        ParticleStartParam p;
        p.flags = c.flags;
        p.scale[0] = 2.0f;
        p.scale[1] = 3.0f;
        for (int k = 0; k < 3; ++k)
            p.position[k] = pos[k];
        int32_t id = -1;
        p.outId = &id;
        ASSERT_EQ(ParticleManager::GetInstance()->StartEffect(&p), 1);
        const plat::math::Matrix& w = Work(id)->world;
        EXPECT_FLOAT_EQ(w.m[0][0], c.m00) << c.flags;
        EXPECT_FLOAT_EQ(w.m[1][1], c.m11) << c.flags;
        // The translation is in row 3, and the mirrors must not change its sign.
        EXPECT_FLOAT_EQ(w.m[3][0], 1.0f);
        EXPECT_FLOAT_EQ(w.m[3][2], 3.0f);
    }
}

TEST_F(ParticleEffects, ParameterChangesRebuildThePlacement)
{
    MakePools();
    const int32_t id = Start(0, 0);
    const float position[3] = {5, 6, 7};
    const float offset[3] = {1, 1, 1};
    const uint32_t set = 0x4, clear = 0x4;
    ParticleChangeParam c;
    c.position = position;
    c.offset = offset;
    c.setFlags = &set;
    ASSERT_EQ(ParticleManager::GetInstance()->SetEffectParam(id, c), 1);
    const plat::math::Matrix& w = Work(id)->world;
    // Position plus offset, 5 + 1 = 6 for x and 7 + 1 = 8 for z, with flag 0x4 turning the x scale
    // of 1 into -1. No update runs in between, so SetEffectParam has to rebuild the matrix itself.
    EXPECT_FLOAT_EQ(w.m[3][0], 6.0f);
    EXPECT_FLOAT_EQ(w.m[3][2], 8.0f);
    EXPECT_FLOAT_EQ(w.m[0][0], -1.0f);
    // Set bits win over cleared ones given together.
    ParticleChangeParam both;
    both.setFlags = &set;
    both.clearFlags = &clear;
    ParticleManager::GetInstance()->SetEffectParam(id, both);
    EXPECT_EQ(Work(id)->flags & 0x4u, 0x4u);
    EXPECT_EQ(ParticleManager::GetInstance()->SetEffectParam(99, c), 0);
}

// ---- sort buffer and scenes -------------------------------------------------------------------

std::vector<float> SortedKeys(const std::vector<float>& keys, bool sorted)
{
    // Sized once and never grown: the scene links handles that are members of these elements, and
    // moving the elements would break its list.
    std::vector<QX_CParticle> particles(keys.size());
    CQuickSortParticle sort;
    sort.Allocate(static_cast<uint32_t>(keys.size()));
    QX_CParticleScene scene;
    uint32_t state[12] = {};
    // Word 4 turns the sorting on. With 0 the particles stay in the order in which they were
    // added.
    state[4] = sorted ? 1 : 0;
    scene.SetState(state);
    for (size_t i = 0; i < keys.size(); ++i) {
        particles[i].depth = keys[i];
        scene.AddNode(particles[i].ClaimHandle());
    }
    EXPECT_EQ(scene.Prepare(sort), 1);
    std::vector<float> out;
    for (uint32_t i = 0; i < scene.count; ++i)
        out.push_back(scene.GetSorted(i)->depth);
    // Releases the handles while the particles that own them still exist; the vector is destroyed
    // on return.
    scene.Clear();
    return out;
}

// Equal depths must all survive, so both 9s come out. An empty scene still has to prepare with
// success. The pair {-1, 2} guards against comparing raw unsigned bits, where -1 (0xBF800000)
// would rank above 2 (0x40000000).
TEST(ParticleSort, DepthSortedScenesDrawTheLargestDepthFirst)
{
    EXPECT_EQ(SortedKeys({3, 9, 1, 9}, true), (std::vector<float>{9, 9, 3, 1}));
    EXPECT_EQ(SortedKeys({3, 9, 1, 9}, false), (std::vector<float>{3, 9, 1, 9}));
    EXPECT_EQ(SortedKeys({5, 5, 5}, true), (std::vector<float>{5, 5, 5}));
    EXPECT_EQ(SortedKeys({}, true), (std::vector<float>{}));
    EXPECT_EQ(SortedKeys({-1, 2}, true), (std::vector<float>{2, -1}));
}

TEST(ParticleSort, ManyKeysMatchADescendingSortAndBrokenKeysGoLast)
{
    // A fixed seed makes a failure repeatable. The 3000 keys share 101 possible values, about 30
    // of each, so many equal keys are tested too.
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> d(-50, 50);
    std::vector<float> keys;
    for (int i = 0; i < 3000; ++i)
        keys.push_back(static_cast<float>(d(gen)) * 0.5f);
    std::vector<float> expect = keys;
    std::sort(expect.begin(), expect.end(), std::greater<float>());
    EXPECT_EQ(SortedKeys(keys, true), expect);

    // Ordered input (the worst case of a plain quick sort) stays shallow and quick.
    std::vector<float> ascending;
    for (int i = 0; i < 10000; ++i)
        ascending.push_back(static_cast<float>(i));
    const auto out = SortedKeys(ascending, true);
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end(), std::greater<float>()));
    // The smallest keys are at both ends and the largest in the middle, which are poor pivots for
    // a sort that picks the first, middle or last key.
    std::vector<float> organ = ascending;   // up, then down again
    organ.insert(organ.end(), ascending.rbegin(), ascending.rend());
    const auto out2 = SortedKeys(organ, true);
    EXPECT_TRUE(std::is_sorted(out2.begin(), out2.end(), std::greater<float>()));

    // A NaN compares false with everything, so a plain "greater" gives no valid order and the sort
    // has to place it on purpose. The results are checked one by one because a NaN never equals
    // itself, which would fail a comparison of whole vectors.
    const auto withNan = SortedKeys({1, std::nanf(""), 4}, true);
    EXPECT_EQ(withNan[0], 4.0f);
    EXPECT_EQ(withNan[1], 1.0f);
    EXPECT_TRUE(std::isnan(withNan[2]));
}

// Three particles meet room for two. The scene is refused as a whole and not cut short: it stays
// unprepared, and GetSorted gives null so that nobody reads an order that was never made.
TEST(ParticleSort, AFullSortBufferRefusesTheScene)
{
    std::vector<QX_CParticle> particles(3);
    CQuickSortParticle sort;
    sort.Allocate(2);
    QX_CParticleScene scene;
    for (auto& p : particles)
        scene.AddNode(p.ClaimHandle());
    EXPECT_EQ(scene.Prepare(sort), 0);
    EXPECT_EQ(scene.prepared, 0);
    EXPECT_EQ(scene.GetSorted(0), nullptr);
    scene.Clear();
}

// A particle owns a single handle, so it can be in one scene at a time, and null tells the caller
// that it is taken. Asking twice while it is taken shows that a refused claim does not free it.
TEST(ParticleScene, AClaimedHandleIsFreeAgainOnlyAfterTheSceneClears)
{
    QX_CParticle p;
    QX_CParticleHandle* h = p.ClaimHandle();
    ASSERT_EQ(h, &p.handle);
    EXPECT_EQ(p.ClaimHandle(), nullptr);
    EXPECT_EQ(p.ClaimHandle(), nullptr);
    QX_CParticleScene scene;
    EXPECT_EQ(scene.AddNode(h), 1);
    EXPECT_EQ(scene.count, 1u);
    scene.Clear();
    EXPECT_EQ(scene.count, 0u);
    EXPECT_EQ(scene.handles.head, nullptr);
    EXPECT_EQ(p.ClaimHandle(), &p.handle);
    scene.AddNode(&p.handle);
    scene.Clear();
}

// 0.0 and -0.0 differ in their top bit but are equal as floats. Comparing bits would split one
// depth into two batches. Changing word 11 alone must still make the states differ.
TEST(ParticleScene, StatesCompareTheDepthAsAFloat)
{
    QX_CParticleScene scene;
    EXPECT_EQ(scene.state[9], 0xFFFFFFFFu);
    uint32_t a[12] = {};
    const float zero = 0.0f, minusZero = -0.0f;
    std::memcpy(&a[0], &zero, 4);
    scene.SetState(a);
    uint32_t b[12] = {};
    std::memcpy(&b[0], &minusZero, 4);
    EXPECT_EQ(scene.IsSameState(b), 1);
    b[11] = 1;
    EXPECT_EQ(scene.IsSameState(b), 0);
}

} // namespace
} // namespace particletest
