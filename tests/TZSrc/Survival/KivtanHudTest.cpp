// The survival run's HUD controller on a world of fixed readings and a painter that records
// what the bands draw: the colours the time and hit points turn into, the beats, flashes,
// bonus texts and the danger pulse, the footer's weapon row with its cross, shades and
// levels, the level gauge, and the run's events reaching the controller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/Scene/MainGame/Hud/HudCurves.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Survival/KivtanETCController.h"
#include "TZSrc/Survival/KivtanPopups.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/SurvivalHub/HudText.h"

namespace {

namespace etc = Scene::MainGame::Kivtan::ETC;

// Readings that a test changes through the public fields. The defaults describe a calm run: 60
// seconds left, full hit points, no weapon and no cooldown.
class FixedWorld : public KivtanHudWorld {
public:
    int32_t GetTimeFrames() const override { return timeFrames; }
    float GetDistance() const override { return distance; }
    bool GetHpRate(float* rate) const override
    {
        *rate = hpRate;
        // The rate is written in both cases; the return value alone tells the gauge whether there
        // is a character to read.
        return hasCharacter;
    }
    int32_t GetRunLevel() const override { return level; }
    float GetExpRate() const override { return expRate; }
    // An index outside the six slots answers 0, the same as an empty slot.
    int32_t GetSlotWeapon(int32_t slot) const override { return slot >= 0 && slot < 6 ? slots[slot] : 0; }
    // Twice the type gives each weapon its own level, so a number in the footer shows which weapon
    // it belongs to: 3 gives 6, 5 gives 10 and 12 gives 24.
    int32_t GetWeaponLevel(int32_t type) const override { return type * 2; }
    // The weapon named by maxedType has its present level as its highest, which makes it the one
    // marked MAX.
    int32_t GetMaxWeaponLevel(int32_t type) const override { return type == maxedType ? type * 2 : 15; }
    float GetCooldownRate(int32_t) const override { return cooldown; }

    int32_t timeFrames = 60 * 60;
    float distance = 0.0f;
    float hpRate = 1.0f;
    bool hasCharacter = true;
    int32_t level = 1;
    float expRate = 0.0f;
    int32_t slots[6] = {};
    int32_t maxedType = -1;
    float cooldown = 0.0f;
};

// One painter call, flattened so that images, boxes and texts can be kept in a single list in
// drawing order. Fields that a kind of call does not have stay 0 or empty.
struct Drawn {
    Drawn(std::string k, std::string n, float px, float py, float pw = 0, float ph = 0)
        : kind(std::move(k)), name(std::move(n)), x(px), y(py), w(pw), h(ph)
    {
    }
    std::string kind;   // "image", "box", "corner box", "nine", "text"
    std::string name;   // image name or text id
    float x = 0, y = 0, w = 0, h = 0;
    uint32_t colour = 0, outline = 0;
    float scale = 0;
    int32_t tilt = 0;
    float depth = 0;
    std::u16string value;
    int32_t number = 0;
    int32_t verticalAlign = 0, horizontalAlign = 0, copies = 0;
};

// Stands in for the painter and keeps the calls in order instead of drawing. The list grows until
// a test clears it, which DrawHeader and DrawFooter do before each draw.
class Recorder : public KivtanHudPainter {
public:
    // The unnamed parameters are not recorded, so no test here can check them.
    void Image(const char* name, float x, float y, float depth, int32_t, uint32_t colour, float scale, bool,
               int32_t tilt) override
    {
        Drawn d{"image", name, x, y};
        d.colour = colour, d.scale = scale, d.tilt = tilt, d.depth = depth;
        drawn.push_back(d);
    }
    void NineSlice(const char* name, const float rect[4], const float[4], float depth, int32_t,
                   uint32_t colour) override
    {
        Drawn d{"nine", name, rect[0], rect[1], rect[2], rect[3]};
        d.colour = colour, d.depth = depth;
        drawn.push_back(d);
    }
    void Box(float x, float y, float w, float h, float depth, int32_t, uint32_t colour, bool corner) override
    {
        // The box call brings no image name, so the white image's name is filled in and Named
        // finds boxes as well. The corner flag goes into the kind, which is how the tests tell the
        // cooldown shade from bars and bands.
        Drawn d{corner ? "corner box" : "box", "cmn_white.hip", x, y, w, h};
        d.colour = colour, d.depth = depth;
        drawn.push_back(d);
    }
    // A plain text is recorded with outline 0 and 0 copies, which sets it apart from an outlined
    // one.
    void Text(HudTextParam& t) override { drawn.push_back(Of(t, t.colour, 0, 0)); }
    void OutlinedText(HudTextParam& t, uint32_t outline, uint32_t fill, float, int32_t count) override
    {
        // The fill replaces the parameter block's own colour, so colour means the visible face of
        // the letters in both kinds of text.
        drawn.push_back(Of(t, fill, outline, count));
    }
    static Drawn Of(const HudTextParam& t, uint32_t colour, uint32_t outline, int32_t copies)
    {
        // A std::string must not be built from a null pointer, so a text without an id gets an
        // empty name; the replacement below is treated the same way.
        Drawn d{"text", t.textId != nullptr ? t.textId : "", t.x, t.y};
        d.colour = colour, d.outline = outline, d.copies = copies, d.depth = t.depth;
        d.value = t.replacement != nullptr ? t.replacement : u"";
        d.number = t.number;
        d.verticalAlign = t.verticalAlign, d.horizontalAlign = t.horizontalAlign;
        return d;
    }
    // Returns copies, so a result stays valid after the next draw clears the list.
    std::vector<Drawn> Named(const std::string& name) const
    {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.name == name)
                out.push_back(d);
        return out;
    }
    // The white boxes of that size in screen pixels (the bars).
    int32_t Bars(float w, float h) const
    {
        // Sizes are products of floats and are compared within a thousandth of a pixel. Corner
        // boxes do not count, so a cooldown shade cannot be taken for a bar.
        int32_t n = 0;
        for (const Drawn& d : drawn)
            n += d.kind == "box" && std::abs(d.w - w) < 1e-3f && std::abs(d.h - h) < 1e-3f ? 1 : 0;
        return n;
    }
    std::vector<Drawn> drawn;
};

// The expected values are written in design units, in which the band is 1920 wide, and multiplied
// by this to give the painter's coordinates.
constexpr float kDesignToScreen = etc::kDesign;
// Red with an alpha of 0: the pulse at rest keeps its hue and is invisible.
constexpr uint32_t kCalm = 0x00FF0000u;

// Connects the controller to the fixed world and to the recorder through the two globals. Drawing
// and updating stay separate, so a test decides how many frames pass between two draws.
class KivtanHudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetKivtanHudWorld(&world);
        SetKivtanHudPainter(&recorder);
    }
    // Both globals point at members of this object and must be cleared before it is destroyed.
    void TearDown() override
    {
        SetKivtanHudWorld(nullptr);
        SetKivtanHudPainter(nullptr);
    }
    // Does not update, so values that Update works out, such as the time's colour, need an Update
    // before this call. The recording also stays in the recorder for Named and Bars.
    std::vector<Drawn> DrawHeader()
    {
        recorder.drawn.clear();
        ui.header->Draw();
        return recorder.drawn;
    }
    std::vector<Drawn> DrawFooter()
    {
        recorder.drawn.clear();
        ui.footer->Draw();
        return recorder.drawn;
    }

    FixedWorld world;
    Recorder recorder;
    // Declared last and so destroyed first, while the world and the recorder still exist.
    etc::Controller ui;
};

// Builds the expected text in full-width digits. These start at 0xFF10, so '7' becomes 0xFF17. It
// is meant for the digits 0 to 9 alone, as other characters would be shifted to unrelated ones.
std::u16string Wide(const char* digits)
{
    std::u16string out;
    for (const char* c = digits; *c; ++c)
        out += static_cast<char16_t>(*c - '0' + 0xFF10);
    return out;
}

TEST_F(KivtanHudTest, TheTimeAndTheHitPointsTurnOrangeThenRed)
{
    // The values lie on both sides of each limit: 31 and 30 seconds around orange, 16 and 15
    // around red.
    const struct {
        int32_t seconds;
        uint32_t colour;
    } times[] = {{31, etc::kWhite}, {30, etc::kOrange}, {16, etc::kOrange}, {15, etc::kRed}, {0, etc::kRed}};
    for (const auto& c : times) {
        // The extra 59 frames show that whole seconds are compared: 30 * 60 + 59 = 1859 frames is
        // one frame short of 31 seconds and is still orange.
        world.timeFrames = c.seconds * 60 + 59;
        ui.header->Update();
        EXPECT_EQ(ui.header->timer.colour, c.colour) << c.seconds << " s";
        const std::vector<Drawn> seconds = DrawHeader();
        // Without this flag the check would pass when the header draws no time at all.
        bool found = false;
        for (const Drawn& d : seconds)
            if (d.name == "Common_String_Value") {
                found = true;
                EXPECT_EQ(d.colour, c.colour) << c.seconds;
            }
        EXPECT_TRUE(found);
    }
    // The limits belong to the worse colour: exactly 0.3 is orange and exactly 0.1 is red.
    const struct {
        float rate;
        uint32_t colour;
    } rates[] = {{1.0f, etc::kWhite}, {0.31f, etc::kWhite}, {0.3f, etc::kOrange}, {0.11f, etc::kOrange}, {0.1f, etc::kRed}, {0.0f, etc::kRed}};
    for (const auto& c : rates) {
        world.hpRate = c.rate;
        ui.header->Update();
        EXPECT_EQ(ui.header->gauge.colour, c.colour) << c.rate;
    }
}

TEST_F(KivtanHudTest, TheHeaderShowsTheDistanceTheSecondsAndTheHitPointBars)
{
    world.distance = 123.9f;
    world.timeFrames = 10000 * 60;
    // Twenty bars stand for the full rate, 0.05 each. A rate of 0.01 is a fifth of a bar and still
    // shows one, so an empty gauge means that no hit points are left.
    const struct {
        float rate;
        int32_t bars;
    } cases[] = {{0.0f, 0}, {0.01f, 1}, {0.05f, 1}, {0.5f, 10}, {1.0f, 20}};
    for (const auto& c : cases) {
        world.hpRate = c.rate;
        ui.header->Update();
        DrawHeader();
        EXPECT_EQ(recorder.Bars(14.0f * kDesignToScreen, 34.0f * kDesignToScreen), c.bars) << c.rate;
    }
    // Reads the last draw of the loop above; the distance and the time were the same for all its
    // cases.
    const std::vector<Drawn> distance = recorder.Named("DUNEX_GAMEOVER_012");
    ASSERT_EQ(distance.size(), 1u);
    EXPECT_EQ(distance[0].value, Wide("123")) << "the distance cut toward zero, in full-width digits";
    EXPECT_FLOAT_EQ(distance[0].x, 640.0f - 290.0f * kDesignToScreen);
    EXPECT_EQ(distance[0].horizontalAlign, 2);
    const std::vector<Drawn> seconds = recorder.Named("Common_String_Value");
    ASSERT_EQ(seconds.size(), 1u);
    EXPECT_EQ(seconds[0].value, Wide("9999")) << "10,000 seconds and more show 9999";
    world.timeFrames = 7 * 60;
    ui.header->Update();
    DrawHeader();
    EXPECT_EQ(recorder.Named("Common_String_Value")[0].value, Wide("0007")) << "four digits, zeros in front";
    const std::vector<Drawn> bars = recorder.Named("cmn_white.hip");
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars[0].w, 1920.0f * kDesignToScreen) << "the band first";
    EXPECT_EQ(bars[0].colour, 0xFF000000u);
}

TEST_F(KivtanHudTest, ADamageFlashShakesFifteenFramesAndColoursForty)
{
    ui.FlashHpDamage();
    std::vector<bool> shaken;
    std::vector<uint32_t> colours;
    // Entry f is the state after update f + 1, so index 0 is the first frame of the flash.
    for (int32_t f = 0; f <= 41; ++f) {
        ui.header->Update();
        shaken.push_back(ui.header->gauge.shakeX != 0.0f || ui.header->gauge.shakeY != 0.0f);
        colours.push_back(ui.header->gauge.colour);
    }
    // Entries 0 to 14 are the fifteen shaken frames, and entry 15 is the first one at rest.
    for (int32_t f = 0; f <= 14; ++f)
        EXPECT_TRUE(shaken[f]) << f;
    EXPECT_FALSE(shaken[15]);
    EXPECT_EQ(colours[10], etc::kRed) << "the flash colour at its peak";
    EXPECT_EQ(colours[20], etc::kWhite);
    // One frame before the end the blend is compared with the curve itself, so the test follows
    // the shared curve and not a copied colour.
    EXPECT_EQ(colours[39], hud_curves::BlinkColour40(39, etc::kWhite, etc::kRed));
    EXPECT_EQ(colours[40], etc::kWhite) << "the flash is over";
    // Begins after the damage flash has ended, so a shake seen here could come from nothing but
    // the healing.
    ui.FlashHpHeal();
    ui.header->Update();
    EXPECT_FALSE(ui.header->gauge.shakeX != 0.0f || ui.header->gauge.shakeY != 0.0f) << "healing does not shake";
    for (int32_t f = 1; f <= 10; ++f)
        ui.header->Update();
    EXPECT_EQ(ui.header->gauge.colour, etc::kGreen);
    // The healing flash is at frame 10 of 40 here, so its counter would move on if the gauge were
    // still updated.
    world.hasCharacter = false;
    const int32_t counter = ui.header->gauge.flashCounter;
    ui.header->Update();
    EXPECT_EQ(ui.header->gauge.flashCounter, counter) << "without player 0 the gauge stands still";
}

TEST_F(KivtanHudTest, TheRedPulseLastsWhileEitherDangerLasts)
{
    ui.header->Update();
    EXPECT_EQ(ui.header->danger.overlay, kCalm);
    ui.OnHpLow();
    ui.OnTimeLow();
    EXPECT_EQ(ui.header->gauge.beat.on, 1);
    EXPECT_EQ(ui.header->timer.beat.on, 1);
    // The first update shows frame 0, so twenty updates end on frame 19, where the beat has its
    // largest size and tilt.
    for (int32_t f = 0; f < 20; ++f)
        ui.header->Update();
    const uint32_t pulse = ui.header->danger.overlay;
    EXPECT_NE(pulse, kCalm);
    EXPECT_EQ(ui.header->gauge.beat.scale, 8.0f) << "frame 19 of the beat";
    EXPECT_EQ(ui.header->gauge.beat.tilt, 12);
    // Ends one of the two dangers: the heart stops beating, but the pulse shared by both has to go
    // on for the time.
    ui.OnHpRecovered();
    EXPECT_EQ(ui.header->gauge.beat.on, 0);
    ui.header->Update();
    EXPECT_NE(ui.header->danger.overlay, kCalm) << "the time is still low";
    EXPECT_EQ(ui.header->gauge.beat.scale, 5.0f) << "the heart at rest";
    ui.OnTimeRecovered();
    ui.header->Update();
    EXPECT_EQ(ui.header->danger.overlay, kCalm) << "off at once";
    EXPECT_EQ(ui.header->danger.line, kCalm);
    // The recorder keeps the drawing order, so the last entry is what the header draws after all
    // its other parts.
    std::vector<Drawn> drawn = DrawHeader();
    EXPECT_EQ(drawn[drawn.size() - 1].y, 46.6666f + 68.0f * kDesignToScreen) << "the line last (no bonus held)";
}

TEST_F(KivtanHudTest, OnHpLowTwiceRestartsTheFootersCounterOnce)
{
    // Moves the footer's counter on by itself, so the zero after the first report proves a restart
    // that brings header and footer into step.
    for (int32_t f = 0; f < 7; ++f)
        ui.footer->Update();
    ui.OnHpLow();
    EXPECT_EQ(ui.footer->danger.counter, 0);
    EXPECT_EQ(ui.header->danger.counter, 0);
    for (int32_t f = 0; f < 5; ++f)
        ui.header->Update(), ui.footer->Update();
    ui.OnHpLow();
    EXPECT_EQ(ui.footer->danger.counter, 5) << "the second report keeps the pulse going";
    EXPECT_EQ(ui.header->danger.counter, 5);
    // A second danger joins a pulse that is already running: its flag is set and the counter is
    // left at 5, so the red does not jump.
    ui.OnTimeLow();
    EXPECT_EQ(ui.footer->danger.counter, 5) << "already pulsing";
    EXPECT_EQ(ui.footer->danger.timeDanger, 1);
}

TEST_F(KivtanHudTest, BonusTextsLiveSixtyFramesAndKeepTheNewestFive)
{
    // 150 frames are two and a half seconds, and the half is dropped.
    ui.PushTimeBonus(150);
    EXPECT_EQ(ui.header->timer.GetHeld(), 1);
    EXPECT_EQ(ui.header->timer.GetHeldEntry(0).seconds, 2) << "whole seconds";
    EXPECT_EQ(ui.header->timer.flashCounter, 0) << "the timer flashes";
    // After the sixtieth update the text has faded to alpha 0 and is still held; the update after
    // that removes it.
    for (int32_t f = 1; f <= 60; ++f)
        ui.header->Update();
    EXPECT_EQ(ui.header->timer.GetHeld(), 1);
    EXPECT_EQ(ui.header->timer.GetHeldEntry(0).alpha, 0);
    EXPECT_FLOAT_EQ(ui.header->timer.GetHeldEntry(0).y, 112.0f);
    ui.header->Update();
    EXPECT_EQ(ui.header->timer.GetHeld(), 0) << "gone after 60 frames";

    // Pushes 1 to 6 seconds. The one with 1 second drops out, so entry 0, the oldest held, has 2
    // and entry 4, the newest, has 6.
    for (int32_t i = 1; i <= 6; ++i)
        ui.PushTimeBonus(i * 60);
    ASSERT_EQ(ui.header->timer.GetHeld(), 5) << "the sixth drops the oldest";
    EXPECT_EQ(ui.header->timer.GetHeldEntry(0).seconds, 2);
    EXPECT_EQ(ui.header->timer.GetHeldEntry(4).seconds, 6);
    for (int32_t f = 1; f <= 10; ++f)
        ui.header->Update();
    // The comma operator draws first and then reads the recording; the list returned by DrawHeader
    // is not needed.
    std::vector<Drawn> texts = (DrawHeader(), recorder.Named("DUNEX_GetClock"));
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].number, 2);
    EXPECT_FLOAT_EQ(texts[0].x, 960.0f * kDesignToScreen) << "a point of the screen, not of the band";
    EXPECT_FLOAT_EQ(texts[0].y, 152.0f * kDesignToScreen);
    EXPECT_EQ(texts[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(texts[0].outline, 0xFF00ABFFu);
    EXPECT_EQ(texts[0].copies, 8);
    EXPECT_FLOAT_EQ(texts[0].depth, 0.525f - 0.01f);
}

TEST_F(KivtanHudTest, TheWeaponRowListsTheHeldSlotsThenEmptyIcons)
{
    DrawFooter();
    EXPECT_EQ(recorder.Named("Survival_EquipIcon_None.hip").size(), 6u) << "no weapon: six empty slots";
    // Slots 0, 2 and 5 are filled with gaps between them, and the list closes the gaps: weapon 5
    // from slot 2 becomes entry 1.
    world.slots[0] = 3, world.slots[2] = 5, world.slots[5] = 12;
    ui.RefreshWeapons();
    ASSERT_EQ(ui.footer->weapons.list.size(), 3u);
    EXPECT_EQ(ui.footer->weapons.list[1].type, 5);
    EXPECT_EQ(ui.footer->weapons.list[1].level, 10);
    // Set after the refresh and still seen by the next draw: the highest level is read while
    // drawing and not stored in the list.
    world.maxedType = 5;
    DrawFooter();
    const std::vector<Drawn> none = recorder.Named("Survival_EquipIcon_None.hip");
    ASSERT_EQ(none.size(), 3u);
    // Positions are 138 apart and the first is at 76 + 80 = 156, so the fourth, index 3, is at 3 *
    // 138 + 156 = 570 design units from the middle.
    EXPECT_FLOAT_EQ(none[0].x, 640.0f + (138.0f * 3 + 76.0f + 80.0f) * kDesignToScreen) << "the fourth position on";
    const std::vector<Drawn> first = recorder.Named("Survival_WeaponIcon_03.hip");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FLOAT_EQ(first[0].x, 640.0f + 156.0f * kDesignToScreen);
    EXPECT_EQ(first[0].scale, 5.0f);
    EXPECT_EQ(recorder.Named("Survival_WeaponIcon_12.hip").size(), 1u);
    const std::vector<Drawn> max = recorder.Named("Survival_Footer_Max.hip");
    ASSERT_EQ(max.size(), 1u) << "only the weapon at its highest level";
    EXPECT_FLOAT_EQ(max[0].x, 640.0f + (138.0f + 76.0f + 80.0f) * kDesignToScreen);
    EXPECT_EQ(max[0].colour, 0xFFFFFF00u) << "yellow";
    std::vector<std::u16string> levels;
    // The run's level uses the same text id in the level gauge; its height on the screen keeps it
    // out of the weapons' levels.
    for (const Drawn& d : recorder.Named("Common_String_Value"))
        if (d.y > 640.0f)
            levels.push_back(d.value);
    // Weapon 12 is at 24, beyond the 15 the world gives as its highest level, and is still
    // expected to show its number: the MAX mark is for a level equal to the highest.
    EXPECT_EQ(levels, (std::vector<std::u16string>{Wide("6"), Wide("24")})) << "the others show their level";
}

TEST_F(KivtanHudTest, CrossedWeaponsPopInAfterThirtyFramesAndEnablingRestoresThem)
{
    world.slots[0] = 1;
    world.cooldown = 1.0f;
    ui.RefreshWeapons();
    DrawFooter();
    bool covered = false;
    for (const Drawn& d : recorder.drawn)
        if (d.kind == "corner box") {
            covered = true;
            EXPECT_FLOAT_EQ(d.h, 96.0f * kDesignToScreen) << "cooldown 1 covers the icon";
            EXPECT_EQ(d.colour, 0xAC000000u);
        }
    EXPECT_TRUE(covered);
    world.cooldown = 0.0f;
    DrawFooter();
    for (const Drawn& d : recorder.drawn)
        EXPECT_NE(d.kind, "corner box") << "no cooldown left, no shade";

    ui.SetWeaponsDisabled(true);
    // The frames are totals since the weapons were disabled. At 33 the pop is 3 of 5 frames along,
    // 0.6: the cross has shrunk from 7 to 7 - 2 * 0.6 = 5.8, and the icon's channels have gone
    // from 255 toward 127, to 178, which is 0xB2.
    const struct {
        int32_t frames;
        float cross;
        uint32_t icon;
    } cases[] = {{1, 0.0f, 0xFFFFFFFFu}, {30, 0.0f, 0xFFFFFFFFu}, {33, 7.0f - 2.0f * 0.6f, 0xFFB2B2B2u},
                 {35, 5.0f, 0xFF7F7F7Fu}, {60, 5.0f, 0xFF7F7F7Fu}};
    int32_t done = 0;
    for (const auto& c : cases) {
        // Runs only the updates still lacking for this case, as done carries over from the case
        // before.
        for (; done < c.frames; ++done)
            ui.footer->Update();
        DrawFooter();
        const std::vector<Drawn> cross = recorder.Named("Survival_WeaponIcon_X.hip");
        // The cross is drawn in each of these frames, with scale 0 while it waits, so the tests
        // look at its scale and not at whether it is there.
        ASSERT_EQ(cross.size(), 1u);
        EXPECT_NEAR(cross[0].scale, c.cross, 1e-4f) << c.frames;
        EXPECT_EQ(cross[0].colour, etc::kRed);
        EXPECT_EQ(recorder.Named("Survival_WeaponIcon_01.hip")[0].colour, c.icon) << c.frames;
        EXPECT_TRUE(recorder.Named("Survival_WeaponIcon_Edge.hip").empty()) << "no edge while crossed";
    }
    world.cooldown = 0.5f;
    // No update follows, so the very next draw must already show the weapons restored.
    ui.SetWeaponsDisabled(false);
    DrawFooter();
    EXPECT_EQ(recorder.Named("Survival_WeaponIcon_X.hip")[0].scale, 0.0f) << "the cross goes at once";
    EXPECT_EQ(recorder.Named("Survival_WeaponIcon_01.hip")[0].colour, etc::kWhite);
    EXPECT_EQ(recorder.Named("Survival_WeaponIcon_Edge.hip").size(), 1u);
    covered = false;
    for (const Drawn& d : recorder.drawn)
        covered = covered || d.kind == "corner box";
    EXPECT_TRUE(covered) << "the cooldown shade again";
}

TEST_F(KivtanHudTest, TheLevelGaugeShowsTwoDigitsAndThirtyBarsAtTheTop)
{
    // Thirty bars stand for a full level. A rate of 0.02 is 0.6 of a bar and shows one; 0.5 shows
    // 15.
    const struct {
        int32_t level;
        float rate;
        const char* digits;
        int32_t bars;
    } cases[] = {{7, 0.0f, "07", 0}, {7, 0.02f, "07", 1}, {12, 0.5f, "12", 15}, {99, 1.0f, "99", 30}};
    for (const auto& c : cases) {
        world.level = c.level;
        world.expRate = c.rate;
        DrawFooter();
        // The header's hit point bars have the same size; the count holds because DrawFooter
        // records the footer alone.
        EXPECT_EQ(recorder.Bars(14.0f * kDesignToScreen, 34.0f * kDesignToScreen), c.bars) << c.level << " " << c.rate;
        const std::vector<Drawn> level = recorder.Named("Common_String_Value");
        // No weapon is held here, so the level is the one text with this id.
        ASSERT_EQ(level.size(), 1u);
        EXPECT_EQ(level[0].value, Wide(c.digits));
    }
    world.level = 98;
    ui.FlashExpGauge();
    EXPECT_EQ(ui.footer->level.flashCounter, 0);
    // Eleven updates reach frame 10, the peak of the flash.
    for (int32_t f = 0; f <= 10; ++f)
        ui.footer->Update();
    EXPECT_EQ(ui.footer->level.colour, etc::kGreen);
    // Lets the flash run out, so that the check at level 99 does not see what is left of it.
    for (int32_t f = 0; f < 40; ++f)
        ui.footer->Update();
    world.level = 99;
    ui.FlashExpGauge();
    ui.footer->Update();
    EXPECT_EQ(ui.footer->level.colour, etc::kWhite) << "no flash at the last level";
}

TEST_F(KivtanHudTest, TheTreasureRewardsAndProgressAnswerWithinTheirBounds)
{
    ui.popup->treasure->rewards = {etc::RewardChoice{3, 1, 0}, etc::RewardChoice{14, 0, 600}};
    EXPECT_EQ(ui.GetSlotCount(), 2);
    // An index before the first or past the last reward answers 0 instead of reading outside the
    // list.
    const struct {
        int32_t i, kind;
    } cases[] = {{-1, 0}, {0, 3}, {1, 14}, {2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ui.GetSlotKind(c.i), c.kind) << c.i;
    // 0.7 + 0.7 = 1.4 is held at 1, and 1 - 3 = -2 at 0.
    ui.AddProgress(0.7f);
    ui.AddProgress(0.7f);
    EXPECT_EQ(ui.GetProgress(), 1.0f);
    ui.AddProgress(-3.0f);
    EXPECT_EQ(ui.GetProgress(), 0.0f);
    EXPECT_EQ(ui.GetPopupContent(), ui.popup.get()) << "the popup host is the HUD's popup content";
    // Wrapped in a std::string so that the characters are compared and not two pointers. A kind
    // without an icon answers null, so a caller has to check before using the name.
    EXPECT_EQ(etc::RewardKindIcon(12), std::string("Survival_WeaponIcon_12.hip"));
    EXPECT_EQ(etc::RewardKindIcon(20), nullptr);
}

TEST_F(KivtanHudTest, TheRunsHudOperationsReachTheController)
{
    MainGameHud& hud = MainGameHud::GetInstance();
    // The HUD is a single object shared by the whole program, so its controller is put back at the
    // end; ui is destroyed with the fixture and must not stay reachable through it.
    game_KivtanETCController* saved = hud.kivtanUi;
    hud.kivtanUi = &ui;
    game_KivtanInherentManager run;
    world.slots[1] = 4;
    // From here on the calls go to the run, which finds the controller through the HUD's pointer;
    // the checks look at what arrived in ui.
    run.RefreshFooterList();
    EXPECT_EQ(ui.footer->weapons.list.size(), 1u);
    run.SetFooterSegmentMark(0);
    EXPECT_EQ(ui.footer->weapons.enabled, 0) << "0: the section forbids the weapons";
    run.SetFooterSegmentMark(1);
    EXPECT_EQ(ui.footer->weapons.enabled, 1);
    run.RefreshStaminaGauge();
    EXPECT_EQ(ui.header->gauge.flashColour, etc::kGreen);
    run.ShowTimeBonus(600);
    EXPECT_EQ(ui.header->timer.GetHeldEntry(0).seconds, 10);
    // Below the last level of 99, at which the gauge would not flash.
    world.level = 3;
    run.FlashExpGauge();
    EXPECT_EQ(ui.footer->level.flashCounter, 0);
    run.StartLowTimeWarning();
    EXPECT_EQ(ui.header->danger.timeDanger, 1);
    EXPECT_EQ(ui.footer->danger.timeDanger, 1);
    run.StopLowTimeWarning();
    EXPECT_EQ(ui.header->danger.timeDanger, 0);
    ui.popup->treasure->rewards.clear();
    hud.kivtanUi = saved;
    run.ShowTimeBonus(600);
    // The one held entry is the bonus pushed earlier. No update has run since, so it cannot have
    // aged away, and a second push reaching ui would make it two.
    EXPECT_EQ(ui.header->timer.GetHeld(), 1) << "without the controller nothing reaches it";
}

} // namespace
