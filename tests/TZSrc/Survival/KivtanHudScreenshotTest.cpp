// The survival run's header and footer bands drawn on OpenGL by the game's painter, on a world
// of fixed readings: every image a solid square of its name's colour (12 texels, so the bands'
// image scale 5 shows 60 pixels), the white boxes white, the texts' font a sheet of white
// cells. Compared with reviewed pictures: the header calm; the header with the time and the
// hit points low (the red pulse, the beating heart and clock, two bonus texts rising); the
// footer with three weapons, one at its highest level; the footer with its weapons crossed.
// The popups drawn by the host: the level-up with a new weapon, an upgrade to its last level
// (MAX) and a clock, the cursor on the first choice and then on Skip; the treasure counting
// its prize up and revealed with five rewards; the pause popup's technique page; the result
// of a cleared run with a new record and its course's first clear.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFontBase.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"
#include "TZSrc/Survival/KivtanETCController.h"
#include "TZSrc/Survival/KivtanPopups.h"
#include "TZSrc/Survival/KivtanRunPopups.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/TechniqueListView.h"
#include "formats2d/AtfWriter.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "../Scene/MainGame/Hud/HudPictures.h"

namespace {

namespace etc = Scene::MainGame::Kivtan::ETC;

// Answers the bands' readings from constants, so a picture changes when a test writes timeFrames
// or hpRate and not with a real run.
class FixedHudWorld : public KivtanHudWorld {
public:
    int32_t GetTimeFrames() const override { return timeFrames; }
    float GetDistance() const override { return 1234.5f; }
    // Returning true says there is a reading to show; with false the gauge would stand still and
    // keep its old state.
    bool GetHpRate(float* rate) const override
    {
        *rate = hpRate;
        return true;
    }
    int32_t GetRunLevel() const override { return 7; }
    float GetExpRate() const override { return 0.4f; }
    // Slots 0, 1 and 2 hold weapons 1, 5 and 9, whose icons SetUp registers, and the other slots
    // answer 0, which stands for an empty slot.
    int32_t GetSlotWeapon(int32_t slot) const override { return slot < 3 ? slot * 4 + 1 : 0; }
    // Weapon 5 sits exactly at the highest level of 15, so it gets the MAX image, while weapons 1
    // and 9 show the number 3.
    int32_t GetWeaponLevel(int32_t type) const override { return type == 5 ? 15 : 3; }
    int32_t GetMaxWeaponLevel(int32_t) const override { return 15; }
    // Weapon 1 is halfway through its cooldown, so one icon carries a partial shade and the others
    // none.
    float GetCooldownRate(int32_t type) const override { return type == 1 ? 0.5f : 0.0f; }

    // Counted at 60 frames a second: 200 seconds, well above the 30 at which the time turns
    // orange.
    int32_t timeFrames = 200 * 60;
    // Above 0.3, where the hit points turn orange, so the first header picture is calm.
    float hpRate = 0.8f;
};

// The popups' run: weapon 5 held at 9 of 10, weapon 1 at 3; nothing else reaches the run.
class FixedPopupWorld : public KivtanPopupWorld {
public:
    FixedPopupWorld()
    {
        // One AddWeapon call counts as one level, so nine calls leave weapon 5 a single step below
        // its last level.
        for (int32_t l = 0; l < 9; ++l)
            weapons.AddWeapon(5);
        for (int32_t l = 0; l < 3; ++l)
            weapons.AddWeapon(1);
    }
    SurvivalWeaponData* GetWeapons() override { return &weapons; }
    int32_t GetMasterWord(int32_t) const override { return 0; }
    bool GetHpRate(float*) const override { return false; }
    bool GetTechnique(int32_t, int32_t*) const override { return false; }
    int32_t GetBuffFrames(int32_t) const override { return -1; }
    void Heal(int32_t) override {}
    void AddTime(int32_t) override {}
    void AddMoney(int32_t) override {}
    // No key ever reaches the popups, so the tests set the cursor, the focus and the page directly
    // on the popup's content.
    bool IsKeyTrigger(int32_t) const override { return false; }
    bool IsKeyRepeat(int32_t) const override { return false; }
    void PlaySe(const char*) override {}
    void FadeSlotVolume(int32_t, int32_t, int32_t) override {}
    void PlayJingle(const char*) override {}
    void StopJingle() override {}
    void FadeSubMusic(int32_t, int32_t) override {}
    // Both random sources are constant, the low bound here and 0 below, so a draw made while a
    // popup opens gives the same result on each run.
    int32_t GetRandRange(int32_t low, int32_t) override { return low; }
    uint32_t DrawShuffle() override { return 0; }
    KivtanRunOutcome GetRunOutcome() const override { return outcome; }
    int32_t GetSelectedCourse() const override { return 2; }
    int32_t GetCourseClearReward() const override { return 800; }
    // The result test's distance of 3456 has to stay above this for the new-record mark to appear.
    int32_t GetBestRunDistance() const override { return 3000; }

    // The tests also hand this to MakeWeaponChoice, so a choice for weapon 5 or 1 is an upgrade
    // and one for weapon 3 is a new weapon.
    SurvivalWeaponData weapons;
    KivtanRunOutcome outcome;
};

// Supplies what the bands and popups look up through globals: images by name, a text table, a font
// and the two worlds. The tests then put the controller into a state and compare the picture it
// draws.
class KivtanHudScreenshot : public hud_pictures::HudTextScreenshotSuite {
protected:
    void SetUp() override
    {
        HudScreenshotSuite::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failure inside the base
        // SetUp has to be asked for here before going on without a working picture surface.
        if (HasFatalFailure())
            return;
        RegisterSolid("cmn_white.hip", 64, 64, 0xFFFFFFFFu);
        // With no colour given, the square takes the colour of its name, so two icons swapped by
        // mistake show up in the picture.
        for (const char* name : {"Survival_Header_Brask.hip", "Survival_Header_Clock.hip", "Survival_Header_Heart.hip",
                                 "Survival_Footer_Level.hip", "Survival_Footer_Exp.hip", "Survival_EquipIcon_None.hip",
                                 "Survival_WeaponIcon_01.hip", "Survival_WeaponIcon_05.hip",
                                 "Survival_WeaponIcon_09.hip", "Survival_WeaponIcon_X.hip"})
            RegisterSolid(name, 12, 12);
        RegisterSolid("Survival_Footer_Max.hip", 12, 6);
        RegisterSolid("Survival_Footer_Flame.hip", 64, 64);
        RegisterSolid("cmn_black.hip", 16, 16, 0xFF000000u);
        for (const char* name : {"Survival_WeaponIcon_03.hip", "Survival_TresureClock_01.hip",
                                 "Survival_TresureMoney_01.hip", "Survival_TresureMoney_03.hip",
                                 "Survival_TresureCarrot_01.hip"})
            RegisterSolid(name, 12, 12);
        RegisterSolid("Survival_PopTitle_LevelUp.hip", 200, 40);
        RegisterSolid("Survival_PopTitle_TreGet.hip", 220, 40);
        RegisterSolid("Survival_Pop_Skip.hip", 100, 36);
        RegisterSolid("Survival_MoveIcon.hip", 32, 32);
        RegisterSolid("Survival_Pop_Clear.hip", 160, 40);
        RegisterSolid("Survival_Pop_Score.hip", 200, 32);
        RegisterSolid("Survival_New_Record.hip", 100, 32);
        RegisterSolid("Survival_Favorite_Star.hip", 28, 28);
        RegisterSolid("Survival_PopTitle_Pause.hip", 160, 40);
        RegisterSolid("Survival_PopBg.hip", 64, 64, 0xFF303848u);
        // The edge a ring of the icon's size.
        GAME_CETCManager::GetInstance().RegistTexture(
            "Survival_WeaponIcon_Edge.hip",
            AddImage(12, 12, [](int32_t x, int32_t y) {
                // Indices 0 and 11 are the first and last of the twelve texels, which makes a ring
                // one texel wide. The inside is 0, fully transparent, so the ring does not hide
                // the icon.
                return x == 0 || y == 0 || x == 11 || y == 11 ? 0xFFFFFFFFu : 0u;
            }),
            0, -1, 0);
        TextTableManager::GetInstance()->Init(4);
        // The placeholders are where a text's value goes: ^s0; takes the replacement string and
        // ^d; the number, so DUNEX_GetClock with the number 5 reads +5. An id used by a drawn text
        // needs a row here.
        bytes = formats2d_tools::WriteAtf({{"Common_String_Value", u"^s0;"},
                                           {"DUNEX_GAMEOVER_012", u"^s0;m"},
                                           {"DUNEX_GetClock", u"+^d;"},
                                           {"DUNEX_WEAPON_001", u"SHOT"},
                                           {"DUNEX_WEAPON_003", u"BLADE"},
                                           {"DUNEX_WEAPON_005", u"THUNDER"},
                                           {"DUNEX_WEAPONDetails_001", u"SHOTS AHEAD"},
                                           {"DUNEX_WEAPONDetails_003", u"A BLADE AROUND"},
                                           {"DUNEX_WEAPONDetails_005", u"BOLTS FROM ABOVE"},
                                           {"DUNEX_ITEM_001", u"CARROT"},
                                           {"DUNEX_ITEM_002", u"CLOCK"},
                                           {"DUNEX_ITEM_003", u"POINTS"},
                                           {"DUNEX_ITEMDetails_001", u"HEALS ^d;"},
                                           {"DUNEX_ITEMDetails_002", u"+^d; S"},
                                           {"DUNEX_ITEMDetails_003", u"+^d; P"},
                                           {"DUNEX_GAMEOVER_004", u"PRIZE"},
                                           {"DUNEX_GAMEOVER_002", u"TIME"},
                                           {"DUNEX_GAMEOVER_005", u"RANK EXP"},
                                           {"DUNEX_GAMEOVER_008", u"COURSE"},
                                           {"DUNEX_GAMEOVER_010", u"^d;MIN"},
                                           {"DUNEX_GAMEOVER_011", u"^d;S"},
                                           {"DUNEX_GAMEOVER_013", u"^d;PT"},
                                           {"DUNEX_GAMEOVER_014", u"^d;"},
                                           {"DUNEX_GAMEOVER_015", u"DISTANCE"},
                                           {"DUNEX_First_Clear", u"FIRST CLEAR"},
                                           {"DUNEX_Skill_Header", u"TECHNIQUES"},
                                           {"DUNEX_TECH_DASH", u"DASH"},
                                           {"DUNEX_TECH_GUARD", u"GUARD"},
                                           {"DUNEX_TECH_LUCK", u"LUCK"}});
        QX_CText_ATFFactory tables;
        ASSERT_TRUE(TextTableManager::GetInstance()->AddItem(&tables, &table));
        // The cast has no check at run time; it holds because the item at this index was just made
        // by the QX_CText_ATF factory.
        auto* atf = static_cast<QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(table));
        // The table is given a pointer to the bytes, which are a member of the fixture and so
        // still exist after SetUp returns.
        atf->Bind(bytes.data(), uint32_t(bytes.size()));
        ASSERT_TRUE(atf->IsBound());
        VANTO_CFontFactory_Cockpit fonts(0);
        int32_t font = -1;
        ASSERT_TRUE(FontManager::GetInstance()->AddFont(&fonts, &font));
        QX_CFontBase* base = FontManager::GetInstance()->GetFont(font);
        // Has to be fatal, as the next line writes through the pointer.
        ASSERT_NE(base, nullptr);
        // The first 120 of the 128 columns are white, so letters come out as plain blocks and the
        // pictures test the place, size and colour of a text, not its glyph shapes.
        base->m_textureHandle = AddImage(128, 64, [](int32_t x, int32_t) { return x < 120 ? 0xFFFFFFFFu : 0u; });
        atf->m_fontHandle = font;
        // The globals are set last, so a failed assertion above leaves them untouched.
        SetHudTextTable(table);
        SetKivtanHudWorld(&world);
        SetKivtanPopupWorld(&popupWorld);
    }
    // Takes the fixture's worlds and text table out of the globals again. They point at members of
    // this object, so they must not stay set once it is destroyed.
    void ResetPicture() override
    {
        SetKivtanPopupWorld(nullptr);
        SetKivtanHudWorld(nullptr);
        SetHudTextTable(-1);
        FontManager::GetInstance()->ClearText();
        TextTableManager::GetInstance()->Init(4);
    }
    void Compare(const plat::gpu::Image& drawn, const char* reference)
    {
        // An EXPECT and not an ASSERT: a first picture that differs does not keep the test from
        // comparing its second one.
        EXPECT_TRUE(test_support::MatchesReference(
            test_support::QuarterImage(drawn),
            std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Survival/reference" / reference, 6));
    }

    FixedHudWorld world;
    FixedPopupWorld popupWorld;
    // Declared after both worlds, so it is destroyed before them. It is also constructed before
    // SetUp, at a time when this fixture has not yet set its worlds.
    etc::Controller ui;
    std::vector<uint8_t> bytes;
    int32_t table = -1;
};

TEST_F(KivtanHudScreenshot, TheHeaderCalmAndWithTheTimeAndHitPointsLow)
{
    // Update works out the colours from the world's readings and Draw shows the result, so one
    // Update must come before the first picture.
    ui.header->Update();
    Compare(Picture("survival-header-calm", [this] { ui.header->Draw(); }), "survival-header-calm.png");

    // 12 seconds and a rate of 0.08 are both in the red range, which begins at 15 seconds and at
    // 0.1.
    world.timeFrames = 12 * 60;
    world.hpRate = 0.08f;
    // The readings give the colours, but the beats and the red pulse are started by these two
    // events, so the picture needs both.
    ui.OnTimeLow();
    ui.OnHpLow();
    ui.PushTimeBonus(300);
    for (int32_t f = 0; f < 12; ++f)
        ui.header->Update();
    // Pushed 12 frames after the first bonus, so the two texts stand at different heights. At the
    // picture they are 19 and 7 frames old, both within their life of 60.
    ui.PushTimeBonus(600);
    // The pulse near its peak, the heart and clock at their largest beat, the older bonus up.
    for (int32_t f = 0; f < 7; ++f)
        ui.header->Update();
    // Checks the moment in numbers first, so a shift in the timing is reported as such and not
    // just as a differing picture.
    ASSERT_EQ(ui.header->gauge.beat.scale, 8.0f);
    ASSERT_EQ(ui.header->timer.GetHeld(), 2);
    Compare(Picture("survival-header-low", [this] { ui.header->Draw(); }), "survival-header-low.png");
}

TEST_F(KivtanHudScreenshot, TheFooterWithThreeWeaponsThenCrossed)
{
    // Builds the row's list from the world's slots; the footer does not show the held weapons
    // before this has run.
    ui.RefreshWeapons();
    ui.footer->Update();
    Compare(Picture("survival-footer-weapons", [this] { ui.footer->Draw(); }), "survival-footer-weapons.png");

    ui.SetWeaponsDisabled(true);
    // The cross pops in after 30 frames and rests from frame 35, so 40 updates show its final size
    // over the darkened icon.
    for (int32_t f = 0; f < 40; ++f)
        ui.footer->Update();
    Compare(Picture("survival-footer-crossed", [this] { ui.footer->Draw(); }), "survival-footer-crossed.png");
}

TEST_F(KivtanHudScreenshot, TheLevelUpWithANewWeaponAnUpgradeToMaxAndAClockThenOnSkip)
{
    etc::LevelUpPopupContent& levelUp = *ui.popup->levelUp;
    ui.popup->Open(etc::kPopupLevelUp, 0);
    // Assigned after Open, so the three choices shown are these whatever Open put into the list.
    // Weapon 3 is not held and comes as new; weapon 5 goes from 9 to its last level, 10.
    levelUp.cursor.list = {etc::MakeWeaponChoice(popupWorld.weapons, 3), etc::MakeWeaponChoice(popupWorld.weapons, 5),
                           etc::RewardChoice{etc::kRewardClock, 0, 1800, "DUNEX_ITEM_002", "DUNEX_ITEMDetails_002"}};
    // The ids are written by hand to rows that the text table of SetUp holds.
    levelUp.cursor.list[0].description = "DUNEX_WEAPONDetails_003";
    levelUp.cursor.list[1].description = "DUNEX_WEAPONDetails_005";
    const auto draw = [this] { ui.popup->Draw(640.0f, 360.0f, 0.4f, 142, 1.0f); };
    Compare(Picture("survival-level-up-choice", draw), "survival-level-up-choice.png");
    // Nothing is updated between the two pictures, so they differ by the focus alone.
    levelUp.skipFocus = 1;
    Compare(Picture("survival-level-up-on-skip", draw), "survival-level-up-on-skip.png");
}

TEST_F(KivtanHudScreenshot, TheTreasureCountingUpThenRevealedWithFiveRewards)
{
    etc::TreasurePopupContent& treasure = *ui.popup->treasure;
    ui.popup->Open(etc::kPopupTreasure, 3);
    treasure.money = 300;
    // Half of the progress holds the prize in the middle of its count.
    treasure.AddProgress(0.5f);
    const auto draw = [this] { ui.popup->Draw(640.0f, 360.0f, 0.4f, 142, 1.0f); };
    Compare(Picture("survival-treasure-count", draw), "survival-treasure-count.png");
    // One reward of each kind, so each of the five icons and text forms appears once; weapon 1 is
    // held at 3 and so comes as an upgrade.
    treasure.rewards = {etc::MakeWeaponChoice(popupWorld.weapons, 1),
                        etc::RewardChoice{etc::kRewardCarrot, 0, 20, "DUNEX_ITEM_001", "DUNEX_ITEMDetails_001"},
                        etc::RewardChoice{etc::kRewardClock, 0, 600, "DUNEX_ITEM_002", "DUNEX_ITEMDetails_002"},
                        etc::RewardChoice{etc::kRewardMoneySmall, 0, 5, "DUNEX_ITEM_003", "DUNEX_ITEMDetails_003"},
                        etc::RewardChoice{etc::kRewardMoneyLarge, 0, 50, "DUNEX_ITEM_003", "DUNEX_ITEMDetails_003"}};
    treasure.rewards[0].description = "DUNEX_WEAPONDetails_001";
    treasure.revealed = 1;
    Compare(Picture("survival-treasure-rewards", draw), "survival-treasure-rewards.png");
}

// The result of a cleared run of course index 2 (three stars) in 125 seconds (2 min 5 s), its
// distance beyond every stored record (the new-record mark) and the course's first clear (the
// yellow reward row).
TEST_F(KivtanHudScreenshot, TheResultClearedWithANewRecordAndTheFirstClear)
{
    // The outcome and the first-clear mark are set before Open, because the popup has already
    // compared the distance with the record when Open returns.
    popupWorld.outcome = KivtanRunOutcome{125 * 60, 3456.7f, 3456, 210, 18, true};
    ui.popup->SetResultFirstClear();
    ui.popup->Open(etc::kPopupResult, 0);
    // 3456 is beyond the stored 3000; without the mark the picture would lack its new-record
    // image.
    ASSERT_EQ(ui.popup->result->newRecord, 1);
    Compare(Picture("survival-result-cleared", [this] { ui.popup->Draw(640.0f, 360.0f, 0.4f, 142, 1.0f); }),
            "survival-result-cleared.png");
}

// The pause popup's technique page: three techniques, the highest level first, each with its
// level marks (the reached ones white, the rest grey), the cursor on the first.
TEST_F(KivtanHudScreenshot, ThePauseTechniquePageWithThreeTechniques)
{
    ui.popup->Open(etc::kPopupPause, 0);
    etc::PausePopupContent& pause = *ui.popup->pause;
    const auto row = [](const char* name, uint8_t id, uint8_t level, uint8_t maximum) {
        TechniqueListRow r;
        // Cuts a name that is too long for the field and still ends it with a zero.
        std::snprintf(r.name, sizeof r.name, "%s", name);
        r.techniqueId = id, r.levelBefore = level, r.maxLevel = maximum;
        // The level after equals the level before, so the row describes a level already held and
        // not a raise.
        r.levelAfter = static_cast<int8_t>(level);
        return r;
    };
    // Passed in the order expected on the page. The marks are 5 white of 5, then 3 of 6, then 1 of
    // 4, so the picture has a full row and two partly grey ones.
    pause.techniques->Open({row("DUNEX_TECH_DASH", 3, 5, 5), row("DUNEX_TECH_GUARD", 9, 3, 6),
                            row("DUNEX_TECH_LUCK", 1, 1, 4)},
                           nullptr, nullptr);
    pause.techniques->SetCursorVisible(true);
    pause.page = etc::PausePopupContent::kTechniques;
    Compare(Picture("survival-pause-technique-rows", [this] { ui.popup->Draw(640.0f, 360.0f, 0.4f, 142, 1.0f); }),
            "survival-pause-technique-rows.png");
    ui.popup->Close();
}

} // namespace
