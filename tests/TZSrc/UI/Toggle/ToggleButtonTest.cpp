// Toggle buttons and their groups: the clips each change plays, the fixed-width layouts,
// the descriptor mends and their reports, and the selection and playback rules.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../UIWidgetSupport.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"
#include "TZSrc/UI/Toggle/game_ToggleButtonGroup.h"
#include "support/ReportFolder.h"

namespace {

using namespace Scene::Common::UI;

// An empty result means that no clip is current; the tests below rely on this to show that a call
// started nothing.
std::string ClipOf(const game_UIObject& node)
{
    return node.GetCurrentClip() ? node.GetCurrentClip()->name : "";
}

class ToggleButtonTest : public uitest::WidgetTest {
protected:
    // Focus and enabled state are set last, after setup and layout, so the button is already in
    // the state under test when a case makes its change. The type must offer the three-argument
    // Setup, as the check and radio buttons do.
    template <class Button>
    std::unique_ptr<Button> Make(bool focused, bool enabled)
    {
        auto button = std::make_unique<Button>();
        button->Initialize(true);
        button->Setup("Label", 1, 0);
        button->UpdateLayout();
        button->SetFocus(focused);
        button->SetEnabled(enabled);
        return button;
    }
};

TEST_F(ToggleButtonTest, PressClipsFollowKindFocusAndEnabled)
{
    struct Case {
        const char* what;
        bool radio, focused, enabled;
        bool on;   // after SetOn(true, true)
        // The mark is read for radio buttons alone; the check rows leave it null.
        const char *root, *frame, *mark;
    };
    const Case cases[] = {
        // A disabled button stores off again but still plays the off table once.
        {"disabled check", false, false, false, false, "selectoff", "push", nullptr},
        {"disabled focused radio", true, true, false, false, "selectoff", "push", "off"},
        {"disabled unfocused radio", true, false, false, false, "out", "out", "off_loop"},
        // A check button presses whatever its focus; a radio only under the cursor.
        {"unfocused check", false, false, true, true, "selecton", "push", nullptr},
        {"focused check", false, true, true, true, "selecton", "push", nullptr},
        {"focused radio", true, true, true, true, "selecton", "push", "on"},
        // A value the group changes on an unfocused radio switches at once.
        {"unfocused radio", true, false, true, true, "selectout", "out", "on_loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The branches differ by concrete type because the icon is looked at only on the radio
        // button.
        if (c.radio) {
            auto b = Make<game_RadioButton>(c.focused, c.enabled);
            b->SetOn(true, true);
            EXPECT_EQ(b->IsOn(), c.on);
            EXPECT_EQ(ClipOf(b->AnimationRoot()), c.root);
            EXPECT_EQ(ClipOf(b->Frame()), c.frame);
            EXPECT_EQ(ClipOf(b->Icon()), c.mark);
        } else {
            auto b = Make<game_CheckButton>(c.focused, c.enabled);
            b->SetOn(true, true);
            EXPECT_EQ(b->IsOn(), c.on);
            EXPECT_EQ(ClipOf(b->AnimationRoot()), c.root);
            EXPECT_EQ(ClipOf(b->Frame()), c.frame);
        }
    }
}

TEST_F(ToggleButtonTest, UnchangedValuesReplayNothingAndClipsChainIntoLoops)
{
    auto b = Make<game_CheckButton>(true, true);
    // Stopping the clip first makes a replay visible: if either of the next two calls started one,
    // the name would no longer be empty. Both pass values the button already holds, focused and
    // off.
    b->AnimationRoot().StopAnimation();
    b->SetFocus(true);
    b->SetOn(false, true);
    EXPECT_EQ(ClipOf(b->AnimationRoot()), "");

    b->SetOn(true, true);
    EXPECT_TRUE(b->IsPlayingOnce());
    // Fourteen updates are enough for the one-shot press clip to end and hand over to its loop,
    // "selectpick".
    for (int i = 0; i < 14; ++i)
        b->UpdateTree();
    EXPECT_EQ(ClipOf(b->AnimationRoot()), "selectpick");
    EXPECT_TRUE(b->IsLooping());
    EXPECT_FALSE(b->IsPlayingOnce());

    // The button is on at this point, so the root plays the selected form of the wrong clip while
    // the frame plays the plain one.
    b->PlayWrong();
    EXPECT_EQ(ClipOf(b->AnimationRoot()), "selectwrong");
    EXPECT_EQ(ClipOf(b->Frame()), "wrong");
}

TEST_F(ToggleButtonTest, StateTablesOfTheMusicKindFadeTheFrameOnPress)
{
    const char* root = nullptr;
    const char* frame = nullptr;
    // The last flag picks the music table. With it set the frame gets "push_fadeout", and with it
    // clear, as in the next call, plain "push".
    game_ToggleButton::GetStateClips(game_ToggleButton::kStatePress, true, true, &root, &frame);
    EXPECT_STREQ(root, "selecton");
    EXPECT_STREQ(frame, "push_fadeout");
    game_ToggleButton::GetStateClips(game_ToggleButton::kStatePress, true, false, &root, &frame);
    EXPECT_STREQ(frame, "push");
    // State 6 has no clips. The frame pointer still holds "push" from the call before, so finding
    // null shows that the outputs are overwritten and not just left alone.
    game_ToggleButton::GetStateClips(6, true, false, &root, &frame);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(frame, nullptr);
}

TEST_F(ToggleButtonTest, FixedWidthGivesTheButtonExactlyThatWidth)
{
    // The plate images set the sizes used below: the 96 wide plates enter the label width, and the
    // 128 high radio plate enters the button height.
    AddImage("Common_CheckButton_02.hip", 96, 64, false);
    AddImage("Common_RadioButton_02.hip", 96, 128, false);
    AddImage("Common_Radio_Off.hip", 120, 120, false);
    // Two widths are tried so that a size fixed to one of them, and not derived from the request,
    // would fail.
    for (float fixed : {240.0f, 160.0f}) {
        SCOPED_TRACE(fixed);
        game_CheckButton check;
        check.Initialize(true);
        check.Setup("Label", 1, 0);
        check.SetFixedWidth(fixed);
        check.UpdateLayout();
        EXPECT_FLOAT_EQ(check.GetWidth(), fixed);
        // The plate's fixed part is 96 less the 16-pixel stretch at k.
        const float plateWidth = fixed + 40 * kUIScale;
        EXPECT_FLOAT_EQ(check.AnimationRoot().GetWidth(), plateWidth);
        // The label gets what the plate has left after its fixed part. For 240 that is 240 + 40 *
        // k - 96 + 16 * k, or 144 + 56 * k.
        EXPECT_FLOAT_EQ(check.Part(0).text.GetWidth(), plateWidth - (96 - 16 * kUIScale));

        game_RadioButton radio;
        radio.Initialize(true);
        radio.Setup("Label", 1, 0);
        radio.SetFixedWidth(fixed);
        radio.UpdateLayout();
        EXPECT_NEAR(radio.GetWidth(), fixed, 1e-3);
        // The height follows the image and not the fixed width: 128 less 24 * k for both widths.
        EXPECT_NEAR(radio.GetHeight(), 128 - 24 * kUIScale, 1e-3);
    }
}

// Inside a list every part of a button draws through the list's mask: the plates, the frame
// and the carrot's disabled overlay take the line's draw-mode word as their stencil test
// (not as an added colour), so a row scrolled half out of the view is cut at its edge.
TEST_F(ToggleButtonTest, PlatesAndFrameDrawInsideTheListMask)
{
    // The plates, frames and overlay need images to draw; without them there would be no sprite
    // commands to count.
    for (const char* name : {"Common_CheckButton_00.hip", "Common_CheckButton_01.hip", "Common_CheckButton_02.hip",
                             "Common_RadioButton_00.hip", "Common_RadioButton_01.hip", "Common_RadioButton_02.hip",
                             "Common_BgmButton_00.hip", "Common_BgmButton_01.hip", "Common_BgmButton_02.hip",
                             "Common_SelectFrame_Mini.hip", "Common_SelectFrame.hip", "Common_SubWindowMask.hip"})
        AddImage(name, 128, 128, true);
    constexpr uint32_t kWord = 0x10200 + 10;
    auto check = std::make_unique<game_CheckButton>();
    check->Initialize(true);
    check->Setup("Label", 1, 0);
    auto radio = std::make_unique<game_RadioButton>();
    radio->Initialize(true);
    radio->Setup("Label", 1, 0);
    auto music = std::make_unique<game_BgmButton>();
    music->Initialize(true);
    music->Setup("Label", 0, 0);
    auto carrot = std::make_unique<game_CarrotRadioButton>();
    carrot->Initialize(true);
    carrot->Setup("Label");
    // Only a disabled carrot button shows its overlay, which is the fifth slice in its row of the
    // table.
    carrot->SetEnabled(false);
    // The root and frame are stored as plain nodes beside the button, so that one loop can handle
    // four different button classes.
    struct Case {
        const char* kind;
        game_ToggleButton* button;
        game_UIObject* root;
        game_UIObject* frame;
        int32_t slices;   // three plates and the frame (and the overlay)
    };
    const Case cases[] = {
        {"check", check.get(), &check->AnimationRoot(), &check->Frame(), 4},
        {"radio", radio.get(), &radio->AnimationRoot(), &radio->Frame(), 4},
        {"music", music.get(), &music->AnimationRoot(), &music->Frame(), 4},
        {"carrot", carrot.get(), &carrot->AnimationRoot(), &carrot->Frame(), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.button->UpdateLayout();
        c.button->SetDepth(0.5f, 140, true);
        // The draw mode is set after layout and depth and before the draw, since the commands are
        // expected to carry exactly this word.
        c.button->SetDrawMode(kWord);
        // Every state plate and the frame shown at once.
        for (const char* part : {"root/unfocus", "root/focus", "root/select"}) {
            game_UIObject* node = c.root->FindByPath(part, true);
            // The node is used on the next line, so a missing plate has to end the test here.
            ASSERT_NE(node, nullptr) << part;
            // The three plates belong to different states and would not normally show together;
            // forcing each one visible lets a single draw check them all.
            node->SetPropertyValue(kPropColorA, 1);
        }
        c.frame->SetPropertyValue(kPropColorA, 1);
        // Setup commands are discarded so that the slice count covers this button's draw alone.
        uitest::TakeCommands();
        c.button->DrawTree(nullptr, 1.0f);
        int32_t slices = 0;
        for (const uitest::Command& command : uitest::TakeCommands()) {
            // Other commands, such as those for the label text, are passed over; the count is of
            // sprite lists only.
            if (command.id != QX_RC_SPRITE_LIST && command.id != QX_RC_SPRITE_LIST3D)
                continue;
            ++slices;
            EXPECT_EQ(command.Head().stencil, kWord);
            EXPECT_EQ(command.Head().addColour, 0u);
        }
        // The exact count keeps the loop honest: if nothing were drawn, no command would be
        // compared and the checks inside it would pass unnoticed.
        EXPECT_EQ(slices, c.slices);
    }
}

// A button with a playing flag, standing in for the music kind in the group rules.
class PlayingButton : public game_CheckButton {
public:
    bool IsPlaying() const override { return playing; }
    // The animate flag is kept so that a test can tell how the group asked for the change, not
    // just that it happened.
    void SetPlaying(bool p, bool animate) override
    {
        playing = p;
        lastAnimate = animate;
    }
    bool playing = false;
    bool lastAnimate = false;
};

// Each listed index is switched on both initially and by default, so a wrong selection breaks both
// rules and produces two separate reports. The indexes must be below `count`, as they are used
// without a check.
ToggleGroupDesc Desc(int32_t kind, int32_t count, std::initializer_list<int> initiallyOn, int32_t perLine = 1)
{
    ToggleGroupDesc d;
    std::strcpy(d.title, "Group");
    d.kind = kind;
    d.m_LineButtonNum = perLine;
    d.buttons.resize(size_t(count));
    for (int i : initiallyOn)
        d.buttons[size_t(i)].initialOn = d.buttons[size_t(i)].defaultOn = true;
    return d;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& log, const char* text)
{
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++n;
    return n;
}

TEST(ToggleGroupDescTest, RadioKindsKeepOneButtonOnAndReportEachMend)
{
    test_support::ReportFolder reports;
    // With buttons 2 and 4 on, the lower index wins: 2 stays on and 4 is switched off, for the
    // initial and the default state alike.
    const ToggleGroupDesc radio = ValidateToggleGroupDesc(Desc(kToggleRadio, 5, {2, 4}), "View");
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(radio.buttons[i].initialOn, i == 2) << i;
        EXPECT_EQ(radio.buttons[i].defaultOn, i == 2) << i;
    }
    std::string log = reports.Log();
    // One report per broken rule is expected, not one per button that had to be switched off.
    EXPECT_EQ(Count(log, "The initial state of multiple radio buttons in the same group is ON."), 1u);
    EXPECT_EQ(Count(log, "The default state of multiple radio buttons in the same group is ON."), 1u);
    EXPECT_NE(log.find("View"), std::string::npos);

    // The unchecked radio kind keeps both buttons as given and adds no report, so the log must
    // equal the copy taken before this call.
    const ToggleGroupDesc unchecked = ValidateToggleGroupDesc(Desc(kToggleRadioUnchecked, 5, {2, 4}), "View");
    EXPECT_TRUE(unchecked.buttons[2].initialOn);
    EXPECT_TRUE(unchecked.buttons[4].initialOn);
    EXPECT_EQ(reports.Log(), log);

    // With no button on, the first one is chosen for both states. These reports have their own
    // wording, so they can be counted in the same growing log.
    const ToggleGroupDesc none = ValidateToggleGroupDesc(Desc(kToggleCarrot, 3, {}), "View");
    EXPECT_TRUE(none.buttons[0].initialOn);
    EXPECT_TRUE(none.buttons[0].defaultOn);
    log = reports.Log();
    EXPECT_EQ(Count(log, "The initial state of all radio buttons in the same group is OFF."), 1u);
    EXPECT_EQ(Count(log, "The default state of all radio buttons in the same group is OFF."), 1u);
}

TEST(ToggleGroupDescTest, LineCountAndEmptyGroupsAreMendedWithoutTouchingMissingButtons)
{
    test_support::ReportFolder reports;
    // Zero and negative counts both become 1, and each call reports once, which gives the two
    // entries expected after the loop.
    for (int32_t perLine : {0, -3}) {
        const ToggleGroupDesc d = ValidateToggleGroupDesc(Desc(kToggleCheck, 2, {}, perLine), "View");
        EXPECT_EQ(d.m_LineButtonNum, 1);
    }
    EXPECT_EQ(Count(reports.Log(), "Assign a value of 1 or more to m_LineButtonNum."), 2u);

    // An empty radio group also has no button on, but there is no first button to switch on. It
    // must get the report about having no buttons and none of the radio reports.
    const ToggleGroupDesc empty = ValidateToggleGroupDesc(Desc(kToggleRadio, 0, {}), "View");
    EXPECT_TRUE(empty.buttons.empty());
    EXPECT_NE(reports.Log().find("has no buttons"), std::string::npos);
    EXPECT_EQ(Count(reports.Log(), "radio buttons"), 0u);
}

class ToggleGroupTest : public ToggleButtonTest {
protected:
    // The group is given plain pointers while the fixture owns the buttons, so they must outlive
    // any use of the group. New buttons go to the end of the shared list; a second call therefore
    // needs the list cleared first if its buttons are to start at index 0.
    game_ToggleButtonGroup Build(int32_t kind, size_t count)
    {
        game_ToggleButtonGroup group;
        group.SetKind(kind);
        for (size_t i = 0; i < count; ++i) {
            buttons.push_back(std::make_unique<PlayingButton>());
            buttons.back()->Initialize(true);
            group.AddButton(buttons.back().get(), {});
        }
        return group;
    }
    std::vector<std::unique_ptr<PlayingButton>> buttons;
};

TEST_F(ToggleGroupTest, RadioPressKeepsOneOnAndTheOnButtonPlaysNothing)
{
    game_ToggleButtonGroup group = Build(kGroupRadio, 3);
    // Ids are handed out in the order of adding, starting at 0.
    EXPECT_EQ(buttons[2]->GetId(), 2);
    EXPECT_TRUE(group.Press(buttons[1].get(), true));
    // The clips of the first press are stopped so that an empty name after the second press shows
    // that nothing was replayed.
    for (auto& b : buttons)
        b->AnimationRoot().StopAnimation();
    // Pressing the button that is already on counts as handled and returns true, but it neither
    // switches the button off nor plays a clip.
    EXPECT_TRUE(group.Press(buttons[1].get(), true));
    EXPECT_TRUE(buttons[1]->IsOn());
    EXPECT_EQ(ClipOf(buttons[1]->AnimationRoot()), "");

    EXPECT_TRUE(group.Press(buttons[0].get(), true));
    std::vector<bool> states;
    group.GetStates(states);
    EXPECT_EQ(states, (std::vector<bool>{true, false, false}));

    // This button was never added to the group, so the press is refused in the same way as null. A
    // disabled member is refused too and stays off.
    PlayingButton stranger;
    stranger.Initialize(true);
    EXPECT_FALSE(group.Press(&stranger, true));
    EXPECT_FALSE(group.Press(nullptr, true));
    buttons[2]->SetEnabled(false);
    EXPECT_FALSE(group.Press(buttons[2].get(), true));
    EXPECT_FALSE(buttons[2]->IsOn());
}

TEST_F(ToggleGroupTest, CheckPressTogglesAndStatesAreBitsPerButton)
{
    game_ToggleButtonGroup group = Build(kGroupIndependent, 3);
    group.Press(buttons[0].get(), false);
    group.Press(buttons[2].get(), false);
    std::vector<bool> states;
    group.GetStates(states);
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
    // Button 0 is on from the first press, so this one turns it off; there is no rule here that
    // keeps one button on.
    group.Press(buttons[0].get(), false);
    EXPECT_FALSE(buttons[0]->IsOn());
    group.ClearAll();
    group.GetStates(states);
    EXPECT_EQ(states, (std::vector<bool>{false, false, false}));
}

TEST_F(ToggleGroupTest, PlaybackIsExclusiveOnlyInMusicGroups)
{
    game_ToggleButtonGroup music = Build(kGroupExclusivePlay, 3);
    // The flag is set directly so that another track is already playing before the group is asked
    // to start button 0.
    buttons[2]->playing = true;
    music.TogglePlaying(buttons[0].get(), true);
    EXPECT_TRUE(buttons[0]->playing);
    EXPECT_TRUE(buttons[0]->lastAnimate);
    EXPECT_FALSE(buttons[2]->playing);
    EXPECT_FALSE(buttons[2]->lastAnimate);
    // A second toggle stops the button that is playing and starts no other, so silence is a valid
    // state for a music group.
    music.TogglePlaying(buttons[0].get(), true);
    EXPECT_FALSE(buttons[0]->playing);
    EXPECT_FALSE(buttons[1]->playing);

    // Clearing destroys the first group's buttons, so `music` must not be used after this. It also
    // makes index 0 the first button of the radio group.
    buttons.clear();
    game_ToggleButtonGroup radio = Build(kGroupRadio, 2);
    // A radio group ignores the request altogether: the button does not start even though nothing
    // else is playing.
    radio.TogglePlaying(buttons[0].get(), true);
    EXPECT_FALSE(buttons[0]->playing);
}

TEST_F(ToggleGroupTest, DefaultsAndDescriptionsComeFromTheRecords)
{
    game_ToggleButtonGroup group;
    group.SetKind(kGroupIndependent);
    PlayingButton a, b;
    a.Initialize(true);
    b.Initialize(true);
    // The first field is the default state that the reset applies, so `a` goes on, while `b`,
    // added with an empty record, stays off.
    game_ToggleButtonGroup::Record withText{true, {}};
    std::strcpy(withText.description, "Desc_A");
    group.AddButton(&a, withText);
    group.AddButton(&b, {});
    group.ResetToDefaults();
    EXPECT_TRUE(a.IsOn());
    EXPECT_FALSE(b.IsOn());
    EXPECT_STREQ(group.GetDescription(&a), "Desc_A");
    // An empty description is returned as null and not as an empty string, so a caller has to test
    // the pointer before using the text. A null button gets the same answer.
    EXPECT_EQ(group.GetDescription(&b), nullptr);
    EXPECT_EQ(group.GetDescription(nullptr), nullptr);
    EXPECT_FALSE(group.IsEnabled(nullptr));
}

} // namespace
