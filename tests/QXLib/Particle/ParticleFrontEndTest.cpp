// The particle front end: start-up, starting effects by name, the effect limits, draw
// batches and the particle commands handed to the renderer.
#include "ParticleTestSupport.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/RenderCommand.h"

namespace particletest {
namespace {

// Takes effects from a start by name or number through UpdateParticles and DrawParticles to the
// commands queued for the renderer, and checks what each stage leaves behind. SetUp makes small
// pools and loads three records into bank 0: record 0 is plain, record 1 has zero alpha, and
// record 2 has three particles and a depth-sorted batch. The manager, the debug parameters and the
// command buffer are shared instances, so what one step leaves in them is seen by the next. Tests
// that draw therefore update first, draw second and drain the commands with PushedCommands last.
class ParticleFrontEnd : public ParticleFixture {
protected:
    void SetUp() override
    {
        ParticleFixture::SetUp();
        // Particles, groups, works and scenes, in that order.
        MakePools(300, 64, 32, 8);
        BankDesc b;
        b.records.push_back(StillRecord("dot"));
        RecordDesc faded = StillRecord("faded");
        // The top byte is alpha. At 0 the record still runs like "dot" but must add nothing to a
        // batch.
        faded.anime.startColour = faded.anime.middleColour = faded.anime.endColour = 0x00FFFFFFu;
        b.records.push_back(faded);
        RecordDesc sorted = StillRecord("sorted", 3);
        sorted.anime.flags = 0x8 | 0x4 | 0x4000;
        sorted.anime.depthOffset = 0.5f;
        sorted.emit.flags = 0x4 | 0x1000;
        // The wide z range pulls the three particles apart, so an order by depth can be told from
        // the order in which they were made.
        sorted.emit.boxMin[2] = -600.0f;
        sorted.emit.boxMax[2] = 600.0f;
        b.records.push_back(sorted);
        LoadBank(b, 0);
    }

    // Starts a record of bank 0 on the z axis and returns the effect id, which is negative when
    // the start was refused. With x and y fixed at 0, z alone decides which batch the effect falls
    // into.
    int32_t StartAt(int32_t record, float z, uint32_t effectFlags = 0)
    {
        const float at[3] = {0.0f, 0.0f, z};
        return Start(0, record, at, effectFlags);
    }

    struct Pushed {
        uint32_t scene, stencil;
    };
    // Empties the buffer as it reads and resets it at the end, so a test that counts the commands
    // of one draw has to call this before the next draw.
    static std::vector<Pushed> PushedCommands()
    {
        std::vector<Pushed> out;
        RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
        while (b->HasMore()) {
            uint32_t off = 0;
            b->Next(&off);
            const uint8_t* c = b->GetCommand(off);
            uint32_t id, p[2];
            // The id is the first word and the two parameters start at byte 8, which makes a
            // command 16 bytes long. The copies avoid reading words through a byte pointer.
            std::memcpy(&id, c, 4);
            std::memcpy(p, c + 8, 8);
            EXPECT_EQ(id, uint32_t(QX_RC_PARTICLES));
            out.push_back({p[0], p[1]});
        }
        b->Reset();
        return out;
    }

    // Word 0 of the state holds the bits of a float. A cast would convert the number, so the bits
    // are copied instead.
    static float Depth(const QX_CParticleScene* s)
    {
        float f;
        std::memcpy(&f, &s->state[0], 4);
        return f;
    }
};

TEST_F(ParticleFrontEnd, StartUpFillsThePoolsAndAddsTheTask)
{
    // The pools from SetUp go first, so that the counts below come from InitParticleSystem alone.
    ShutdownParticleSystem();
    QX_TaskList tasks;
    ASSERT_EQ(InitParticleSystem(&tasks), 1);
    ParticleManager* m = ParticleManager::GetInstance();
    EXPECT_EQ(m->GetParticleCount(), 10000u);
    EXPECT_EQ(m->GetFreeGroupCount(), 1024u);
    EXPECT_EQ(m->GetFreeWorkCount(), 512u);
    EXPECT_EQ(m->GetSceneCount(), 256u);
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetCount(), 10);
    ASSERT_NE(tasks.list.head, nullptr);
    // The list knows its nodes by their base type, hence the cast down to a task node. The
    // dynamic_cast below then proves the real class.
    auto* task = static_cast<QX_TaskNode*>(tasks.list.head);
    EXPECT_EQ(task->priority, QX_TASKPRI_PARTICLE);
    EXPECT_NE(dynamic_cast<GAME_CParticleTask*>(task), nullptr);
    EXPECT_EQ(GetParticleDebugParams().Get(kDebugParticleLimitLow), 8);
    EXPECT_EQ(GetParticleDebugParams().Get(kDebugParticleLimitMdl), 8);
    EXPECT_EQ(tasks.Run(), 1);
}

// CreateParticleEffect gives 0 for the known "dot" as well as for the unknown "none", so its
// result says nothing about success. The active count of 1 is what shows that one of the two calls
// started an effect.
TEST_F(ParticleFrontEnd, EffectsStartByNameWithTheDefaultLayers)
{
    ParticleStartParam templ;
    templ.colour[0] = 0x80FFFFFFu;
    // The template sets just the back layer. The front layer must then keep its default of 39,
    // while 60 replaces the usual 53.
    templ.backLayer = 60;
    EXPECT_EQ(CreateParticleEffect("dot", 1.0f, 2.0f, 3.0f, 1, 4, &templ), 0);
    EXPECT_EQ(CreateParticleEffect("none", 0, 0, 0, 0, 0, nullptr), 0);
    ASSERT_EQ(ActiveCount(), 1u);
    auto* w = static_cast<QX_CParticleWork*>(ParticleManager::GetInstance()->GetActiveWorks().head);
    EXPECT_EQ(w->position[0], 1.0f);
    EXPECT_EQ(w->depth, 3.0f);
    EXPECT_EQ(w->flags, 0x4u);
    EXPECT_EQ(w->effectFlags, 0x3u);
    EXPECT_EQ(w->delay, 4u);
    EXPECT_EQ(w->frontLayer, 39);
    EXPECT_EQ(w->backLayer, 60);
    EXPECT_EQ(w->colour[0], 0x80FFFFFFu);

    // A number beyond every bank starts nothing, even with a bank preset.
    ParticleStartParam beyond;
    // Bank 0 holds records 0 to 2 and no other bank is loaded, so 3 is the first number past the
    // end.
    beyond.record = 3;
    EXPECT_EQ(CreateParticleEffect(nullptr, 0, 0, 0, 0, 0, &beyond), 0);
    EXPECT_EQ(ActiveCount(), 1u);
}

// Record numbers run on across the banks: bank 0 takes 0 to 2, the empty bank 1 adds nothing, and
// 3 lands on record 0 of bank 2. The work receives that resolved pair, while the caller's block
// must come back with its own number and bank, so it can be used for another start.
TEST_F(ParticleFrontEnd, StartingByRecordGivesTheCallerItsRecordBack)
{
    BankDesc second;
    second.records.push_back(StillRecord("other"));
    LoadBank(second, 2);
    ParticleStartParam p;
    p.record = 3;   // record 0 of bank 2
    p.position[0] = 7.0f;
    EXPECT_EQ(StartParticleEffectByNumber(&p), 1);
    EXPECT_EQ(p.record, 3);
    EXPECT_EQ(p.bank, 0);
    EXPECT_EQ(p.position[0], 7.0f);
    auto* w = static_cast<QX_CParticleWork*>(ParticleManager::GetInstance()->GetActiveWorks().head);
    EXPECT_EQ(w->bank, 2);
    EXPECT_EQ(w->record, 0);
    // 9 matches no record. The start succeeds because the name decides, and the 9 has to be there
    // afterwards.
    p.record = 9;
    EXPECT_EQ(StartParticleEffect(&p, "other"), 1);
    EXPECT_EQ(p.record, 9);
    EXPECT_EQ(StartParticleEffect(&p, "missing"), 0);
}

// An update after each of the first eight starts gives the nine effects different ages. The limit
// is 8 and is applied during an update, so the ninth start still succeeds and the next update
// removes effect 0, which has run longest.
TEST_F(ParticleFrontEnd, TheOldestFirstClassEffectGoesWhenNineRun)
{
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(StartAt(0, 0, 0x1000000), i);
        if (i < 8)
            UpdateParticles();
    }
    UpdateParticles();
    EXPECT_EQ(ActiveCount(), 8u);
    EXPECT_EQ(Work(0), nullptr);
    EXPECT_NE(Work(8), nullptr);
}

// All nine start in the same frame, so age cannot decide and the last one, id 8, has to go. A
// removal that simply took the lowest id would pass the test above but not this one.
TEST_F(ParticleFrontEnd, OnEqualAgeTheLaterEffectGoes)
{
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(StartAt(0, 0, 0x1000000), i);
    UpdateParticles();
    EXPECT_EQ(ActiveCount(), 8u);
    EXPECT_EQ(Work(8), nullptr);
}

// Mode 0 ignores the two values: 30 and 30 are set, yet 8 of both classes stay, and the 3
// unlimited effects make it 19. Mode 1 uses them, giving 2 + 5 + 3 = 10, and mode 2 removes
// nothing, so all 26 stay. A limit of 0 or below empties its class: with -4 the three first-class
// effects go and the single second-class one remains.
TEST_F(ParticleFrontEnd, LimitSettings)
{
    struct Case {
        const char* what;
        int32_t mode, low, mdl;
        // Numbers of effects to start. Their sum must fit the fixture's 32 works; the largest case
        // takes 26.
        int first, second, unlimited;
        size_t remaining;
    } cases[] = {
        {"default", 0, 30, 30, 10, 10, 3, 8 + 8 + 3},
        {"custom", 1, 2, 5, 10, 10, 3, 2 + 5 + 3},
        {"custom, first class off", 1, 0, 30, 4, 0, 0, 0},
        {"off", 2, 0, 0, 12, 12, 2, 26},
        {"negative limits remove the class", 1, -4, 8, 3, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Effects left over from the case before would count towards the limits of this one.
        ParticleManager::GetInstance()->RemoveAll();
        GetParticleDebugParams().Set(kDebugParticleLimit, c.mode);
        GetParticleDebugParams().Set(kDebugParticleLimitLow, c.low);
        GetParticleDebugParams().Set(kDebugParticleLimitMdl, c.mdl);
        for (int i = 0; i < c.first; ++i)
            ASSERT_GE(StartAt(0, 0, 0x1000000 | 0x2000000), 0);   // both bits: the first class
        for (int i = 0; i < c.second; ++i)
            ASSERT_GE(StartAt(0, 0, 0x2000000), 0);
        for (int i = 0; i < c.unlimited; ++i)
            ASSERT_GE(StartAt(0, 0, 0), 0);
        UpdateParticles();
        EXPECT_EQ(ActiveCount(), c.remaining);
    }
}

// A depth that is met for the first time claims two scenes, front and then back, even if one of
// them stays empty. Depths 1, 2 and 0 thus use scenes 0 to 5. A z above 0 goes to the front scene
// on layer 39, a z of 0 to the back scene on layer 53.
TEST_F(ParticleFrontEnd, BatchesSplitByDepthAndSide)
{
    StartAt(0, 1.0f);
    StartAt(0, 1.0f);
    StartAt(0, 2.0f);
    StartAt(0, 0.0f);   // exactly at z = 0: the back batch
    UpdateParticles();
    DrawParticles();
    ParticleManager* m = ParticleManager::GetInstance();
    // Front and back batches for the depths 1, 2 and 0, in the order the effects came.
    ASSERT_EQ(m->GetScenesInUse(), 6u);
    const struct {
        float depth;
        uint32_t layer, count;
    } expect[] = {{1.0f, 39, 2}, {1.0f, 53, 0}, {2.0f, 39, 1}, {2.0f, 53, 0}, {0.0f, 39, 0}, {0.0f, 53, 1}};
    for (uint32_t i = 0; i < 6; ++i) {
        const QX_CParticleScene* s = m->GetScene(i);
        EXPECT_EQ(Depth(s), expect[i].depth) << i;
        EXPECT_EQ(s->state[1], expect[i].layer) << i;
        EXPECT_EQ(s->count, expect[i].count) << i;
        EXPECT_EQ(s->state[9], 0xFFFFFFFFu);
        EXPECT_EQ(s->state[11], 0u);
    }
    const auto pushed = PushedCommands();
    // Empty scenes push no command, so of the six just 0, 2 and 5 reach the renderer.
    ASSERT_EQ(pushed.size(), 3u);
    EXPECT_EQ(pushed[0].scene, 0u);
    EXPECT_EQ(pushed[1].scene, 2u);
    EXPECT_EQ(pushed[2].scene, 5u);
    EXPECT_EQ(pushed[0].stencil, 0u);
    EXPECT_EQ(m->GetStats().sceneNodes, 4u);
}

TEST_F(ParticleFrontEnd, TheKeyCarriesTheGroupsDrawProperties)
{
    const int32_t id = StartAt(2, 4.0f);
    UpdateParticles();
    DrawParticles();
    ParticleManager* m = ParticleManager::GetInstance();
    ASSERT_EQ(m->GetScenesInUse(), 2u);
    const QX_CParticleScene* front = m->GetScene(0);
    // The effect's z of 4 plus the record's depth offset of 0.5.
    EXPECT_EQ(Depth(front), 4.5f);
    EXPECT_EQ(front->state[2], 1u);   // blend mode of 0x4000
    EXPECT_EQ(front->state[3], 1u);
    EXPECT_EQ(front->state[4], 1u);
    EXPECT_EQ(front->state[7], 0u);
    // The depth-sorted batch draws its particles largest world z first.
    const QX_CParticleScene* back = m->GetScene(1);
    std::vector<float> zs;
    // The particles may fall on either side of z = 0, so both scenes are gathered to find all
    // three. The order is checked within the front scene, because the two scenes are sorted
    // separately.
    for (const QX_CParticleScene* s : {front, back})
        for (uint32_t i = 0; i < s->count; ++i)
            zs.push_back(s->GetSorted(i)->depth);
    ASSERT_EQ(zs.size(), 3u);
    EXPECT_TRUE(std::is_sorted(zs.begin(), zs.begin() + front->count, std::greater<float>()));
    // A later change of the effect word gives new batches.
    const uint32_t word = 5;
    ParticleChangeParam c;
    c.effectWord = &word;
    m->SetEffectParam(id, c);
    DrawParticles();
    // A new draw hands out the scenes from index 0 again, so the changed word shows up in scene 0
    // and not behind the earlier ones.
    EXPECT_EQ(m->GetScene(0)->state[8], 5u);
    // The result is not needed; the call takes the commands of both draws out of the shared
    // buffer.
    PushedCommands();
}

TEST_F(ParticleFrontEnd, TransparentAndUndrawnParticlesStayOutOfBatches)
{
    StartAt(1, 1.0f);                                 // alpha 0
    const float at[3] = {0.0f, 0.0f, 1.0f};
    Start(0, 0, at, 0, 0x8);                           // the effect is not drawn
    UpdateParticles();
    DrawParticles();
    // Scenes may be claimed for such effects, so the test asks for empty scenes and not for none
    // in use.
    for (uint32_t i = 0; i < ParticleManager::GetInstance()->GetScenesInUse(); ++i)
        EXPECT_EQ(ParticleManager::GetInstance()->GetScene(i)->count, 0u);
    EXPECT_TRUE(PushedCommands().empty());
}

TEST_F(ParticleFrontEnd, FrozenEffectsAreDrawnFromTheirLastLists)
{
    StartAt(0, 1.0f);
    UpdateParticles();
    ParticleManager* m = ParticleManager::GetInstance();
    m->SetUpdateEnable(0);
    // A particle's handle can be claimed again only after its scene was cleared. Repeating the
    // draw shows that this happens between frames; otherwise the particle would be missing from
    // the second round.
    for (int frame = 0; frame < 3; ++frame) {
        UpdateParticles();
        DrawParticles();
        EXPECT_EQ(m->GetScene(0)->count, 1u);
        EXPECT_EQ(PushedCommands().size(), 1u);
    }
    m->SetSecondFlag(0);
    DrawParticles();
    EXPECT_TRUE(PushedCommands().empty());
}

TEST_F(ParticleFrontEnd, BatchesRunningOutSkipTheRestOfAnEffect)
{
    // Eight batches: effects at four depths fill them; the fifth depth is not drawn.
    for (int i = 0; i < 5; ++i)
        StartAt(0, 1.0f + float(i));
    UpdateParticles();
    DrawParticles();
    // Four depths with a front and a back scene make 8. Only the four front scenes hold particles,
    // which gives 4 commands.
    EXPECT_EQ(ParticleManager::GetInstance()->GetScenesInUse(), 8u);
    EXPECT_EQ(PushedCommands().size(), 4u);
}

TEST_F(ParticleFrontEnd, RemakingThePoolsAfterADrawLeavesNoHandleBehind)
{
    StartAt(0, 1.0f);
    UpdateParticles();
    DrawParticles();
    PushedCommands();
    ParticleManager* m = ParticleManager::GetInstance();
    // CreateParticles refuses while an effect runs, so the effects go first. The scenes of the
    // last draw may still link handles that are members of the old particles, and these links must
    // be gone before the particles are replaced.
    m->RemoveAll();
    QX_CParticleEditFactory pf;
    ASSERT_EQ(m->CreateParticles(&pf, 10), 1);
    ASSERT_EQ(m->CreateScenes(4), 1);
    StartAt(0, 1.0f);
    UpdateParticles();
    DrawParticles();
    EXPECT_EQ(m->GetScene(0)->count, 1u);
    EXPECT_EQ(PushedCommands().size(), 1u);
}

// Three depths fill three front scenes, so three commands are wanted where two fit. The hand-over
// has to stop there and leave the first two intact.
TEST_F(ParticleFrontEnd, AFullCommandBufferEndsTheHandOver)
{
    for (int i = 0; i < 3; ++i)
        StartAt(0, 1.0f + float(i));
    UpdateParticles();
    RenderCommandBuffer::GetInstance()->Init(16 + 16);   // room for two commands
    DrawParticles();
    EXPECT_EQ(PushedCommands().size(), 2u);
}

} // namespace
} // namespace particletest

namespace particletest {
namespace {

TEST_F(ParticleFixture, TheStartUpStepLoadsTheCommonBankFromTheResidentBuffers)
{
    BankDesc b;
    b.records.push_back(StillRecord("common"));
    std::vector<uint8_t> data, image;
    std::string error;
    ASSERT_TRUE(particle_tools::BuildDataPackage(b, data, &error)) << error;
    // Eight filler bytes will do, since the test checks that the loader was called once and not
    // what the picture holds.
    ASSERT_TRUE(particle_tools::BuildImagePackage(std::vector<uint8_t>(8, 1), image, &error)) << error;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // Slot 12 takes the data package and slot 15 the image package. Both must be filled before
    // InitParticle, which looks for the common bank there.
    ASSERT_EQ(buffers.Alloc(12, int32_t(data.size())), 1);
    ASSERT_EQ(buffers.Alloc(15, int32_t(image.size())), 1);
    std::memcpy(buffers.GetBuffer(12), data.data(), data.size());
    std::memcpy(buffers.GetBuffer(15), image.data(), image.size());
    ShutdownParticleSystem();
    ASSERT_EQ(InitParticle(nullptr), 1);
    EXPECT_EQ(FindParticleByName("common"), 0);
    EXPECT_EQ(loader.calls, 1);
    // The image buffer is released by the load while the data buffer stays, so the test frees 12
    // itself. After that the second start-up finds neither.
    EXPECT_EQ(buffers.GetBuffer(15), nullptr);
    EXPECT_NE(buffers.GetBuffer(12), nullptr);
    buffers.Free(12);
    // Without loaded buffers the common slot stays empty.
    ShutdownParticleSystem();
    // Start-up still gives 1: missing buffers are not a failure.
    ASSERT_EQ(InitParticle(nullptr), 1);
    EXPECT_EQ(ParticleBankTable::GetInstance()->GetBank(0), nullptr);
}

} // namespace
} // namespace particletest
