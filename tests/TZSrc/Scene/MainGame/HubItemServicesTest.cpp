// The hub's effect, item, basketball and stage services against logging fakes, and the
// player and rule queries on the character rig's made-up characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"
#include "support/CharacterFakes.h"
#include "support/CharacterRig.h"
#include "support/FakeItems.h"

namespace {

// Joins n floats with commas, so a vector can be compared as one string. %g drops trailing zeros:
// {0, -0.2f, 0} becomes "0,-0.2,0" and 1.0f becomes "1". With n of 0 the result is empty. The
// texts expected further down depend on this format.
std::string Floats(const float* v, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        char part[32];
        std::snprintf(part, sizeof part, "%s%g", i ? "," : "", static_cast<double>(v[i]));
        text += part;
    }
    return text;
}

// Effects: handles 0..7 of `slots` are the live effects; every operation logs its arguments.
class LoggedEffects : public chara_test::FakeEffects {
public:
    // A handle is just the address of byte n in slots, cast to the effect type. It serves as an
    // identity and must never be dereferenced, since no effect object lies behind it.
    EffectObjectBase* Handle(int n) { return reinterpret_cast<EffectObjectBase*>(&slots[n]); }
    // Gives the handle back if its slot is live. Null matches no slot address, so a null handle
    // and an ended effect both end in nullptr, which is the answer the hub's services have to
    // respect.
    EffectObjectBase* FindActiveEffect(const EffectObjectBase* handle) override
    {
        for (int n = 0; n < 8; ++n) {
            if (handle == Handle(n) && live[n])
                return Handle(n);
        }
        return nullptr;
    }
    // Writes the request in a fixed order: name, position, mirror, wordB, wordC, type, follow,
    // scale, owner. It answers Handle(0) and leaves live untouched, so a spawn does not bring an
    // ended slot back.
    EffectObjectBase* SpawnEffect(const EffectSpawnRequest& r) override
    {
        log.push_back(std::string("spawn ") + r.name + " at " + Floats(r.position, 3) + " " + std::to_string(r.mirror) +
                      " " + std::to_string(r.wordB) + " " + std::to_string(r.wordC) + " " + std::to_string(r.type) +
                      " " + std::to_string(r.follow) + " " + Floats(&r.scale, 1) + " " + std::to_string(r.owner));
        return Handle(0);
    }
    void StopEffect(EffectObjectBase* e) override { log.push_back("stop " + Name(e)); }
    void ChangeEffectAnim(EffectObjectBase* e, const char* a, int32_t f) override
    {
        log.push_back("anim " + Name(e) + " " + a + " " + std::to_string(f));
    }
    void SetEffectFloatParam(EffectObjectBase* e, float v) override { log.push_back("float1 " + Name(e) + " " + Floats(&v, 1)); }
    // The index becomes part of the logged word, which shows which float a hub service picks: the
    // angle service must arrive as "float0" and SetEffectParamFloat2 as "float2". An index of 1
    // would read the same as SetEffectFloatParam's "float1".
    void SetEffectCallerFloat(EffectObjectBase* e, int32_t i, float v) override
    {
        log.push_back("float" + std::to_string(i) + " " + Name(e) + " " + Floats(&v, 1));
    }
    void SetEffectDrawParam(EffectObjectBase* e, int32_t a, int32_t b, int32_t f) override
    {
        log.push_back("draw " + Name(e) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(f));
    }
    void StopEffectMotion(EffectObjectBase* e) override { log.push_back("stopmotion " + Name(e)); }
    // Nonzero on purpose: the hub answers 0 for an ended effect or without a manager, so 77 proves
    // that the call got through.
    int32_t GetEffectParamWord(const EffectObjectBase*) const override { return 77; }
    void FlipEffect(EffectObjectBase* e) override { log.push_back("flip " + Name(e)); }
    // Keeps a copy of the whole request, because the motion test checks its fields one by one; the
    // log line only tells which handle was moved.
    void SetEffectMotion(EffectObjectBase* e, const EffectMotionRequest& m) override
    {
        motions.push_back(m);
        log.push_back("motion " + Name(e));
    }
    void SetEffectSwitch(EffectObjectBase* e, int32_t f) override { log.push_back("switch " + Name(e) + " " + std::to_string(f)); }
    void SetEffectVector(EffectObjectBase* e, const float v[3]) override { log.push_back("vector " + Name(e) + " " + Floats(v, 3)); }
    void SetEffectParamInt(EffectObjectBase* e, int32_t v) override { log.push_back("int " + Name(e) + " " + std::to_string(v)); }
    void SetEffectFacing(EffectObjectBase* e, int32_t f) override { log.push_back("facing " + Name(e) + " " + std::to_string(f)); }

    // Turns a handle back into its slot number by byte distance from slots, so Handle(1) reads
    // "#1". It holds only for pointers made by Handle.
    std::string Name(const EffectObjectBase* e) const
    {
        return "#" + std::to_string(reinterpret_cast<const char*>(e) - slots);
    }
    char slots[8] = {};
    // Slot 2 is the ended effect that the tests use; the other seven are live.
    bool live[8] = {true, true, false, true, true, true, true, true};
    std::vector<std::string> log;
    std::vector<EffectMotionRequest> motions;
};

// A ball whose shot, orbit, launch and hooks are logged.
class LoggedBall : public chara_test::FakeItem {
public:
    int32_t GetShotState() const override { return shotState; }
    // Order in the text: target, w0, w1, direction, value. The floor test compares the whole line,
    // so a swapped or altered argument shows up.
    void Shoot(const float target[3], int32_t w0, int32_t w1, const float direction[3], int32_t value) override
    {
        log.push_back("shoot " + Floats(target, 3) + " " + std::to_string(w0) + " " + std::to_string(w1) + " " +
                      Floats(direction, 3) + " " + std::to_string(value));
    }
    void Launch(int32_t launchKind, const float point[3], const float direction[3], int32_t speed, int32_t flags) override
    {
        log.push_back("launch " + std::to_string(launchKind) + " " + Floats(point, 3) + " " + Floats(direction, 3) + " " +
                      std::to_string(speed) + " " + std::to_string(flags));
    }
    void SetOrbitPoint(const float point[3]) override { log.push_back("orbit " + Floats(point, 3)); }
    int32_t GetThrowTarget() const override { return throwTarget; }
    void ReceiveValue(int32_t v) override { log.push_back("value " + std::to_string(v)); }
    void NotifyAttached(int32_t v) override { log.push_back("attached " + std::to_string(v)); }
    void ChangeToAirImage(int32_t player) override { log.push_back("air " + std::to_string(player)); }
    int32_t shotState = 0;
    // -1 lies outside the player indexes 0..3, so a ball aims at nobody until a test sets a
    // target.
    int32_t throwTarget = -1;
    std::vector<std::string> log;
};

// Items: the shared fake with the lottery, kind spawns, pool walks and the item hooks logged.
class LoggedItems : public chara_test::FakeItems {
public:
    // Logs before adding, so the line stands ahead of whatever the hub does next with the item.
    // The id returned belongs to the item just added, which lets a test compare it with
    // items.back().
    int32_t SpawnItemOfKind(int32_t kind, int32_t extra) override
    {
        lines.push_back("spawn kind " + std::to_string(kind) + " extra " + std::to_string(extra));
        return Add(nextId, kind).id;
    }
    // The draw is not random here: it answers lotteryKind, so a test knows which kind must be
    // spawned next. The placing is logged before the player.
    int32_t DrawItemKind(int32_t placing, int32_t player) override
    {
        lines.push_back("lottery " + std::to_string(placing) + " " + std::to_string(player));
        return lotteryKind;
    }
    // The logged balls come first in the pool, then the shared fake's items.
    gameItem* FindItemById(int32_t id) override
    {
        for (LoggedBall* ball : balls) {
            if (ball->id == id)
                return ball;
        }
        return chara_test::FakeItems::FindItemById(id);
    }
    // Must count the same two lists that GetItemAt walks, or a pool walk would stop early or run
    // past the end.
    int32_t CountItems() const override { return static_cast<int32_t>(balls.size() + items.size()); }
    // With two balls in the pool, n of 0 and 1 gives the balls and n of 2 gives items[0]. There is
    // no range check: n has to lie in 0..CountItems() - 1, and a negative n would wrap to a huge
    // index.
    gameItem* GetItemAt(int32_t n) override
    {
        const size_t i = static_cast<size_t>(n);
        return i < balls.size() ? static_cast<gameItem*>(balls[i]) : &items[i - balls.size()];
    }
    // Not owned: the balls belong to the test or the fixture and must outlive each lookup through
    // the pool.
    std::vector<LoggedBall*> balls;
    int32_t lotteryKind = 5;
};

// Lets a test set the lap count, section and round index that the hub's rule queries read, and
// keeps the last shoot orbit point as text. The current lap is the round member of the shared
// fake.
class RuleSequence : public chara_test::FakeSequence {
public:
    int32_t GetLapCount() const override { return laps; }
    int32_t GetSectionIndex() const override { return section; }
    int32_t GetRedororeRoundIndex() const override { return roundIndex; }
    void SetShootOrbitPoint(const float point[3]) override { orbit = Floats(point, 3); }
    int32_t laps = 1, section = 0, roundIndex = 0;
    std::string orbit;
};

// A stage whose shout search always succeeds: it logs the point and flag, writes a fixed handle
// and returns 1. The caller's handle therefore changes only if the hub really forwarded the call.
class LoggedStage : public game_StageObjectManager {
public:
    void AddCoinScatter(const float[3], int32_t, int32_t) override {}
    int32_t FindApproachingShout(const void*, const float p[3], int32_t* handle, int32_t flag) override
    {
        log.push_back("shout " + Floats(p, 3) + " " + std::to_string(flag));
        *handle = 0x10002;
        return 1;
    }
    std::vector<std::string> log;
};

// Reports a hit for whatever segment it is given, with fixed results: point 1,2,3 and normal
// 0,1,0. These differ from the zeroed output arrays of the test, so it can see that both were
// filled in.
class LoggedCollision : public chara_test::FakeCollision {
public:
    bool HitCheckStage(const float start[3], const float end[3], float point[3], float normal[3]) override
    {
        log.push_back("hit " + Floats(start, 3) + " -> " + Floats(end, 3));
        point[0] = 1, point[1] = 2, point[2] = 3;
        normal[0] = 0, normal[1] = 1, normal[2] = 0;
        return true;
    }
    std::vector<std::string> log;
};

// Installs the fakes into the hub for one test and takes everything back.
class HubServices : public ::testing::Test {
protected:
    // The hub is one shared instance, so what is set here would last beyond the test if TearDown
    // did not undo it. Basket is the starting game type; tests that need another one switch it
    // themselves.
    void SetUp() override
    {
        hub->SetEffectManager(&effects);
        hub->SetItemManager(&items);
        hub->SetSequenceManager(&sequence);
        hub->SetEventManager(&events);
        // The basketball services get their ball from the sequence, not from the item pool. The
        // ball joins the pool only in a test that pushes it into items.balls.
        sequence.ball = &ball;
        ball.id = 50;
        ball.kind = item_basketball;
        hub->SetGameType(kGameTypeBasket);
    }
    // The fakes are members of the fixture and die with it, so the hub has to let go of them here,
    // while they still exist.
    void TearDown() override
    {
        hub->Clear();
        hub->SetGameType(kGameTypeRun);
        // The stage object manager is set through a free function rather than the hub, so it needs
        // its own reset. One test installs a stage that is local to its body.
        SetStageObjectManager(nullptr);
    }

    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    LoggedEffects effects;
    LoggedItems items;
    RuleSequence sequence;
    chara_test::FakeEvents events;
    LoggedBall ball;
};

// Table test: each row holds a service call and the one log line it must leave. Rows without this
// call free functions, the others methods of the hub; both kinds must look the handle up before
// they forward anything.
TEST_F(HubServices, AnEffectServiceReachesOnlyAnActiveEffect)
{
    const float v[3] = {1, 2, 3};
    // Each service once on a live handle (#1), then on a handle whose effect has ended (#2).
    const struct {
        const char* service;
        std::function<void(EffectObjectBase*)> call;
        const char* expected;
    } cases[] = {
        {"ChangeEffectAnim", [](EffectObjectBase* h) { ChangeEffectAnim(h, "spin", 1); }, "anim #1 spin 1"},
        {"StopEffect", [](EffectObjectBase* h) { StopEffect(h); }, "stop #1"},
        {"SetEffectDrawParam", [](EffectObjectBase* h) { SetEffectDrawParam(h, 4, 5, 1); }, "draw #1 4 5 1"},
        {"SetEffectFloatParam", [](EffectObjectBase* h) { SetEffectFloatParam(h, 0.5f); }, "float1 #1 0.5"},
        {"SetEffectAngle", [](EffectObjectBase* h) { SetEffectAngle(h, -30.0f); }, "float0 #1 -30"},
        {"SetEffectParamFloat", [this](EffectObjectBase* h) { hub->SetEffectParamFloat(h, 0.25f); }, "float0 #1 0.25"},
        {"SetEffectParamFloat2", [this](EffectObjectBase* h) { hub->SetEffectParamFloat2(h, 2.0f); }, "float2 #1 2"},
        {"StopEffectMotion", [this](EffectObjectBase* h) { hub->StopEffectMotion(h); }, "stopmotion #1"},
        {"FlipEffect", [this](EffectObjectBase* h) { hub->FlipEffect(h); }, "flip #1"},
        {"SetEffectSwitch", [this](EffectObjectBase* h) { hub->SetEffectSwitch(h, 1); }, "switch #1 1"},
        {"SetEffectVector", [this, &v](EffectObjectBase* h) { hub->SetEffectVector(h, v); }, "vector #1 1,2,3"},
        {"SetEffectParamInt", [this](EffectObjectBase* h) { hub->SetEffectParamInt(h, -9); }, "int #1 -9"},
        {"SetEffectFacing", [this](EffectObjectBase* h) { hub->SetEffectFacing(h, 1); }, "facing #1 1"},
        {"SetEffectMotion", [this, &v](EffectObjectBase* h) { hub->SetEffectMotion(h, 1, v, 2.0f, 30, nullptr); },
         "motion #1"},
    };
    // Three calls for each row, one of which may log: slot 1 is live, slot 2 has ended, null is no
    // handle. The log is emptied first so that a row cannot pass on the line of the previous one.
    for (const auto& c : cases) {
        effects.log.clear();
        c.call(effects.Handle(1));
        c.call(effects.Handle(2));
        c.call(nullptr);
        // ASSERT rather than EXPECT, since the next check reads log[0] and an empty log would be
        // read out of bounds.
        ASSERT_EQ(effects.log.size(), 1u) << c.service << ": an ended effect or no handle changes nothing";
        EXPECT_EQ(effects.log[0], c.expected) << c.service;
    }
    EXPECT_EQ(hub->GetEffectParamWord(effects.Handle(1)), 77);
    EXPECT_EQ(hub->GetEffectParamWord(effects.Handle(2)), 0);
    // With the manager gone, the calls must return quietly although slot 1 is still marked live in
    // the fake.
    hub->SetEffectManager(nullptr);
    StopEffect(effects.Handle(1));
    EXPECT_EQ(hub->GetEffectParamWord(effects.Handle(1)), 0) << "no effect manager: nothing";
}

// Three motion calls differ in how they treat the kind. The second form keeps 0 to 3 and turns the
// rest into 2, the third keeps 0 to 2 and turns the rest into 2, and the fourth passes the kind as
// it is. So kind 3 arrives as 3, 2 and 3, and kind -1 as 2, 2 and -1.
TEST_F(HubServices, TheMotionFormsPassTheirKindsAndWords)
{
    const float p[3] = {4, 5, 6};
    // Only the address matters: the request must carry this same pointer in follow, and its value
    // is never read.
    const int marker = 0;
    const struct {
        int32_t kind, second, third;
    } kinds[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 2}, {4, 2, 2}, {-1, 2, 2}};
    for (const auto& k : kinds) {
        effects.motions.clear();
        // The 99 goes to the second and third forms alone and no check looks at it. The 7 must
        // come out as wordA in all three requests, which would reveal the two being swapped.
        hub->SetEffectMotionB(effects.Handle(0), k.kind, p, 1.5f, 99, 7, &marker);
        hub->SetEffectMotionC(effects.Handle(0), k.kind, p, 1.5f, 99, 7, &marker);
        hub->SetEffectMotionD(effects.Handle(0), k.kind, p, 1.5f, 7, &marker);
        ASSERT_EQ(effects.motions.size(), 3u);
        EXPECT_EQ(effects.motions[0].form, 2);
        EXPECT_EQ(effects.motions[0].kind, k.second) << "second form, kind " << k.kind;
        EXPECT_EQ(effects.motions[1].form, 3);
        EXPECT_EQ(effects.motions[1].kind, k.third) << "third form, kind " << k.kind;
        EXPECT_EQ(effects.motions[2].form, 4);
        EXPECT_EQ(effects.motions[2].kind, k.kind) << "the fourth form passes every kind";
        for (const EffectMotionRequest& m : effects.motions) {
            EXPECT_EQ(m.wordA, 7);
            EXPECT_EQ(m.follow, &marker);
            EXPECT_EQ(Floats(m.point, 3), "4,5,6");
            EXPECT_FLOAT_EQ(m.speed, 1.5f);
        }
    }
    effects.motions.clear();
    hub->SetEffectMotion(effects.Handle(0), 5, p, 1.0f, 40, nullptr);
    // The timed motion shares form 1 with the plain one, and what tells them apart is switch2 and
    // the duration. Here 11 must land in wordA and 12 in wordB, while the plain call's 40 is its
    // duration.
    hub->SetEffectMotionTimed(effects.Handle(0), 5, p, 1.0f, 11, nullptr, 12);
    ASSERT_EQ(effects.motions.size(), 2u);
    EXPECT_EQ(effects.motions[0].form, 1);
    EXPECT_EQ(effects.motions[0].duration, 40);
    EXPECT_EQ(effects.motions[0].switch2, 0) << "the plain motion clears both switches";
    EXPECT_EQ(effects.motions[1].form, 1);
    EXPECT_EQ(effects.motions[1].duration, 0) << "the timed motion has no duration";
    EXPECT_EQ(effects.motions[1].switch2, 1);
    EXPECT_EQ(effects.motions[1].wordA, 11);
    EXPECT_EQ(effects.motions[1].wordB, 12);
}

// The arguments 1 to 6 and the scale 0.5 are all different, so two words swapped on the way to the
// spawn would change the logged text. The handle that the manager returns must come back to the
// caller.
TEST_F(HubServices, PlayEffectHandsEveryWordToTheSpawn)
{
    const float p[3] = {1, 0, -2};
    EXPECT_EQ(PlayEffect("star", p, 1, 2, 3, 4, 5, 0.5f, 6), effects.Handle(0));
    ASSERT_EQ(effects.log.size(), 1u);
    EXPECT_EQ(effects.log[0], "spawn star at 1,0,-2 1 2 3 4 5 0.5 6");
    hub->SetEffectManager(nullptr);
    EXPECT_EQ(PlayEffect("star", p, 0, 0, 0, 0, 0, 1.0f, 0), nullptr);
}

// Fills the queue, overflows it, frees one record and fills it again. QueueEffect answers 1 when
// the effect was stored and 0 when no record is free, without overwriting a waiting one.
TEST_F(HubServices, SixteenEffectsWaitInTheQueueAndTheMatchEndEmptiesIt)
{
    const float p[3] = {1, 2, 3};
    int32_t params[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < game_MainGameCommon::kQueuedEffects; ++i) {
        // The same array is changed for each call, and record 5 must still hold 5 afterwards: this
        // shows that the queue copies the params instead of keeping the pointer.
        params[0] = i;
        ASSERT_EQ(hub->QueueEffect(i == 3 ? "a_name_well_past_the_thirty_one_letters" : "spark", p, params), 1) << i;
    }
    EXPECT_EQ(hub->QueueEffect("spark", p, params), 0) << "all sixteen used";
    // The name is cut to 31 characters and stays terminated, so the part "_letters" is lost rather
    // than written past the record.
    EXPECT_STREQ(hub->GetQueuedEffect(3).name, "a_name_well_past_the_thirty_one");
    EXPECT_EQ(hub->GetQueuedEffect(5).params[0], 5);
    // Taking record 5 opens the only gap in a full queue, so the next effect has to land there and
    // bring its own name and params.
    hub->TakeQueuedEffect(5);
    params[0] = 99;
    EXPECT_EQ(hub->QueueEffect("late", p, params), 1);
    EXPECT_STREQ(hub->GetQueuedEffect(5).name, "late") << "the first empty record is reused";
    EXPECT_EQ(hub->GetQueuedEffect(5).params[0], 99);
    hub->Clear();
    for (int i = 0; i < game_MainGameCommon::kQueuedEffects; ++i)
        EXPECT_FALSE(hub->GetQueuedEffect(i).used);
}

// Each kind is added under its own id, starting at 200, and asked back by id. The first row, a
// basketball with id 200, is used again below for the air image and the launch.
TEST_F(HubServices, ItemQueriesAnswerByKindAndForgetMissingItems)
{
    const struct {
        int32_t kind;
        bool ball;
    } kinds[] = {{item_basketball, true}, {item_chanceball_basket, true}, {item_crashball, true},
                 {11, false}, {item_slime_bullet, false}, {0, false}};
    int32_t id = 200;
    for (const auto& k : kinds) {
        items.Add(id, k.kind);
        EXPECT_EQ(hub->IsBallItem(id), k.ball) << "kind " << k.kind;
        EXPECT_EQ(hub->GetItemKind(id), k.kind);
        ++id;
    }
    // An id that no item has must give harmless answers: not a ball, kind 0, and no air image set.
    EXPECT_FALSE(hub->IsBallItem(999));
    EXPECT_EQ(hub->GetItemKind(999), 0);
    EXPECT_FALSE(hub->SetItemAirImage(1, 999));
    EXPECT_TRUE(hub->SetItemAirImage(1, 200));

    const int32_t created = hub->CreateItem(7, 3);
    EXPECT_EQ(created, items.items.back().id);
    EXPECT_EQ(items.lines.back(), "spawn kind 7 extra 3");
    const float p[3] = {1, 2, 3}, d[3] = {0, 1, 0};
    // Despite its name, SpawnItem launches an item that already exists, found by its id. That is
    // why the unknown id 999 adds no line to the log.
    SpawnItem(200, 9, p, d, 4, 1, 0, 0);
    EXPECT_EQ(items.lines.back(), "launch 200 9 frames 4");
    const size_t before = items.lines.size();
    SpawnItem(999, 9, p, d, 4, 1, 0, 0);
    EXPECT_EQ(items.lines.size(), before) << "an unknown id launches nothing";
    // The item with id 200 is still in the fake, but without a manager the hub cannot reach it.
    // Creating then gives -1, which cannot be taken for the id of an item.
    hub->SetItemManager(nullptr);
    EXPECT_EQ(hub->CreateItem(7, 3), -1);
    EXPECT_FALSE(hub->IsBallItem(200));
}

// Three hub calls end in three different hooks of the same ball: ApplyItemToOwner in ReceiveValue,
// NotifyItem in NotifyAttached and SetItemAirImage in ChangeToAirImage, which gets the player. The
// log keeps their order.
TEST_F(HubServices, ItemValuesReachTheItemOrItsAttachedObject)
{
    items.balls.push_back(&ball);
    hub->ApplyItemToOwner(50, 8);
    hub->NotifyItem(50, 9);
    EXPECT_TRUE(hub->SetItemAirImage(2, 50));
    EXPECT_EQ(ball.log, (std::vector<std::string>{"value 8", "attached 9", "air 2"}));
    hub->ApplyItemToOwner(999, 1);
    hub->NotifyItem(999, 1);
    hub->SetItemManager(nullptr);
    hub->ApplyItemToOwner(50, 1);
    EXPECT_EQ(ball.log.size(), 3u) << "an unknown id or no item manager reaches nothing";
}

// A target height below 0.001 is raised to 0.1, while 0.001 itself and anything higher passes
// unchanged. So 0.0005 becomes 0.1 but 0.001 stays, and x and z are never touched.
TEST_F(HubServices, ABasketShotNeverAimsIntoTheFloor)
{
    const float dir[3] = {0, 0, 1};
    const struct {
        float y, expected;
    } heights[] = {{-1.0f, 0.1f}, {0.0f, 0.1f}, {0.0005f, 0.1f}, {0.001f, 0.001f}, {2.5f, 2.5f}};
    for (const auto& h : heights) {
        ball.log.clear();
        const float target[3] = {3, h.y, 4};
        hub->ShootBasketball(target, 1, 2, dir, 9);
        ASSERT_EQ(ball.log.size(), 1u);
        const float expected[3] = {3, h.expected, 4};
        EXPECT_EQ(ball.log[0], "shoot " + Floats(expected, 3) + " 1 2 0,0,1 9") << "y " << h.y;
    }
    const float point[3] = {1, 5, 2};
    // A drop is a launch with fixed values: kind 29 from the given point, slightly downwards,
    // speed 2 and no flags. Only the point comes from the caller.
    hub->DropBasketball(point);
    EXPECT_EQ(ball.log.back(), "launch 29 1,5,2 0,-0.2,0 2 0");
    // Shooting and dropping both ask the sequence for the ball, so clearing it there must silence
    // both.
    sequence.ball = nullptr;
    ball.log.clear();
    hub->ShootBasketball(point, 1, 2, dir, 9);
    hub->DropBasketball(point);
    EXPECT_TRUE(ball.log.empty()) << "no ball, no shot";
}

// One call has to reach three places: an event item whose colour follows the ball's shot state,
// the ball's own orbit point, and the sequence's. States 0 to 3 each have a colour; a state
// outside them shows nothing.
TEST_F(HubServices, TheShotOrbitTakesItsColourFromTheBallsState)
{
    const float point[3] = {2, 3, 4};
    const struct {
        int32_t state;
        uint32_t colour;
    } states[] = {{0, 0xFF7FEA00u}, {1, 0xFF0097FFu}, {2, 0xFFFFD000u}, {3, 0xFFFF3D52u}};
    for (const auto& s : states) {
        ball.shotState = s.state;
        // Empties the fake's event items, so that Find cannot meet the marker of the previous
        // state and hide a missing one.
        events.count = 0;
        hub->ShowShootOrbit(point);
        chara_test::FakeEventItem* orbit = events.Find(kEventItemBallMarker, 4);
        ASSERT_NE(orbit, nullptr) << "state " << s.state;
        EXPECT_EQ(orbit->phase, 0);
        EXPECT_EQ(orbit->colour, s.colour) << "state " << s.state;
        EXPECT_EQ(orbit->attached, "shoot_orbit.hip");
        EXPECT_EQ(ball.log.back(), "orbit 2,3,4");
        EXPECT_EQ(sequence.orbit, "2,3,4") << "the rule's basket work keeps the point";
    }
    hub->DeleteShootOrbit();
    EXPECT_EQ(events.Find(kEventItemBallMarker, 4), nullptr);

    // The values just outside 0..3 on either side, which would read beyond a table of four colours
    // if the hub did not check the state.
    for (int32_t state : {-1, 4}) {
        ball.shotState = state;
        events.count = 0;
        hub->ShowShootOrbit(point);
        EXPECT_EQ(events.count, 0) << "no orbit in shot state " << state;
    }
    // Back to a state that does show an orbit, so the game type is the one remaining reason for an
    // empty event list.
    ball.shotState = 0;
    hub->SetGameType(kGameTypeRedorore);
    hub->ShowShootOrbit(point);
    EXPECT_EQ(events.count, 0) << "only the basketball shows an orbit";
    int32_t words[5] = {};
    EXPECT_EQ(hub->BasketballAction(point, nullptr, nullptr, words), nullptr);
}

// Each search is tried first without anything to ask and then with a fake installed. The handle
// starts at 0 and must stay so after each failed search, so that a caller does not pick up a stale
// target.
TEST_F(HubServices, StageQueriesForwardToTheStageAndCollision)
{
    const float a[3] = {0, 1, 0}, b[3] = {0, -1, 0};
    float point[3] = {}, normal[3] = {};
    int32_t handle = 0;
    EXPECT_FALSE(hub->HitCheckStage(a, b, point, normal)) << "no collision manager";
    EXPECT_EQ(hub->FindStageTarget(1, a, &handle, 0), 0) << "no stage";
    EXPECT_EQ(handle, 0);

    LoggedCollision collision;
    hub->SetCollisionManager(&collision);
    EXPECT_TRUE(hub->HitCheckStage(a, b, point, normal));
    EXPECT_EQ(collision.log.back(), "hit 0,1,0 -> 0,-1,0");
    EXPECT_EQ(Floats(point, 3), "1,2,3");
    EXPECT_EQ(Floats(normal, 3), "0,1,0");

    // The gimmick and push-hand searches are the background's stage set's (the gimmick tests
    // search a real one): a stage object manager alone finds none.
    LoggedStage stage;
    SetStageObjectManager(&stage);
    // Neither search may fall back on the stage object manager, and the log check at the end
    // confirms it: the shout line is the only one there.
    EXPECT_EQ(hub->FindStageTarget(1, a, &handle, 0), 0);
    EXPECT_EQ(hub->FindStageObjectNear(a, &handle, 1, 1), 0);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(hub->FindApproachingShout(nullptr, a, &handle, 1), 1);
    EXPECT_EQ(handle, 0x10002);
    EXPECT_EQ(stage.log, (std::vector<std::string>{"shout 0,1,0 1"}));
}

// The lap is counted from 0, so with several laps the final one starts at laps - 1: lap 2 of 3
// laps counts, lap 1 does not. A race of one lap goes by section instead, where 3 is too early and
// 4 is final. The opening needs lap 0 and section 0.
TEST_F(HubServices, RuleQueriesReadTheSequenceOfTheirGameType)
{
    const struct {
        int32_t type, laps, lap, section;
        bool finalLap, opening;
        const char* why;
    } cases[] = {
        {kGameTypeRun, 3, 1, 0, false, false, "lap 2 of 3"},
        {kGameTypeRun, 3, 2, 0, true, false, "the last of three laps"},
        {kGameTypeRun, 3, 3, 0, true, false, "past the last lap still counts"},
        {kGameTypeRun, 1, 0, 3, false, false, "one lap, section 3"},
        {kGameTypeRun, 1, 0, 4, true, false, "one lap: the final stretch is section 4"},
        {kGameTypeRun, 1, 0, 0, false, true, "the race's opening"},
        {kGameTypeRun, 2, 0, 0, false, true, "opening of a two-lap race"},
        {kGameTypeBasket, 3, 2, 0, false, false, "only the race has laps"},
        {kGameTypeBasket, 1, 0, 0, false, false, "only the race has an opening"},
    };
    for (const auto& c : cases) {
        // Type, laps, lap and section are all set anew for each row, so no row depends on the
        // order of the table.
        hub->SetGameType(c.type);
        sequence.laps = c.laps;
        sequence.round = c.lap;
        sequence.section = c.section;
        EXPECT_EQ(hub->IsFinalLap(), c.finalLap) << c.why;
        EXPECT_EQ(hub->IsRunOpening(), c.opening) << c.why;
    }
    // The round index 255 marks the deciding round, and only in Redorore; the same index in Run
    // means nothing.
    const struct {
        int32_t type, roundIndex;
        bool deciding;
    } rounds[] = {{kGameTypeRedorore, 0, false}, {kGameTypeRedorore, 255, true}, {kGameTypeRun, 255, false}};
    for (const auto& r : rounds) {
        hub->SetGameType(r.type);
        sequence.roundIndex = r.roundIndex;
        EXPECT_EQ(hub->IsDecidingRound(), r.deciding) << "type " << r.type << " round " << r.roundIndex;
    }
    hub->SetSequenceManager(nullptr);
    hub->SetGameType(kGameTypeRun);
    EXPECT_FALSE(hub->IsFinalLap());
    EXPECT_FALSE(hub->IsRunOpening());
}

// ---- On the rig's characters ----

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

// Runs the hub against full characters built by the rig instead of bare fakes. A test calls Make
// first, since rig is null until then and Work would dereference it.
class HubRigServices : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs that. One step is run so that the characters have
    // been through a frame before a test changes their state.
    void Make(int32_t type)
    {
        RigSetup setup;
        setup.gameType = type;
        rig = std::make_unique<CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        rig->Step();
    }
    CharacterWork* Work(int32_t player) { return rig->Character(player)->GetWork(); }

    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    std::unique_ptr<CharacterRig> rig;
};

// GetPlayerByRank2 looks for the character whose result flag is 0. The flags start as 5, 6, 0 and
// 8, so player 2 is found; once that flag becomes 1, no zero is left and the answer is null.
TEST_F(HubRigServices, TheSecondRankSearchAndThePlayerWord)
{
    Make(kGameTypeRun);
    for (int32_t p = 0; p < 4; ++p)
        rig->Character(p)->SetResultFlag(p == 2 ? 0 : p + 5);
    EXPECT_EQ(hub->GetPlayerByRank2(), rig->Character(2));
    rig->Character(2)->SetResultFlag(1);
    EXPECT_EQ(hub->GetPlayerByRank2(), nullptr) << "nobody placed first";

    // The player word is the status word as a whole. An index past the last player gives -1
    // instead of reading a fifth character.
    Work(1)->status = 0x123u;
    EXPECT_EQ(hub->GetPlayerWord(1), 0x123);
    EXPECT_EQ(hub->GetPlayerWord(4), -1) << "no such player";
    hub->OnPlayStartAll();
}

// Builds up the candidates step by step: nobody, then a ball in flight, then an aiming player as
// well. The answer is a player index in each case; for a ball it is the holder, not the item id.
TEST_F(HubRigServices, ADodgeTargetIsAnAimingPlayerFirstThenAThrownBall)
{
    Make(kGameTypeRedorore);
    LoggedItems items;
    hub->SetItemManager(&items);
    int32_t found = -1;
    EXPECT_FALSE(hub->FindDodgeTarget(2, &found));
    EXPECT_EQ(found, -1) << "untouched when nobody aims";

    // A thrown ball of player 3 aimed at player 2.
    LoggedBall other, thrown;
    // The first ball aims at player 0 and has to be passed over. The second aims at 2 and belongs
    // to 3, so 3 is the expected result.
    other.id = 70, other.throwTarget = 0, other.holder = 0;
    thrown.id = 71, thrown.throwTarget = 2, thrown.holder = 3;
    items.balls = {&other, &thrown};
    EXPECT_TRUE(hub->FindDodgeTarget(2, &found));
    EXPECT_EQ(found, 3);

    // Player 1 holding the ball in a dodge throw, aiming at 2: the player comes first.
    CharacterWork* work = Work(1);
    // An aiming player needs three things together: the holding status, a throw action such as 46,
    // and the target in the action's scratch area. The target is copied in as bytes at four times
    // its word index.
    work->status |= kStatusHolding;
    work->action = 46;
    int32_t aim = 2;
    std::memcpy(work->actionScratch + 4 * kScratchAimTarget, &aim, sizeof aim);
    // Checks the hand-made state through the character's own getter first, so a wrong scratch
    // offset fails here and not as a puzzling search result.
    ASSERT_EQ(rig->Character(1)->GetAimTarget(), 2);
    EXPECT_TRUE(hub->FindDodgeTarget(2, &found));
    EXPECT_EQ(found, 1);

    hub->SetGameType(kGameTypeBasket);
    found = -1;
    EXPECT_FALSE(hub->FindDodgeTarget(2, &found)) << "dodgeball only";
    hub->SetGameType(kGameTypeRedorore);
    // The local items die at the end of this body, before the rig does, so the hub must point at
    // the rig's own items again.
    hub->SetItemManager(&rig->items);
}

// The placing for the draw comes from the result kind in Run and from the result flag in Redorore.
// Both are set, to 7 and 3, so the number in the lottery line tells which one was read.
TEST_F(HubRigServices, ALotteryItemIsDrawnByTheRaceOrRuleByteTakenAndAnnounced)
{
    const struct {
        int32_t type, expectedPlacing;
    } cases[] = {{kGameTypeRun, 7}, {kGameTypeRedorore, 3}};
    for (const auto& c : cases) {
        Make(c.type);
        LoggedItems items;
        items.lotteryKind = 5;
        hub->SetItemManager(&items);
        gameCharacter* character = rig->Character(1);
        character->SetResultKind(7);
        character->SetResultFlag(3);
        // Drops sounds from the setup, so the voice line found below must come from this item.
        rig->sound.lines.clear();
        hub->GiveLotteryItem(character);
        ASSERT_GE(items.lines.size(), 2u);
        // The draw must come before the spawn, because its result is the kind to spawn. Later
        // lines may follow, hence the check for at least two.
        EXPECT_EQ(items.lines[0], "lottery " + std::to_string(c.expectedPlacing) + " 1") << "type " << c.type;
        EXPECT_EQ(items.lines[1], "spawn kind 5 extra 0");
        EXPECT_EQ(items.items.back().kind, 5);
        EXPECT_NE(std::find(rig->sound.lines.begin(), rig->sound.lines.end(), "voice 1 032"), rig->sound.lines.end())
            << "the player announces the item";
        hub->SetItemManager(&rig->items);
        // Make builds a new rig before the assignment destroys the old one. Without this reset the
        // old rig would be torn down after the new one was set up on the same hub.
        rig.reset();
    }
}

// ApplyItemToOwner does two things: it may start an action on the holder, depending on the item's
// kind, and it hands the value to the item. The second must happen even when the first has nobody
// or nothing to act on.
TEST_F(HubRigServices, AnItemsValueFirstTellsItsOwnerTheKind)
{
    Make(kGameTypeRedorore);
    LoggedItems items;
    hub->SetItemManager(&items);
    LoggedBall thrown, other, stray;
    thrown.id = 80, thrown.kind = 15, thrown.holder = 2;   // kind 15 makes its owner throw
    other.id = 81, other.kind = 14, other.holder = 1;
    stray.id = 82, stray.kind = 15, stray.holder = 7;       // no such player
    items.balls = {&thrown, &other, &stray};

    const int32_t before1 = Work(1)->action;
    // Clears the air hop bit so that the first call meets a player on the ground. Kind 15 then
    // starts action 55, and with the bit set action 54.
    Work(2)->status &= ~kStatusAirHop;
    hub->ApplyItemToOwner(80, 6);
    EXPECT_EQ(Work(2)->action, 55) << "on the ground";
    Work(2)->status |= kStatusAirHop;
    hub->ApplyItemToOwner(80, 7);
    EXPECT_EQ(Work(2)->action, 54) << "in an air hop";
    EXPECT_EQ(thrown.log, (std::vector<std::string>{"value 6", "value 7"}));

    hub->ApplyItemToOwner(81, 3);
    EXPECT_EQ(Work(1)->action, before1) << "another kind asks its owner for nothing";
    EXPECT_EQ(other.log, (std::vector<std::string>{"value 3"}));

    // Holder 7 must not be used as a character index, yet the ball still receives its value.
    hub->ApplyItemToOwner(82, 4);
    EXPECT_EQ(stray.log, (std::vector<std::string>{"value 4"})) << "an owner outside 0..3 is nobody";
    hub->SetItemManager(&rig->items);
}

} // namespace
