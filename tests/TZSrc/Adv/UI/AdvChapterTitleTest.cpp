// The chapter title plate: its tree and rest pose per variant, the team words, and the
// timing of a show: slide-in, countdown, slide-out and hiding, as the tree update runs it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "TZSrc/Adv/UI/AdvChapterTitle.h"

namespace {

using namespace Scene::Adv::UI;
using Scene::Common::UI::kPropColorA;
using Scene::Common::UI::kPropPositionX;

// The signed travel of the slide, to the left of the rest position. It is added to a rest value
// read from the title, so rest + kSlide is the far end of the movement.
constexpr float kSlide = -584.0f * kAdvDesignScale;

class AdvChapterTitleTest : public ::testing::Test {
protected:
    // Setup runs before a test reads SlideX, because the rest position that the clips are measured
    // against is taken from the laid-out title.
    void SetUp() override { title.Setup("Story_Chapter_A1", 1); }
    // One frame of the tree update, as the owner runs it.
    void Frame(int32_t frames = 1)
    {
        for (int32_t n = 0; n < frames; ++n)
            title.UpdateTree();
    }
    const char* Clip() const { return title.GetCurrentClip() ? title.GetCurrentClip()->name : ""; }
    // The clips move AnimRoot, the parent of both the background and the text, so this one value
    // follows the whole plate.
    float SlideX() const { return title.GetAnimRoot().GetPropertyValue(kPropPositionX); }

    AdvChapterTitle title;
};

TEST(AdvChapterTitleWords, TeamWordsGiveTheirVariantsLowerCasedAndCutToFifteen)
{
    struct Case {
        const char* word;
        int32_t variant;
    };
    // The near misses count as much as the matches: "team" has no letter and "teame" is one past
    // the last team, and both fall back to variant 0, as the empty and the null word do.
    const Case cases[] = {
        {"teama", 1}, {"teamb", 2}, {"TEAMB", 2}, {"TeamC", 3}, {"teamd", 4}, {"teame", 0}, {"", 0}, {nullptr, 0},
        // Sixteen characters: the cut leaves "teamb" and ten more, never a team.
        {"teambxxxxxxxxxxx", 0},
        {"team", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChapterTitleVariant(c.word), c.variant) << (c.word ? c.word : "(none)");
}

TEST(AdvChapterTitleTree, TheTreeHoldsAnimRootWithTheBackgroundFirstAndTheText)
{
    AdvChapterTitle title;
    // No Setup has run here: the constructor alone builds the tree and the clips.
    ASSERT_EQ(title.GetChildCount(), 1u);
    EXPECT_STREQ(title.GetChild(0)->GetName(), "AnimRoot");
    const auto& root = title.GetAnimRoot();
    ASSERT_EQ(root.GetChildCount(), 2u);
    EXPECT_STREQ(root.GetChild(0)->GetName(), "Bg");
    EXPECT_STREQ(root.GetChild(1)->GetName(), "Text");
    EXPECT_NE(title.FindAnimation("invisible"), nullptr);
    EXPECT_STREQ(title.FindAnimation("in")->next, "loop");
    EXPECT_STREQ(title.FindAnimation("out")->next, "invisible");
    EXPECT_FLOAT_EQ(title.GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(title.GetYOffset(), 0.0f);
}

TEST(AdvChapterTitleTree, SetupLaysThePlateOutHiddenWithTheVariantsColourAndPicture)
{
    AdvChapterTitle title;
    title.Setup("Story_Chapter_B2", 0);
    EXPECT_FALSE(title.IsActive());
    EXPECT_EQ(title.GetState(), AdvChapterTitle::kIdle);
    EXPECT_EQ(title.GetCurrentClip(), nullptr) << "the empty clip name starts nothing";
    EXPECT_STREQ(title.GetText().GetTextID(), "Story_Chapter_B2");
    // Colour properties run from 0 to 1, so the byte 0x79 (121) is expected as 121 / 255, about
    // 0.4745.
    EXPECT_NEAR(title.GetText().GetPropertyValue(Scene::Common::UI::kPropColorR), float(0x79) / 255.0f, 1e-6);
    EXPECT_NEAR(title.GetText().GetPropertyValue(Scene::Common::UI::kPropColorB), float(0x16) / 255.0f, 1e-6);
    EXPECT_NE(title.GetText().GetTextFlags() & Scene::Common::UI::game_LocalizedText::kFlagWrap, 0u);
    EXPECT_NEAR(title.GetText().GetPropertyValue(kPropPositionX), 65.33337f, 1e-4);
    EXPECT_NEAR(title.GetBg().GetWidth(), 526.6669f, 1e-3);
    EXPECT_NEAR(title.GetBg().GetHeight(), 102.6667f, 1e-3);
    EXPECT_NEAR(title.GetWidth(), 526.6669f, 1e-3);
    EXPECT_NEAR(title.GetText().GetWidth(), 353.3335f, 1e-3);
    EXPECT_EQ(title.GetBg().GetImageHandle(), -1) << "no story engine, no picture";

    title.Setup("Story_Chapter_B2", 3);
    EXPECT_FLOAT_EQ(title.GetText().GetPropertyValue(Scene::Common::UI::kPropColorR), 1.0f) << "white for a team";

    // With the engine, the plate takes the picture it registered for the variant.
    advlib::CreateAdvEngine();
    // The name is the one Setup looks up for variant 3. Variant 4 asks for another name, and its
    // -1 below also shows that a repeated Setup drops the earlier handle 41 instead of keeping it.
    advlib::GetAdvEngine()->RegisterImage(41, -1, "Story_ScenarioTitleBg_S_02");
    title.Setup("Story_Chapter_B2", 3);
    EXPECT_EQ(title.GetBg().GetImageHandle(), 41);
    title.Setup("Story_Chapter_B2", 4);
    EXPECT_EQ(title.GetBg().GetImageHandle(), -1) << "a picture the engine does not know";
    advlib::DestroyAdvEngine();
}

TEST_F(AdvChapterTitleTest, ShowForThreeHundredSlidesInStaysSlidesOutAndHides)
{
    // Read before ShowFor, since the "in" clip drives the same property.
    const float rest = SlideX();
    title.ShowFor(300);
    EXPECT_TRUE(title.IsActive());
    EXPECT_STREQ(Clip(), "in");
    Frame();
    EXPECT_GT(SlideX(), rest + kSlide) << "moving in";
    EXPECT_LT(SlideX(), rest);
    Frame(9);
    EXPECT_NEAR(SlideX(), rest, 1e-4) << "in place after ten frames";
    Frame();
    EXPECT_STREQ(Clip(), "loop");
    // Updates so far are 1 + 9 + 1 = 11, and these 288 make 299, which leaves the counter at 300 -
    // 299 = 1. The 300th update brings it to 0 and starts "out".
    Frame(288);
    EXPECT_EQ(title.GetState(), AdvChapterTitle::kShowing);
    EXPECT_EQ(title.GetCounter(), 1);
    Frame();
    EXPECT_EQ(title.GetState(), AdvChapterTitle::kIdle);
    EXPECT_STREQ(Clip(), "out");
    // The update that started "out" did not move the plate yet: nine more give 0.9 of the travel,
    // and the tenth ends the clip, 310 updates after ShowFor.
    Frame(9);
    EXPECT_NEAR(SlideX(), rest + 0.9f * kSlide, 1e-3) << "nine tenths of the way out";
    EXPECT_TRUE(title.IsActive());
    Frame();
    EXPECT_FALSE(title.IsActive()) << "hidden once the slide-out and \"invisible\" have run";
    EXPECT_STREQ(Clip(), "invisible");
    EXPECT_FLOAT_EQ(title.GetAnimRoot().GetPropertyValue(kPropColorA), 0.0f);
}

// The countdown does not wait for the slide-in: a show shorter than the ten frames of "in" is cut
// over to "out" while the plate is still arriving.
TEST_F(AdvChapterTitleTest, ShowForOneStartsTheSlideOutOnTheNextUpdate)
{
    title.ShowFor(1);
    EXPECT_STREQ(Clip(), "in");
    EXPECT_EQ(title.GetCounter(), 1);
    Frame();
    EXPECT_EQ(title.GetCounter(), 0);
    EXPECT_EQ(title.GetState(), AdvChapterTitle::kIdle);
    EXPECT_STREQ(Clip(), "out");
}

TEST_F(AdvChapterTitleTest, ShowForZeroOrLessAndShowStayUntilHidden)
{
    // Both values are stored as a duration of 0, which means no time limit, so a counter of 0 must
    // not be taken for one that has just run out.
    for (int32_t frames : {0, -5}) {
        title.Setup("Story_Chapter_A1", 1);
        title.ShowFor(frames);
        EXPECT_EQ(title.GetDuration(), 0) << frames;
        EXPECT_EQ(title.GetCounter(), 0) << frames;
        Frame(1000);
        EXPECT_TRUE(title.IsActive()) << frames;
        EXPECT_EQ(title.GetState(), AdvChapterTitle::kShowing) << frames;
    }
    title.Setup("Story_Chapter_A1", 1);
    const float rest = SlideX();
    title.Show(true);
    EXPECT_STREQ(Clip(), "loop");
    Frame();
    EXPECT_FLOAT_EQ(SlideX(), rest) << "at rest at once";
    title.Show(false);
    EXPECT_STREQ(Clip(), "in");
    Frame(500);
    EXPECT_TRUE(title.IsActive());
}

TEST_F(AdvChapterTitleTest, HideAtOnceOrBySlidingOut)
{
    title.ShowFor(300);
    Frame(5);
    title.Hide(true);
    EXPECT_FALSE(title.IsActive()) << "gone in the same frame";
    EXPECT_STREQ(Clip(), "in") << "the running clip goes on unchanged";
    Frame(50);
    EXPECT_FALSE(title.IsActive()) << "a hidden title is not updated";

    // ShowFor alone brings a hidden title back, with no new Setup. Twenty updates are well past
    // the slide-in, so the position read next is the rest position.
    title.ShowFor(300);
    Frame(20);
    const float rest = SlideX();
    title.Hide(false);
    EXPECT_STREQ(Clip(), "out");
    Frame(4);
    const float midway = SlideX();
    EXPECT_LT(midway, rest);
    title.Hide(false);
    EXPECT_STREQ(Clip(), "out");
    // One update after the restart the plate has one frame of travel behind it against four at
    // midway, so it stands further right. Had the second Hide been ignored, it would have gone on
    // to the left.
    Frame();
    EXPECT_GT(SlideX(), midway) << "the slide-out starts again from the rest pose";
    Frame(10);
    EXPECT_FALSE(title.IsActive());
}

} // namespace
