// The agreement sequence with the three part sets: the stored version, both pages, the
// decline warning, look-only showings and the mock parts' own memory.
#include "TZSrc/Title/PolicyTestSupport.h"

#include "content/PackageWriter.h"
#include "platform/Shell.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Title/game_PolicyDataManager.h"
#include "TZSrc/Title/game_PrivacyPolicySequence.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"

namespace {

using namespace Scene::Title;
using Seq = game_PrivacyPolicySequence;
using policytest::g_keys;

// Runs the whole agreement sequence against the agreement level in the system data. SetUp clears
// that level and loads the package and documents; a test then sets a parts container, calls Start
// and steps with Frame, which updates the sequence and the popups' host. The container decides
// whether agreement is stored, ignored for look-only showings or remembered by the mock. The
// window reads g_keys and the popups read keys, so a warning needs a different key source from the
// page behind it.
class PrivacyPolicySequenceTest : public policytest::PolicyFixture {
protected:
    void SetUp() override
    {
        PolicyFixture::SetUp();
        // The system data is shared with other tests, so the level is saved before it is
        // overwritten and TearDown puts it back.
        savedAgreement = GetSystemData()->agreementLevel;
        GetSystemData()->agreementLevel = 0;
        const std::string documents = policytest::Documents(1);
        const std::string json = policytest::kAnimationJson;
        std::string why;
        ASSERT_TRUE(content_tools::BuildPackage({{"window.json", {json.begin(), json.end()}}},
                                                content_tools::PackageOptions{true, 64, 16}, package, &why))
            << why;
        sequence.LoadFrom(package.data(), package.size(), documents);
        // Names carry a language code. Finding one here shows that the documents loaded before any
        // test depends on them.
        ASSERT_TRUE(sequence.Data().FindPattern("useragreement_jpn"));
    }
    void TearDown() override
    {
        GetSystemData()->agreementLevel = savedAgreement;
        PolicyFixture::TearDown();
    }
    // Takes the set-up method as a member pointer, so one helper makes any of the three sets. The
    // tests pass the new container straight to SetParts and do not delete it themselves.
    Seq::SequencePartsContainer* Parts(void (Seq::SequencePartsContainer::*setUp)())
    {
        auto* parts = new Seq::SequencePartsContainer();
        (parts->*setUp)();
        return parts;
    }
    // One frame: the sequence's keys, the sequence, the popups' host.
    void Frame(std::initializer_list<int32_t> pressed = {})
    {
        g_keys.Clear();
        g_keys.pressed.insert(pressed);
        // With no key given, a call is exactly one update, which the tests that count frames rely
        // on; the wait further down runs only after a press.
        sequence.Update();
        popuptest::StepHost();
        g_keys.Clear();
        // Popup keys are cleared only here, at the end, so one pressed just before Frame is still
        // there for the host.
        keys.Clear();
        // A part that takes the cursor animates; the page takes no input meanwhile.
        for (int i = 0; i < 100 && pressed.size() && sequence.GetStep() == Seq::kStepInput &&
                        sequence.Window().IsBusy() && !AnyPending();
             ++i) {
            sequence.Update();
            popuptest::StepHost();
        }
    }
    // Ends the wait in Frame once a button has been decided, so the caller steps through what
    // follows the decide itself.
    bool AnyPending() { return sequence.Window().Button(0)->IsPending() || sequence.Window().Button(1)->IsPending(); }
    // Frames until the page takes input (or the sequence ends); false when it never did.
    bool UntilInput()
    {
        // True also when the sequence has ended, so a caller that needs a page must check the
        // state or IsActive as well.
        for (int i = 0; i < 300; ++i) {
            const bool page =
                sequence.GetState() == Seq::kStateUserAgreement || sequence.GetState() == Seq::kStatePrivacyPolicy;
            if (!sequence.IsActive() || (page && sequence.GetStep() == Seq::kStepInput && !sequence.Window().IsBusy()))
                return true;
            Frame();
        }
        return false;
    }
    // Agrees on the page shown: down to the buttons, right, decide.
    void Agree()
    {
        ASSERT_TRUE(UntilInput());
        Frame({kKeyDown});
        Frame({kKeyRight});
        ASSERT_EQ(sequence.Input().CurrentPart(), kPartButton1);
        Frame({kKeyDecide});
        // Leaving a page ends in the enter step of the next state or, after the last page, with
        // the sequence inactive.
        for (int i = 0; i < 100 && sequence.IsActive() && sequence.GetStep() != Seq::kStepEnter; ++i)
            Frame();
    }

    std::vector<uint8_t> package;
    Seq sequence;
    int32_t savedAgreement = 0;
};

TEST_F(PrivacyPolicySequenceTest, AnAgreedVersionEndsOnTheThirdUpdateShowingNothing)
{
    // Equal to the version asked for, which already counts as agreed.
    GetSystemData()->agreementLevel = 100;
    sequence.SetParts(Parts(&Seq::SequencePartsContainer::SetUpOneTimeParts));
    sequence.Start();
    EXPECT_TRUE(sequence.IsActive());
    Frame();
    Frame();
    EXPECT_TRUE(sequence.IsActive());
    Frame();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(sequence.Window().IsActive());
    EXPECT_TRUE(sequence.IsAgreed());
}

TEST_F(PrivacyPolicySequenceTest, WithNothingStoredBothPagesShowAndVersion100IsStored)
{
    sequence.SetParts(Parts(&Seq::SequencePartsContainer::SetUpOneTimeParts));
    sequence.Start();
    EXPECT_FALSE(sequence.IsAgreed());
    // Three updates lead from Start to the first page, the same number after which an agreed
    // sequence ends.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(sequence.GetState(), Seq::kStateUserAgreement);
    Agree();
    EXPECT_EQ(sequence.GetState(), Seq::kStatePrivacyPolicy);
    EXPECT_EQ(GetSystemData()->agreementLevel, 0) << "nothing is stored before the second page";
    Agree();
    for (int i = 0; i < 5 && sequence.IsActive(); ++i)
        Frame();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(GetSystemData()->agreementLevel, 100);
    EXPECT_TRUE(sequence.IsAgreed());
    // The window is hidden by an update of the idle sequence, so one more frame is needed.
    Frame();
    EXPECT_FALSE(sequence.Window().IsActive()) << "the idle sequence hides its window";
}

TEST_F(PrivacyPolicySequenceTest, AHigherStoredVersionStays)
{
    GetSystemData()->agreementLevel = 150;
    OneTimeAgreementController controller;
    // The stored version is compared, not merely tested for presence: 150 covers 100 but not 151.
    // Agreeing stores only a higher version, so 100 leaves 150 in place and 151 replaces it.
    EXPECT_FALSE(controller.NeedsAgreement(100));
    controller.Agree(100);
    EXPECT_EQ(GetSystemData()->agreementLevel, 150);
    EXPECT_TRUE(controller.NeedsAgreement(151));
    controller.Agree(151);
    EXPECT_EQ(GetSystemData()->agreementLevel, 151);
    // The word is a version, read unsigned: a high version is not a negative one.
    GetSystemData()->agreementLevel = int32_t(0x80000000u);
    // As a signed number the level would be -2147483648 and below 100; read unsigned it is
    // 2147483648, so 100 counts as agreed and does not overwrite it.
    EXPECT_TRUE(controller.IsAgreed(100));
    controller.Agree(100);
    EXPECT_EQ(uint32_t(GetSystemData()->agreementLevel), 0x80000000u);
}

TEST_F(PrivacyPolicySequenceTest, DecliningWarnsWithThePagesTextAndReturnsToTheSamePage)
{
    sequence.SetParts(Parts(&Seq::SequencePartsContainer::SetUpOneTimeParts));
    sequence.Start();
    // The loop reaches its second page only because the end of each pass agrees to the page it has
    // just declined.
    for (int32_t page : {int32_t(Seq::kStateUserAgreement), int32_t(Seq::kStatePrivacyPolicy)}) {
        ASSERT_TRUE(UntilInput());
        ASSERT_EQ(sequence.GetState(), page);
        Frame({kKeyDown});
        ASSERT_EQ(sequence.Input().CurrentPart(), kPartButton0);
        Frame({kKeyDecide});
        int i = 0;
        // The warning does not come with the decide itself; several frames can pass before its
        // step is reached.
        for (; i < 100 && sequence.GetStep() != Seq::kStepWarningShown; ++i)
            Frame();
        ASSERT_EQ(sequence.GetStep(), Seq::kStepWarningShown);
        EXPECT_STREQ(sequence.GetWarningTextId(),
                     page == Seq::kStateUserAgreement ? "Warn_useragreement" : "Warn_privacypolicy");
        EXPECT_TRUE(sequence.Popup().IsShowing() || sequence.Popup().GetState() != 0);
        // The popup takes its decide; the page then takes input again.
        for (i = 0; i < 200 && sequence.GetStep() == Seq::kStepWarningShown; ++i) {
            // Pressed again before each frame, since Frame clears the key at its end and the popup
            // may not take the first one.
            if (sequence.Popup().IsActive())
                keys.Press(3);
            Frame();
        }
        ASSERT_TRUE(UntilInput());
        EXPECT_EQ(sequence.GetState(), page) << "declining never leaves the page";
        EXPECT_EQ(GetSystemData()->agreementLevel, 0);
        // The cursor is still in the button row, on the decline button, so right alone reaches
        // agree and no down is needed.
        Frame({kKeyRight});
        Frame({kKeyDecide});
        for (i = 0; i < 100 && sequence.IsActive() && sequence.GetState() == page; ++i)
            Frame();
    }
    for (int i = 0; i < 5 && sequence.IsActive(); ++i)
        Frame();
    EXPECT_EQ(GetSystemData()->agreementLevel, 100);
}

TEST_F(PrivacyPolicySequenceTest, StartAgreesFromTheText)
{
    sequence.SetParts(Parts(&Seq::SequencePartsContainer::SetUpOneTimeParts));
    sequence.Start();
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(UntilInput());
        EXPECT_EQ(sequence.Input().CurrentPart(), kPartScrollView);
        // The cursor has not left the text, so this press agrees without visiting the buttons.
        Frame({kKeyStart});
        for (int i = 0; i < 100 && sequence.IsActive() && sequence.GetStep() != Seq::kStepEnter; ++i)
            Frame();
    }
    for (int i = 0; i < 5 && sequence.IsActive(); ++i)
        Frame();
    EXPECT_EQ(GetSystemData()->agreementLevel, 100);
}

TEST_F(PrivacyPolicySequenceTest, LookOnlyShowsBothPagesWithOneButtonAndNeverStores)
{
    // Below, equal to and above version 100: look-only parts show both pages for all three, where
    // the one-time parts would end at once for 100 and 150.
    for (int32_t stored : {0, 100, 150}) {
        GetSystemData()->agreementLevel = stored;
        sequence.SetParts(Parts(&Seq::SequencePartsContainer::SetUpLookOnlyParts));
        sequence.Start();
        for (int page = 0; page < 2; ++page) {
            ASSERT_TRUE(UntilInput());
            // Needed beside UntilInput, which also answers true for a sequence that ended without
            // showing a page.
            ASSERT_TRUE(sequence.IsActive()) << "stored " << stored;
            EXPECT_FALSE(sequence.Window().DesignButton(1).IsActive());
            Frame({kKeyStart});
            EXPECT_FALSE(sequence.Window().Button(0)->IsPending()) << "start does nothing here";
            Frame({kKeyCancel});   // the single button's shortcut
            for (int i = 0; i < 100 && sequence.IsActive() && sequence.GetStep() != Seq::kStepEnter; ++i)
                Frame();
        }
        for (int i = 0; i < 5 && sequence.IsActive(); ++i)
            Frame();
        EXPECT_FALSE(sequence.IsActive());
        // Must equal the starting value even for 0, although both pages were shown and closed.
        EXPECT_EQ(GetSystemData()->agreementLevel, stored);
    }
}

TEST_F(PrivacyPolicySequenceTest, TheMockPartsRememberAgreementInTheContainerOnly)
{
    sequence.SetParts(Parts(&Seq::SequencePartsContainer::SetUpMockParts));
    sequence.Start();
    Agree();
    Agree();
    for (int i = 0; i < 5 && sequence.IsActive(); ++i)
        Frame();
    EXPECT_FALSE(sequence.IsActive());
    // The mock's memory is apart from the system data, which stays at the 0 set by SetUp.
    EXPECT_EQ(GetSystemData()->agreementLevel, 0);
    // The getter's type does not give the mock's own version, hence the cast; it yields null if
    // another controller is in place.
    auto* mock = dynamic_cast<MockAgreementController*>(sequence.GetParts()->GetAgreementController());
    ASSERT_NE(mock, nullptr);
    EXPECT_EQ(mock->GetAgreedVersion(), 1u);
    // Started again without a new SetParts. The agreement lives in the container, so the sequence
    // ends after three updates, as it does for a stored version.
    sequence.Start();
    Frame();
    Frame();
    Frame();
    EXPECT_FALSE(sequence.IsActive()) << "the same container shows nothing again";
}

TEST_F(PrivacyPolicySequenceTest, ANewContainerReplacesTheOldOne)
{
    sequence.SetParts(Parts(&Seq::SequencePartsContainer::SetUpMockParts));
    // Kept only to compare addresses; it is not dereferenced once the container has been replaced.
    Seq::ISequencePartsContainer* first = sequence.GetParts();
    sequence.SetParts(Parts(&Seq::SequencePartsContainer::SetUpLookOnlyParts));
    EXPECT_NE(sequence.GetParts(), first);
    EXPECT_TRUE(sequence.GetParts()->IsLookOnly());
    EXPECT_TRUE(sequence.GetParts()->IsComplete());
    // No set-up method has been called on it, so it has no parts.
    Seq::SequencePartsContainer empty;
    EXPECT_FALSE(empty.IsComplete());
}

TEST_F(PrivacyPolicySequenceTest, AMissingLanguageShowsEmptyTextsWithWorkingButtons)
{
    // A sequence of its own, with no package and an empty pattern list, so no language can be
    // found.
    game_PrivacyPolicySequence bare;
    bare.LoadFrom(nullptr, 0, R"({"PatternList": []})");
    bare.SetParts(Parts(&Seq::SequencePartsContainer::SetUpOneTimeParts));
    bare.Start();
    // Updated directly, because Frame steps the fixture's sequence and not this one. Three updates
    // reach the first page, and the texts are checked after a fourth.
    for (int i = 0; i < 3; ++i)
        bare.Update();
    EXPECT_EQ(bare.GetState(), Seq::kStateUserAgreement);
    bare.Update();
    EXPECT_STREQ(bare.Window().Title().GetTextID(), "");
    EXPECT_EQ(bare.Window().ScrollView().GetElementCount(), 0u);
}

TEST_F(PrivacyPolicySequenceTest, TheWebPageStateOpensTheAddressAndRebuildsThePrivacyPolicy)
{
    // Opened addresses are recorded outside the sequence, so they are cleared before and after to
    // keep the count below to this test alone.
    plat::ClearOpenedUrls();
    sequence.SetParts(Parts(&Seq::SequencePartsContainer::SetUpOneTimeParts));
    sequence.Start();
    // The state is entered directly at step 0. Two frames later the sequence is at the enter step
    // of the privacy policy, and the page has been opened once, not once per frame.
    sequence.SetState(Seq::kStateWebPage, 0);
    Frame();
    Frame();
    EXPECT_EQ(sequence.GetState(), Seq::kStatePrivacyPolicy);
    EXPECT_EQ(sequence.GetStep(), Seq::kStepEnter);
    const std::vector<std::string> opened = plat::GetOpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], WebBrowserControllerPC::kPolicyPageUrl);
    plat::ClearOpenedUrls();
}

TEST(OpenUrlTest, TheOpenerGetsTheAddressAsItsOneArgument)
{
    // A shell would split this address at the space and end the command at the semicolon; as a
    // single argument it arrives whole.
    const std::vector<std::string> command = plat::OpenUrlCommand("https://example.invalid/a b;c");
    ASSERT_EQ(command.size(), 2u);
    EXPECT_EQ(command[0], "xdg-open");
    EXPECT_EQ(command[1], "https://example.invalid/a b;c") << "no shell: the address is passed untouched";
    // An empty or null address is refused with false.
    EXPECT_FALSE(plat::OpenUrl(""));
    EXPECT_FALSE(plat::OpenUrl(nullptr));
}

} // namespace
