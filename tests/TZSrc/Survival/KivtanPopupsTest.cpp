// The survival popups on a world the test scripts (keys, random draws, the run's weapons,
// hit points, time and money, the sounds) and a painter that records what they draw: the
// reward choices and how they are given, the popup host's kinds and key guides, the overlay
// popup's states, the cursor animation, the level-up choice with its skip and the treasure
// reveal with its music.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Survival/KivtanETCController.h"
#include "TZSrc/Survival/KivtanPopups.h"
#include "TZSrc/Survival/KivtanRunPopups.h"
#include "TZSrc/SurvivalHub/TechniqueListView.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace popups_test {

namespace etc = Scene::MainGame::Kivtan::ETC;
using json = nlohmann::json;

// The index is the weapon type as a number. Types start at 1, so entry 0 is an empty string that
// AllWeaponRows skips.
constexpr const char* kTypeNames[13] = {"",        "WATERSHOT", "GRENADE",   "BLADE", "BALL",    "THUNDER", "BARRIER",
                                        "SATELLITE", "LASER",   "3WAY",      "MISSILE", "DRONE_S", "DRONE_H"};

// Every type at every level, "desc" the type's number.
std::string AllWeaponRows()
{
    // 12 types at 15 levels give 180 rows. The levels go past the ordinary maximum of 10 because
    // techniques can raise it, and "desc" carries the type so that a description such as
    // DUNEX_WEAPONDetails_002 shows which weapon it came from.
    json rows = json::array();
    for (int32_t t = 1; t <= 12; ++t)
        for (int32_t level = 1; level <= 15; ++level)
            rows.push_back({{"weapon_type", kTypeNames[t]}, {"level", level}, {"attack", 10}, {"freq", 10},
                            {"speed", 1}, {"duration", 10}, {"knockback", 1}, {"shots_num", 1}, {"offset_y", 0},
                            {"offset_x", 0}, {"size_z", 0.1}, {"size_y", 0.1}, {"size_x", 0.1}, {"size_sub_z", 0},
                            {"size_sub_y", 0}, {"size_sub_x", 0}, {"effect_scale", 1}, {"desc", t},
                            {"specif_param", 0}});
    return rows.dump();
}

// Answers the popups' questions from public fields and writes each action down as a short text, so
// a test sets the fields, runs frames and compares whole lists. The order inside a list is
// therefore checked along with its content.
class ScriptedWorld : public KivtanPopupWorld {
public:
    ScriptedWorld()
    {
        weapons.Load(AllWeaponRows().c_str());
        // The weapon table asks this function for techniques, and it looks in the map on every
        // call, so a test may change a technique after the rows are loaded. It captures this, so
        // the world has to stay where it was built. An absent technique returns false and leaves
        // *value alone.
        weapons.technique = [this](int32_t k, int32_t* value) {
            const auto it = techniques.find(k);
            if (it == techniques.end())
                return false;
            *value = it->second;
            return true;
        };
        // A clock of 300 frames is 5 seconds at 60 frames a second, and the three sizes of money
        // are worth 5, 20 and 50.
        master[kMasterCarrotHeal] = 20;
        master[kMasterClockS] = 300;
        master[kMasterTpS] = 5, master[kMasterTpM] = 20, master[kMasterTpL] = 50;
        // These are widths of ranges and not limits. Added up they end at 20, 40, 70 and 90, and
        // the remaining 10 out of 100 go to the large money.
        master[kMasterTreasureOddsCarrot] = 20, master[kMasterTreasureOddsClockLv1] = 20;
        master[kMasterTreasureOddsTpLv1] = 30, master[kMasterTreasureOddsTpLv2] = 20;
        // The prize bounds lie in pairs of minimum and maximum, one pair after the other. Level 2
        // writes 200 at offset 2 and 250 at offset 3 from the first word.
        for (int32_t level = 1; level <= 3; ++level) {
            master[kMasterTreasureLv1TpMin + 2 * (level - 1)] = 100 * level;
            master[kMasterTreasureLv1TpMin + 2 * (level - 1) + 1] = 100 * level + 50;
        }
    }
    SurvivalWeaponData* GetWeapons() override { return &weapons; }
    int32_t GetMasterWord(int32_t n) const override
    {
        // A word that no test has set reads as 0.
        const auto it = master.find(n);
        return it != master.end() ? it->second : 0;
    }
    bool GetHpRate(float* rate) const override
    {
        *rate = hpRate;
        return true;
    }
    bool GetTechnique(int32_t k, int32_t* value) const override
    {
        const auto it = techniques.find(k);
        if (it == techniques.end())
            return false;
        *value = it->second;
        return true;
    }
    // Kind 10 is the one buff with a scripted timer. Others answer -1, the same value that buff10
    // starts with.
    int32_t GetBuffFrames(int32_t kind) const override { return kind == 10 ? buff10 : -1; }
    void Heal(int32_t amount) override { log.push_back("heal " + std::to_string(amount)); }
    void AddTime(int32_t frames) override { log.push_back("time " + std::to_string(frames)); }
    void AddMoney(int32_t amount) override { log.push_back("money " + std::to_string(amount)); }
    bool IsKeyTrigger(int32_t key) const override { return fresh.count(key) != 0; }
    // A fresh press counts as a repeat too, so a cursor that moves on repeats reacts to the first
    // frame of a press. IsKeyTrigger leaves held keys out, and the tests use that difference to
    // tell steps that need a new press.
    bool IsKeyRepeat(int32_t key) const override { return fresh.count(key) != 0 || held.count(key) != 0; }
    void PlaySe(const char* name) override { sounds.push_back(name); }
    void FadeSlotVolume(int32_t slot, int32_t percent, int32_t frames) override
    {
        music.push_back("slot " + std::to_string(slot) + " " + std::to_string(percent) + "/" + std::to_string(frames));
    }
    void PlayJingle(const char* name) override { music.push_back(std::string("jingle ") + name); }
    void StopJingle() override { music.push_back("stop jingle"); }
    void FadeSubMusic(int32_t percent, int32_t frames) override
    {
        music.push_back("sub " + std::to_string(percent) + "/" + std::to_string(frames));
    }
    // The scripted rolls first, then the low end.
    int32_t GetRandRange(int32_t low, int32_t) override
    {
        // A scripted value is returned as it is, without being brought into the caller's range, so
        // a test has to script values the real range could give. With nothing left the low end is
        // returned, which makes an unscripted item roll a 0.
        if (rolls.empty())
            return low;
        const int32_t r = rolls.front();
        rolls.pop_front();
        return r;
    }
    // The scripted raw draws first, then 0 (no change of order).
    uint32_t DrawShuffle() override
    {
        // Counted before the queue is looked at, so draws the shuffle rejects and draws past the
        // end of the script are included.
        ++shuffleDraws;
        if (draws.empty())
            return 0;
        const uint32_t r = draws.front();
        draws.pop_front();
        return r;
    }

    // One frame of keys: fresh presses, and keys held since an earlier frame (repeating).
    void Keys(std::set<int32_t> pressed, std::set<int32_t> holding = {})
    {
        // Both sets are replaced and stay in force until the next call. A test that runs further
        // frames without calling this again keeps pressing the same keys.
        fresh = std::move(pressed);
        held = std::move(holding);
    }
    // Fills the six slots with types 1..6 at `level`.
    void HoldSix(int32_t level)
    {
        // The first AddWeapon of a type puts it into a slot and each later one raises it by a
        // level, so `level` calls bring it to that level. The outer loop makes the slot order 1 to
        // 6.
        for (int32_t t = 1; t <= 6; ++t)
            for (int32_t l = 0; l < level; ++l)
                weapons.AddWeapon(t);
    }

    // The pause's and result's reads.
    void GetRunStats(int32_t out[5]) const override
    {
        for (int32_t i = 0; i < 5; ++i)
            out[i] = stats[i];
    }
    const game_EquipmentData* GetEquipment() const override { return &equipment; }
    KivtanRunOutcome GetRunOutcome() const override { return outcome; }
    int32_t GetSelectedCourse() const override { return course; }
    int32_t GetCourseClearReward() const override { return clearReward; }
    uint64_t GetSurvivalExperience() const override { return experience; }
    uint64_t GetSecondAmount() const override { return secondAmount; }
    int32_t GetBestRunDistance() const override { return best; }
    void SubmitScore(int32_t kind, int32_t value) override
    {
        // Kind and value are joined as "kind:value", for example "1:1234", so one comparison
        // covers what was sent and in which order.
        submitted.push_back(std::to_string(kind) + ":" + std::to_string(value));
    }
    bool IsScoreSubmitted() const override { return submitDone; }
    void PlayModeMusic(int32_t variant) override { music.push_back("mode music " + std::to_string(variant)); }
    void Note(const char* line) override { notes.emplace_back(line); }

    // Five different values, so that a changed order in the popup can be seen.
    int32_t stats[5] = {11, 22, 33, 44, 55};
    game_EquipmentData equipment;
    KivtanRunOutcome outcome;
    int32_t course = 0, clearReward = 0, best = 0;
    uint64_t experience = 0, secondAmount = 0;
    bool submitDone = true;
    std::vector<std::string> submitted, notes;

    SurvivalWeaponData weapons;
    std::map<int32_t, int32_t> master, techniques;
    float hpRate = 0.5f;
    int32_t buff10 = -1;
    std::set<int32_t> fresh, held;
    std::deque<int32_t> rolls;
    std::deque<uint32_t> draws;
    int32_t shuffleDraws = 0;
    std::vector<std::string> log, sounds, music;
};

// Records the two effects that rewards cause on the HUD and answers the remaining calls with
// zeros. Keeping them apart from the world's log lets a test show that a reward was given before
// its effect appeared.
class FakeUi : public game_KivtanETCController {
public:
    int32_t GetSlotCount() const override { return 0; }
    int32_t GetSlotKind(int32_t) const override { return 0; }
    void AddProgress(float) override {}
    float GetProgress() const override { return 0.0f; }
    void FlashHpHeal() override { events.push_back("heal flash"); }
    // Whole seconds at 60 frames each: 900 frames are written as "bonus 15 s".
    void PushTimeBonus(int32_t frames) override { events.push_back("bonus " + std::to_string(frames / 60) + " s"); }
    std::vector<std::string> events;
};

// One record for every kind of drawing call. `corner` tells CornerImage from the others, and
// `value` and `number` are filled by texts alone.
struct PopupDrawn {
    std::string name;
    float x = 0, y = 0;
    uint32_t colour = 0;
    std::u16string value;
    int32_t number = 0;
    bool corner = false;
};

class PopupRecorder : public KivtanHudPainter {
public:
    void Image(const char* name, float x, float y, float, int32_t, uint32_t colour, float, bool, int32_t) override
    {
        drawn.push_back({name, x, y, colour, u"", 0, false});
    }
    void CornerImage(const char* name, float x, float y, float, int32_t, uint32_t colour, float) override
    {
        drawn.push_back({name, x, y, colour, u"", 0, true});
    }
    void NineSlice(const char* name, const float rect[4], const float[4], float, int32_t, uint32_t colour) override
    {
        // The rectangle's first two values are kept as the position, and its other two are
        // dropped.
        drawn.push_back({name, rect[0], rect[1], colour, u"", 0, false});
    }
    void Stretched(const char* name, float x, float y, float, float, float, int32_t, uint32_t colour) override
    {
        drawn.push_back({name, x, y, colour, u"", 0, false});
    }
    void Text(HudTextParam& t) override
    {
        // The replacement text is copied into the record, so it can still be compared when the
        // buffer of the caller has been reused. A null replacement becomes an empty string.
        drawn.push_back({t.textId, t.x, t.y, t.colour, t.replacement != nullptr ? t.replacement : u"", t.number, false});
    }
    std::vector<PopupDrawn> Named(const std::string& name) const
    {
        // Copies are returned in drawing order, so index 0 is the first one drawn under that name.
        // They stay valid after `drawn` is cleared.
        std::vector<PopupDrawn> out;
        for (const PopupDrawn& d : drawn)
            if (d.name == name)
                out.push_back(d);
        return out;
    }
    std::vector<PopupDrawn> drawn;
};

} // namespace popups_test

namespace {

using namespace popups_test;
namespace etc = Scene::MainGame::Kivtan::ETC;

// Holds the scripted world, the recorder, the HUD and a popup host for each test. The host is the
// last member, so it is built after the HUD whose address it takes and destroyed before it.
class KivtanPopupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host already exists at this point, so its constructor runs without a world or a
        // painter. Both are taken away again in TearDown, before the members are destroyed, which
        // leaves no global pointer into a finished fixture.
        SetKivtanPopupWorld(&world);
        SetKivtanHudPainter(&painter);
    }
    void TearDown() override
    {
        SetKivtanPopupWorld(nullptr);
        SetKivtanHudPainter(nullptr);
    }
    std::vector<std::string> Guides()
    {
        std::vector<std::string> out;
        // The cast is unchecked and relies on every active entry of the list being a
        // game_GuideButton.
        for (auto* guide : host.keyGuide->GetGuideButtons().GetActive())
            out.push_back(static_cast<Scene::Common::UI::game_GuideButton*>(guide)->GetLabel().GetTextID());
        return out;
    }
    std::vector<int32_t> Kinds(const std::vector<etc::RewardChoice>& list)
    {
        std::vector<int32_t> out;
        for (const etc::RewardChoice& c : list)
            out.push_back(c.kind);
        return out;
    }

    ScriptedWorld world;
    PopupRecorder painter;
    FakeUi ui;
    etc::PopupHost host{&ui};
};

// ---- Reward choices --------------------------------------------------------------------------

TEST_F(KivtanPopupsTest, TheRewardTablesGiveEachKindItsIconNameAndWeaponKind)
{
    // Kinds 1 to 12 are the weapons, 13 is the carrot, 14 to 16 are the clocks and 17 to 19 the
    // money. The last number of an icon is the size, so 16 is clock 3, while all sizes share one
    // name. Just the weapons have a second icon, and 0 reads like the carrot.
    const struct {
        int32_t kind;
        const char *icon, *high, *name;
    } rows[] = {
        {0, "Survival_TresureCarrot_01.hip", nullptr, "DUNEX_ITEM_001"},
        {1, "Survival_WeaponIcon_01.hip", "Survival_TecIcon_Weapon_01.hip", "DUNEX_WEAPON_001"},
        {12, "Survival_WeaponIcon_12.hip", "Survival_TecIcon_Weapon_12.hip", "DUNEX_WEAPON_012"},
        {13, "Survival_TresureCarrot_01.hip", nullptr, "DUNEX_ITEM_001"},
        {16, "Survival_TresureClock_03.hip", nullptr, "DUNEX_ITEM_002"},
        {19, "Survival_TresureMoney_03.hip", nullptr, "DUNEX_ITEM_003"},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(etc::RewardIconOf(r.kind), r.icon) << r.kind;
        EXPECT_STREQ(etc::RewardHighIconOf(r.kind), r.high) << r.kind;
        EXPECT_STREQ(etc::RewardNameOf(r.kind), r.name) << r.kind;
    }
    EXPECT_EQ(etc::RewardIconOf(20), nullptr);
    EXPECT_EQ(etc::RewardNameOf(-1), nullptr);
    const struct {
        int32_t type, kind;
    } kinds[] = {{1, 1}, {2, 2}, {12, 12}, {0, 1}, {13, 1}, {-5, 1}};
    // Types outside 1 to 12 fall back to weapon 1 instead of giving an invalid kind.
    for (const auto& k : kinds)
        EXPECT_EQ(etc::RewardKindOfWeapon(k.type), k.kind) << k.type;
}

// Each range is tried at its edges: 19 and 20 lie on either side of the carrot's end, 39 and 40 of
// the clock's, and 70 and 90 open the medium and the large money.
TEST_F(KivtanPopupsTest, AnItemRollTakesItsRangeByTheMastersOdds)
{
    // Odds: carrot 20, clock 20, small money 30, medium 20; the rest is the large money.
    const struct {
        int32_t r;
        float hp;
        int32_t clockBonus;  // technique 23's value, -1 none
        int32_t kind, value;
        const char* description;
    } rows[] = {
        {0, 0.5f, -1, 13, 20, "DUNEX_ITEMDetails_001"},
        {19, 0.99f, -1, 13, 20, "DUNEX_ITEMDetails_001"},
        {19, 1.0f, -1, 18, 20, "DUNEX_ITEMDetails_003"},  // a carrot at full health: medium money
        {20, 0.5f, -1, 14, 300, "DUNEX_ITEMDetails_002"},
        {39, 0.5f, 10, 14, 330, "DUNEX_ITEMDetails_002"},  // the clock bonus technique: + 10 %
        {40, 0.5f, -1, 17, 5, "DUNEX_ITEMDetails_003"},
        {70, 0.5f, -1, 18, 20, "DUNEX_ITEMDetails_003"},
        {90, 0.5f, -1, 19, 50, "DUNEX_ITEMDetails_003"},
        {99, 0.5f, -1, 19, 50, "DUNEX_ITEMDetails_003"},
    };
    for (const auto& row : rows) {
        world.hpRate = row.hp;
        world.techniques.clear();
        // An absent technique and one with the value 0 are different things to the world, so the
        // key is left out for -1. With 10 the clock becomes 300 + 300 * 10 / 100 = 330.
        if (row.clockBonus >= 0)
            world.techniques[23] = row.clockBonus;
        world.rolls = {row.r};
        const etc::RewardChoice c = etc::RollItemReward();
        EXPECT_EQ(c.kind, row.kind) << "r " << row.r;
        EXPECT_EQ(c.value, row.value) << "r " << row.r;
        EXPECT_EQ(c.level, 0) << "r " << row.r;
        EXPECT_STREQ(c.description, row.description) << "r " << row.r;
    }
    // Odds of 100 and more: r = 99 still falls into the large money.
    world.master[kMasterTreasureOddsCarrot] = 0;
    world.master[kMasterTreasureOddsClockLv1] = 0;
    world.master[kMasterTreasureOddsTpLv1] = 60;
    world.master[kMasterTreasureOddsTpLv2] = 50;
    world.rolls = {99};
    EXPECT_EQ(etc::RollItemReward().kind, etc::kRewardMoneyMedium);
    // Now the ranges add up to 99: the medium money ends at 98, and the single value 99 is left
    // for the large money.
    world.master[kMasterTreasureOddsTpLv2] = 39;
    world.rolls = {99};
    EXPECT_EQ(etc::RollItemReward().kind, etc::kRewardMoneyLarge);
}

TEST_F(KivtanPopupsTest, AppliedRewardsReachTheRunAndTheHud)
{
    // A choice is written as kind, level and value. A carrot and a clock also cause a HUD effect,
    // while money reaches the run alone. The kinds 0 and 20 lie outside the item kinds and change
    // nothing.
    const struct {
        etc::RewardChoice choice;
        std::vector<std::string> log, events;
    } rows[] = {
        {{13, 0, 20}, {"heal 20"}, {"heal flash"}},
        {{14, 0, 900}, {"time 900"}, {"bonus 15 s"}},
        {{16, 0, 1800}, {"time 1800"}, {"bonus 30 s"}},
        {{17, 0, 5}, {"money 5"}, {}},
        {{19, 0, 50}, {"money 50"}, {}},
        {{0, 0, 50}, {}, {}},
        {{20, 0, 50}, {}, {}},
    };
    for (const auto& row : rows) {
        world.log.clear();
        ui.events.clear();
        etc::ApplyReward(row.choice, &ui);
        EXPECT_EQ(world.log, row.log) << int(row.choice.kind);
        EXPECT_EQ(ui.events, row.events) << int(row.choice.kind);
    }
    // A weapon reward acts through AddWeapon and leaves both logs alone, so it is checked on the
    // weapon table itself.
    etc::ApplyReward({3, 1, 0}, &ui);
    etc::ApplyReward({3, 2, 0}, &ui);
    EXPECT_EQ(world.weapons.GetWeaponLevel(3), 2) << "a weapon given, then raised";
}

TEST_F(KivtanPopupsTest, TheCandidatesAreShuffledFromStreamOneRejectingTheTopPartialRange)
{
    std::vector<int32_t> list;
    // With false all twelve types are listed, with true just those held. Each position i from 1 on
    // is swapped with j = draw mod (i + 1), so zeros turn 1 2 3 into 2 1 3 and then 3 1 2, and 12
    // ends up in front after 11 draws.
    etc::ListShuffledWeaponChoices(world.weapons, list, false);
    // Front to back, draws of 0: every position swaps with the first.
    EXPECT_EQ(list, (std::vector<int32_t>{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(world.shuffleDraws, 11);
    // i = 1 (two values): a draw of 0 swaps with the first; i = 2 (three values): 0xFFFFFFFF
    // lies in the top partial range (2^32 mod 3 = 1 value) and is drawn again, 5 gives j = 2.
    world.weapons.AddWeapon(4), world.weapons.AddWeapon(7), world.weapons.AddWeapon(9);
    // A rejected value has to be drawn again, because keeping it would make one remainder more
    // likely than the others. The held list 4 7 9 becomes 7 4 9 by the draw of 0, and 5 mod 3 = 2
    // leaves the 9 in place. That makes three draws for two swaps.
    world.draws = {0, 0xFFFFFFFFu, 5};
    world.shuffleDraws = 0;
    etc::ListShuffledWeaponChoices(world.weapons, list, true);
    EXPECT_EQ(list, (std::vector<int32_t>{7, 4, 9}));
    EXPECT_EQ(world.shuffleDraws, 3);
    EXPECT_EQ(std::set<int32_t>(list.begin(), list.end()).size(), list.size()) << "each type once";
}

// ---- The host ----------------------------------------------------------------------------------

TEST_F(KivtanPopupsTest, WithoutAPopupTheHostIsFinishedAndStepsNothing)
{
    EXPECT_EQ(host.GetKind(), etc::kPopupNone);
    EXPECT_TRUE(host.IsFinished());
    // Added by hand, since no popup is there to set one, so that the close has something to clear.
    host.keyGuide->AddGuide("GB_Close", 0);
    host.Update();
    host.Close();
    EXPECT_TRUE(Guides().empty()) << "the close clears the guides";
    EXPECT_TRUE(world.log.empty());
    EXPECT_TRUE(world.sounds.empty());
    // No kind and a treasure of no level open nothing.
    for (const auto& [kind, argument] :
         {std::pair{0, 0}, std::pair{2, 0}, std::pair{2, 4}, std::pair{2, -1}}) {
        // A treasure has the levels 1 to 3, so 0, 4 and -1 are refused. The refusal has to come
        // before the prize is rolled, as the money would otherwise be paid without a popup.
        host.Open(kind, argument);
        EXPECT_EQ(host.GetKind(), etc::kPopupNone) << kind << " " << argument;
    }
    EXPECT_TRUE(world.log.empty()) << "no prize rolled";
}

TEST_F(KivtanPopupsTest, EachPopupSetsItsKeyGuides)
{
    host.Open(etc::kPopupLevelUp, 0);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Skip_Japanese", "GB_Select"}));
    world.Keys({etc::kKeySkip});
    // The skip finishes the popup but leaves it open until the owner calls Close. The skip is used
    // up for the run, so the next level-up shows no guide for it.
    host.Update();
    EXPECT_TRUE(host.IsFinished());
    host.Close();
    host.Open(etc::kPopupLevelUp, 0);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Select"})) << "no skip left";
    // Opened over a level-up that was not closed: the new popup replaces the kind and the guides
    // of the old one. The pause below does the same to the treasure.
    host.Open(etc::kPopupTreasure, 1);
    EXPECT_EQ(host.GetKind(), etc::kPopupTreasure);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Skip_Japanese"}));
    host.Open(etc::kPopupPause, 0);
    EXPECT_EQ(host.GetKind(), etc::kPopupPause);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_SwitchPage", "GB_Close", "GB_Decide"}));
    host.Close();
    host.Open(etc::kPopupResult, 0);
    EXPECT_EQ(host.GetKind(), etc::kPopupResult);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Advance"}));
}

// ---- OverlapPopup and PopupCursorAnim ---------------------------------------------------------

class CountingOverlap : public etc::OverlapPopup {
public:
    int32_t opened = 0, updates = 0;
    // A negative alpha cannot come from a draw, so -1 means that the content has not been drawn.
    float drawnAlpha = -1.0f;

protected:
    void OnOpen() override { ++opened; }
    void UpdateContent() override { ++updates; }
    void DrawContent(float, float, float, int32_t, float alpha) override { drawnAlpha = alpha; }
};

TEST_F(KivtanPopupsTest, AnOverlayOpensAndClosesInTwentyFramesEachWay)
{
    CountingOverlap o;
    o.Open();
    EXPECT_EQ(o.opened, 1);
    int32_t frames = 0;
    // The limit of 100 turns an overlay that does not open into a failed check instead of an
    // endless loop.
    while (o.state != etc::OverlapPopup::kOpen && frames < 100)
        o.Update(), ++frames;
    // Ten, five and five steps, each state's first frame counted: 21 updates to open.
    EXPECT_EQ(frames, 21);
    EXPECT_FLOAT_EQ(o.dim, 0.667f);
    EXPECT_FLOAT_EQ(o.windowScale, 1.0f);
    EXPECT_FLOAT_EQ(o.contentAlpha, 1.0f);
    o.Update();
    // One update in all: the 21 frames of the opening did not reach the content, so it cannot
    // react to keys before the window stands.
    EXPECT_EQ(o.updates, 1);
    o.Close();
    frames = 0;
    while (o.state != etc::OverlapPopup::kClosed && frames < 100)
        o.Update(), ++frames;
    EXPECT_EQ(frames, 21) << "and 21 to close";
    EXPECT_FLOAT_EQ(o.dim, 0.0f);
    // Closed during the opening states: straight to the fade-out.
    for (int32_t state : {1, 2, 3}) {
        o.Open();
        // The opening passes the states 1, 2 and 3 in turn, so each of them is reached. From the
        // second round on, Open is called during a fade-out and starts the opening afresh.
        while (o.state != state)
            o.Update();
        o.Close();
        EXPECT_EQ(o.state, etc::OverlapPopup::kFadingOut) << state;
        o.Update();
        // The fade-out begins at full alpha whichever opening state it came from, even if the
        // content had not been faded in yet.
        EXPECT_FLOAT_EQ(o.contentAlpha, 1.0f) << state;
    }
}

TEST_F(KivtanPopupsTest, AnOverlayBelowSixtyFourPixelsDrawsOnlyTheDimAndTheContent)
{
    CountingOverlap o;
    // 0.118 and 0.1186 lie close on either side of the size limit. The window's frame is left out
    // below it, while the dim and the content are drawn at every scale.
    const struct {
        float scale;
        bool window;
    } rows[] = {{0.0f, false}, {0.1f, false}, {0.118f, false}, {0.1186f, true}, {0.4f, true}, {1.0f, true}};
    for (const auto& row : rows) {
        painter.drawn.clear();
        // The fields are set directly, without Open or Update, so the draw is tested on its own.
        o.windowScale = row.scale;
        o.dim = 0.5f;
        o.contentAlpha = 0.25f;
        o.Draw(640.0f, 360.0f, 0.5f, 142);
        EXPECT_EQ(painter.Named("Survival_PopBg.hip").size(), row.window ? 1u : 0u) << row.scale;
        ASSERT_EQ(painter.Named("cmn_black.hip").size(), 1u);
        // The top byte of the colour is the alpha: a dim of 0.5 becomes 128 of 255.
        EXPECT_EQ(painter.Named("cmn_black.hip")[0].colour >> 24, 128u);
        EXPECT_FLOAT_EQ(o.drawnAlpha, 0.25f);
    }
}

TEST_F(KivtanPopupsTest, TheCursorFadesInAndBlinksTwice)
{
    const struct {
        int32_t mode, frames;
        float alpha;
    } rows[] = {{0, 1, 0.0f}, {0, 4, 0.6f}, {0, 6, 1.0f}, {0, 30, 1.0f}, {1, 6, 0.0f},
                {2, 3, 0.6f}, {2, 6, 0.0f}, {2, 11, 1.0f}, {2, 14, 1.0f}, {2, 21, 0.0f},
                {2, 26, 1.0f}, {2, 40, 1.0f}};
    for (const auto& row : rows) {
        etc::PopupCursorAnim a;
        // Starting from full alpha shows that the 0 after the first frame of mode 0 is set by the
        // update and is not a left-over.
        a.alpha = 1.0f;
        a.SetMode(row.mode);
        for (int32_t f = 0; f < row.frames; ++f)
            a.Update();
        EXPECT_FLOAT_EQ(a.alpha, row.alpha) << "mode " << row.mode << " after " << row.frames;
        EXPECT_EQ(a.colour & 0x00FFFFFFu, 0x00FFFFFFu);
    }
}

// ---- Level-up --------------------------------------------------------------------------------

TEST_F(KivtanPopupsTest, TheLevelUpOffersWeaponsFirstThenItems)
{
    // Six slots full, two of them can still rise: two weapons and an item.
    world.HoldSix(10);
    // The technique for weapon type t has the number 30 + t, and its value is added to the
    // ordinary maximum of 10.
    world.techniques[32] = 2, world.techniques[35] = 1;  // types 2 and 5 may reach 12 and 11
    world.draws = {1};                                     // the two candidates keep their order
    host.Open(etc::kPopupLevelUp, 0);
    const std::vector<etc::RewardChoice>& list = host.levelUp->cursor.list;
    // The two weapons that can rise take the first places and an item fills the third. The offered
    // level is the next one, 10 + 1 = 11.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Kinds(list), (std::vector<int32_t>{2, 5, 13}));
    EXPECT_EQ(list[0].level, 11);
    EXPECT_STREQ(list[0].description, "DUNEX_WEAPONDetails_002");
    EXPECT_STREQ(list[0].name, "DUNEX_WEAPON_002");
    // Every weapon at its highest level: items only.
    world.techniques.clear();
    // The list is a reference into the popup, so it shows the new choices after this second Open.
    // No rolls are scripted, so every item roll is 0, which is a carrot at half health.
    host.Open(etc::kPopupLevelUp, 0);
    EXPECT_EQ(Kinds(list), (std::vector<int32_t>{13, 13, 13}));
}

TEST_F(KivtanPopupsTest, TheLevelUpCursorWalksOntoSkipAndBack)
{
    using K = std::set<int32_t>;
    constexpr int32_t up = etc::kKeyUp, down = etc::kKeyDown;
    // Each step: fresh keys, held keys, then the cursor index and whether Skip has the focus.
    const struct Step {
        // Steps that a walk leaves out are filled with empty sets, index 0 and no skip, and the
        // loop takes such a step as the end. A real step may therefore not consist of exactly
        // that.
        K fresh, held;
        int32_t index;
        bool skip;
    } walks[][6] = {
        // Up on the first choice: onto Skip only on a fresh press; holding stays.
        {{{}, {up}, 0, false}, {{up}, {}, 0, true}, {{}, {}, 0, true}},
        // Holding down walks to the last choice and onto Skip; a fresh down returns to the first.
        {{{down}, {}, 1, false}, {{}, {down}, 2, false}, {{}, {down}, 2, true}, {{}, {down}, 2, true},
         {{down}, {}, 0, false}},
        // On Skip, holding up returns to the last choice and then walks up.
        {{{up}, {}, 0, true}, {{}, {up}, 2, false}, {{}, {up}, 1, false}},
    };
    for (size_t w = 0; w < std::size(walks); ++w) {
        // Opening again puts the cursor back on the first choice without the focus on Skip, so
        // every walk starts from the same place.
        host.Open(etc::kPopupLevelUp, 0);
        for (const Step& s : walks[w]) {
            if (s.fresh.empty() && s.held.empty() && s.index == 0 && !s.skip)
                break;
            world.Keys(s.fresh, s.held);
            host.Update();
            // The index keeps its value while Skip has the focus: 0 when the cursor came from the
            // top and 2 when it came from the bottom. Going on past Skip needs a new press
            // downwards, but a held key is enough to go back up.
            EXPECT_EQ(host.levelUp->cursor.index, s.index) << "walk " << w;
            EXPECT_EQ(host.levelUp->skipFocus != 0, s.skip) << "walk " << w;
        }
        EXPECT_FALSE(host.IsFinished());
    }
    EXPECT_NE(std::find(world.sounds.begin(), world.sounds.end(), "se401.wav"), world.sounds.end());
}

TEST_F(KivtanPopupsTest, TheChoiceIsGivenOnCloseAndOneSkipIsAllowedPerRun)
{
    world.rolls = {0, 0, 0};  // three carrots when no weapon is offered
    // All six slots are full at the ordinary maximum and no technique raises it, so no weapon can
    // be offered.
    world.HoldSix(10);
    host.Open(etc::kPopupLevelUp, 0);
    world.Keys({etc::kKeyDown});
    host.Update();
    world.Keys({etc::kKeyDecide});
    host.Update();
    // Deciding just marks the popup as finished. The reward is paid in Close, so an owner that
    // forgets to close it loses the player's choice.
    EXPECT_TRUE(host.IsFinished());
    EXPECT_TRUE(world.log.empty()) << "nothing given before the close";
    host.Close();
    EXPECT_EQ(world.log, (std::vector<std::string>{"heal 20"}));
    EXPECT_EQ(ui.events, (std::vector<std::string>{"heal flash"}));
    EXPECT_EQ(host.GetKind(), etc::kPopupNone);
    // Key 11 skips from a choice; a second skip is refused and the popup stays open.
    world.log.clear();
    host.Open(etc::kPopupLevelUp, 0);
    world.Keys({etc::kKeySkip});
    host.Update();
    EXPECT_TRUE(host.IsFinished());
    host.Close();
    EXPECT_TRUE(world.log.empty()) << "a skip gives nothing";
    // The one skip went in the opening before this one. Up from the first choice still reaches
    // Skip, but deciding there plays the refusal sound se416.wav in place of closing.
    host.Open(etc::kPopupLevelUp, 0);
    // Cleared after Open, so the list below holds the sounds of the two key presses alone.
    world.sounds.clear();
    world.Keys({etc::kKeyUp});
    host.Update();
    world.Keys({etc::kKeyDecide});
    host.Update();
    EXPECT_FALSE(host.IsFinished());
    EXPECT_EQ(world.sounds, (std::vector<std::string>{"se401.wav", "se416.wav"}));
    EXPECT_EQ(host.levelUp->skipsLeft, 0);
}

TEST_F(KivtanPopupsTest, TheLevelUpDrawsClocksInSecondsAndTheLastLevelAsMax)
{
    world.HoldSix(9);
    world.master[kMasterClockS] = 1800;
    // Open finds enough weapons for all three places and takes no roll, so the 25 is still there
    // for RollItemReward below. It lies between 20 and 39, which is the clock's range.
    world.rolls = {25};
    host.Open(etc::kPopupLevelUp, 0);
    // The choices: types 1 and 2 at 9 of 10 and a clock; the list shuffled keeps 1..6, and
    // only the first two are shown. Force the list to a weapon, a weapon and a clock.
    std::vector<etc::RewardChoice>& list = host.levelUp->cursor.list;
    list[2] = etc::RollItemReward();
    ASSERT_EQ(list[2].kind, etc::kRewardClock);
    host.Draw(640.0f, 360.0f, 0.5f, 142, 1.0f);
    const std::vector<PopupDrawn> details = painter.Named("DUNEX_ITEMDetails_002");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].number, 30) << "1800 frames read 30 seconds";
    // The level drawn is the one that the choice would give, not the one held, so a weapon at 9
    // already shows as MAX.
    EXPECT_EQ(painter.Named("Survival_Footer_Max.hip").size(), 2u) << "9 of 10 offers 10: MAX";
    EXPECT_TRUE(painter.Named("Survival_Footer_Level.hip").empty());
    EXPECT_TRUE(painter.Named("Survival_Allow.hip").empty()) << "no level beyond 10";
    const std::vector<PopupDrawn> cursor = painter.Named("Survival_MoveIcon.hip");
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_TRUE(cursor[0].corner);
    // The cursor stands at the first choice, 214 design units above the centre that was passed to
    // Draw.
    EXPECT_FLOAT_EQ(cursor[0].y, 360.0f - 214.0f * etc::kDesign);
    // A weapon below its last level shows its next level of its maximum.
    world.techniques[31] = 3;
    painter.drawn.clear();
    host.Draw(640.0f, 360.0f, 0.5f, 142, 1.0f);
    const std::vector<PopupDrawn> fraction = painter.Named("Common_String_Value");
    ASSERT_FALSE(fraction.empty());
    EXPECT_EQ(fraction[0].value, u"10 / 13");
    EXPECT_EQ(painter.Named("Survival_Allow.hip").size(), 1u);
    etc::ApplyReward(list[2], &ui);
    EXPECT_EQ(world.log.back(), "time 1800");
}

// ---- Treasure --------------------------------------------------------------------------------

TEST_F(KivtanPopupsTest, ALevelThreeBoxGivesItsPrizeAndFiveRewardsAtOnce)
{
    // One held weapon that can rise twice (8 of 10), then three items.
    for (int32_t l = 0; l < 8; ++l)
        world.weapons.AddWeapon(4);
    // The first value is the prize, within the 300 to 350 of level 3. The other three roll the
    // items: 50 is small money, 0 would be a carrot but turns into medium money at full health,
    // and 95 is large money.
    world.rolls = {320, 50, 0, 95};
    world.hpRate = 1.0f;
    host.Open(etc::kPopupTreasure, 3);
    const std::vector<etc::RewardChoice>& rewards = host.treasure->rewards;
    EXPECT_EQ(Kinds(rewards), (std::vector<int32_t>{4, 4, 17, 18, 19}));
    // The same weapon fills two places. The second place already counts the first one, so they
    // read 9 and 10, and with the maximum reached the remaining three places become items.
    EXPECT_EQ(rewards[0].level, 9);
    EXPECT_EQ(rewards[1].level, 10);
    EXPECT_EQ(world.weapons.GetWeaponLevel(4), 10);
    EXPECT_EQ(host.treasure->money, 320);
    // Everything is paid while the popup opens, the prize before the items. Nothing is lost if the
    // reveal is skipped.
    EXPECT_EQ(world.log, (std::vector<std::string>{"money 320", "money 5", "money 20", "money 50"}));
    EXPECT_EQ(world.music, (std::vector<std::string>{"slot 5 0/0", "slot 4 100/0", "slot 6 0/0"}));
    EXPECT_TRUE(ui.events.empty()) << "the HUD's effects wait for the close";
    // The scene's count-up and the reveal: the skip key in the opening frame is ignored.
    world.Keys({etc::kKeySkip});
    // The opening frame. The key is down here and has no effect, so a press left over from the
    // game cannot skip the reveal.
    host.Update();
    EXPECT_EQ(host.treasure->revealed, 0);
    world.Keys({});
    // The opening frame was number 0, so this loop runs the frames 1 to kRevealFrame - 1, and the
    // update after it is the first that may reveal.
    for (int32_t f = 1; f < etc::TreasurePopupContent::kRevealFrame; ++f)
        host.Update();
    EXPECT_EQ(host.treasure->revealed, 0);
    EXPECT_NE(std::find(world.music.begin(), world.music.end(), "jingle bgm046"), world.music.end());
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Skip_Japanese"}));
    host.Update();
    EXPECT_EQ(host.treasure->revealed, 1) << "at frame 690 by itself";
    // The flag is raised by any reveal, not just by the skip key.
    EXPECT_EQ(host.treasure->skippedThisFrame, 1);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Close"}));
    EXPECT_EQ(world.music.back(), "slot 4 0/60");
    EXPECT_FALSE(host.IsFinished());
    world.Keys({etc::kKeyDecide});
    // No update lies between the press and this check: once the rewards are revealed, IsFinished
    // reads the key itself.
    EXPECT_TRUE(host.IsFinished());
    painter.drawn.clear();
    host.Draw(640.0f, 360.0f, 0.5f, 142, 1.0f);
    // Of the two weapon rewards, level 9 is below the maximum and level 10 is at it, so a single
    // MAX is drawn.
    EXPECT_EQ(painter.Named("Survival_Footer_Max.hip").size(), 1u) << "the weapon at its maximum";
    EXPECT_EQ(painter.Named("DUNEX_ITEMDetails_003").size(), 3u);
}

TEST_F(KivtanPopupsTest, TheSkipKeyEndsTheRevealAfterTheOpeningFrame)
{
    host.Open(etc::kPopupTreasure, 1);
    // Uses up the opening frame, in which a skip would be ignored.
    host.Update();
    world.Keys({etc::kKeySkip});
    host.Update();
    EXPECT_EQ(host.treasure->revealed, 1);
    EXPECT_EQ(host.treasure->skippedThisFrame, 1);
    EXPECT_TRUE(host.IsTreasureFinished());
    world.Keys({});
    // The flag has to fall by itself on the next update, because a reader would otherwise take one
    // reveal for several.
    host.Update();
    EXPECT_EQ(host.treasure->skippedThisFrame, 0) << "for one frame";
}

TEST_F(KivtanPopupsTest, ThePrizeCountsUpInFullWidthDigitsOfFourAtLeast)
{
    // Half of 300 is 150, which is filled up to 0150. Four digits are the least and not the most,
    // so 12345 keeps all five.
    const struct {
        int32_t money;
        float progress;
        const char16_t* shown;
    } rows[] = {{300, 0.5f, u"\uFF10\uFF11\uFF15\uFF10"},
                {300, 0.0f, u"\uFF10\uFF10\uFF10\uFF10"},
                {9999, 1.0f, u"\uFF19\uFF19\uFF19\uFF19"},
                {12345, 1.0f, u"\uFF11\uFF12\uFF13\uFF14\uFF15"}};
    host.Open(etc::kPopupTreasure, 1);
    for (const auto& row : rows) {
        host.treasure->money = row.money;
        // AddProgress adds to what is there, so the progress of the row before has to be taken off
        // first.
        host.treasure->progress = 0.0f;
        host.treasure->AddProgress(row.progress);
        painter.drawn.clear();
        host.Draw(640.0f, 360.0f, 0.5f, 142, 1.0f);
        const std::vector<PopupDrawn> prize = painter.Named("Common_String_Value");
        ASSERT_EQ(prize.size(), 1u);
        EXPECT_EQ(prize[0].value, row.shown) << row.money;
        EXPECT_EQ(prize[0].colour, 0xFFFF9200u);
    }
}

TEST_F(KivtanPopupsTest, ClosingTheTreasureShowsItsBonusesAndRestoresTheMusic)
{
    // The limit lies between 60 and 61 frames of the buff. Above it the sub music comes back and
    // slot 5 stays silent, while at 60 or less, or without the buff, slot 5 returns to full volume
    // and slot 6 goes silent.
    const struct {
        int32_t buff;
        std::vector<std::string> music;
    } rows[] = {{61, {"stop jingle", "slot 5 0/0", "sub 100/0"}},
                {60, {"stop jingle", "slot 5 100/0", "slot 6 0/0"}},
                {-1, {"stop jingle", "slot 5 100/0", "slot 6 0/0"}}};
    for (const auto& row : rows) {
        // Without a carrot range the clock takes 0 to 19, so the 5 below gives a clock of 300
        // frames.
        world.master[kMasterTreasureOddsCarrot] = 0;
        world.rolls = {100, 5};  // the prize, then a clock
        host.Open(etc::kPopupTreasure, 1);
        ASSERT_EQ(Kinds(host.treasure->rewards), (std::vector<int32_t>{14}));
        // Changed after Open, so the expected music shows that the buff is read when the popup
        // closes.
        world.buff10 = row.buff;
        world.music.clear();
        // The time itself was added during Open. With the list cleared here, the bonus of 300 / 60
        // = 5 seconds must come from the close.
        ui.events.clear();
        host.Close();
        EXPECT_EQ(world.music, row.music) << row.buff;
        EXPECT_EQ(ui.events, (std::vector<std::string>{"bonus 5 s"})) << row.buff;
        EXPECT_EQ(host.GetKind(), etc::kPopupNone);
    }
}

} // namespace

// ---- The pause popup ---------------------------------------------------------------------------

namespace {

class PausePopupTest : public KivtanPopupsTest {
protected:
    // The pause content exists whether or not the popup is open, and tests read and write it in
    // both cases.
    etc::PausePopupContent& Pause() { return *host.pause; }
    // Frames with no key until the popup reports itself finished (at most `limit`).
    int32_t FramesToFinish(int32_t limit = 200)
    {
        // The keys are cleared first, as a key still down could act again in every frame. If the
        // popup does not finish, the limit comes back as the count.
        world.Keys({});
        int32_t frames = 0;
        while (!host.IsFinished() && frames < limit)
            host.Update(), ++frames;
        return frames;
    }
    void Frame(std::set<int32_t> fresh, std::set<int32_t> held = {})
    {
        world.Keys(std::move(fresh), std::move(held));
        host.Update();
        // Cleared after the update, so that a later IsFinished or a plain host.Update sees no key.
        world.Keys({});
    }
};

TEST_F(PausePopupTest, OpensOnContinueWithTheStatsInShownOrder)
{
    host.Open(etc::kPopupPause, 0);
    EXPECT_EQ(Pause().selection, 0);
    EXPECT_EQ(Pause().page, etc::PausePopupContent::kMain);
    EXPECT_EQ(world.sounds, std::vector<std::string>{"se402.wav"});
    // The second and third values change places on the way from the world (11, 22, 33) to the
    // popup (11, 33, 22).
    EXPECT_EQ((std::vector<int32_t>(Pause().stats, Pause().stats + 5)), (std::vector<int32_t>{11, 33, 22, 44, 55}));
    host.Draw(640.0f, 360.0f, 0.5f, 3, 1.0f);
    const std::vector<PopupDrawn> numbers = painter.Named("Common_Numeric_Value");
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers[0].number, 11);
    EXPECT_EQ(numbers[1].number, 33);
    EXPECT_TRUE(painter.Named("Survival_Alert.hip").empty());
    // Retire highlighted: the warning instead of the stats.
    Frame({}, {8});
    EXPECT_EQ(Pause().selection, 1);
    painter.drawn.clear();
    host.Draw(640.0f, 360.0f, 0.5f, 3, 1.0f);
    EXPECT_EQ(painter.Named("Survival_Alert.hip").size(), 2u);
    EXPECT_EQ(painter.Named("DUNEX_PAUSE_004").size(), 1u);
    EXPECT_TRUE(painter.Named("Common_Numeric_Value").empty());
}

// Pause or cancel on the main page or the technique list closes like cancel (a fade of ten
// frames); Continue blinks 25 frames.
TEST_F(PausePopupTest, LeavingByPauseCancelOrContinue)
{
    // `result` is what the pause popup holds after the key: 2 for leaving by pause or cancel and 1
    // for Continue. `frames` is the length of the closing, including the frame of the key.
    struct Case {
        const char* name;
        bool techniquePage;
        int32_t key;
        int32_t result;
        int32_t frames;
    };
    const Case cases[] = {
        {"pause on the main page", false, 5, 2, 10},
        {"cancel on the main page", false, 4, 2, 10},
        {"pause on the technique list", true, 5, 2, 10},
        {"cancel on the technique list", true, 4, 2, 10},
        {"continue", false, 3, 1, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.Open(etc::kPopupPause, 0);
        if (c.techniquePage) {
            Frame({14});
            ASSERT_EQ(Pause().page, etc::PausePopupContent::kTechniques);
            EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_SwitchPage", "GB_Close", "GB_Detail"}));
        }
        Frame({c.key});
        EXPECT_EQ(Pause().result, c.result);
        // Moving while a result is set changes nothing.
        Frame({}, {8});
        EXPECT_EQ(Pause().selection, 0);
        // The 2 are the frame of the key and the frame of the attempted move, which have both run
        // before the counting starts.
        EXPECT_EQ(FramesToFinish() + 2, c.frames) << "counted from the key's frame";
        EXPECT_FALSE(Pause().IsRetireConfirmed());
        host.Close();
    }
}

TEST_F(PausePopupTest, CancelInTheConfirmationAnswersNoAndReturnsToTheMainPage)
{
    host.Open(etc::kPopupPause, 0);
    // The menu has two entries, Continue and Retire, so key 7 from the first wraps round to the
    // second, and key 8 would get there as well.
    Frame({}, {7});
    Frame({3});
    ASSERT_EQ(Pause().page, etc::PausePopupContent::kConfirm);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Return", "GB_Decide"}));
    // The confirmation is an overlay that needs 21 updates to open, and the answer is changed
    // after that.
    for (int32_t i = 0; i < 21; ++i)
        Frame({});
    ASSERT_EQ(Pause().confirm->state, etc::OverlapPopup::kOpen);
    Frame({}, {8});
    EXPECT_EQ(Pause().confirm->answer, 1);
    EXPECT_TRUE(Pause().IsRetireConfirmed()) << "Yes highlighted";
    Frame({4});
    // Cancel puts the answer back to No before the overlay closes. The selection is still on
    // Retire, so an answer left at 1 would make IsRetireConfirmed true on the main page.
    EXPECT_EQ(Pause().confirm->answer, 0);
    int32_t frames = 0;
    // The page changes when the overlay has closed completely, not in the frame of the key.
    while (Pause().page == etc::PausePopupContent::kConfirm && frames < 100)
        Frame({}), ++frames;
    EXPECT_EQ(Pause().page, etc::PausePopupContent::kMain);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_SwitchPage", "GB_Close", "GB_Decide"}));
    EXPECT_FALSE(host.IsFinished());
    EXPECT_FALSE(Pause().IsRetireConfirmed());
}

TEST_F(PausePopupTest, YesBlinksTwentyFiveFramesTheOverlayClosesInTwentyThenThePopupIsFinished)
{
    host.Open(etc::kPopupPause, 0);
    Frame({}, {8});
    Frame({3});
    for (int32_t i = 0; i < 21; ++i)
        Frame({});
    Frame({}, {7});
    ASSERT_TRUE(Pause().IsRetireConfirmed());
    Frame({3});
    EXPECT_EQ(Pause().confirm->cursorAnim.mode, etc::PopupCursorAnim::kDoubleBlink);
    int32_t blink = 0;
    while (Pause().confirm->state == etc::OverlapPopup::kOpen && blink < 100)
        Frame({}), ++blink;
    // The overlay stays open for the whole double blink and starts to close after it. The host is
    // not finished until that has ended too.
    EXPECT_EQ(blink, 25);
    EXPECT_FALSE(host.IsFinished());
    // The blinking Yes is drawn in the blink colour.
    int32_t closing = 0;
    while (!host.IsFinished() && closing < 100)
        host.Update(), ++closing;
    EXPECT_EQ(closing, 20);
    EXPECT_TRUE(host.IsRetireConfirmed());
    // Close leaves the selection and the answer of the pause popup as they are. The result popup
    // depends on this, since it opens as retired because of them.
    host.Close();
    // The result opens as retired.
    host.Open(etc::kPopupResult, 0);
    EXPECT_EQ(host.result->state, etc::ResultPopupContent::kShownRetired);
}

TEST_F(PausePopupTest, ATechniqueAboveItsMaximumIsDescribedAtTheMaximum)
{
    // The second source holds the techniques. The others are null and are not needed for this
    // test.
    world.equipment.Load(nullptr,
                         R"([{"technique_id":1,"name_text_id":"T1","desc_text_id":"D1","icon_image_name":"I",
                              "lv1":1,"lv2":2,"lv3":3,"lv4":4,"lv5":5,"lv6":6,"max_lv":6}])",
                         nullptr, nullptr, nullptr);
    host.Open(etc::kPopupPause, 0);
    Frame({14});
    world.sounds.clear();
    // Level 9 is above max_lv, so the detail is opened at 6. Level 4 further down is within the
    // range and is kept.
    Pause().OpenTechniqueDetail(1, 9);
    EXPECT_EQ(Pause().page, etc::PausePopupContent::kDetail);
    EXPECT_EQ(Pause().detailLevel, 6);
    EXPECT_EQ(world.sounds, std::vector<std::string>{"se402.wav"});
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Return", "GB_Close"}));
    Pause().OpenTechniqueDetail(1, 4);
    EXPECT_EQ(Pause().detailLevel, 4);
    for (int32_t i = 0; i < 21; ++i)
        Frame({});
    Frame({4});
    int32_t frames = 0;
    // Closing the detail leads back to the technique list it was opened from, not to the main
    // page.
    while (Pause().page == etc::PausePopupContent::kDetail && frames < 100)
        Frame({}), ++frames;
    EXPECT_EQ(Pause().page, etc::PausePopupContent::kTechniques);
    EXPECT_EQ(frames, 20);
    host.Close();
    EXPECT_FALSE(Pause().techniques->active);
}

// ---- The result popup --------------------------------------------------------------------------

class ResultPopupTest : public PausePopupTest {
protected:
    void SetUp() override
    {
        // The base has to run first, because this override replaces it and the world and the
        // painter would otherwise not be installed.
        PausePopupTest::SetUp();
        // The fifth source is the rank table. The total experience needed is 0, 1000 and 5000 for
        // the ranks 1 to 3, and the rank-up test works out its numbers from these rows.
        world.equipment.Load(nullptr, nullptr, nullptr, nullptr,
                             R"([{"rank":1,"req_exp":0,"speed":0,"stamina":0,"power":0,"guts":0},
                                 {"rank":2,"req_exp":1000,"speed":0,"stamina":0,"power":0,"guts":0},
                                 {"rank":3,"req_exp":5000,"speed":0,"stamina":0,"power":0,"guts":0}])");
        world.outcome.elapsed = 125 * 60;
        // The fraction shows the rounding: 1234.6 is written to the note as 1234, so it is cut and
        // not rounded up.
        world.outcome.distance = 1234.6f;
        world.outcome.score = 1234;
        world.outcome.money = 77;
        world.outcome.rankExp = 24;
        world.secondAmount = 500;
    }
};

TEST_F(ResultPopupTest, ANormalEndSubmitsBothDistancesThenTheRankPoints)
{
    world.outcome.cleared = true;
    // Below the run's 1234, which makes this a new record.
    world.best = 1000;
    world.course = 2;
    // Both result settings have to be made before Open, as this call and SetResultRankUp are here.
    host.SetResultFirstClear();
    host.Open(etc::kPopupResult, 0);
    EXPECT_EQ(host.result->newRecord, 1);
    EXPECT_EQ(world.notes, std::vector<std::string>{"survival run: result cleared, distance 1234, money 77, experience 24"});
    EXPECT_EQ(world.music, (std::vector<std::string>{"mode music 2", "slot 5 100/0", "slot 4 0/0", "slot 6 0/0"}));
    host.Draw(640.0f, 360.0f, 0.5f, 3, 1.0f);
    EXPECT_EQ(painter.Named("Survival_Pop_Clear.hip").size(), 1u);
    // The selected course counts from zero, so index 2 is drawn with three stars.
    EXPECT_EQ(painter.Named("Survival_Favorite_Star.hip").size(), 3u) << "course index 2";
    EXPECT_EQ(painter.Named("Survival_New_Record.hip").size(), 1u);
    EXPECT_EQ(painter.Named("DUNEX_GAMEOVER_010")[0].number, 2) << "125 s: 2 min";
    EXPECT_EQ(painter.Named("DUNEX_GAMEOVER_011")[0].number, 5) << "and 5 s";
    EXPECT_EQ(painter.Named("DUNEX_First_Clear").size(), 1u);
    EXPECT_EQ(painter.Named("DUNEX_GAMEOVER_012")[0].value, u"\uFF11\uFF12\uFF13\uFF14");
    // Offline every submission is done at once: decide, then one state a frame.
    world.submitDone = true;
    // Deciding enters the first submission, and each of the three empty frames below moves on by
    // one, because the world reports every submission as done. The distance goes out under the
    // kinds 1 and 3, then the 500 rank points under 0.
    Frame({3});
    EXPECT_EQ(host.result->state, etc::ResultPopupContent::kSubmittingDistance);
    Frame({});
    Frame({});
    Frame({});
    EXPECT_EQ(world.submitted, (std::vector<std::string>{"1:1234", "3:1234", "0:500"}));
    EXPECT_TRUE(host.IsFinished()) << "no rank rise";
    EXPECT_EQ(world.notes.back(), "survival run: result finished");
    // One note from the opening and one from the end: the finish is written once, although several
    // frames and checks have passed.
    EXPECT_EQ(world.notes.size(), 2u);
}

TEST_F(ResultPopupTest, ARetiredRunShowsNoNewRecordAndSubmitsOnlyTheRankPoints)
{
    // 1234 would beat this easily, so the absent record mark is due to the retirement alone.
    world.best = 10;
    // Sets what a confirmed retirement leaves behind, Retire selected and Yes answered, without
    // playing the pause popup through.
    host.pause->selection = 1;
    host.pause->confirm->answer = 1;
    host.Open(etc::kPopupResult, 0);
    EXPECT_EQ(host.result->state, etc::ResultPopupContent::kShownRetired);
    EXPECT_EQ(host.result->newRecord, 0);
    EXPECT_EQ(world.notes[0], "survival run: result retired, distance 1234, money 77, experience 24");
    EXPECT_EQ(world.music[0], "mode music 3");
    host.Draw(640.0f, 360.0f, 0.5f, 3, 1.0f);
    EXPECT_EQ(painter.Named("Survival_PopTitle_GameOver.hip").size(), 1u);
    EXPECT_TRUE(painter.Named("Survival_New_Record.hip").empty());
    EXPECT_TRUE(painter.Named("DUNEX_First_Clear").empty());
    Frame({3});
    Frame({});
    // No distance is sent for a retired run, so one frame after the decision is enough to finish.
    EXPECT_EQ(world.submitted, std::vector<std::string>{"0:500"});
    EXPECT_TRUE(host.IsFinished());
    host.pause->selection = 0;
    host.pause->confirm->answer = 0;
}

TEST_F(ResultPopupTest, ARankRiseShowsTheRankUpUntilDecided)
{
    struct Case {
        int32_t after;
        uint64_t experience;
        int32_t needed;
        bool neutral;
    };
    // The need is the next rank's total less the experience held: 5000 - 1200 = 3800. 5000 - 6000
    // would be negative and becomes 0, and rank 3 has no row after it, which gives 0 as well.
    const Case cases[] = {
        {2, 1200, 3800, false},
        // The total already covers the row: nothing more needed, the neutral text.
        {2, 6000, 0, true},
        // The highest rank: no next row.
        {3, 6000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        world.experience = c.experience;
        world.submitted.clear();
        host.SetResultRankUp(1, c.after);
        host.Open(etc::kPopupResult, 0);
        Frame({3});
        // Three frames for the three submissions, as in a normal end. The rank-up follows them
        // instead of the finish.
        Frame({}), Frame({}), Frame({});
        ASSERT_EQ(host.result->state, etc::ResultPopupContent::kRankUp);
        EXPECT_EQ(host.result->rankUp->totalExp, static_cast<int32_t>(c.experience));
        // Rank after 2 of three rows: the row at index 2 (5000) less the total.
        EXPECT_EQ(host.result->rankUp->expNeeded, c.needed);
        // Gives the rank-up window time to open fully before it is drawn and before a key can
        // close it.
        for (int32_t i = 0; i < 22; ++i)
            Frame({});
        painter.drawn.clear();
        host.Draw(640.0f, 360.0f, 0.5f, 3, 1.0f);
        EXPECT_EQ(painter.Named("DUNEX_Equipment_Neutral_Stats").size(), c.neutral ? 1u : 0u);
        EXPECT_EQ(painter.Named("DUNEX_Rank").size(), 1u);
        // The rank-up does not end by itself. It waits for the decision and then needs some frames
        // to close.
        EXPECT_FALSE(host.IsFinished());
        Frame({3});
        int32_t frames = 0;
        while (!host.IsFinished() && frames < 100)
            Frame({}), ++frames;
        EXPECT_TRUE(host.IsFinished());
        host.Close();
    }
    // Equal ranks mean that there is no rise, so the host is left without a rank-up to show.
    host.SetResultRankUp(0, 0);
}

} // namespace
