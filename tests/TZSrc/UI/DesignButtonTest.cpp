// The design button: its measure and layout with and without an icon, the plates of each
// type, the frame and grey-out defaults, its clip table and the user-resource table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "UIWidgetSupport.h"

namespace {

using namespace Scene::Common::UI;

// The language is switched in SetUp, and a button takes its language when it is constructed, so
// buttons must be made in the test body. As a fixture member a button would be built before SetUp
// runs and would carry whatever language was set earlier.
class DesignButtonTest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        uitest::WidgetTest::SetUp();
        // Read before the line below overwrites it, since the text layer is a singleton whose
        // setting outlives this test.
        m_language = cons_LocalizeText::GetInstance().GetLanguage();
        cons_LocalizeText::GetInstance().SetLanguageForTests(1);   // a language with no label shift
    }
    void TearDown() override
    {
        // Undone even when a test has changed the language again, as the label shift test does in
        // its loop, so the next test starts from the setting found here.
        cons_LocalizeText::GetInstance().SetLanguageForTests(m_language);
        uitest::WidgetTest::TearDown();
    }

    // A button whose plate's fixed part is 40 wide and 30 high, with a label 100 x 24 and,
    // unless iconless, a 36-wide icon.
    void Build(game_DesignButton& button, int32_t layout, bool icon)
    {
        // With false as the last argument the pixels count one to one as layout units, so the
        // plate measures 40 x 30. Images added with true are measured at kUIScale instead.
        AddImage("plate40.hip", 40, 30, false);
        button.Setup("ButtonLabel", game_DesignButton::kTypeNormal, icon ? 21 : game_CommonIcon::kNoIcon, 0);
        const float noStretch[4] = {};
        // An all-zero region means nothing of the plate stretches, so its whole width of 40 counts
        // as fixed part and goes into the button's width.
        button.SetImages("plate40.hip", "plate40.hip", noStretch);
        // Sizes are set by hand so that the expected numbers don't hang on glyph or icon images.
        // They have to be in place before UpdateLayout, which turns them into the button's width
        // and the positions.
        button.OffLabel().SetSize(100, 24);
        if (icon)
            button.Icon().SetSize(36, 36);
        button.SetIconLayout(layout);
        button.UpdateLayout();
    }

private:
    int32_t m_language = 0;
};

TEST_F(DesignButtonTest, MeasuresPlateLabelAndIconAndPlacesThem)
{
    // contentWidth is label, icon and gap without the plate; width adds the plate's fixed 40, as
    // in 141 + 40 = 181.
    struct Case {
        const char* what;
        int32_t layout;
        bool icon;
        float width, iconX, labelX, contentWidth;
    };
    // The centred layout counts the icon's width twice, 100 + 2 x 36 + 5 = 177, because the label
    // stays at 0 and the room is needed on both sides. Without an icon its width and the gap both
    // drop out, leaving 100. The iconless node is still placed: at 0 - 50 in the first layout, at
    // 0 in the centred one.
    const Case cases[] = {
        // 40 + 100 + 36 + 5; the icon at 18 - 70.5, the label at 50 - 70.5 + 41.
        {"icon before the label", game_DesignButton::kIconBeforeLabel, true, 181, -52.5f, 20.5f, 141},
        // 40 + 100 + 72 + 5; the icon at -(50 + 18 + 5), the label centred.
        {"icon left of a centred label", game_DesignButton::kIconLeftOfCentredLabel, true, 217, -73, 0, 177},
        {"no icon", game_DesignButton::kIconBeforeLabel, false, 140, -50, 0, 100},
        {"no icon, centred layout", game_DesignButton::kIconLeftOfCentredLabel, false, 140, 0, 0, 100},
    };
    for (const Case& c : cases) {
        game_DesignButton button;
        Build(button, c.layout, c.icon);
        UIPoint size{}, content{}, plate{};
        // Outputs that aren't wanted may be null.
        button.Measure(&size, nullptr, nullptr, &content, &plate);
        EXPECT_FLOAT_EQ(size.x, c.width) << c.what;
        // The height comes from the plate alone: it stays 30 even when the icon makes the content
        // 36 high.
        EXPECT_FLOAT_EQ(size.y, 30) << c.what;
        EXPECT_FLOAT_EQ(content.x, c.contentWidth) << c.what;
        // The content is as high as its tallest part, the larger of label 24 and icon 36.
        EXPECT_FLOAT_EQ(content.y, c.icon ? 36 : 24) << c.what;
        EXPECT_FLOAT_EQ(plate.x, 40) << c.what;
        // These nodes take the button's full size. The frame and the grey-out are left out because
        // they add a base size of their own, tested below.
        for (game_UIObject* node : {static_cast<game_UIObject*>(&button), &button.AnimationRoot(), &button.OffNode(),
                                    &button.OnNode(), static_cast<game_UIObject*>(&button.OffPlate()),
                                    static_cast<game_UIObject*>(&button.OnPlate())}) {
            EXPECT_FLOAT_EQ(node->GetWidth(), c.width) << c.what << " " << node->GetName();
            EXPECT_FLOAT_EQ(node->GetHeight(), 30) << c.what << " " << node->GetName();
        }
        EXPECT_FLOAT_EQ(button.Icon().GetPropertyValue(kPropPositionX), c.iconX) << c.what;
        EXPECT_FLOAT_EQ(button.Icon().GetPropertyValue(kPropPositionY), game_DesignButton::kIconY) << c.what;
        EXPECT_FLOAT_EQ(button.OffLabel().GetPropertyValue(kPropPositionX), c.labelX) << c.what;
        // The on label shares the off label's x, although Build sizes only the off label.
        EXPECT_FLOAT_EQ(button.OnLabel().GetPropertyValue(kPropPositionX), c.labelX) << c.what;
        // The layout is the state clips start from.
        EXPECT_FLOAT_EQ(button.Icon().GetSavedValue(kPropPositionX), c.iconX) << c.what;
    }
}

TEST_F(DesignButtonTest, AFixedWidthWinsAndTheFrameAndGreyoutFollowTheButton)
{
    game_DesignButton button;
    // Set ahead of Build, so this also shows that Setup and SetImages leave a fixed width alone.
    // The measured width would have been 181.
    button.SetFixedWidth(300);
    Build(button, game_DesignButton::kIconBeforeLabel, true);
    EXPECT_EQ(button.GetWidth(), 300.0f);
    EXPECT_EQ(button.OffPlate().GetWidth(), 300.0f);
    // Their base sizes from Setup: (-52, -16) and (-62, -28).
    EXPECT_EQ(button.Frame().GetWidth(), 248.0f);
    EXPECT_EQ(button.Frame().GetHeight(), 14.0f);
    EXPECT_EQ(button.Grayout().GetWidth(), 238.0f);
    EXPECT_EQ(button.Grayout().GetHeight(), 2.0f);
    // The content is still centred in its own width, not the plate's.
    EXPECT_FLOAT_EQ(button.Icon().GetPropertyValue(kPropPositionX), -52.5f);

    // Another frame without size or stretch: its base is zero.
    AddImage("otherframe.hip", 20, 20, false);
    // With a zero base the frame is exactly as large as the button, 300 x 30.
    button.SetSelectFrame("otherframe.hip", nullptr, nullptr);
    const UIPoint base{-10, -4};
    button.SetGrayout(nullptr, &base, nullptr);   // null image: the defaults, base included
    button.UpdateLayout();
    EXPECT_EQ(button.Frame().GetWidth(), 300.0f);
    EXPECT_EQ(button.Frame().GetHeight(), 30.0f);
    // 300 - 62 again. Had the base passed with the null image been used, this would be 290.
    EXPECT_EQ(button.Grayout().GetWidth(), 238.0f);
}

TEST_F(DesignButtonTest, LabelsSitLowerInTheScriptsThatRideHigh)
{
    struct Case {
        int32_t setting;   // the text layer's language
        int32_t index;
        float t;
    };
    // Settings 3 and 4 trade places as indices, while 9 and -1 fall back to index 0. The shift t
    // is in full-HD pixels: t = 3 gives 3 x 0.666667 - 2.000001 = 0, t = 0 leaves the label at
    // -2.000001, and a larger y is lower on the screen.
    const Case cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 2, 0}, {3, 4, 3}, {4, 3, 1}, {8, 8, 0}, {9, 0, 1}, {-1, 0, 1}};
    for (const Case& c : cases) {
        cons_LocalizeText::GetInstance().SetLanguageForTests(c.setting);
        game_DesignButton button;   // the language is read when the button is made
        EXPECT_EQ(button.GetLanguage(), c.index) << c.setting;
        Build(button, game_DesignButton::kIconBeforeLabel, false);
        EXPECT_FLOAT_EQ(button.OffLabel().GetPropertyValue(kPropPositionY), c.t * kUIScale - 2.000001f) << c.setting;
    }
}

TEST_F(DesignButtonTest, TypesPickPlatesAndLabelColours)
{
    const int32_t off = AddImage("Common_PopButton_00.hip", 160, 128, true);
    const int32_t on = AddImage("Common_PopButton_01.hip", 160, 128, true);
    const int32_t white = AddImage("Common_PopButton_02.hip", 160, 128, true);
    const int32_t custom = AddImage("custom.hip", 90, 30, false);
    struct Case {
        int32_t type;
        const char* offImage;
        int32_t offHandle;
        uint32_t offColour;
        int32_t stored;
    };
    // A null image name picks the type's own plate, and a given name replaces only the plate: the
    // label colour still follows the type. A name that isn't found gives handle -1 and doesn't
    // fall back to the type's plate. Type 2 looks like type 0 here but is stored as 2.
    const Case cases[] = {
        {0, nullptr, off, 0xFF794016u, 0},
        {1, nullptr, white, 0xFFFFFFFFu, 1},
        {2, nullptr, off, 0xFF794016u, 2},
        {5, nullptr, off, 0xFF794016u, 0},   // an unknown type is the normal one
        {-1, nullptr, off, 0xFF794016u, 0},
        {1, "custom.hip", custom, 0xFFFFFFFFu, 1},
        {0, "missing.hip", -1, 0xFF794016u, 0},   // not found: the plate is blank
    };
    for (const Case& c : cases) {
        game_DesignButton button;
        button.Setup("Label", 0, game_CommonIcon::kNoIcon, 0);
        // Setup made a type 0 button, so the rows with another type show that SetType can change a
        // finished one.
        button.SetType(c.type, c.offImage, nullptr);
        EXPECT_EQ(button.GetType(), c.stored) << c.type;
        EXPECT_EQ(button.OffPlate().GetImageHandle(), c.offHandle) << c.type;
        EXPECT_EQ(button.OnPlate().GetImageHandle(), on) << c.type;
        EXPECT_EQ(button.OffLabel().GetTextColour(), c.offColour) << c.type;
        EXPECT_EQ(button.OnLabel().GetTextColour(), 0xFFFFFFFFu) << c.type;
        // The stretch region starts at 72 and is 16 wide, and it stays so for the custom plate and
        // the missing one.
        EXPECT_EQ(button.OffPlate().GetStretchRegion()[0], 72.0f) << c.type;
        EXPECT_EQ(button.OnPlate().GetStretchRegion()[2], 16.0f) << c.type;
    }

    // The full-HD plate: (160 - 16) x 0.666667 of fixed part; without an "off" image the
    // "on" plate measures.
    game_DesignButton button;
    button.Setup("Label", 0, game_CommonIcon::kNoIcon, 0);
    UIPoint plate{};
    button.Measure(nullptr, nullptr, nullptr, nullptr, &plate);
    EXPECT_FLOAT_EQ(plate.x, 144.0f * kUIScale);
    EXPECT_FLOAT_EQ(plate.y, 128.0f * kUIScale);
    // The region's 16 is scaled even though this image isn't full-HD: 90 - 10.67 = 79.33. The
    // height is taken whole.
    button.SetType(0, "missing.hip", "custom.hip");
    button.Measure(nullptr, nullptr, nullptr, nullptr, &plate);
    EXPECT_FLOAT_EQ(plate.x, 90.0f - 16.0f * kUIScale);
    EXPECT_FLOAT_EQ(plate.y, 30.0f);
}

TEST_F(DesignButtonTest, ClipTableAndItsEmptySlot)
{
    // The row's index is the number PlayCommonAnimation takes, so reordering the clip table would
    // change what callers play. next names the clip that follows when this one ends, and a length
    // of 0 is a clip that only sets a state.
    struct Case {
        int32_t index;
        const char* name;
        const char* next;
        bool loop;
        uint32_t keys, length;
    };
    const Case cases[] = {
        {0, "idle", "", false, 2, 0},     {1, "in", "pick", false, 11, 7},  {2, "out", "idle", false, 6, 2},
        {3, "pick", "", true, 12, 50},    {4, "select", "", false, 27, 13}, {5, "wrong", "", false, 9, 15},
        {6, "invalid", "", false, 3, 0},  {7, "valid", "", false, 3, 0},
    };
    game_DesignButton button;
    for (const Case& c : cases) {
        const UIClipDef* clip = button.FindAnimation(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_STREQ(clip->next, c.next) << c.name;
        EXPECT_EQ(clip->loop, c.loop) << c.name;
        EXPECT_EQ(clip->keyCount, c.keys) << c.name;
        EXPECT_EQ(GetUIAnimationLength(clip), c.length) << c.name;
        // Every key finds its node.
        for (uint32_t k = 0; k < clip->keyCount; ++k)
            EXPECT_NE(button.FindByPath(clip->keys[k].path, true), nullptr) << c.name << " " << clip->keys[k].path;
        button.PlayCommonAnimation(c.index, false);
        // Compared by address: playing by index and finding by name must lead to the same table
        // entry, not to a copy.
        EXPECT_EQ(button.GetCurrentClip(), clip) << c.name;
    }

    // The empty slot is a real clip with no name and no keys, so the current clip is not null
    // after playing it.
    button.PlayCommonAnimation(game_DesignButton::kClipEmpty, false);
    ASSERT_NE(button.GetCurrentClip(), nullptr);
    EXPECT_STREQ(button.GetCurrentClip()->name, "");
    EXPECT_EQ(button.GetCurrentClip()->keyCount, 0u);
    const UIClipDef* empty = button.GetCurrentClip();
    // Indices outside the table leave the empty clip current, whichever way the flag is set.
    for (int32_t index : {9, 100, -1}) {
        button.PlayCommonAnimation(index, false);
        button.PlayCommonAnimation(index, true);
        EXPECT_EQ(button.GetCurrentClip(), empty) << index;
    }
}

TEST_F(DesignButtonTest, ClipsMoveTheFrameAndPlates)
{
    game_DesignButton button;
    Build(button, game_DesignButton::kIconBeforeLabel, false);
    // Taken at rest as the base for the checks below: 140 - 52 = 88.
    const float frameW = button.Frame().GetWidth();
    EXPECT_EQ(button.OnNode().GetPropertyValue(kPropColorA), 0.0f);   // "on" starts invisible
    EXPECT_EQ(button.Grayout().GetPropertyValue(kPropColorA), 0.0f);

    button.PlayCommonAnimation(game_DesignButton::kClipIn, false);
    // Checked before any UpdateTree, so playing a clip already applies its first keys: 88 + 16 =
    // 104.
    EXPECT_FLOAT_EQ(button.Frame().GetWidth(), frameW + 16);   // it starts 16 wider
    // Seven updates are the whole length of "in"; the last one both ends it and starts "pick".
    for (int i = 0; i < 7; ++i) button.UpdateTree();
    EXPECT_STREQ(button.GetCurrentClip()->name, "pick");   // "in" hands over
    EXPECT_FLOAT_EQ(button.Frame().GetWidth(), frameW);
    EXPECT_EQ(button.OnNode().GetPropertyValue(kPropColorA), 1.0f);
    for (int i = 0; i < 20; ++i) button.UpdateTree();
    // "pick" loops over 50 frames, and 20 frames in the frame is 8 wider than at rest, 96.
    EXPECT_FLOAT_EQ(button.Frame().GetWidth(), frameW + 8);

    // "invalid" has length 0, so its state holds without an update. It also has to undo what "in"
    // left behind, the visible "on" node.
    button.PlayCommonAnimation(game_DesignButton::kClipInvalid, true);
    EXPECT_EQ(button.Grayout().GetPropertyValue(kPropColorA), 1.0f);
    EXPECT_EQ(button.OffNode().GetPropertyValue(kPropColorA), 1.0f);
    EXPECT_EQ(button.OnNode().GetPropertyValue(kPropColorA), 0.0f);

    button.PlayCommonAnimation(game_DesignButton::kClipWrong, false);
    button.UpdateTree();
    button.UpdateTree();
    // Two frames into the 15 of "wrong" the root is 8 units to the left; moving the root carries
    // the button's plates along.
    EXPECT_FLOAT_EQ(button.AnimationRoot().GetPropertyValue(kPropPositionX), -8.0f);

    // ShowOn takes effect without an update, even with "wrong" only two frames in. It sets both
    // nodes, so exactly one of them is visible.
    button.ShowOn(true);
    EXPECT_EQ(button.OnNode().GetPropertyValue(kPropColorA), 1.0f);
    EXPECT_EQ(button.OffNode().GetPropertyValue(kPropColorA), 0.0f);
    button.ShowOn(false);
    EXPECT_EQ(button.OnNode().GetPropertyValue(kPropColorA), 0.0f);
    EXPECT_EQ(button.OffNode().GetPropertyValue(kPropColorA), 1.0f);
}

// A plain TEST, since the lookup needs neither a button nor the fixture's language.
TEST(UserResourceInfo, FourKindsAndNothingElse)
{
    struct Case {
        int32_t index;
        const char* image;
        int64_t maximum;
    };
    const Case cases[] = {{0, "Common_FanIcon_02.hip", 999999999},
                          {1, "Common_CoinIcon_02.hip", 999999999},
                          {2, "Common_Ticket_Scout_02.hip", 99},
                          {3, "Common_Ticket_Room_02.hip", 99}};
    for (const Case& c : cases) {
        const UserResourceInfo* row = GetUserResourceInfo(c.index);
        ASSERT_NE(row, nullptr) << c.index;
        EXPECT_STREQ(row->iconImage, c.image);
        EXPECT_EQ(row->word, 0);
        EXPECT_EQ(row->maximum, c.maximum);
    }
    // One past the last row and a negative index both give null, so callers with an unchecked
    // index must test the pointer before use.
    EXPECT_EQ(GetUserResourceInfo(4), nullptr);
    EXPECT_EQ(GetUserResourceInfo(-1), nullptr);
}

} // namespace
