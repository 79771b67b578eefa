// The story menu's scenario and chapter buttons: the pulse under the cursor, the pressed
// animation, the clear marks and the select frame, read back from the recording device.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../UI/UIWidgetSupport.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuDraw.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuButtons.h"

namespace {

using Scene::AdvMenu::ButtonAnimationKeys;
using Scene::AdvMenu::ChapterButtonElement;
using Scene::AdvMenu::ScenarioButtonElement;
using Scene::AdvMenu::StoryButtonBase;
using uitest::Command;


// Remembers which texture id each registered image received, so that tests can compare draws by
// file name and order instead of by number.
class StoryButtons : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // An image missing here would not appear in the results even if a button asked for it, so
        // a new button image has to be added before a test can expect it.
        for (const char* name : {"Common_BattleButton_00.hip", "Common_BattleButton_01.hip",
                                 "Story_BattlePattern_00.hip", "Story_BattlePattern_01.hip", "Common_White_00.hip",
                                 "Story_ClearIcon_00.hip", "Story_ClearIcon_01.hip", "Common_SelectFrame.hip",
                                 "Common_CheckIcon.hip", "Banner_Base.hip", "Banner_Normal.hip",
                                 "Banner_Selected.hip"})
            m_images[AddImage(name, 64, 64, false)] = name;
    }

    struct Drawn {
        std::string image;
        std::vector<RC_SpriteListVertex> vertices;
    };
    // The images the last draw submitted, in order.
    std::vector<Drawn> DrawnImages()
    {
        // Reading takes the recorded commands away, so a second call without a draw in between
        // returns nothing. Commands other than sprite lists, and textures not registered in
        // SetUp(), are passed over.
        std::vector<Drawn> out;
        for (const Command& c : uitest::TakeCommands()) {
            if (c.id != uint32_t(QX_RC_SPRITE_LIST3D))
                continue;
            auto found = m_images.find(int32_t(c.Head().texture));
            if (found != m_images.end())
                out.push_back({found->second, c.Vertices()});
        }
        return out;
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const Drawn& d : DrawnImages())
            names.push_back(d.image);
        return names;
    }
    static int32_t Count(const std::vector<std::string>& names, const std::string& image)
    {
        int32_t n = 0;
        for (const std::string& s : names)
            n += s == image;
        return n;
    }

    std::map<int32_t, std::string> m_images;
};

TEST_F(StoryButtons, TheKeysFollowThePlateHeight)
{
    // The first keys depend on the plate height: key 1 is 16 above it, 236 for 220 and 158 for
    // 142, and key 7 is 4 below it, 138 for 142. The 0.85 and the 0 of the later keys do not scale
    // with the plate; they match the smallest scale and the vanished frame of the press.
    const ButtonAnimationKeys chapter(220.0f), scenario(142.0f);
    EXPECT_EQ(chapter.keys[1].b, 236.0f);
    EXPECT_EQ(scenario.keys[1].b, 158.0f);
    EXPECT_EQ(scenario.keys[7].b, 138.0f);
    EXPECT_EQ(chapter.keys[16].c, 0.0f);
    EXPECT_EQ(chapter.keys[14].a, 0.85f);
}

TEST_F(StoryButtons, ClearStatesShowTheirMarks)
{
    struct Case {
        int32_t state;
        const char* mark;
    };
    // Only 1 and 2 have a mark. Values outside 0 to 2 are accepted and draw none.
    const Case cases[] = {{0, nullptr}, {1, "Story_ClearIcon_00.hip"}, {2, "Story_ClearIcon_01.hip"},
                          {3, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        ChapterButtonElement chapter;
        chapter.Initialize();
        chapter.SetClearState(c.state);
        uitest::TakeCommands();
        chapter.Draw(10.0f, 20.0f, 0.5f, 137);
        const std::vector<std::string> chapterNames = Names();
        ScenarioButtonElement scenario;
        scenario.Initialize();
        scenario.SetImages("Banner_Base.hip", "Banner_Normal.hip", "Banner_Selected.hip");
        scenario.SetClearState(c.state);
        scenario.Draw(10.0f, 20.0f, 0.5f, 137);
        const std::vector<std::string> scenarioNames = Names();
        for (const std::vector<std::string>* names : {&chapterNames, &scenarioNames}) {
            // The sum over both icons rules out a second mark beside the right one; the check
            // after it tells which one was drawn.
            EXPECT_EQ(Count(*names, "Story_ClearIcon_00.hip") + Count(*names, "Story_ClearIcon_01.hip"),
                      c.mark ? 1 : 0)
                << c.state;
            if (c.mark) {
                EXPECT_EQ(Count(*names, c.mark), 1) << c.state;
            }
        }
    }
}

TEST_F(StoryButtons, TheSelectFrameAndSelectedImagesOnlyOnTheSelectedButton)
{
    ChapterButtonElement chapter;
    chapter.Initialize();
    chapter.Draw(0.0f, 0.0f, 0.5f, 137);
    std::vector<std::string> names = Names();
    EXPECT_EQ(names, (std::vector<std::string>{"Common_BattleButton_00.hip", "Story_BattlePattern_00.hip",
                                                "Common_White_00.hip", "Common_CheckIcon.hip"}));
    chapter.SetSelect(true);
    chapter.Draw(0.0f, 0.0f, 0.5f, 137);
    names = Names();
    // Selecting exchanges the plate and pattern images and puts the frame in before the check
    // icon. Comparing whole lists fixes the drawing order as well, which decides what covers what.
    EXPECT_EQ(names, (std::vector<std::string>{"Common_BattleButton_01.hip", "Story_BattlePattern_01.hip",
                                                "Common_White_00.hip", "Common_SelectFrame.hip",
                                                "Common_CheckIcon.hip"}));

    ScenarioButtonElement scenario;
    scenario.Initialize();
    scenario.SetImages("Banner_Base.hip", "Banner_Normal.hip", "Banner_Selected.hip");
    scenario.Draw(0.0f, 0.0f, 0.5f, 137);
    // The base image is drawn in both states; only the second image changes, and when selected the
    // frame comes last.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Banner_Base.hip", "Banner_Normal.hip"}));
    scenario.SetSelect(true);
    scenario.Draw(0.0f, 0.0f, 0.5f, 137);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Banner_Base.hip", "Banner_Selected.hip", "Common_SelectFrame.hip"}));
}

TEST_F(StoryButtons, ThePlateSitsOnItsDesignCentreAndTakesTheAlpha)
{
    ChapterButtonElement chapter;
    chapter.Initialize();
    chapter.alpha = 0x80;
    chapter.Draw(100.0f, 50.0f, 0.5f, 137);
    const std::vector<Drawn> drawn = DrawnImages();
    // Both checks have to stop the test, because the lines below index into the vectors.
    ASSERT_FALSE(drawn.empty());
    ASSERT_FALSE(drawn[0].vertices.empty());
    // 313 and 110 are half the plate's 626 by 220. The first vertex is therefore expected 25
    // design units further in x and 3.5 less in y than the draw position, each scaled by
    // kToScreen.
    EXPECT_NEAR(drawn[0].vertices[0].x, 100.0f + (338.0f - 313.0f) * Scene::AdvMenu::story_draw::kToScreen, 0.05f);
    EXPECT_NEAR(drawn[0].vertices[0].y, 50.0f + (106.5f - 110.0f) * Scene::AdvMenu::story_draw::kToScreen, 0.05f);
    // The button's alpha lands in the top byte and the colour stays white.
    EXPECT_EQ(drawn[0].vertices[0].colour, 0x80FFFFFFu);
}

// Runs the pulse `frames` frames.
template <class Button>
void Pulse(Button& button, int32_t frames)
{
    // Only Update() is called: it moves the pulse, while the pressed animation moves with Draw().
    for (int32_t i = 0; i < frames; ++i)
        button.Update();
}

TEST_F(StoryButtons, ThePulseRunsOnlyUnderTheCursorAndResumesFromItsKey)
{
    ChapterButtonElement chapter;
    chapter.Initialize();
    Pulse(chapter, 30);
    EXPECT_EQ(chapter.GetKeys().counter, 0u);   // never advances unselected
    EXPECT_EQ(chapter.GetPulseX(), 1.0f);

    chapter.SetSelect(true);
    Pulse(chapter, 10);
    EXPECT_EQ(chapter.GetKeys().counter, 10u);
    // The size grows by 0.8 units a frame. Ten frames make 626 + 8 = 634 wide and 220 + 8 = 228
    // high, and the eleventh makes 634.8 wide.
    EXPECT_NEAR(chapter.GetPulseX(), 634.0f / 626.0f, 1e-5f);
    EXPECT_NEAR(chapter.GetPulseY(), 228.0f / 220.0f, 1e-5f);

    // Away: the pulse stops where it was.
    chapter.SetSelect(false);
    Pulse(chapter, 15);
    EXPECT_EQ(chapter.GetKeys().counter, 10u);
    EXPECT_EQ(chapter.GetKeys().index, 0u);
    // Back: factors 1.0, then the pulse goes on from the stored counter and key.
    chapter.SetSelect(true);
    EXPECT_EQ(chapter.GetPulseX(), 1.0f);
    Pulse(chapter, 1);
    EXPECT_EQ(chapter.GetKeys().counter, 11u);
    EXPECT_NEAR(chapter.GetPulseX(), 634.8f / 626.0f, 1e-5f);

    // The cycle is fifty frames long.
    Pulse(chapter, 39);
    // 10 + 1 + 39 updates under the cursor make fifty. The 30 before selecting and the 15 while
    // away do not count.
    EXPECT_EQ(chapter.GetKeys().counter, 0u);
    EXPECT_EQ(chapter.GetKeys().index, 0u);
    EXPECT_NEAR(chapter.GetPulseX(), 1.0f, 1e-6f);

    ScenarioButtonElement scenario;
    scenario.Initialize();
    scenario.SetSelect(true);
    Pulse(scenario, 21);
    // After 21 updates the index has moved on to key 1 and the height is exactly that key's 158.
    EXPECT_EQ(scenario.GetKeys().index, 1u);
    EXPECT_NEAR(scenario.GetPulseY(), 158.0f / 142.0f, 1e-5f);
}

TEST_F(StoryButtons, ThePressLastsTenFramesAtEightyFiveHundredths)
{
    ChapterButtonElement chapter;
    chapter.Initialize();
    chapter.SetSelect(true);
    Pulse(chapter, 7);
    chapter.StartPressed();
    // Pressing throws away the seven pulse frames already run, so the pulse starts from its
    // beginning after the press.
    EXPECT_EQ(chapter.GetKeys().counter, 0u);
    // The pulse waits while the press runs.
    Pulse(chapter, 3);
    EXPECT_EQ(chapter.GetKeys().counter, 0u);

    struct Frame {
        float scale, frameAlpha;
    };
    // The scale drops by 0.05 a frame to 0.85 at frame 4, rests there until frame 6 and is back at
    // 1 in frame 9. Over those last three frames the select frame fades out by a third each.
    const Frame expected[10] = {{1, 1}, {1, 1}, {0.95f, 1}, {0.9f, 1}, {0.85f, 1},
                                {0.85f, 1}, {0.85f, 1}, {0.9f, 2 / 3.0f}, {0.95f, 1 / 3.0f}, {1, 0}};
    for (int32_t frame = 0; frame < 10; ++frame) {
        // Each Draw() moves the press on by one frame, so the values read after it belong to the
        // frame just drawn. The three updates above did not use up any of the ten.
        chapter.Draw(0.0f, 0.0f, 0.5f, 137);
        uitest::TakeCommands();
        EXPECT_TRUE(chapter.IsPressed()) << frame;
        EXPECT_NEAR(chapter.GetPressedScaleX(), expected[frame].scale, 1e-5f) << frame;
        EXPECT_NEAR(chapter.GetPressedScaleY(), expected[frame].scale, 1e-5f) << frame;
        EXPECT_NEAR(chapter.GetFrameAlpha(), expected[frame].frameAlpha, 1e-5f) << frame;
    }
    // The eleventh draw ends the press; after the tenth the button still counts as pressed.
    chapter.Draw(0.0f, 0.0f, 0.5f, 137);
    EXPECT_FALSE(chapter.IsPressed());
    EXPECT_EQ(chapter.GetKeys().counter, 0u);
    EXPECT_EQ(chapter.GetKeys().index, 0u);
}

TEST_F(StoryButtons, AfterAPressTheChapterFrameStaysGoneTheScenarioFrameReturns)
{
    ChapterButtonElement chapter;
    ScenarioButtonElement scenario;
    scenario.SetImages("Banner_Base.hip", "Banner_Normal.hip", "Banner_Selected.hip");
    // The casts give the braced list one common type, and the whole sequence runs through the base
    // class.
    for (StoryButtonBase* button : {static_cast<StoryButtonBase*>(&chapter), static_cast<StoryButtonBase*>(&scenario)}) {
        button->Initialize();
        button->SetSelect(true);
        button->StartPressed();
        // Ten frames of the press and the draw that ends it.
        for (int32_t frame = 0; frame < 11; ++frame)
            button->Draw(0.0f, 0.0f, 0.5f, 137);
        EXPECT_FALSE(button->IsPressed());
        EXPECT_EQ(button->GetFrameAlpha(), 0.0f);
        // These updates bring the scenario button's frame alpha back to 1 and leave the chapter
        // button's at 0.
        Pulse(*button, 5);
    }
    EXPECT_EQ(chapter.GetFrameAlpha(), 0.0f);
    EXPECT_EQ(scenario.GetFrameAlpha(), 1.0f);
    // Drops the draws of the loop, which would otherwise be counted below.
    uitest::TakeCommands();
    // The frame is drawn fully transparent on the chapter button (nothing reaches the
    // renderer), opaque on the scenario button.
    chapter.Draw(0.0f, 0.0f, 0.5f, 137);
    EXPECT_EQ(Count(Names(), "Common_SelectFrame.hip"), 0);
    scenario.Draw(0.0f, 0.0f, 0.5f, 137);
    EXPECT_EQ(Count(Names(), "Common_SelectFrame.hip"), 1);
    // Initialised again (the chapter page rebuilds its list), the chapter frame is back.
    chapter.Initialize();
    // SetSelect() is not called again: Initialize() restores the frame alpha but keeps the
    // selection, or no frame would be drawn here.
    chapter.Draw(0.0f, 0.0f, 0.5f, 137);
    EXPECT_EQ(Count(Names(), "Common_SelectFrame.hip"), 1);
}

TEST_F(StoryButtons, LanguageOffsetsOfTheTexts)
{
    // The arrays are indexed by language number, and the loop bound is written out separately. A
    // further language needs an entry in all three, or the loop reads past their ends.
    const int32_t number[] = {4, 3, 4, 5, 3, 3, 3, 3, 3};
    const int32_t title[] = {0, 4, 10, 13, 9, 4, 4, 4, 4};
    const int32_t banner[] = {0, -2, -2, 0, -2, -2, -2, -2, -2};
    for (int32_t language = 0; language < 9; ++language) {
        EXPECT_EQ(ChapterButtonElement::NumberOffsetFor(language), number[language]) << language;
        EXPECT_EQ(ChapterButtonElement::TitleOffsetFor(language), title[language]) << language;
        EXPECT_EQ(ScenarioButtonElement::TextOffsetFor(language), banner[language]) << language;
    }
}

TEST_F(StoryButtons, MissingImagesAreSkipped)
{
    // Takes away the images SetUp() registered, while m_images keeps their ids, so a draw with an
    // old id would still be noticed. Being selected with a clear mark makes the button ask for the
    // frame and the mark as well.
    GAME_CETCManager::GetInstance().Clear();
    ChapterButtonElement chapter;
    chapter.Initialize();
    chapter.SetSelect(true);
    chapter.SetClearState(2);
    chapter.Draw(0.0f, 0.0f, 0.5f, 137);
    EXPECT_TRUE(DrawnImages().empty());
}

} // namespace
