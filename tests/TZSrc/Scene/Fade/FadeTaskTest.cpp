// Fade counters, directions, the start functions and the fade task table.
#include "FadeTestSupport.h"

#include "TZSrc/Scene/Fade/Fade.h"

#include <cmath>

namespace {

using namespace fadetest;

// Tests judge a fade in two ways: by the fields of the task held in the table, and by the
// rectangle its Draw pushes into the render buffer. The table is shared by the whole process, so
// SetUp fills it with twelve new fades for each test. A test then starts a fade through the start
// functions or by setting its fields, steps it by hand, and looks at both sides.
class FadeTaskTest : public FadeFixture {
protected:
    void SetUp() override
    {
        // The base set-up clears the table and prepares the command buffer, so it has to run
        // before the fades are made.
        FadeFixture::SetUp();
        MakeFades();
    }
    // The alpha byte of the rectangle kind 0 or 1 draws now; -1 when it draws nothing.
    int32_t DrawnAlpha(int32_t kind)
    {
        // Commands left over from earlier draws are dropped first, so the count below covers this
        // Draw alone.
        TakeCommands();
        Fade(kind)->Draw();
        const std::vector<Command> c = TakeCommands();
        if (c.empty())
            return -1;
        EXPECT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].id, uint32_t(QX_RC_RECT));
        // Alpha is the top byte of the colour: 0x7FFFFFFF gives 127.
        return int32_t(c[0].As<RC_Rect>().colour >> 24);
    }
};

TEST_F(FadeTaskTest, TheFactoryMakesEachKindAndNothingBeyondEleven)
{
    EXPECT_NE(dynamic_cast<GAMEDX_CFadeTaskBasic*>(Fade(0)), nullptr);
    EXPECT_NE(dynamic_cast<GAMEDX_CFadeTaskBasic*>(Fade(1)), nullptr);
    // MakeFades passes black for kind 0 and white for the others. The stored colour has no alpha
    // byte; Draw works that out from the counter.
    EXPECT_EQ(Fade<GAMEDX_CFadeTaskBasic>(0)->colour, 0x000000u);
    EXPECT_EQ(Fade<GAMEDX_CFadeTaskBasic>(1)->colour, 0xFFFFFFu);
    EXPECT_NE(dynamic_cast<GAMEDX_CFadeTaskBGChange*>(Fade(5)), nullptr);
    EXPECT_NE(dynamic_cast<GAMEDX_CFadeTaskAstralFinish*>(Fade(8)), nullptr);
    EXPECT_NE(dynamic_cast<GAMEDX_CFadeTaskLoading*>(Fade(11)), nullptr);

    // Kind 12 is one past the last. The factory gives null, the table answers 0, and a lookup
    // outside 0 to 11 gives null instead of reading past the slots.
    GAMEDX_CFadeTaskFactory twelve(12, 0);
    EXPECT_EQ(twelve.Create(), nullptr);
    EXPECT_EQ(FadeTaskTable::GetInstance()->SetFadeTask(&twelve, 12), 0);
    EXPECT_EQ(FadeTaskTable::GetInstance()->GetFadeTask(12), nullptr);
    EXPECT_EQ(FadeTaskTable::GetInstance()->GetFadeTask(-1), nullptr);
    // A slot given a new task drops the old one.
    GAMEDX_CFadeTaskFactory black(0, 0x102030);
    EXPECT_EQ(FadeTaskTable::GetInstance()->SetFadeTask(&black, 0), 1);
    EXPECT_EQ(Fade<GAMEDX_CFadeTaskBasic>(0)->colour, 0x102030u);
}

// Counting up, a step adds one until the counter meets the duration. The fade then holds there
// with active still 1, so the cover stays on the screen until a reversal or a reset.
TEST_F(FadeTaskTest, CountingUpFinishesAtTheLengthAndStaysActive)
{
    FadeOut(30);
    GAME_CFadeTask* f = Fade(0);
    for (int i = 1; i <= 29; ++i) {
        f->Step();
        EXPECT_EQ(IsFadeEnd(0), 0) << "step " << i;
    }
    // Steps 31 and 32 run past the length: the counter is held at 30 and the end state repeats
    // unchanged.
    for (int i = 30; i <= 32; ++i) {
        f->Step();
        EXPECT_EQ(IsFadeEnd(0), 1) << "step " << i;
        EXPECT_EQ(f->active, 1);
        EXPECT_EQ(f->counter, 30);
        EXPECT_EQ(DrawnAlpha(0), 255);
    }
}

// The fields are set by hand to one step before the end. Reaching 0 clears active and sets
// finished within the same step, so no extra frame is needed to notice the end.
TEST_F(FadeTaskTest, CountingDownFromOneEndsInOneStepAndDisappears)
{
    GAME_CFadeTask* f = Fade(1);
    f->active = 1;
    f->direction = 1;
    f->duration = 30;
    f->counter = 1;
    f->Step();
    EXPECT_EQ(f->counter, 0);
    EXPECT_EQ(f->active, 0);
    EXPECT_EQ(f->finished, 1);
    EXPECT_EQ(IsFadeEnd(1), 1);
}

TEST_F(FadeTaskTest, AFadeNeverStartedHasEnded)
{
    for (int32_t k = 0; k < 12; ++k)
        EXPECT_EQ(IsFadeEnd(k), 1) << k;
    // Kind 12 has no task and still counts as ended, so a wait on an unknown kind does not hang.
    EXPECT_EQ(IsFadeEnd(12), 1);
    EXPECT_TRUE(IsFadeFinished());
}

TEST_F(FadeTaskTest, ReversingKeepsTheProgressScaledToTheNewLength)
{
    FadeOut(30);
    for (int i = 0; i < 10; ++i)
        Fade(0)->Step();
    // FadeIn scales the counter by new length over old: 10 of 30 becomes 10 x 60 / 30 = 20 of 60.
    // The cover stays at one third and does not jump.
    FadeIn(60);
    EXPECT_EQ(Fade(0)->counter, 20);
    EXPECT_EQ(Fade(0)->duration, 60);
    int steps = 0;
    // The limit of 100 keeps the test from looping for ever if the fade failed to go inactive.
    while (Fade(0)->active && steps < 100) {
        Fade(0)->Step();
        ++steps;
    }
    // The way back takes as many steps as the scaled counter holds, not the full 60.
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(IsFadeEnd(0), 1);
}

TEST_F(FadeTaskTest, AFadeInOnAnInactiveFadeEndsOnItsFirstStep)
{
    // Nothing was covered, so there is no progress to scale and the counter is 0. The start still
    // sets active, which is why the fade reads as running until its first step.
    FadeInSub(45);
    EXPECT_EQ(Fade(1)->counter, 0);
    EXPECT_EQ(Fade(1)->active, 1);
    EXPECT_EQ(IsFadeEnd(1), 0);
    Fade(1)->Step();
    EXPECT_EQ(Fade(1)->active, 0);
    EXPECT_EQ(IsFadeEnd(1), 1);
}

TEST_F(FadeTaskTest, ColourRectangleAlphas)
{
    struct Case {
        int32_t duration, counter, alpha;
    };
    // The alpha is 255 x counter / duration with the fraction dropped: 15 of 30 is 127.5 and gives
    // 127, 59 of 60 is 250.75 and gives 250, 3 of 7 is 109.3 and gives 109. A counter of 0 still
    // draws a rectangle, with alpha 0.
    const Case cases[] = {
        {30, 15, 127}, {30, 30, 255}, {30, 0, 0}, {30, 1, 8}, {60, 59, 250}, {1, 1, 255}, {7, 3, 109},
    };
    for (const Case& c : cases)
        for (int32_t kind : {0, 1}) {
            // Active is left at 0 here and the rectangle is drawn all the same: Draw does not
            // check it, so choosing which fades to draw is the caller's part.
            GAME_CFadeTask* f = Fade(kind);
            f->duration = c.duration;
            f->counter = c.counter;
            EXPECT_EQ(DrawnAlpha(kind), c.alpha) << "kind " << kind << ", " << c.counter << " of " << c.duration;
        }
    // The colour is the fade's own.
    Fade(1)->duration = 30;
    Fade(1)->counter = 15;
    Fade(1)->Draw();
    EXPECT_EQ(TakeCommands()[0].As<RC_Rect>().colour, 0x7FFFFFFFu);
}

TEST_F(FadeTaskTest, AFadeOverNoFramesCompletesAtOnce)
{
    // Out: fully covered after the first step; in: gone after the first step; a reversal
    // of a fade of no length does not divide by zero.
    FadeOut(0);
    Fade(0)->Step();
    EXPECT_EQ(IsFadeEnd(0), 1);
    EXPECT_EQ(Fade(0)->active, 1);
    EXPECT_EQ(DrawnAlpha(0), 255);
    FadeIn(0);
    EXPECT_EQ(Fade(0)->counter, 0);
    Fade(0)->Step();
    EXPECT_EQ(Fade(0)->active, 0);

    FadeOut(0);
    Fade(0)->Step();
    FadeIn(30);   // from a complete cover: the whole way back
    // With an old length of 0, scaling by new over old has no value, so the counter takes the new
    // length itself. The alpha thus stays at 255 across the reversal.
    EXPECT_EQ(Fade(0)->counter, 30);
    EXPECT_EQ(DrawnAlpha(0), 255);

    // The other kinds that divide by their length draw the complete state.
    FadeOutBG(0);
    Fade(2)->Step();
    Fade(2)->Draw();
    EXPECT_EQ(TakeCommands()[0].As<RC_Rect>().colour, 0xFF000000u);
    ShowLoadingFade();
    // The length is set to 0 by hand, since ShowLoadingFade takes none.
    Fade(11)->duration = 0;
    Fade(11)->counter = 0;
    EXPECT_EQ(Fade(11)->Draw(), 1);
    auto* wipe = Fade<GAMEDX_CFadeTaskGizaGiza>(9);
    wipe->duration = 0;
    wipe->Draw();
    const std::vector<Command> c = TakeCommands();
    ASSERT_FALSE(c.empty());
    EXPECT_FLOAT_EQ(c.back().As<RC_ScreenSprite>().corners[2], 4400.0f);
}

TEST_F(FadeTaskTest, FadeOutInstantCoversAtOnce)
{
    FadeOutInstant();
    GAME_CFadeTask* f = Fade(0);
    // Counter and length are both 1, so 255 x 1 / 1 covers the screen before any step has run. For
    // the same reason finished is still 0.
    EXPECT_EQ(f->duration, 1);
    EXPECT_EQ(f->counter, 1);
    EXPECT_EQ(f->active, 1);
    EXPECT_EQ(f->finished, 0);
    EXPECT_EQ(DrawnAlpha(0), 255);
}

TEST_F(FadeTaskTest, FadeInAllReversesOnlyTheActiveFades)
{
    FadeOut(10);
    ShowLoadingFade();
    for (int i = 0; i < 10; ++i) {
        Fade(0)->Step();
        Fade(11)->Step();
    }
    FadeInAll(40);
    EXPECT_EQ(Fade(0)->direction, 1);
    EXPECT_EQ(Fade(0)->duration, 40);
    EXPECT_EQ(Fade(0)->counter, 40);   // 10 of 10 becomes 40 of 40
    EXPECT_EQ(Fade(1)->active, 0);     // never started: untouched
    EXPECT_EQ(Fade(1)->duration, 0);
    EXPECT_EQ(Fade(11)->direction, 1);
    // The loading fade goes back over 20 frames and not over the 40 passed to FadeInAll.
    EXPECT_EQ(Fade(11)->duration, 20);
    EXPECT_EQ(Fade(11)->counter, 10);
    EXPECT_FALSE(IsFadeFinished());
}

TEST_F(FadeTaskTest, BackgroundFadeSetsItsDarkestCover)
{
    FadeOutBG(20);
    auto* bg = Fade<GAMEDX_CFadeTaskBG>(2);
    // Unlike kinds 0 and 1, this fade keeps an alpha in its colour, the strongest the cover can
    // get.
    EXPECT_EQ(bg->colour, 0xFF000000u);
    EXPECT_EQ(bg->direction, 0);
    for (int i = 0; i < 5; ++i)
        bg->Step();
    bg->Draw();
    EXPECT_EQ(TakeCommands()[0].As<RC_Rect>().colour >> 24, 63u);   // 255 x 5 / 20
    FadeInBG(40);
    // The scaling rule is the same as for the plain fades: 5 x 40 / 20 = 10.
    EXPECT_EQ(bg->counter, 10);
    EXPECT_EQ(bg->direction, 1);
}

TEST_F(FadeTaskTest, ResetStopsOneKindOrAll)
{
    FadeOut(10);
    FadeOutSub(10);
    Fade(0)->Step();
    ResetFade(0);
    EXPECT_EQ(Fade(0)->active, 0);
    EXPECT_EQ(Fade(0)->counter, 0);
    EXPECT_EQ(Fade(1)->active, 1);
    auto* change = Fade<GAMEDX_CFadeTaskBGChange>(5);
    // Mode 2 starts timer B, and captured is set by hand, so the reset below has state to clear
    // beyond the common counter fields.
    change->Setup(2, 0);
    change->captured = 1;
    // -1 stands for all kinds. The timer and the captured flag must fall to 0 too, or the next
    // background change would start from stale state.
    ResetFade(-1);
    EXPECT_EQ(Fade(1)->active, 0);
    EXPECT_EQ(change->timerB, 0);
    EXPECT_EQ(change->captured, 0);
    ResetFade(12);   // no such kind: nothing happens
}

TEST_F(FadeTaskTest, LoadingFadeParameters)
{
    struct Case {
        uint32_t step;
        float gain;
        uint32_t wantStep;
        float wantGain;
    };
    // The step is raised to at least 1 and has no upper limit; the gain is held between 1 and 8. A
    // NaN gain must become 1: comparisons with NaN are false, so a careless clamp would let it
    // through.
    const Case cases[] = {
        {0, 0.5f, 1, 1.0f}, {5, 12.0f, 5, 8.0f}, {1, 1.0f, 1, 1.0f}, {2, 3.5f, 2, 3.5f},
        {0xFFFFFFFFu, 8.0f, 0xFFFFFFFFu, 8.0f}, {3, std::nanf(""), 3, 1.0f},
    };
    auto* f = Fade<GAMEDX_CFadeTaskLoading>(11);
    EXPECT_EQ(f->step, 1u);
    EXPECT_EQ(f->gain, 2.0f);
    for (const Case& c : cases) {
        SetLoadingFadeParam(c.step, c.gain);
        EXPECT_EQ(f->step, c.wantStep) << c.step;
        EXPECT_EQ(f->gain, c.wantGain) << c.gain;
    }
}

TEST_F(FadeTaskTest, LoadingLinesMoveInWholeSteps)
{
    struct Case {
        uint32_t step;
        int32_t counter, duration, drawn;
    };
    // Before the full length the counter is rounded down to a multiple of the step: 7 with step 4
    // draws 4, 19 with step 3 draws 18. From the length on it is used as it is, so 22 of 20 with
    // step 6 stays 22 and does not fall back to 18.
    const Case cases[] = {
        {4, 7, 20, 4}, {4, 8, 20, 8}, {1, 7, 20, 7}, {4, 20, 20, 20}, {3, 19, 20, 18}, {6, 22, 20, 22},
    };
    auto* f = Fade<GAMEDX_CFadeTaskLoading>(11);
    for (const Case& c : cases) {
        f->step = c.step;
        f->counter = c.counter;
        f->duration = c.duration;
        EXPECT_EQ(f->DrawCounter(), c.drawn) << c.counter << " step " << c.step;
    }
}

TEST_F(FadeTaskTest, FlashesDrawInTheirWindowAndEndAfterTheirLastFrame)
{
    struct Case {
        int32_t kind, frame, alpha;   // alpha -1: nothing drawn
    };
    // Each flash rises over 5 frames, holds until 25 frames into its window and falls over the
    // next 25. The windows open at frame 120 for kind 8, 130 for kind 6 and 220 for kind 7. For
    // kind 8, frame 121 gives 255 x 1 / 5 = 51, frame 150 gives 255 x (1 - 5 / 25) = 204, and
    // frame 169 gives 255 x (1 - 24 / 25) = 10.2, cut to 10.
    const Case cases[] = {
        {8, 120, -1}, {8, 121, 51}, {8, 124, 204}, {8, 125, 255}, {8, 144, 255}, {8, 145, 255}, {8, 150, 204},
        {8, 169, 10}, {8, 170, -1}, {6, 130, -1}, {6, 131, 51}, {6, 155, 255}, {6, 179, 10}, {7, 221, 51},
        {7, 260, 101}, {7, 269, 10}, {7, 270, -1},
    };
    // (At frame 260 of kind 7 the level 1 - 15 / 25 is just below 0.4 in single precision.)
    for (const Case& c : cases) {
        GAME_CFadeTask* f = Fade(c.kind);
        // Several cases share one task, so each starts again from frame 0 and reaches its frame by
        // real steps.
        f->Reset();
        f->active = 1;
        for (int i = 0; i < c.frame; ++i)
            f->Step();
        ASSERT_EQ(f->counter, c.frame);
        TakeCommands();
        f->Draw();
        const std::vector<Command> cmds = TakeCommands();
        if (c.alpha < 0) {
            EXPECT_TRUE(cmds.empty()) << "kind " << c.kind << " frame " << c.frame;
            continue;
        }
        ASSERT_EQ(cmds.size(), 1u) << "kind " << c.kind << " frame " << c.frame;
        const RC_Rect r = cmds[0].As<RC_Rect>();
        EXPECT_EQ(int32_t(r.colour >> 24), c.alpha) << "kind " << c.kind << " frame " << c.frame;
        EXPECT_EQ(r.colour & 0xFFFFFFu, 0xFFFFFFu);
        EXPECT_EQ(r.layer, 136u);
    }
    for (int32_t kind : {6, 7, 8}) {
        // Kind 7 ends on step 280, kinds 6 and 8 on step 180. The step before must leave them
        // active, and the ending step puts the counter back to 0.
        const int32_t last = kind == 7 ? 279 : 179;
        GAME_CFadeTask* f = Fade(kind);
        f->Reset();
        f->active = 1;
        f->duration = 5;   // not used by the flashes
        for (int i = 0; i < last; ++i)
            f->Step();
        EXPECT_EQ(f->active, 1) << kind;
        f->Step();
        EXPECT_EQ(f->active, 0) << kind;
        EXPECT_EQ(f->finished, 1);
        EXPECT_EQ(f->counter, 0);
    }
}

TEST_F(FadeTaskTest, CrossFadeStepsWithItsCrossFlag)
{
    auto* f = Fade<GAMEDX_CFadeTaskBGCrossFade>(3);
    f->active = 1;
    f->duration = 3;
    for (int i = 1; i <= 2; ++i) {
        f->Step();
        // The cross flag is 1 while the counter stands between its two ends and drops to 0 on the
        // step that reaches the length.
        EXPECT_EQ(f->cross, 1);
        EXPECT_EQ(f->finished, 0);
    }
    f->Step();
    EXPECT_EQ(f->cross, 0);
    EXPECT_EQ(f->finished, 1);
    EXPECT_EQ(f->counter, 3);
    // The direction is turned by hand, without the scaling of the start functions, so the count
    // simply goes from 3 to 2 and the cross flag comes back.
    f->direction = 1;
    f->Step();
    EXPECT_EQ(f->cross, 1);
    EXPECT_EQ(f->counter, 2);
}

} // namespace
