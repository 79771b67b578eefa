// The licence window: one document, one button, key 2 closes it from anywhere.
#include "TZSrc/Title/PolicyTestSupport.h"

#include "content/PackageWriter.h"
#include "TZSrc/Title/game_LicenseUI.h"

namespace {

using namespace Scene::Title;
using policytest::g_keys;

// Drives the licence window with a package built in memory and keys scripted per frame. Open packs
// the shared animation JSON and hands it to the window with the documents text; StartLicense then
// begins a showing, and Frame runs one update with the keys given. UntilShowing and UntilClosed
// step empty frames until the window can take input or has gone inactive, and give up after 100 so
// that a stuck state fails the test instead of hanging it.
class LicenseUITest : public policytest::PolicyFixture {
protected:
    void Open(const std::string& documents, const char* name = "license")
    {
        const std::string json = policytest::kAnimationJson;
        std::string why;
        ASSERT_TRUE(content_tools::BuildPackage({{"window.json", {json.begin(), json.end()}}},
                                                content_tools::PackageOptions{true, 64, 16}, package, &why))
            << why;
        licence.OpenLicenseFrom(package.data(), package.size(), documents, name);
    }
    void Frame(std::initializer_list<int32_t> pressed = {})
    {
        // Cleared before and after the update, so a key counts as a fresh press for exactly one
        // frame.
        g_keys.Clear();
        g_keys.pressed.insert(pressed);
        licence.UpdateLicense();
        g_keys.Clear();
    }
    bool UntilShowing()
    {
        for (int i = 0; i < 100; ++i) {
            // The showing state alone is not enough: a busy window takes no input, so a key sent
            // then would be lost.
            if (licence.GetState() == game_LicenseUI::kStateShowing && !licence.Window().IsBusy())
                return true;
            Frame();
        }
        return false;
    }
    bool UntilClosed()
    {
        for (int i = 0; i < 100 && licence.IsActive(); ++i)
            Frame();
        return !licence.IsActive();
    }

    // Declared before licence, so the bytes outlive the window opened from them.
    std::vector<uint8_t> package;
    game_LicenseUI licence;
};

TEST_F(LicenseUITest, CancelClosesFromTheTextAndTheWindowStartsAgain)
{
    Open(policytest::Documents(40));
    EXPECT_TRUE(licence.IsLoaded());
    EXPECT_FALSE(licence.IsActive());
    // The second round starts without another Open, so closing must leave the loaded window
    // reusable.
    for (int round = 0; round < 2; ++round) {
        licence.StartLicense();
        ASSERT_TRUE(UntilShowing()) << round;
        EXPECT_TRUE(licence.Window().IsActive());
        EXPECT_EQ(licence.Input().CurrentPart(), kPartScrollView);
        Frame({kKeyStart});
        EXPECT_EQ(licence.GetState(), game_LicenseUI::kStateShowing) << "start does nothing here";
        Frame({kKeyCancel});
        ASSERT_TRUE(UntilClosed()) << round;
        Frame();
        EXPECT_FALSE(licence.Window().IsActive()) << "the idle window is hidden";
    }
}

TEST_F(LicenseUITest, TheSingleButtonShowsTheLookOnlyTextOrItsDefault)
{
    // False leaves LookOnlyButtonTextID out of the documents, which brings up the default text.
    Open(policytest::Documents(1, false));
    EXPECT_STREQ(licence.Window().DesignButton(0).OffLabel().GetTextID(), "PAUSE_ReturnGame");
    EXPECT_FALSE(licence.Window().DesignButton(1).IsActive());
    game_LicenseUI other;
    const std::string json = policytest::kAnimationJson;
    other.OpenLicenseFrom(package.data(), package.size(), policytest::Documents(1, true), "license");
    EXPECT_STREQ(other.Window().DesignButton(0).OffLabel().GetTextID(), "Close");
}

TEST_F(LicenseUITest, DecideOnTheButtonClosesAndAMissingPatternStillCloses)
{
    // The name matches no document, so the title stays empty, yet the button must still work.
    Open(policytest::Documents(1), "no_such_pattern");
    EXPECT_STREQ(licence.Window().Title().GetTextID(), "");
    licence.StartLicense();
    ASSERT_TRUE(UntilShowing());
    Frame({kKeyDown});
    // Moving onto the button animates, and the decide must wait until that is over.
    for (int i = 0; i < 100 && licence.Window().IsBusy(); ++i)
        Frame();
    ASSERT_EQ(licence.Input().CurrentPart(), kPartButton0);
    Frame({kKeyDecide});
    EXPECT_TRUE(UntilClosed());
}

} // namespace
