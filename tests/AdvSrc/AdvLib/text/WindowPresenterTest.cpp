// The message window's presenter (slide, speaker colours, arrows), the guide bar's icons,
// the character colour table and the small shared routines.
#include "AdvSrc/AdvLib/AdvWindowPresenter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "AdvSrc/AdvLib/text/RecordingCanvas.h"
#include "QXLib/Core/QX_Util.h"

namespace {

using advlib::CharaColorTable;
using advlib::WindowPresenter;

// The colour table holds the test's cast while the test runs.
class ColourTableScope {
public:
    // The table is one shared instance, so Assign here replaces whatever cast it held before. Keep
    // the scope object alive for as long as the lookups run.
    explicit ColourTableScope(const std::vector<std::pair<std::string, uint32_t>>& cast)
    {
        CharaColorTable::GetInstance().Assign(cast);
    }
    // Leaves the table empty rather than putting an earlier cast back, so the colours of one test
    // cannot reach the next.
    ~ColourTableScope() { CharaColorTable::GetInstance().Assign({}); }
};

TEST(WindowPresenterTest, HidingAfterAFullShowAndShowingAgainKeepTheirPlace)
{
    auto presenter = WindowPresenter::Create();
    presenter->ResetShown();
    EXPECT_FLOAT_EQ(presenter->GetProgress(), 1.0f);
    EXPECT_FALSE(presenter->IsNotFullyShown());
    // One HideStep takes 1/6 off the progress, so three steps lead from 1 to 1/2.
    const float hiding[] = {5.0f / 6.0f, 4.0f / 6.0f, 3.0f / 6.0f};
    for (float expected : hiding) {
        presenter->HideStep();
        EXPECT_FLOAT_EQ(presenter->GetProgress(), expected);
    }
    // Half shown means an offset of 10; fully hidden, further down, means the whole
    // kSlideDistance.
    EXPECT_FLOAT_EQ(presenter->GetOffset(), 10.0f);
    presenter->ShowStep();
    // Showing is half as fast as hiding: a ShowStep adds 1/12, so 6/12 becomes 7/12. It goes on
    // from the current place instead of starting at 0.
    EXPECT_FLOAT_EQ(presenter->GetProgress(), 7.0f / 12.0f);
    // Five steps would be enough to get from 7/12 to 1; the other five check that progress stops
    // at 1. The ten hide steps below do the same at 0, where six are enough.
    for (int i = 0; i < 10; ++i)
        presenter->ShowStep();
    EXPECT_FLOAT_EQ(presenter->GetProgress(), 1.0f);
    for (int i = 0; i < 10; ++i)
        presenter->HideStep();
    EXPECT_FLOAT_EQ(presenter->GetProgress(), 0.0f);
    EXPECT_FLOAT_EQ(presenter->GetOffset(), WindowPresenter::kSlideDistance);
    WindowPresenter::Destroy(presenter);
    // Destroy also clears the caller's pointer.
    EXPECT_EQ(presenter, nullptr);
}

TEST(WindowPresenterTest, ASpeakerTakesItsColoursAndAnUnknownOrEmptyCodeTheGreenDefaults)
{
    const ColourTableScope cast({{"TLR", 0xFF0000FFu}, {"ZED", 0xFF64C8FAu}});
    struct Case {
        const char* code;
        uint32_t bubble, plate;
        bool unknown;
    };
    // A known speaker's plate is the bubble colour with red, green and blue at 4/5 and alpha kept:
    // 0x64, 0xC8, 0xFA (100, 200, 250) become 0x50, 0xA0, 0xC8 (80, 160, 200). The default plate
    // does not follow that rule, as red stays 0x67, so it is a value of its own. The "tlr" row
    // shows that codes are case-sensitive.
    const Case cases[] = {
        {"TLR", 0xFF0000FFu, 0xFF0000CCu, false},
        {"ZED", 0xFF64C8FAu, 0xFF50A0C8u, false},
        {"NOPE", 0xFF67D710u, 0xFF67C30Au, true},
        {"", 0xFF67D710u, 0xFF67C30Au, true},
        {"tlr", 0xFF67D710u, 0xFF67C30Au, true},
    };
    auto presenter = WindowPresenter::Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        presenter->SetState(true, true, false, true);
        presenter->SetSpeaker(c.code);
        EXPECT_EQ(presenter->GetBubbleColour(), c.bubble);
        EXPECT_EQ(presenter->GetPlateColour(), c.plate);
        EXPECT_EQ(presenter->IsSpeakerUnknown(), c.unknown);
        // An unknown or empty code changes the colours but does not hide the name plate.
        EXPECT_TRUE(presenter->IsNamePlateShown());
    }
    EXPECT_EQ(CharaColorTable::GetInstance().GetBubbleColour("ZED"), 0xFF64C8FAu);
    // A string that looks like a colour is still looked up as a code, and so gets the default.
    EXPECT_EQ(CharaColorTable::GetInstance().GetBubbleColour("0xFF67C30A"), CharaColorTable::kDefaultBubble);
}

TEST(WindowPresenterTest, TheArrowsBounceAlongTheirKeysWhileActiveAndRestAtZeroOtherwise)
{
    auto presenter = WindowPresenter::Create();
    presenter->SetState(true, false, true, true);
    std::vector<float> offsets;
    // The SetSpeaker call moves the arrow animation on by one frame, even with an empty code, so
    // offsets[n] holds the value of frame n + 1.
    for (int frame = 1; frame <= 36; ++frame) {
        presenter->SetSpeaker("");
        offsets.push_back(presenter->GetArrowOffset(0));
    }
    EXPECT_FLOAT_EQ(offsets[14], 8.0f);    // frame 15
    EXPECT_FLOAT_EQ(offsets[19], 10.0f);   // frame 20
    EXPECT_FLOAT_EQ(offsets[24], 7.0f);    // halfway from 10 to 4
    EXPECT_FLOAT_EQ(offsets[29], 4.0f);
    EXPECT_FLOAT_EQ(offsets[34], 0.0f);    // frame 35
    EXPECT_FLOAT_EQ(offsets[35], 0.0f);    // and over again from 0
    EXPECT_FLOAT_EQ(presenter->GetArrowOffset(1), presenter->GetArrowOffset(0));
    // With the third flag off, the next SetSpeaker leaves the arrow at 0.
    presenter->SetState(true, false, false, true);
    presenter->SetSpeaker("");
    EXPECT_FLOAT_EQ(presenter->GetArrowOffset(0), 0.0f);
}

TEST(GuideBarTest, AutoModeShowsTheOnIconOverTheLitPlateAndTheMenuOnlyWhenShown)
{
    // Draw is not given a canvas, yet its output arrives in this one, so the canvas has to exist
    // before the bar draws.
    advtest::RecordingCanvas canvas;
    advlib::GuideBar bar;
    struct Case {
        bool autoOn, menu;
        const char* icon;
    };
    for (const Case& c : {Case{true, false, "Story_GuideIcon_Auto01"}, Case{false, true, "Story_GuideIcon_Auto02"}}) {
        SCOPED_TRACE(c.icon);
        // Without this the lit plate recorded in the first pass would still be found in the
        // second, which expects none.
        canvas.Clear();
        bar.SetAuto(c.autoOn);
        bar.SetMenuShown(c.menu);
        bar.Draw(0.0f, 1.0f);
        EXPECT_TRUE(canvas.Drew(c.icon));
        EXPECT_EQ(canvas.Drew("Story_GeneralButton_On"), c.autoOn);
        EXPECT_EQ(canvas.Drew("Story_GuideIcon_Menu"), c.menu);
        // The count compares whole names, so the lit plate, whose name ends in _On, is not part of
        // it.
        EXPECT_EQ(std::count(canvas.names.begin(), canvas.names.end(), "Story_GeneralButton"), c.menu ? 5 : 4);
        const std::vector<std::string> pads = {"West_S", "North_S", "R2_S", "R1_S"};
        // Compares the first four glyphs, in drawing order; at least four must have been recorded
        // for begin() + 4 to be valid.
        EXPECT_EQ(std::vector<std::string>(canvas.glyphs.begin(), canvas.glyphs.begin() + 4), pads);
    }
    // The lit plate lies under the auto icon, both in design units times 2/3.
    bar.SetAuto(true);
    canvas.Clear();
    bar.Draw(6.0f, 0.5f);
    for (const advlib::StoryImageDraw& d : canvas.images) {
        if (std::string(d.name) != "Story_GuideIcon_Auto01")
            continue;
        // The icon's x is 1581 * 2/3 = 1054. Its y is 894 * 2/3 = 596 plus the 6 passed to Draw,
        // which is added after the scaling, giving 602.
        EXPECT_NEAR(d.x, (1666.0f - 85.0f) * 2.0f / 3.0f, 1e-3);
        EXPECT_NEAR(d.y, (928.0f - 34.0f) * 2.0f / 3.0f + 6.0f, 1e-3);
        // Half opacity is 127.5 of 255, cut down to 127.
        EXPECT_EQ(d.colour >> 24, 127u);
    }
}

TEST(WindowRoutinesTest, SpriteParamsNamesAndTwoHundredFiftySixByteCopies)
{
    advlib::SpriteDrawParam param;
    // Filled with junk first, so the values checked below must have been written by the
    // initialiser.
    std::memset(&param, 0x7F, sizeof param);
    advlib::InitSpriteDrawParam(&param);
    EXPECT_FLOAT_EQ(param.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(param.alpha, 1.0f);
    EXPECT_FLOAT_EQ(param.offsetX, 0.0f);
    EXPECT_EQ(param.flags, 0);
    char icon[32];
    advlib::MakeCharacterIconName("TLR2", icon);
    EXPECT_STREQ(icon, "cmn_icon_a_tlr2");
    advlib::MakeCharacterIconName(nullptr, icon);
    EXPECT_STREQ(icon, "cmn_icon_a_");
    // The prefix takes 11 of the 32 bytes and the terminator one, which leaves room for 20
    // letters: the name ends at t.
    advlib::MakeCharacterIconName("ABCDEFGHIJKLMNOPQRSTUVWXYZ", icon);
    EXPECT_STREQ(icon, "cmn_icon_a_abcdefghijklmnopqrst");

    char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    CopyString256(buffer, "CharaSelect_Name", 0);
    // The last argument is the index to write from; passing the current length, 16, appends.
    CopyString256(buffer, "TLR", std::strlen(buffer));
    EXPECT_STREQ(buffer, "CharaSelect_NameTLR");
    EXPECT_EQ(buffer[255], 0);
    // Index 200 lies far behind the text and held an x, so the rest of the buffer is zeroed too,
    // not just the byte after the text.
    EXPECT_EQ(buffer[200], 0);
    const std::string longText(300, 'y');
    // From index 250 only five characters fit; a start beyond the buffer only ends it.
    CopyString256(buffer, longText.c_str(), 250);
    EXPECT_EQ(std::string(buffer + 250), "yyyyy");
    EXPECT_EQ(buffer[255], 0);
    CopyString256(buffer, "z", 400);
    EXPECT_EQ(std::string(buffer + 250), "yyyyy");
    EXPECT_EQ(buffer[255], 0);
    // Red, green and blue are taken times 4/5 (255, 100, 50 to 204, 80, 40), while the alpha of
    // 0x80 stays.
    EXPECT_EQ(advlib::DimColour(0x80FF6432u), 0x80CC5028u);
}

}  // namespace
