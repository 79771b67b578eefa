// The hub's popup window: opening, replacing and closing it with the footer guides in step,
// the yes/no answers after their button animations, the input held back while a tracked
// animation plays, and the texts on their objects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SurvivalHubTestSupport.h"
#include "TZSrc/SurvivalHub/SurvivalPopups.h"

namespace popup_test {

using survival_test::Keys;
using survival_test::Sounds;

// The fixture builds a popup host directly on its own animation player and footer, so most tests
// step single frames without a hub visit. The host's callbacks and those of Counting write the
// four counters, while the footer is read to check that the guides follow the popup.
class Popups : public survival_test::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        host = std::make_unique<SurvivalPopupHost>([this] { ++shown; }, [this] { ++closed; }, animations, footer);
    }
    void TearDown() override
    {
        // The host is released while the base fixture is still set up, since its window objects
        // count among the live ones.
        host.reset();
        HubFixture::TearDown();
    }
    // Frames as the hub runs them: the executors, then the host's input.
    void Run(int n, std::vector<int32_t> press = {})
    {
        // Keys are down in the first frame only, so Run(n, press) is one press followed by n - 1
        // quiet frames.
        for (int i = 0; i < n; ++i) {
            Keys::pressed = i == 0 ? press : std::vector<int32_t>{};
            animations.ExecuteEveryFrame();
            host->Update();
            animations.FlushStarts();
        }
        Keys::pressed.clear();
    }
    int32_t Count(const char* sound) const
    {
        int32_t n = 0;
        for (const std::string& s : Sounds::played)
            n += s == sound ? 1 : 0;
        return n;
    }
    // Reads the second guide of the topmost set. An empty stack, or a set without exactly two
    // guides, gives "" and fails the comparison instead of indexing past the end.
    std::string TopDecideText() const
    {
        const SurvivalGuideSet* top = footer.GetTop();
        return top != nullptr && top->size() == 2 ? (*top)[1].textId : "";
    }
    SurvivalPopupRequest Counting(const char* id)
    {
        return SurvivalPopupRequest(SurvivalPopupText(id), [this] { ++yes; }, [this] { ++no; });
    }

    // The player and footer are declared before the host that works on them, because members are
    // destroyed in reverse order.
    UIAnimationPlayer animations{GetSurvivalAnimationDurations()};
    SurvivalFooterGuide footer;
    std::unique_ptr<SurvivalPopupHost> host;
    int32_t shown = 0, closed = 0, yes = 0, no = 0;
};

TEST_F(Popups, AYesNoReplacesATextOnlyInTheSameWindow)
{
    host->OpenTextOnly(SurvivalPopupRequest(SurvivalPopupText("Common_String_Value"), [this] { ++no; }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(host->GetWindowCount(), 1u);
    EXPECT_EQ(TopDecideText(), "GB_Close");
    // Clearing here limits the count below to the sound of the second opening.
    Sounds::played.clear();
    host->OpenYesNo00(Counting("Common_String_Value"));
    EXPECT_EQ(Count("se402.wav"), 1);
    EXPECT_EQ(shown, 1) << "onShown once";
    EXPECT_EQ(host->GetWindowCount(), 1u) << "the window is not made again";
    // A depth of 1 means the new guides took the place of the old ones; pushing without popping
    // would give 2.
    EXPECT_EQ(footer.GetDepth(), 1u);
    EXPECT_EQ(TopDecideText(), "GB_Decide");
    EXPECT_STREQ((*footer.GetTop())[0].textId, "GB_Return");
    EXPECT_NE(dynamic_cast<Survival_YesNo00Popup*>(host->GetPopup()), nullptr);
}

TEST_F(Popups, AnswersComeAfterTheirButtonAnimations)
{
    struct Case {
        std::vector<std::vector<int32_t>> presses;  // one key list a frame, then quiet frames
        int32_t frames;                             // frames after the answering press's frame
        int32_t yes, no;
    };
    const Case cases[] = {
        {{{SurvivalKey::kDecide}}, 26, 1, 0},  // the first frame already
        {{{SurvivalKey::kDecide}}, 25, 0, 0},  // a 25-frame press ends on the 26th frame
        {{{SurvivalKey::kBack}}, 32, 0, 1},    // 5 + 25 frames, with the cursor on yes
        {{{SurvivalKey::kBack}}, 31, 0, 0},
        {{{SurvivalKey::kDown}, {}, {SurvivalKey::kDecide}}, 26, 0, 1}, // the cursor moved to no
        {{{SurvivalKey::kDown}, {SurvivalKey::kDown}, {SurvivalKey::kDecide}}, 26, 1, 0},  // wrapped
    };
    for (const Case& c : cases) {
        // An answer can arrive in the quiet frames that end the previous case, so the counters
        // restart here.
        yes = no = 0;
        // The new host is constructed before the assignment destroys the old one, so both exist
        // for a moment on the same player and footer.
        host = std::make_unique<SurvivalPopupHost>([] {}, [] {}, animations, footer);
        host->OpenYesNo00(Counting("Common_String_Value"));
        for (const std::vector<int32_t>& press : c.presses)
            Run(1, press);
        // For the back key the limit of 32 fits two animations run one after the other, each done
        // one frame after its length: (5 + 1) + (25 + 1).
        Run(c.frames);
        EXPECT_EQ(yes, c.yes) << c.presses.size() << " presses, " << c.frames << " frames";
        EXPECT_EQ(no, c.no) << c.presses.size() << " presses, " << c.frames << " frames";
        // Lets running animations end before the next case, whose keys they would hold back. The
        // two cases checked one frame early get their answer here.
        Run(40);
    }
}

TEST_F(Popups, KeysWaitForTrackedAnimationsAndClosingRemovesTheWindow)
{
    int32_t answers = 0;
    // Taken before opening, so that the last check can tell whether the closed window left an
    // object behind.
    const int32_t before = survival_test::CountLiveObjects();
    host->OpenYesNo01(SurvivalPopupRequest(
        SurvivalPopupText("Common_String_Value"), SurvivalPopupText("Common_String_Value"),
        [&] {
            ++answers;
            // The popup is closed from inside its own answer, so the host has to cope with Close
            // while it is still running that callback.
            host->Close();
        },
        [&] { ++answers; }));
    EXPECT_EQ(shown, 1);
    EXPECT_GT(survival_test::CountLiveObjects(), before);
    Run(1, {SurvivalKey::kDecide});
    Run(10);
    Run(1, {SurvivalKey::kBack});  // during the 25-frame press: ignored
    // 10 + 1 + 15 frames make 26 after the decide press, just enough for the yes answer and the
    // start of the closing.
    Run(15);
    EXPECT_EQ(answers, 1) << "yes, and nothing from the back key";
    EXPECT_EQ(footer.GetDepth(), 0u) << "closing pops the popup's guides";
    EXPECT_TRUE(host->IsShown()) << "the window closes for 25 frames";
    Run(1, {SurvivalKey::kDecide});  // during the close: ignored
    // With the frame of the ignored press this is 26 frames, one more than the closing's length.
    Run(25);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(host->IsShown());
    EXPECT_EQ(host->GetPopup(), nullptr);
    EXPECT_EQ(host->GetWindowCount(), 0u);
    EXPECT_EQ(survival_test::CountLiveObjects(), before) << "the window object is gone";
}

TEST_F(Popups, TextsGoOnTheirOwnObjectsCut)
{
    survival_test::OwnTextTable texts({{"Common_String_Value", u"^s0;"}, {"Count_Text", u"n=^d;"}});
    ASSERT_TRUE(texts.ok);
    // The id has 36 characters, and 31 are kept beside the terminator: the 26 letters and "01234".
    const SurvivalPopupText cut("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(std::strlen(cut.textId), 31u);
    EXPECT_STREQ(cut.textId, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");

    host->OpenYesNo01(SurvivalPopupRequest(SurvivalPopupText("Common_String_Value", 0, u"first"),
                                           SurvivalPopupText("Count_Text", 7), nullptr, nullptr));
    // Each call draws into a new object, so a text left by an earlier draw cannot satisfy a check.
    // The hook word selects which of the popup's texts the object receives.
    auto text = [&](int32_t word) {
        auto object = std::make_unique<GAME_CETCObjParam>();
        object->paramWords[kSurvivalDrawHookWord] = word;
        host->DrawTexts(object.get());
        return std::string(object->textBuffer);
    };
    EXPECT_EQ(text(5001), "first");
    EXPECT_EQ(text(5002), "n=7");
    EXPECT_EQ(text(5000), "") << "the one-text popup's object";
    EXPECT_EQ(text(5003), "");
    // The one-text popup replaces the two-text one, so object 5003 now gets a text and 5001 no
    // longer does.
    host->OpenTextOnly(SurvivalPopupRequest(SurvivalPopupText("Count_Text"), nullptr));
    EXPECT_EQ(text(5003), "n=0") << "the number a builder left 0";
    EXPECT_EQ(text(5001), "");
}

TEST_F(Popups, TheRankPopupOpensOnceShowsAnEmptyValueForNothingNeededAndClosesAfter25Frames)
{
    survival_test::OwnTextTable texts(
        {{"DUNEX_Taxi_010", u"^d;"}, {"DUNEX_Myset_lis_006", u"---"}, {"Common_Numeric_Value", u"^d;"}});
    ASSERT_TRUE(texts.ok);
    int32_t rankShown = 0, rankClosed = 0;
    // A second host on the fixture's player and footer; the popup host has nothing open in this
    // test.
    SurvivalRankPopupHost ranks([&] { ++rankShown; }, [&] { ++rankClosed; }, animations, footer);
    // The experience is 2^32 + 5, so a display of its low 32 bits reads 5. The zero after it is
    // the amount still needed, which is shown as the "---" text.
    ranks.OpenRankPopup({12, 0x100000005ull, 0, [&] { ranks.CloseRankPopup(); }});
    ranks.OpenRankPopup({99, 1, 1, nullptr});
    ASSERT_NE(ranks.GetRankPopup(), nullptr);
    EXPECT_EQ(ranks.GetRankPopup()->rank, 12) << "a second open is ignored";
    EXPECT_EQ(rankShown, 1);
    EXPECT_EQ(footer.GetDepth(), 1u);
    auto text = [&](int32_t word) {
        auto object = std::make_unique<GAME_CETCObjParam>();
        object->paramWords[kSurvivalDrawHookWord] = word;
        ranks.DrawRankPopupTexts(object.get());
        return std::string(object->textBuffer);
    };
    EXPECT_EQ(text(SurvivalRankPopup::kExperienceWord), "5") << "the low 32 bits";
    EXPECT_EQ(text(SurvivalRankPopup::kToNextWord), "---");
    // One frame in the order of Run, but for the rank host and without FlushStarts.
    auto frame = [&](std::vector<int32_t> press) {
        Keys::pressed = std::move(press);
        animations.ExecuteEveryFrame();
        ranks.UpdateRankPopup();
        Keys::pressed.clear();
    };
    // The answer comes in the frame of the press, and its callback closes the popup, so the guides
    // are already gone while the window still plays its closing.
    frame({SurvivalKey::kDecide});
    EXPECT_EQ(footer.GetDepth(), 0u);
    for (int i = 0; i < 25; ++i)
        frame({});
    // After 25 quiet frames the closing has not reported yet; the 26th reports it and drops the
    // popup.
    EXPECT_EQ(rankClosed, 0) << "the closing runs 25 frames";
    frame({});
    EXPECT_EQ(rankClosed, 1);
    EXPECT_EQ(ranks.GetRankPopup(), nullptr);
    EXPECT_FALSE(ranks.IsShown());
}

TEST_F(Popups, TheHubGivesTheFocusToTheHostWhileAPopupIsShown)
{
    SurvivalContext& context = Visit();
    SurvivalHubState& hub = *context.GetHubState();
    Settle();
    ASSERT_EQ(hub.focus, SurvivalHubState::kFocusScene);
    int32_t answered = 0;
    // This is the hub's own host, not the fixture's, because the focus changes through the hub's
    // callbacks.
    hub.popups->OpenTextOnly(SurvivalPopupRequest(SurvivalPopupText("Common_String_Value"), [&] {
        ++answered;
        hub.popups->Close();
    }));
    EXPECT_EQ(hub.focus, SurvivalHubState::kFocusPopups);
    // Read before the down key, which would move the title's cursor if the scene still took input.
    const int32_t cursor = Current<Survival_TitleScene>().GetCursorIndex();
    Frames(1, {SurvivalKey::kDown});
    Frames(1, {SurvivalKey::kDecide});
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Current<Survival_TitleScene>().GetCursorIndex(), cursor) << "the title took no key";
    // Longer than the 25-frame closing, after which the focus goes back to the scene.
    Frames(30);
    EXPECT_EQ(hub.focus, SurvivalHubState::kFocusScene);
}

} // namespace popup_test
