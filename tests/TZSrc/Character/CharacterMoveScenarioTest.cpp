// A made-up character of the test content set moves on the fakes: a scripted pad runs it
// right, dashes, guards, jumps, air-dashes, lands on the floor and changes lane, while a
// scripted rule adds and removes buffs on given frames. Two runs trace the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "CharacterMoveFixture.h"

namespace {

class CharacterMoveScenario : public chara_test::CharacterMoveTest {
protected:
    // Pad 0 by frame: right all along, A at 20 (the dash), X 45..59 (the guard stance), B at
    // 70 (the jump), A at 74 (the air dash), down at 130 (a lane change).
    static uint32_t Pad(int32_t f)
    {
        uint32_t held = chara_test::kRight;
        if (f >= 20 && f < 22)
            held |= chara_test::kButton1;
        if (f >= 45 && f < 60)
            held |= chara_test::kButton3;
        if (f >= 70 && f < 72)
            held |= chara_test::kButton2;
        if (f >= 74 && f < 76)
            held |= chara_test::kButton1;
        if (f >= 130 && f < 132)
            held |= chara_test::kDown;
        return held;
    }

    // The floor at y 0, as the stage contact keeps it after the update: a character below
    // it stands on it, and one in the air lands.
    static void FloorContact(gameCharacter& c)
    {
        CharacterWork& w = *c.GetWork();
        if (w.position.y >= 0.0f)
            return;
        const bool airborne = (w.status & kStatusAirborne) != 0;
        w.position.y = 0.0f;
        w.velocity.y = w.verticalSpeed = 0.0f;
        if (airborne)
            c.GetLogic()->Land();
        w.status |= kStatusGrounded;
    }

    // The rule's calls through the public operations.
    static void Rule(gameCharacter& c, int32_t f)
    {
        if (f == 10)
            c.AddBuff(2, 30, 0, 0, 0);
        if (f == 15)
            c.AddBuff(27, 1, 0, 0, 1);  // endless
        if (f == 100)
            c.RemoveBuff(27);
    }

    // Plays a fresh character of the content set for some frames.
    void Play(int32_t frames)
    {
        gameCharacter c;
        trace_.clear();
        const std::string own = chara_test::ReadSource("char/char_amber_anim.json");
        const std::string shared = chara_test::ReadSource("char/default_anim.json");
        MatchCharacterDocuments documents;
        documents.character = own.c_str();
        documents.shared = shared.c_str();
        ASSERT_TRUE(c.Initialise(&record_, 0, documents, nullptr, 0, 0));
        maxStamina_ = c.GetMaxStamina();
        dashCost_ = c.GetDashCost();
        uint32_t previous = 0;
        at_.assign(static_cast<size_t>(frames) + 1, CharacterWork{});
        for (int32_t f = 1; f <= frames; ++f) {
            const uint32_t held = Pad(f);
            hub_.keys.view = MainGameKeyView{held, held & ~previous, previous & ~held};
            previous = held;
            FloorContact(c);
            Rule(c, f);
            c.Update();
            const CharacterWork& w = *c.GetWork();
            at_[static_cast<size_t>(f)] = w;
            char line[160];
            std::snprintf(line, sizeof line, "%d act %u pos %a %a %a speed %a stamina %d status %x lane %u buffs",
                          f, w.action, w.position.x, w.position.y, w.position.z, w.speed, w.stamina, w.status,
                          w.entryOrdinal);
            trace_ += line;
            for (int32_t kind = 1; kind <= 30; ++kind) {
                if (c.HasBuff(kind))
                    trace_ += " " + std::to_string(kind) + ":" + std::to_string(c.GetBuffFramesLeft(kind));
            }
            trace_ += "\n";
        }
    }

    std::vector<CharacterWork> at_;
    std::string trace_;
    int32_t maxStamina_ = 0;
    int32_t dashCost_ = 0;
};

constexpr int32_t kFrames = 180;

TEST_F(CharacterMoveScenario, APadRunsDashesGuardsJumpsLandsAndChangesLane)
{
    Play(kFrames);
    const int32_t max = maxStamina_;
    EXPECT_EQ(at_[10].action, 2);
    EXPECT_GT(at_[19].position.x, at_[10].position.x + 0.5f);
    EXPECT_EQ(at_[19].stamina, max);
    EXPECT_EQ(at_[20].action, 10) << "the dash";
    EXPECT_EQ(at_[20].stamina, max - dashCost_);
    EXPECT_TRUE(at_[50].status & kStatusGuardDash) << "the guard stance";
    EXPECT_LT(at_[55].stamina, at_[47].stamina) << "the stance drains stamina";
    EXPECT_FALSE(at_[65].status & kStatusGuardDash);
    EXPECT_GT(at_[72].position.y, 0.3f) << "the jump rises";
    EXPECT_EQ(at_[75].action, 93) << "the air dash";
    int32_t landed = 0;
    for (int32_t f = 76; f < 130 && landed == 0; ++f) {
        if (at_[static_cast<size_t>(f)].action == 87)
            landed = f;
    }
    ASSERT_NE(landed, 0) << "the landing";
    EXPECT_EQ(at_[static_cast<size_t>(landed) + 10].action, 2);
    EXPECT_EQ(at_[static_cast<size_t>(landed) + 10].position.y, 0.0f);
    EXPECT_EQ(at_[129].entryOrdinal, 0);
    EXPECT_FLOAT_EQ(at_[129].position.z, 1.88f);
    EXPECT_EQ(at_[131].entryOrdinal, 1) << "the lane change";
    EXPECT_FLOAT_EQ(at_[170].position.z, 0.63f);
}

TEST_F(CharacterMoveScenario, TheRulesBuffsExpireOnTheirFramesAndEndlessOnesStay)
{
    for (int32_t type : {kGameTypeRun, kGameTypeBasket}) {
        SCOPED_TRACE(type);
        chara_test::GameTypeScope game(type);
        Play(120);
        auto has = [&](int32_t f, int32_t kind) {
            for (const CharacterBuffEntry& e : at_[static_cast<size_t>(f)].buffList) {
                if (e.kind == kind)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(has(38, 2)) << "added on frame 10 for 30 frames";
        EXPECT_FALSE(has(39, 2));
        EXPECT_TRUE(has(99, 27));
        EXPECT_FALSE(has(100, 27));
    }
}

TEST_F(CharacterMoveScenario, TwoRunsTraceTheSameBytes)
{
    Play(kFrames);
    const std::string first = trace_;
    Play(kFrames);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == trace_) << "the second run differs";
}

}  // namespace
