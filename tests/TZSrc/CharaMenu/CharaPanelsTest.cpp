// The scout list's detail panel with its profile box, character select's compare panel and
// the skill detail popup on a recording canvas with the live save record and a status table
// of the test's own: the locked character's mask, band and packed condition lines, the
// skill-view mask, the profile kept for the same character, skill-button access out of
// range, the comparison marks by rank band, the no-candidate overlay, and the popup's
// movie, which starts only once the popup is open and follows a new skill.
#include <gtest/gtest.h>

#include <string>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaCompare.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaDetail.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuNamePlate.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillDetailPopup.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillViews.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/UI/game_ScrollTextBox.h"

namespace {

using namespace charamenu_test;

// Two roster ids shared by the tests: 13 fills the left side of the compare panel and 20 the
// candidate's side on the right, and the detail tests go from 13 to 20 to force a new profile.
constexpr int32_t kLeft = 13;
constexpr int32_t kRight = 20;

// Both panels work on one team set, which is built on one status table, so a test can rewrite a
// status and see it after the next Update. Drawn results are read back from the recording canvas,
// where a smaller depth is nearer the viewer. save is declared first, so it is constructed before
// the other members and destroyed after them.
class CharaPanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.Create();
        set.Create();
        set.Build(nullptr, &table);
    }
    // Goes from user to owner: the panels were given a set that was built on the table, so they
    // are released first. Both panels are released whichever one the test initialised, so Release
    // has to cope with a panel that was never set up.
    void TearDown() override
    {
        detail.Release();
        compare.Release();
        set.Destroy();
        table.Destroy();
    }
    // Overwrites the status in place in the order speed, stamina, power, konjo, kashikosa, which
    // is also the row order of Marks. Give at most five values; fewer leave the rest as they were.
    // The id must be in the table, since the result of Find is dereferenced.
    void SetStatus(int32_t id, std::initializer_list<int32_t> values)
    {
        CharaStatusRecord& s = *const_cast<CharaStatusRecord*>(table.Find(id));
        int32_t* fields[5] = {&s.Speed, &s.Stamina, &s.Power, &s.Konjo, &s.Kashikosa};
        int32_t i = 0;
        for (int32_t v : values)
            *fields[i++] = v;
    }
    std::vector<int32_t> Marks() const
    {
        std::vector<int32_t> out;
        for (int32_t r = 0; r < 5; ++r)
            out.push_back(compare.GetMark(r));
        return out;
    }
    // Clears first, so that a lookup finds what this one draw recorded and nothing from an earlier
    // one. It does not call Update, which lets a test tell what is decided while drawing.
    void DrawDetail()
    {
        canvas.Clear();
        detail.Draw(kX, kY, kDepth, kLayer);
    }

    static constexpr float kX = 10.0f, kY = 20.0f;
    SaveRecordGuard save;
    RosterCodes codes;
    RecordingCanvas canvas;
    CharaStatusTable table;
    TeamCharacterSet set;
    game_FerroluneMenuCharaDetail detail;
    game_FerroluneMenuCharaCompare compare;
};

// ---- Detail panel --------------------------------------------------------------------------

TEST_F(CharaPanelsTest, ALockedCharacterShowsTheMaskTheBandAndItsConditionLinesPackedUpwards)
{
    detail.Initialize();
    detail.SetTeamSet(&set);
    // 125 waits for a fan count only: its condition 1 is drawn on the first line.
    save.Lock(125);
    detail.SetCharacter(125);
    detail.Update();
    EXPECT_EQ(detail.unavailable, 1);
    DrawDetail();
    const Drawn mask = canvas.One("slice", "Common_SubWindowMask.hip");
    EXPECT_NEAR(mask.x, kX + 598 * kK, 1e-3);
    EXPECT_NEAR(mask.style.depth, kDepth - 0.04f, 1e-5);
    const Drawn band = canvas.One("slice", "Customize_TextBg_00.hip");
    EXPECT_EQ(band.style.colour, 0xFF615B7Du);
    EXPECT_NEAR(band.style.depth, kDepth - 0.3f, 1e-5);
    EXPECT_FALSE(canvas.Has("text", "CharaScoutLock_C125_0"));
    // Condition 0 is not drawn, yet condition 1 stands at 556, the height of the first line: the
    // height counts drawn lines, not the condition's number.
    const Drawn line = canvas.One("text", "CharaScoutLock_C125_1");
    EXPECT_NEAR(line.x, kX + 1236 * kK, 1e-3);
    EXPECT_NEAR(line.y, kY + (556 - 3) * kK, 1e-3) << "the first line, English lift -3";
    EXPECT_EQ(line.align, TextAlign::kCentre);
    EXPECT_EQ(line.style.colour, kWhite) << "not met";
    EXPECT_FALSE(canvas.Has("text", "CharaScoutLock_C125_2"));
    EXPECT_TRUE(canvas.Has("text", "KIV_Unknown")) << "the profile's heading";
    EXPECT_STREQ(detail.profile->textBox->GetTextId(), "KIV_Unknown");

    // Korean lifts the lines by 2 only.
    SaveRecordGuard::SetLanguage(3);
    // There is no Update in between, so the lift is picked from the language at drawing time: 553
    // before, 554 now, both scaled by kK.
    DrawDetail();
    EXPECT_NEAR(canvas.One("text", "CharaScoutLock_C125_1").y, kY + (556 - 2) * kK, 1e-3);

    // Met (fans enough): no longer locked, no mask, band or lines.
    save.Record()->pointRecord.secondAmount = 50000;
    // The character is not set again; Update alone rereads the save and drops the lock.
    detail.Update();
    DrawDetail();
    EXPECT_EQ(detail.unavailable, 0);
    EXPECT_FALSE(canvas.Has("slice", "Common_SubWindowMask.hip"));
    EXPECT_FALSE(canvas.Has("slice", "Customize_TextBg_00.hip"));
    EXPECT_FALSE(canvas.Has("text", "CharaScoutLock_C125_1"));
}

TEST_F(CharaPanelsTest, TheSkillViewMasksAllButTheSkillPanelAndDimsTheProfile)
{
    detail.Initialize();
    detail.SetTeamSet(&set);
    detail.SetCharacter(kLeft);
    detail.skillView = 1;
    detail.Update();
    DrawDetail();
    EXPECT_TRUE(canvas.Has("slice", "Common_SubWindowMask.hip"));
    // The mask is shared by the locked state and the skill view, while the band belongs to the
    // locked state and stays away here.
    EXPECT_FALSE(canvas.Has("slice", "Customize_TextBg_00.hip"));
    const std::vector<Drawn> backs = canvas.Of("slice", "Customize_ProfileBg.hip");
    ASSERT_EQ(backs.size(), 2u) << "the box and its dimming copy";
    EXPECT_EQ(backs[1].style.colour, 0x4C48404Du);
    EXPECT_NEAR(backs[1].style.depth, kDepth - 0.11f - 0.04f, 1e-5);
    const Drawn skillBack = canvas.One("slice", "Customize_SkillBg_01.hip");
    EXPECT_LT(skillBack.style.depth, kDepth - 0.04f) << "the skill panel stands in front of the mask";
    EXPECT_TRUE(canvas.Has("text", "CharacterProfile_Long_Info_C13"));
    EXPECT_STREQ(detail.profile->textBox->GetTextId(), "CharacterProfile_Long_Text_C13");
}

TEST_F(CharaPanelsTest, TheSameCharacterKeepsItsProfileAndOtherIndexesChangeNothing)
{
    detail.Initialize();
    detail.SetTeamSet(&set);
    detail.SetCharacter(kLeft);
    Scene::Common::UI::game_ScrollTextBox* box = detail.profile->textBox;
    // A marker colour that setting up a profile would replace with kTextColour. If it survives the
    // second SetCharacter(13), nothing was set up again; the change to 20 then has to wipe it, in
    // the same text box object.
    box->SetColours(0xFF010203u, box->GetBoxColour());
    detail.SetCharacter(kLeft);
    EXPECT_EQ(box->GetTextColour(), 0xFF010203u) << "the same character is not set up again";
    detail.SetCharacter(kRight);
    EXPECT_STREQ(box->GetTextId(), "CharacterProfile_Long_Text_C20");
    EXPECT_EQ(box->GetTextColour(), game_FerroluneMenuCharaProfile::kTextColour);

    CharaSkillRef out;
    // 99 is a sentinel: GetSkillInfo has to leave out untouched for a bad index. The panel's
    // buttons are 0 to 2, so -1 and 3 test both borders.
    out.kind = 99;
    for (int32_t i : {-1, 3, 7}) {
        detail.GetSkillInfo(i, &out);
        detail.SetSkillButtonSelected(i, true);
        detail.SetSkillButtonFrameHidden(i, true);
        detail.StartSkillButtonDecide(i);
    }
    EXPECT_EQ(out.kind, 99);
    for (game_FerroluneMenuSkillButton* b : detail.skillPanel->buttons) {
        EXPECT_EQ(b->selected, 0);
        EXPECT_EQ(b->frameHidden, 0);
        EXPECT_FALSE(b->highlight.IsDeciding());
    }
    EXPECT_FALSE(detail.IsSkillButtonDeciding());
    detail.StartSkillButtonDecide(1);
    EXPECT_TRUE(detail.IsSkillButtonDeciding());
    detail.GetSkillInfo(1, &out);
    EXPECT_EQ(out.character, kRight);
}

// ---- Compare panel -------------------------------------------------------------------------

TEST_F(CharaPanelsTest, MarksCompareTheRankBandsOfTheTwoSides)
{
    compare.Initialize();
    compare.SetTeamSet(&set);
    compare.SetLeftCharacter(kLeft);
    compare.SetRightCharacter(kRight);
    struct Case {
        const char* what;
        std::initializer_list<int32_t> left, right;
        std::vector<int32_t> marks;
    };
    // Mark 0 means the right side is better, 1 that it is worse, 2 that both are in one band. In
    // the first case 81 and 89 share a band, as do 100 and 150, and 5 and 9, while the border
    // between 79 and 80 gives 0 or 1 depending on the side it favours.
    const Case cases[] = {
        {"81 against 89 is one band; 79 against 80 is not", {81, 79, 80, 100, 5}, {89, 80, 79, 150, 9},
         {2, 0, 1, 2, 2}},
        {"better and worse", {50, 50, 50, 50, 50}, {60, 40, 90, 10, 50}, {0, 1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SetStatus(kLeft, c.left);
        SetStatus(kRight, c.right);
        compare.Update();
        EXPECT_EQ(Marks(), c.marks) << c.what;
    }
    // The leader's ten does not count: both sides would have it.
    compare.SetLeader(true);
    // The statuses are still those of the second case. A ten added to the left alone would turn
    // row 0 into 60 against 60 and its mark from 0 to 2, so the unchanged marks rule that out.
    compare.Update();
    EXPECT_EQ(Marks(), (std::vector<int32_t>{0, 1, 0, 1, 2}));

    compare.SetLeftNobody(true);
    compare.Update();
    EXPECT_EQ(Marks(), (std::vector<int32_t>{0, 0, 0, 0, 0})) << "an empty slot: everyone is better";
    compare.SetRightNobody(true);
    compare.Update();
    EXPECT_EQ(Marks(), (std::vector<int32_t>{2, 2, 2, 2, 2})) << "both empty";
    // Buttons 0 to 2 are the left side and 3 to 5 the right; 6 belongs to neither and counts as
    // not empty even with both sides empty.
    EXPECT_TRUE(compare.IsSideEmpty(0));
    EXPECT_TRUE(compare.IsSideEmpty(4));
    EXPECT_FALSE(compare.IsSideEmpty(6));
}

TEST_F(CharaPanelsTest, WithoutACandidateTheOverlayLiesOverTheTwinPanelButNotTheWindow)
{
    compare.Initialize();
    compare.SetTeamSet(&set);
    compare.SetLeftCharacter(kLeft);
    compare.SetRightNobody(true);
    compare.Update();
    canvas.Clear();
    compare.Draw(kX, kY, kDepth, kLayer);
    const Drawn window = canvas.One("slice", "Common_SubWindow.hip");
    const Drawn twin = canvas.One("slice", "Customize_SkillBg_00.hip");
    const Drawn mask = canvas.One("slice", "Common_SubWindowMask.hip");
    const Drawn text = canvas.One("text", "KIV_NobodyFerrolune");
    EXPECT_LT(mask.style.depth, twin.style.depth) << "in front of the twin panel";
    EXPECT_GT(window.style.depth, mask.style.depth);
    EXPECT_NEAR(mask.x, kX + 598 * kK, 1e-3);
    EXPECT_NEAR(text.x, kX + 1236 * kK, 1e-3);
    EXPECT_NEAR(text.style.depth, kDepth - 0.12f, 1e-5);
    EXPECT_NEAR(canvas.One("slice", "Customize_TextBg_00.hip").style.depth, kDepth - 0.11f, 1e-5);
    EXPECT_TRUE(compare.rightNamePlate->blank);

    // A candidate again: no overlay; the skill view masks under the twin panel instead.
    compare.SetRightNobody(false);
    compare.SetRightCharacter(kRight);
    compare.skillView = 1;
    canvas.Clear();
    // Drawn without an Update, so the cleared nobody flag and skillView must take effect by
    // themselves.
    compare.Draw(kX, kY, kDepth, kLayer);
    EXPECT_FALSE(canvas.Has("text", "KIV_NobodyFerrolune"));
    EXPECT_GT(canvas.One("slice", "Common_SubWindowMask.hip").style.depth,
              canvas.One("slice", "Customize_SkillBg_00.hip").style.depth);
    CharaSkillRef out;
    compare.GetSkillInfo(4, &out);
    EXPECT_EQ(out.character, kRight) << "buttons 3..5 are the candidate's";
    compare.GetSkillInfo(1, &out);
    EXPECT_EQ(out.character, kLeft);
}

// ---- Skill detail popup ----------------------------------------------------------------------

TEST_F(CharaPanelsTest, ThePopupsMovieStartsOnlyOnceOpenAndFollowsANewSkill)
{
    // The popup belongs to this test and not to the fixture, so it is released by hand at the end
    // rather than in TearDown.
    game_FerroluneMenuSkillDetailPopup popup;
    popup.Setup();
    CharaSkillRef run;
    run.character = kLeft;
    run.kind = 0;
    run.runSkill = 1;
    popup.SetSkill(run);
    popup.Open();
    EXPECT_TRUE(popup.IsAnimating());
    // Opening takes eight updates: opened is set by the end of the eighth, and the ninth starts
    // the movie. Drawing after each one shows that no movie slips in before the window is fully
    // open.
    for (int32_t u = 0; u < 8; ++u) {
        popup.Update();
        EXPECT_EQ(popup.movieView->started, 0) << "update " << u;
        canvas.Clear();
        popup.Draw(0, 0, kDepth, kLayer);
        EXPECT_FALSE(canvas.Has("movie", "")) << "no movie while opening, update " << u;
    }
    EXPECT_EQ(popup.opened, 1);
    popup.Update();
    EXPECT_EQ(popup.movieView->started, 1);
    EXPECT_STREQ(popup.movieView->movieName, "RunSkill_C13");
    EXPECT_FALSE(popup.IsAnimating());
    canvas.Clear();
    popup.Draw(0, 0, kDepth, kLayer);
    EXPECT_TRUE(canvas.Has("movie", ""));
    EXPECT_TRUE(canvas.Has("text", "KIV_SkillDetail"));
    const Drawn window = canvas.One("slice", "Common_PopBg1.hip");
    EXPECT_NEAR(window.x, 255 * kK, 1e-3);
    EXPECT_NEAR(window.w, 1410 * kK, 1e-3);

    // The close: the movie goes at once, then the popup closes in 7 updates.
    popup.Decide();
    // Runs until the closing animation starts, however long the decide takes first. The limit of
    // 40 turns a popup that never closes into a failed check instead of a hang.
    for (int32_t u = 0; u < 40 && !popup.anim.IsRunning(); ++u)
        popup.Update();
    canvas.Clear();
    popup.Draw(0, 0, kDepth, kLayer);
    EXPECT_FALSE(canvas.Has("movie", "")) << "gone as the close starts";
    for (int32_t u = 0; u < 40 && !popup.closed; ++u)
        popup.Update();
    EXPECT_EQ(popup.closed, 1);
    EXPECT_EQ(popup.movieView->active, 0);

    // Copies the run skill and keeps its runSkill of 1, so kind 4 has to steer the popup to the
    // basket movie; a movie left over from the first opening would still be RunSkill_C13.
    CharaSkillRef basket = run;
    basket.kind = 4;
    basket.basketSkill = 2;
    popup.SetSkill(basket);
    popup.Open();
    for (int32_t u = 0; u < 9; ++u)
        popup.Update();
    EXPECT_STREQ(popup.movieView->movieName, "BasketSkill_C13") << "the new skill's movie";
    popup.Release();
}

} // namespace
