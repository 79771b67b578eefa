// The loading UI on the recording path: the tree it builds, its states in both modes and
// in an unknown one, the letters' jumps, the drifting effects (their draws from random
// stream 0, mirrored by a generator seeded alike) and the static indicator's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/UI/game_LoadingUIManager.h"
#include "UIWidgetSupport.h"

namespace {

using namespace Scene::Common::UI;

// Eleven images serve the fifteen characters of "@Now Loading...", as both letters "o" share one
// image, the three dots share another and the space has none. An index here is therefore an image
// number and not a letter number: letter 5, the "L", shows image 4.
constexpr const char* kLetterImages[] = {"Common_Load_00.hip", "Common_Load_01.hip", "Common_Load_02.hip",
                                         "Common_Load_03.hip", "Common_Load_04.hip", "Common_Load_05.hip",
                                         "Common_Load_06.hip", "Common_Load_07.hip", "Common_Load_08.hip",
                                         "Common_Load_09.hip", "Common_Load_10.hip"};
// The order matters: the spawn test takes a draw modulo 3 as an index into the handles registered
// from this list.
constexpr const char* kEffectImages[] = {"Loading_Effect_00.hip", "Loading_LoadEffect_01.hip",
                                         "Loading_LoadEffect_02.hip"};
// SetUp seeds stream 0 with this value and the spawn test seeds its mirror generator with it, so
// both must use the same constant to yield the same draws.
constexpr uint32_t kSeed = 4242;

// Gives each test a fresh texture list, two random streams with a known start and images whose
// sizes the expected numbers are computed from. The images must be registered before a test builds
// or shows the UI, since the tests expect the widgets to hold their handles and sizes.
class LoadingUITest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        TextureListManager::GetInstance()->Init(64);
        // Read before Init(2) replaces the count, so that TearDown can give the random generator
        // back its former number of streams.
        m_streams = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), kSeed);
        // Counting from zero lets the spawn test compare the counters with absolute numbers of
        // draws.
        QX_CRandom::GetInstance()->ResetCounters();
        // Letters 60 full-HD texels wide and 64 high; effects of three widths.
        for (const char* name : kLetterImages)
            AddImage(name, 60, 64, true);
        // The widths come out as 30, 45 and 60 texels, so an effect's width alone tells which
        // image it took.
        for (int i = 0; i < 3; ++i)
            m_effectHandles[i] = AddImage(kEffectImages[i], 30 + 15 * i, 30, true);
        m_white = AddImage("cmn_white.hip", 64, 64, false);
    }
    void TearDown() override
    {
        QX_CRandom::GetInstance()->Init(m_streams);
        WidgetTest::TearDown();
    }

    // Updates until the predicate holds; the number of updates, or -1 past `limit`.
    template <class Done>
    static int UpdateUntil(game_LoadingUIManager& ui, Done done, int limit = 400)
    {
        // The predicate is tested before the first update, so a state that already holds gives 0,
        // and a result of n means that exactly n updates were needed. Tests that call this twice
        // in a row count the second time from where the first call stopped.
        for (int n = 0; n <= limit; ++n) {
            if (done())
                return n;
            ui.Update();
        }
        return -1;
    }

    int32_t m_streams = 0;
    // Indexed like kEffectImages, so that a drawn image number leads straight to the handle
    // expected on the effect.
    int32_t m_effectHandles[3] = {};
    int32_t m_white = -1;
};

TEST_F(LoadingUITest, BuildMakesTheNamedTreeIdleOnLayer282)
{
    // The mode is set before Build on purpose: only a value other than 0 can show that building
    // resets it.
    game_LoadingUIManager ui;
    ui.SetMode(1);
    ui.Build();
    EXPECT_TRUE(ui.IsBuilt());
    EXPECT_FALSE(ui.IsActive());
    EXPECT_EQ(ui.GetMode(), 0) << "building clears the mode";
    EXPECT_EQ(ui.GetState(), game_LoadingUIManager::kStateIdle);

    game_UIObject& root = ui.GetRoot();
    EXPECT_STREQ(root.GetName(), "LoadingUIRoot");
    ASSERT_EQ(root.GetChildCount(), 2u);
    EXPECT_STREQ(root.GetChild(0)->GetName(), "LoadingBg");
    EXPECT_STREQ(root.GetChild(1)->GetName(), "NowLoading");
    EXPECT_FLOAT_EQ(ui.GetBackground().GetWidth(), 1280.0006f);
    EXPECT_FLOAT_EQ(ui.GetBackground().GetBackground().GetHeight(), 720.00037f);

    // 24 effects under two parents: 16 and 8.
    game_LoadingBg& bg = ui.GetBackground();
    ASSERT_EQ(bg.GetEffectCount(), 24);
    ASSERT_EQ(bg.GetParentCount(), 2);
    EXPECT_EQ(bg.GetEffectParent(0)->GetChildCount(), 16u);
    EXPECT_EQ(bg.GetEffectParent(1)->GetChildCount(), 8u);
    EXPECT_STREQ(bg.GetEffectParent(1)->GetName(), "LoadingEffectParent01");
    // Effects are numbered through both parents: the first holds 0 to 15, so child 7 of the second
    // is effect 16 + 7 = 23.
    EXPECT_EQ(bg.GetEffectParent(1)->GetChild(7), bg.GetEffect(23));
    EXPECT_STREQ(bg.GetEffect(23)->GetName(), "LoadingEffect23");
    EXPECT_EQ(root.FindByPath("root/LoadingBg/LoadingEffectParent01/LoadingEffect17", true), bg.GetEffect(17));
    EXPECT_EQ(root.FindByPath("root/LoadingBg/bg", true), &bg.GetBackground());

    // 15 letters; the space keeps its room but shows nothing.
    game_LoadingAnimationUI& letters = ui.GetNowLoading();
    ASSERT_EQ(letters.GetLetterCount(), 15);
    EXPECT_STREQ(letters.GetLetter(14)->GetName(), "NowLoading14");
    EXPECT_FALSE(letters.GetLetter(4)->IsActive());
    // The inactive space still has a width, because the row's layout adds it up like any other
    // letter; without it "Now" and "Loading" would close up.
    EXPECT_FLOAT_EQ(letters.GetLetter(4)->GetWidth(), 8.000004f);
    EXPECT_FLOAT_EQ(letters.GetLetter(4)->GetHeight(), 42.666687f);
    EXPECT_EQ(letters.GetCycleLength(), 124);

    // Everything draws on layer 282.
    EXPECT_EQ(root.GetLayer(), 282);
    EXPECT_EQ(bg.GetEffect(20)->GetLayer(), 282);
    EXPECT_EQ(letters.GetLetter(9)->GetLayer(), 282);
}

TEST_F(LoadingUITest, LettersTakeTheirImagesWithoutTheMarginsInARow)
{
    game_LoadingUIManager ui;
    ui.Build();
    game_LoadingAnimationUI& letters = ui.GetNowLoading();
    struct Row {
        int32_t letter;
        float left, right;   // margins in image pixels
    };
    // Letter i shows character i of "@Now Loading...".
    const Row rows[] = {{0, 6, 6}, {1, 17, 17}, {5, 19, 19}, {8, 19, 18}, {9, 24, 26}, {11, 19, 18}, {14, 24, 24}};
    // The rows are chosen by character, with the margins of the image that character shows. Letter
    // 0 keeps 60 - 6 - 6 = 48 texels, u from 0.1 to 0.9; letter 9 keeps 60 - 24 - 26 = 10, u from
    // 0.4 to about 0.567.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.letter);
        game_Sprite* s = letters.GetLetter(r.letter);
        EXPECT_FLOAT_EQ(s->GetWidth(), (60.0f - r.left - r.right) * kUIScale);
        EXPECT_FLOAT_EQ(s->GetHeight(), 64.0f * kUIScale);
        UIUV uv[4];
        s->GetUV(uv);
        // Corner 0 carries the left edge and corner 3 the right one. Cutting the margins from the
        // width but not from the UVs would squeeze the whole image into the narrower sprite.
        EXPECT_NEAR(uv[0].u, r.left / 60.0f, 1e-5f);
        EXPECT_NEAR(uv[3].u, (60.0f - r.right) / 60.0f, 1e-5f);
    }
    // Neighbours one unit apart, left to right; the node is the row's size.
    float total = 0;
    // The inactive space counts too: fifteen widths and the fourteen gaps between them make up the
    // node's width.
    for (int32_t i = 0; i < 15; ++i)
        total += letters.GetLetter(i)->GetWidth();
    EXPECT_NEAR(letters.GetWidth(), total + 14.0f, 1e-3f);
    for (int32_t i = 1; i < 15; ++i) {
        const game_UIObject::Rect a = letters.GetLetter(i - 1)->GetRect(), b = letters.GetLetter(i)->GetRect();
        EXPECT_NEAR(b.x - (a.x + a.width), 1.0f, 1e-3f) << i;
    }
}

TEST_F(LoadingUITest, ModeZeroShowsLettersOnlyAndGoesIdleWhenTheyHaveFaded)
{
    game_LoadingUIManager ui;
    ui.Build();
    ui.SetMode(0);
    ui.Show();
    EXPECT_TRUE(ui.IsActive());
    EXPECT_EQ(ui.GetState(), game_LoadingUIManager::kStateShown);
    EXPECT_TRUE(ui.GetNowLoading().IsActive());
    EXPECT_FALSE(ui.GetBackground().IsActive());

    // "in" fades the letters in over 10 frames; they run from the update that ends it.
    EXPECT_EQ(UpdateUntil(ui, [&] { return ui.GetNowLoading().GetState() == game_LoadingAnimationUI::kStateRunning; }),
              10);

    // Drawn: the 14 visible letters, no background.
    uitest::TakeCommands();
    // The commands recorded so far were taken and dropped just before, so what is counted below
    // comes from this one Draw.
    ui.Draw();
    int sprites = 0;
    for (const uitest::Command& c : uitest::TakeCommands()) {
        ASSERT_EQ(c.id, uint32_t(QX_RC_SCREEN_SPRITE));
        EXPECT_NE(c.As<RC_ScreenSprite>().head.texture, uint32_t(m_white));
        EXPECT_EQ(c.As<RC_ScreenSprite>().head.layer, 282u);
        ++sprites;
    }
    EXPECT_EQ(sprites, 14);

    // Showing again changes nothing.
    const int32_t frame = ui.GetNowLoading().GetFrame();
    // The frame is noted first because a second Show that restarted the letters would set it back,
    // which the state alone might not reveal.
    ui.Show();
    EXPECT_EQ(ui.GetNowLoading().GetFrame(), frame);
    EXPECT_EQ(ui.GetNowLoading().GetState(), game_LoadingAnimationUI::kStateRunning);

    ui.Hide();
    EXPECT_EQ(ui.GetState(), game_LoadingUIManager::kStateHiding);
    EXPECT_EQ(ui.GetNowLoading().GetState(), game_LoadingAnimationUI::kStateFadingOut);
    // "out" takes 10 updates; the manager sees both children gone at the next one.
    EXPECT_EQ(UpdateUntil(ui, [&] { return !ui.IsActive(); }), 11);
    EXPECT_EQ(ui.GetState(), game_LoadingUIManager::kStateIdle);
    EXPECT_EQ(ui.GetMode(), 0);
    uitest::TakeCommands();
    ui.Draw();
    EXPECT_TRUE(uitest::TakeCommands().empty());

    // Hiding while idle does nothing.
    ui.Hide();
    EXPECT_EQ(ui.GetState(), game_LoadingUIManager::kStateIdle);
}

TEST_F(LoadingUITest, ModeOneAddsTheBackgroundAndWaitsForItsLongerFade)
{
    game_LoadingUIManager ui;
    ui.Build();
    ui.SetMode(1);
    ui.Show();
    game_LoadingBg& bg = ui.GetBackground();
    ASSERT_TRUE(bg.IsActive());
    for (int32_t i = 0; i < bg.GetEffectCount(); ++i)
        EXPECT_TRUE(bg.GetEffect(i)->IsActive()) << i;
    EXPECT_EQ(UpdateUntil(ui, [&] { return bg.GetState() == game_LoadingBg::kStateShown; }), 30);

    uitest::TakeCommands();
    ui.Draw();
    const std::vector<uitest::Command> drawn = uitest::TakeCommands();
    // One background, all 24 effects and the 14 letters other than the space. The background has
    // to come first, as everything shares one layer and the later sprites are to lie over it.
    ASSERT_EQ(drawn.size(), 1u + 24u + 14u);
    const RC_ScreenSprite back = drawn[0].As<RC_ScreenSprite>();
    EXPECT_EQ(back.head.texture, uint32_t(m_white));
    EXPECT_EQ(back.head.colour0, game_LoadingBg::kBackgroundColour);
    EXPECT_FLOAT_EQ(back.corners[0], 0.0f);
    // Corners are stored as x, y pairs, so elements 6 and 7 are the last corner, the bottom right
    // of the 1280 x 720 screen.
    EXPECT_NEAR(back.corners[6], 1280.0f, 1e-3f);
    EXPECT_NEAR(back.corners[7], 720.0f, 1e-3f);

    ui.SetMode(0);
    EXPECT_EQ(ui.GetMode(), 1) << "the mode holds while the UI is active";
    ui.Hide();
    EXPECT_EQ(bg.GetState(), game_LoadingBg::kStateFadingOut);
    // The letters are gone after 10 frames; the background takes 30.
    EXPECT_EQ(UpdateUntil(ui, [&] { return !ui.GetNowLoading().IsActive(); }), 10);
    EXPECT_TRUE(ui.IsActive());
    // This count goes on from the 10 updates above: 10 + 21 = 31, the background's 30 frames of
    // fading and one more update in which the manager finds both children inactive.
    EXPECT_EQ(UpdateUntil(ui, [&] { return !ui.IsActive(); }), 21);
    EXPECT_EQ(ui.GetMode(), 0);
}

TEST_F(LoadingUITest, AnUnknownModeShowsNothingAndEndsAtTheFirstUpdateAfterHiding)
{
    game_LoadingUIManager ui;
    ui.Build();
    ui.SetMode(7);
    ui.Show();
    EXPECT_TRUE(ui.IsActive());
    EXPECT_FALSE(ui.GetNowLoading().IsActive());
    EXPECT_FALSE(ui.GetBackground().IsActive());
    uitest::TakeCommands();
    ui.Draw();
    EXPECT_TRUE(uitest::TakeCommands().empty());
    ui.Hide();
    // With neither child ever activated there is no fade to wait for, so a single update is enough
    // to return to idle.
    ui.Update();
    EXPECT_FALSE(ui.IsActive());
}

TEST_F(LoadingUITest, ShowingBeforeBuildingBuildsAndClearsTheMode)
{
    game_LoadingUIManager ui;
    // This mode is lost: Show finds nothing built, builds, and building resets the mode to 0. A
    // caller who wants the background must call Build before SetMode.
    ui.SetMode(1);
    ui.Show();
    EXPECT_TRUE(ui.IsBuilt());
    EXPECT_EQ(ui.GetMode(), 0);
    EXPECT_FALSE(ui.GetBackground().IsActive());
    EXPECT_TRUE(ui.GetNowLoading().IsActive());
}

TEST_F(LoadingUITest, TheIconJumpsAndDimsAndTheLettersJumpFourFramesApart)
{
    game_LoadingUIManager ui;
    ui.Show();
    game_LoadingAnimationUI& letters = ui.GetNowLoading();
    ASSERT_EQ(UpdateUntil(ui, [&] { return letters.GetState() == game_LoadingAnimationUI::kStateRunning; }), 10);
    // The saved value is the resting height that a jump is measured from; the current value moves
    // while a clip plays.
    const float restY = letters.GetLetter(1)->GetSavedValue(kPropPositionY);
    ui.Update();   // running frame 0: the icon starts
    EXPECT_STREQ(letters.GetLetter(0)->GetCurrentClip()->name, "icon_jump");
    EXPECT_EQ(letters.GetLetter(1)->GetCurrentClip(), nullptr);
    for (int i = 0; i < 4; ++i)
        ui.Update();
    // Frame 4: letter 1 starts its jump; the icon is at its height.
    EXPECT_STREQ(letters.GetLetter(1)->GetCurrentClip()->name, "character_jump");
    EXPECT_NEAR(letters.GetLetter(0)->GetPropertyValue(kPropPositionY),
                letters.GetLetter(0)->GetSavedValue(kPropPositionY) - 10.666672f, 1e-4f);
    // A letter steps in the update that starts it: three more bring letter 1 to its top.
    for (int i = 0; i < 3; ++i)
        ui.Update();
    EXPECT_NEAR(letters.GetLetter(1)->GetPropertyValue(kPropPositionY), restY - 10.666672f, 1e-4f);
    // Eight updates have now run frames 0 to 7. Letter 2 is due at frame 8, which the next update
    // runs, four frames after letter 1.
    EXPECT_EQ(letters.GetLetter(2)->GetCurrentClip(), nullptr);
    ui.Update();
    EXPECT_STREQ(letters.GetLetter(2)->GetCurrentClip()->name, "character_jump");
    // Clip frame 64: the icon at its dimmest.
    while (letters.GetFrame() != 64)
        ui.Update();
    EXPECT_NEAR(letters.GetLetter(0)->GetPropertyValue(kPropColorA), 0.47059f, 1e-5f);
    // Every 124 frames the icon starts again.
    while (letters.GetFrame() != 124)
        ui.Update();
    EXPECT_EQ(letters.GetLetter(0)->GetCurrentClip(), nullptr);
    // The counter is seen standing at 124, and this update treats it as frame 0: it starts the
    // icon and leaves the counter at 1.
    ui.Update();
    EXPECT_EQ(letters.GetFrame(), 1);
    EXPECT_STREQ(letters.GetLetter(0)->GetCurrentClip()->name, "icon_jump");

    // The clips must be gone at once, without an update in between.
    letters.StopLetters();
    for (int32_t i = 0; i < letters.GetLetterCount(); ++i) {
        EXPECT_EQ(letters.GetLetter(i)->GetCurrentClip(), nullptr);
        EXPECT_EQ(letters.GetLetter(i)->GetAnimationLength(), 0);
    }
}

TEST_F(LoadingUITest, EffectsSpawnFromRandomStreamZero)
{
    game_LoadingUIManager ui;
    ui.Build();
    ui.SetMode(1);
    QX_CMersenneTwister mirror;
    // The mirror repeats the widget's draws in the same order, so a draw added, dropped or moved
    // in the widget shifts each value after it. The shift in next leaves 31 bits, which keeps the
    // remainders from being negative; fraction runs from 0 to 1 with both ends included.
    SeedRandom(&mirror, kSeed);
    auto next = [&] { return int32_t(QX_CRandom::DrawRaw(mirror) >> 1); };
    auto fraction = [&] { return float(next() % 10001) / 10000.0f; };
    ui.Show();

    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(0), 24u * 7u) << "seven draws per effect";
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(1), 0u);
    const int32_t image = next() % 3;
    // In order these decide scale, rotation, spin and the height of the way. Separate declarators
    // are evaluated left to right, which the mirroring relies on.
    const float r1 = fraction(), r2 = fraction(), r3 = fraction(), r4 = fraction();
    const int32_t lifetime = 60 * (4 + next() % 3);
    // The first spawn draws a point along the way, so that the effects start out scattered over
    // the screen instead of all entering together. The position check further down needs a seed
    // that draws a counter below the lifetime.
    const int32_t counter = next() % (lifetime + 1);
    game_LoadingEffectNode& e = *ui.GetBackground().GetEffect(0);
    EXPECT_EQ(e.GetImageHandle(), m_effectHandles[image]);
    const float width = (30.0f + 15.0f * float(image)) * kUIScale;
    EXPECT_FLOAT_EQ(e.GetWidth(), width);
    const float scale = 0.5f * (1.0f - r1) + 1.5f * r1;
    // The fraction blends 0.5 and 1.5, so a draw of 0.5 gives scale 1. Rotation spans -90 to 90 in
    // the same manner.
    EXPECT_FLOAT_EQ(e.GetPropertyValue(kPropScaleX), scale);
    EXPECT_FLOAT_EQ(e.GetPropertyValue(kPropRotation), 90.0f * r2 - 90.0f * (1.0f - r2));
    // At most 45 / 60 = 0.75 in either direction per update.
    EXPECT_FLOAT_EQ(e.spin, (45.0f * r3 - 45.0f * (1.0f - r3)) / 60.0f);
    EXPECT_EQ(e.lifetime, lifetime);
    EXPECT_EQ(e.counter, counter);
    // The way crosses the screen 24 degrees up from left to right, 1.5 times as high.
    const double y = (-360.00018 * (1.0 - r4) + 360.00018 * r4) * 1.5;
    // Both ends lie a full scaled width outside the screen, so the effect appears and vanishes
    // unseen. A 30-texel image is 20 units wide; at scale 1.5 the way runs from about -670 to 670
    // before it is turned.
    const double sx = -640.0003 - width * scale, ex = 640.0003 + width * scale;
    const double c = std::cos(-0.418879), s = std::sin(-0.418879);
    EXPECT_NEAR(e.startX, sx * c - y * s, 1e-2);
    EXPECT_NEAR(e.startY, sx * s + y * c, 1e-2);
    EXPECT_NEAR(e.endX, ex * c - y * s, 1e-2);
    EXPECT_NEAR(e.endY, ex * s + y * c, 1e-2);

    // Each update moves it along its way; at its end it starts anew with counter 0.
    ui.Update();
    // The position comes from the counter as it was before this update advanced it.
    const float t = float(counter) / float(lifetime);
    EXPECT_NEAR(e.GetPropertyValue(kPropPositionX), e.startX * (1 - t) + e.endX * t, 1e-3);
    e.counter = e.lifetime;
    const uint32_t before = QX_CRandom::GetInstance()->GetCounter(0);
    ui.Update();
    // Six draws instead of seven also shows that no other effect started anew in this update. The
    // counter then reads 1 because the fresh effect, set to 0, already takes its first step.
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(0), before + 6u) << "no start point drawn after the first";
    EXPECT_EQ(e.counter, 1);
}

TEST_F(LoadingUITest, AnEffectWithoutLifetimeStaysAtItsStart)
{
    // A node on its own, without manager or parent. With no lifetime there is no fraction of the
    // way to compute, so the position and counter stay put, while the spin still adds 2 in each of
    // the two updates.
    game_LoadingEffectNode e;
    e.startX = 10;
    e.startY = 20;
    e.endX = 500;
    e.endY = 600;
    e.spin = 2.0f;
    e.Update();
    e.Update();
    EXPECT_FLOAT_EQ(e.GetPropertyValue(kPropPositionX), 10.0f);
    EXPECT_FLOAT_EQ(e.GetPropertyValue(kPropPositionY), 20.0f);
    EXPECT_FLOAT_EQ(e.GetPropertyValue(kPropRotation), 4.0f);
    EXPECT_EQ(e.counter, 0);
}

TEST_F(LoadingUITest, TheStaticIndicatorShowsWhileRequestedAndFadesAfter)
{
    game_LoadingUIManager ui;
    // Without a request an idle UI is not even built, so the indicator costs nothing until it is
    // first needed.
    UpdateLoadingIndicator(ui, false);
    EXPECT_FALSE(ui.IsBuilt());
    for (int i = 0; i < 5; ++i)
        UpdateLoadingIndicator(ui, true);
    EXPECT_TRUE(ui.IsActive());
    EXPECT_EQ(ui.GetState(), game_LoadingUIManager::kStateShown);
    uitest::TakeCommands();
    DrawLoadingScreenOverlay(ui);
    // Fourteen sprites mean letters only: the indicator runs in mode 0, without background or
    // effects.
    EXPECT_EQ(uitest::TakeCommands().size(), 14u);
    UpdateLoadingIndicator(ui, false);
    EXPECT_EQ(ui.GetState(), game_LoadingUIManager::kStateHiding);
    // Starts at 1 because the call above both hid the UI and updated it. The total is the usual 11
    // although the letters were only halfway through fading in, so the fade out runs its full
    // length from wherever it begins.
    int frames = 1;
    while (ui.IsActive() && frames < 100) {
        UpdateLoadingIndicator(ui, false);
        ++frames;
    }
    EXPECT_EQ(frames, 11);
    // A request while it fades out does not cut the fade short.
    UpdateLoadingIndicator(ui, true);
    UpdateLoadingIndicator(ui, false);
    UpdateLoadingIndicator(ui, true);
    EXPECT_EQ(ui.GetState(), game_LoadingUIManager::kStateHiding);
}

} // namespace
