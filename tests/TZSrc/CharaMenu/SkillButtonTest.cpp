// The skill reference and the skill button on a recording canvas with the live save record
// and a status table of the test's own: the kind's bytes copied from the status record, the
// none value and a kind out of range (no text, no icon), the name's scroll (rest, scroll,
// rest, jump back, only while selected), spaces widening the name, the blank and hidden
// faces, the masks that clip the name and the recorded layout.
#include <gtest/gtest.h>

#include <string>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/CharaSkillRef.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"

namespace {

using namespace charamenu_test;
using Button = game_FerroluneMenuSkillButton;

constexpr int32_t kHero = 13;    // in the roster, scouted
constexpr int32_t kHidden = 66;  // locked without its conditions met

// Find hands out a const record, so the cast lets a test write skill bytes straight into the
// table. The result is dereferenced unchecked, so the id must have a record.
CharaStatusRecord& StatusOf(CharaStatusTable& table, int32_t id) { return *const_cast<CharaStatusRecord*>(table.Find(id)); }

// The loop runs one step past both ends of the kinds 0 to 6. A fresh reference holds none values,
// so kinds inside the range have no name either.
TEST(CharaSkillRefTest, TheDefaultNamesNoSkillOfAnyKindAndAKindOutOfRangeNamesNothing)
{
    for (int32_t kind = -1; kind <= 8; ++kind) {
        CharaSkillRef ref;
        ref.kind = kind;
        // Both buffers start uninitialised, so the empty-string checks pass only if MakeNameTextId
        // writes a terminator even when it returns false.
        char id[32], argument[32];
        SCOPED_TRACE(kind);
        EXPECT_EQ(ref.GetTableName(), nullptr);
        EXPECT_FALSE(ref.MakeNameTextId(kHero, id, argument));
        EXPECT_STREQ(id, "");
        EXPECT_STREQ(argument, "");
    }
}

TEST(CharaSkillRefTest, EachKindNamesItsTableEntryBelowTheTableSizeOnly)
{
    struct Case {
        int32_t kind;
        // A member pointer picks the one byte a case sets; the other bytes keep their none values.
        // A kind that read the wrong byte would therefore find no name.
        uint8_t CharaSkillRef::*byte;
        uint8_t value;
        const char* name;   // null: none
    };
    // Most kinds come as a pair around the end of their names: run skill 7 still has an entry, 8
    // has none. Adding a skill to a table moves its pair.
    const Case cases[] = {
        {0, &CharaSkillRef::runSkill, 7, "RunSkill_BackTornado"},
        {0, &CharaSkillRef::runSkill, 8, nullptr},
        {1, &CharaSkillRef::groundShot, 50, "BasketSp_WarpGoal"},
        {1, &CharaSkillRef::groundShot, 51, nullptr},   // an empty entry
        {2, &CharaSkillRef::airShot, 52, nullptr},
        {2, &CharaSkillRef::airShot, 200, nullptr},
        {3, &CharaSkillRef::ultShot, 9, "Exshot_Cranegame"},
        {3, &CharaSkillRef::ultShot, 10, nullptr},
        {4, &CharaSkillRef::basketSkill, 5, "BasketSkill_FiveWayShot"},
        {4, &CharaSkillRef::basketSkill, 6, nullptr},
        {5, &CharaSkillRef::serverSkill, 6, "ServerSkill_Barrier"},
        {5, &CharaSkillRef::serverSkill, 7, nullptr},
        {6, &CharaSkillRef::eaterSkill, 3, "EaterSkill_SkillMax"},
        {6, &CharaSkillRef::eaterSkill, 4, nullptr},
    };
    for (const Case& c : cases) {
        CharaSkillRef ref;
        ref.kind = c.kind;
        ref.*c.byte = c.value;
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.value));
        if (c.name)
            EXPECT_STREQ(ref.GetTableName(), c.name);
        else
            EXPECT_EQ(ref.GetTableName(), nullptr);
        char id[32], argument[32];
        EXPECT_EQ(ref.MakeNameTextId(kHero, id, argument), c.name != nullptr);
        EXPECT_EQ(id[0] != 0, c.name != nullptr);
    }
}

// The argument counts patterns from one while the byte counts from zero: groundPattern 2 gives
// SpShootPatternNumber_3 and airPattern 0 gives SpShootPatternNumber_1. Each kind reads its own
// pattern byte.
TEST(CharaSkillRefTest, ASpecialShotsNameCarriesItsPatternNumberAsArgument)
{
    CharaSkillRef ref;
    ref.kind = 1;
    ref.groundShot = 5;
    ref.groundPattern = 2;
    char id[32], argument[32];
    ASSERT_TRUE(ref.MakeNameTextId(kHero, id, argument));
    EXPECT_EQ(std::string(id).rfind("SpShoot_", 0), 0u) << id;
    EXPECT_STREQ(argument, "SpShootPatternNumber_3");
    ref.kind = 2;
    ref.airShot = 5;
    ref.airPattern = 0;
    ASSERT_TRUE(ref.MakeNameTextId(kHero, id, argument));
    EXPECT_STREQ(argument, "SpShootPatternNumber_1");
    // The buffers are reused on purpose. They still hold the air shot's argument, so a run skill,
    // which has no pattern, must overwrite it with an empty string.
    ref.kind = 0;
    ref.runSkill = 1;
    ASSERT_TRUE(ref.MakeNameTextId(kHero, id, argument));
    EXPECT_STREQ(argument, "");
}

// Holds one button wired to a character set and status table that each test may edit. Edits made
// to a record after SetUp still reach the button, because the set reads the table's live records.
class MenuSkillButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.Create();
        CharaStatusRecord& s = StatusOf(table, kHero);
        // The skill and shot values all differ, so a byte copied from the wrong field shows up as
        // a wrong icon or name.
        s.runSkill = 2;
        s.basketSkill = 3;
        s.serverSkill = 4;
        s.eaterSkill = 1;
        s.dodgeSpShot = 6;
        s.dodgeNormalSpShot = 7;
        s.dodgeNormalSpShotPattern = 1;
        s.dodgeAirNormalSpShot = 8;
        s.dodgeAirNormalSpShotPattern = 2;
        set.Create();
        // The set is built from the table, so the table has to exist first. TearDown goes the
        // other way and destroys the set before the records it reads.
        set.Build(nullptr, &table);
        save.Lock(kHidden);
        button.Setup(2);
        button.characterSet = &set;
        button.character = kHero;
    }
    void TearDown() override
    {
        set.Destroy();
        table.Destroy();
    }
    // Lays out the name as if its text measured the given width. The width and the kind must be
    // set before LayoutName, which measures the text and derives maxScroll from it.
    void Layout(int32_t kind, float width)
    {
        canvas.measuredWidth = width;
        button.skill.kind = kind;
        button.LayoutName();
    }
    // Clears the canvas first, so that each check sees the draws of a single pass and lookups for
    // one item don't find leftovers of an earlier one.
    void DrawButton()
    {
        canvas.Clear();
        button.Draw(kX, kY, kDepth, kLayer);
    }

    static constexpr float kX = 30.0f, kY = 40.0f;
    // Members are destroyed in reverse order, so the button goes first and the canvas and save
    // guard outlive it.
    SaveRecordGuard save;
    RosterCodes codes;
    RecordingCanvas canvas;
    CharaStatusTable table;
    TeamCharacterSet set;
    Button button;
};

TEST_F(MenuSkillButtonTest, SetupGivesTheMaskNumberAndTheDefaults)
{
    // The mask number is 32 plus the number passed to Setup, here 32 + 2. Different numbers keep
    // the name masks of neighbouring buttons apart.
    EXPECT_EQ(button.maskId, 34);
    EXPECT_EQ(button.cachedCharacter, 127);
    EXPECT_EQ(button.highlight.decideCounter, -1);
    // Two widths work together: a name up to 505 wide counts as fitting, while a wider one scrolls
    // in a window of 478. A width of 600 thus gives a scroll of 600 - 478 = 122.
    EXPECT_EQ(button.visibleWidth, 505.0f);
    EXPECT_EQ(button.scrollWidth, 478.0f);
}

TEST_F(MenuSkillButtonTest, UpdateCopiesOnlyTheKindsBytesFromTheStatusRecord)
{
    struct Case {
        int32_t kind;
        const char* icon;
    };
    const Case cases[] = {{0, "RunSkill_StaminaCut.hip"}, {1, "Sshot_Corner.hip"},     {2, "Sshot_Division.hip"},
                          {3, "Exshot_Reflection.hip"},   {4, "BasketSkill_BombThrow.hip"}, {5, "ServerSkill_DebufArea.hip"},
                          {6, "EaterSkill_ComboFever.hip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh reference per case drops the bytes copied for the previous kind, which would
        // otherwise count as changes below.
        button.skill = CharaSkillRef();
        button.skill.kind = c.kind;
        button.Update();
        CharaSkillRef other;   // the bytes of the other kinds stay at none
        other.kind = c.kind;
        // Counts the skill bytes that differ from an untouched reference. Exactly one may differ;
        // the pattern bytes are not in the list, so the air shot's pattern is checked separately.
        int32_t changed = 0;
        for (uint8_t CharaSkillRef::*b : {&CharaSkillRef::runSkill, &CharaSkillRef::groundShot,
                                          &CharaSkillRef::airShot, &CharaSkillRef::ultShot,
                                          &CharaSkillRef::basketSkill, &CharaSkillRef::serverSkill,
                                          &CharaSkillRef::eaterSkill})
            changed += button.skill.*b != other.*b ? 1 : 0;
        EXPECT_EQ(changed, 1);
        if (c.kind == 2) {
            EXPECT_EQ(button.skill.airPattern, 2);
        }
        DrawButton();
        EXPECT_TRUE(canvas.Has("image", c.icon));
    }
}

TEST_F(MenuSkillButtonTest, TheNoneValueAndAKindOutOfRangeDrawNoNameAndNoIcon)
{
    // 8 is the first run skill value without a table entry, so kind 0 joins the two kinds just
    // outside the range in having no name.
    StatusOf(table, kHero).runSkill = 8;
    for (int32_t kind : {0, 7, -1}) {
        SCOPED_TRACE(kind);
        // A measured width of 600 would give a named skill a scroll of 122, so the zero maxScroll
        // below comes from the missing name and not from a short one.
        Layout(kind, 600.0f);
        button.Update();
        DrawButton();
        EXPECT_EQ(button.maxScroll, 0.0f);
        // Only the plates may be left: a name, an icon, a continuation mark or a mask would each
        // be recorded under another kind.
        for (const Drawn& d : canvas.drawn)
            EXPECT_TRUE(d.kind == "slice") << d.kind << " " << d.name;
        EXPECT_FALSE(canvas.Has("text", "KIV_Blank"));
        // Puts back the value Setup leaves, so the next kind doesn't meet a button that counts
        // this character as laid out.
        button.cachedCharacter = 127;
    }
}

TEST_F(MenuSkillButtonTest, ANameThatFitsNeverScrollsAndShowsNoContinuation)
{
    button.selected = 1;
    // 505 is the widest name that still fits, although it is wider than the 478 scroll window. The
    // 500 updates go far beyond the 120 after which a long name would start to move.
    Layout(0, 505.0f);
    EXPECT_EQ(button.maxScroll, 0.0f);
    for (int32_t u = 0; u < 500; ++u)
        button.Update();
    EXPECT_EQ(button.scrollOffset, 0.0f);
    DrawButton();
    EXPECT_TRUE(canvas.Of("font", "& ").empty());
    const Drawn name = canvas.One("text", "RunSkill_c13");
    EXPECT_NEAR(name.x, kX + 84.0f * kK, 1e-3f);
}

TEST_F(MenuSkillButtonTest, ALongNameRestsScrollsRestsAndJumpsBackOnlyWhileSelected)
{
    Layout(0, 600.0f);
    EXPECT_EQ(button.maxScroll, 122.0f);
    // 300 updates would be enough for a selected name to rest, scroll and rest. Here even the
    // counter must stay at 0, so a later selection starts with the full rest.
    for (int32_t u = 0; u < 300; ++u)
        button.Update();
    EXPECT_EQ(button.scrollOffset, 0.0f) << "not selected: no scroll";
    EXPECT_EQ(button.marqueeCounter, 0);

    button.selected = 1;
    struct Row {
        int32_t update;
        float offset;
    };
    // Updates counted from the selection: 120 rest, 122 scroll, 120 rest, then the jump.
    const Row rows[] = {{120, 0.0f}, {121, 1.0f}, {200, 80.0f}, {242, 122.0f}, {361, 122.0f}, {362, 122.0f},
                        {363, 0.0f}, {483, 0.0f}, {484, 1.0f}};
    int32_t u = 0;
    for (const Row& r : rows) {
        // The updates carry over from row to row, so the rows must stay in ascending order.
        while (u < r.update) {
            button.Update();
            ++u;
        }
        EXPECT_EQ(button.scrollOffset, r.offset) << "update " << r.update;
    }
    // Clearing the field directly only stops the movement. The panels' SetSelected is what also
    // puts the name back to its start.
    button.selected = 0;
    for (int32_t i = 0; i < 30; ++i)
        button.Update();
    EXPECT_EQ(button.scrollOffset, 1.0f) << "deselecting freezes the name";

    button.character = CharaMenuRoster::kIds[0];
    button.LayoutName();
    EXPECT_EQ(button.scrollOffset, 0.0f) << "another character starts again";
    EXPECT_EQ(button.marqueeLimit, 240);
}

TEST_F(MenuSkillButtonTest, SpacesWidenTheMeasuredNameSoItScrollsSooner)
{
    // Each space adds 1.4 to the width: 500 + 4 * 1.4 = 505.6 passes 505 and scrolls by 27.6,
    // while three spaces give 504.2, which still fits.
    canvas.measuredSpaces = 4;
    Layout(1, 500.0f);
    EXPECT_NEAR(button.maxScroll, 500.0f + 4 * 1.4f - 478.0f, 1e-4f);
    ASSERT_EQ(canvas.measured.size(), 1u);
    // An entry reads as id, bar, argument. The record's ground pattern 1 becomes number 2,
    // although no Update has run, so LayoutName must fetch the status bytes itself before
    // measuring.
    EXPECT_EQ(canvas.measured[0].substr(canvas.measured[0].find('|')), "|SpShootPatternNumber_2")
        << "the first layout measures the shot the status names";
    canvas.measuredSpaces = 3;
    // Without this the button would take the character as already laid out and keep the scroll
    // computed for four spaces.
    button.cachedCharacter = 127;
    Layout(1, 500.0f);
    EXPECT_EQ(button.maxScroll, 0.0f);
}

TEST_F(MenuSkillButtonTest, BlankResetsTheReferenceAndAHiddenCharacterKeepsItsBytes)
{
    button.skill.kind = 4;
    button.Update();
    EXPECT_EQ(button.skill.basketSkill, 3);
    button.blank = 1;
    button.Update();
    // The table size doubles as the none value, being the first index past the last entry.
    EXPECT_EQ(button.skill.basketSkill, CharaSkillRef::kBasketSkills);
    EXPECT_EQ(button.skill.kind, 0);
    EXPECT_EQ(button.hidden, 0);
    DrawButton();
    EXPECT_TRUE(canvas.Has("text", "KIV_Blank"));

    StatusOf(table, kHidden).basketSkill = 1;
    button.blank = 0;
    button.character = kHidden;
    // Blanking also put the kind back to 0, so it has to be chosen again before the hidden
    // character is tried.
    button.skill.kind = 4;
    button.Update();
    EXPECT_EQ(button.hidden, 1);
    // The byte is copied even though the face hides it, so hiding is a matter of drawing and
    // whoever reads the reference still gets the real skill.
    EXPECT_EQ(button.skill.basketSkill, 1);
    DrawButton();
    const Drawn text = canvas.One("text", "KIV_Blank");
    ExpectDraw(text, kX + 84.0f * kK, kY + 28.0f * kK, kDepth - 0.02f, 0xFFBFA89Bu, false, 0, "blank text");
    const Drawn square = canvas.One("slice", "Customize_White_00.hip");
    ExpectDraw(square, kX + 30.0f * kK, kY + 7.0f * kK, kDepth - 0.02f, 0xFFB9B5CAu, false, 0, "square");
    EXPECT_FALSE(canvas.Has("image", "BasketSkill_StunDash.hip")) << "nothing more is drawn";
    EXPECT_TRUE(canvas.Of("mask", "").empty());
}

TEST_F(MenuSkillButtonTest, ACharacterOutsideTheTableShowsTheBlankFace)
{
    // These ids have no status record. 127 is also the value Setup puts in cachedCharacter, so it
    // checks that a character equal to that mark isn't mistaken for a usable one.
    for (int32_t character : {-1, 127, 500}) {
        SCOPED_TRACE(character);
        button.character = character;
        button.skill.kind = 4;
        button.Update();
        EXPECT_EQ(button.hidden, 1);
        DrawButton();
        EXPECT_TRUE(canvas.Has("text", "KIV_Blank"));
        EXPECT_TRUE(canvas.Has("slice", "Customize_White_00.hip"));
        EXPECT_TRUE(canvas.Of("image", "").empty()) << "no skill icon";
    }
}

TEST_F(MenuSkillButtonTest, TheSelectPopPulseAndDecideUseTheButtonsNumbers)
{
    const ButtonHighlightNumbers& n = GetButtonHighlightNumbers(HighlightMember::kSkillButton);
    EXPECT_EQ(n.peakW, 612.0f);
    EXPECT_EQ(n.peakH, 94.0f);
    EXPECT_EQ(n.baseW, 596.0f);
    EXPECT_EQ(n.baseH, 78.0f);
    EXPECT_EQ(n.squashedW, 592.0f);
    EXPECT_EQ(n.squashedH, 74.0f);
    EXPECT_STREQ(n.frameImage, "Common_SelectFrame_Mini.hip");
    Layout(0, 100.0f);
    button.selected = 1;
    button.Update();
    DrawButton();
    const Drawn frame = canvas.One("slice", "Common_SelectFrame_Mini.hip");
    // The frame's size changes as the highlight animates, so the expected width is asked from the
    // highlight in its present state instead of being a fixed number.
    EXPECT_NEAR(frame.w, button.highlight.FrameW() * kK, 1e-3f);
    EXPECT_NEAR(frame.style.depth, kDepth - 0.04f, 1e-6f);
    EXPECT_TRUE(frame.style.effect);
    button.highlight.StartDecide();
    // The decision takes 13 updates: the flag stays 0 through the first twelve and is set by the
    // next one.
    for (int32_t e = 0; e < 12; ++e) {
        button.Update();
        EXPECT_EQ(button.highlight.decided, 0);
    }
    button.Update();
    EXPECT_EQ(button.highlight.decided, 1);
    // The button is still selected here, so hiding the frame must win over the selection.
    button.frameHidden = 1;
    DrawButton();
    EXPECT_FALSE(canvas.Has("slice", "Common_SelectFrame_Mini.hip"));
}

TEST_F(MenuSkillButtonTest, TheNameDrawsInsideItsMaskShiftedByItsScroll)
{
    Layout(2, 600.0f);
    button.selected = 1;
    // 120 updates of rest and 30 of scroll leave the name 30 to the left, which puts it at 84 - 30
    // = 54 in the layout check.
    for (int32_t u = 0; u < 150; ++u)
        button.Update();
    ASSERT_EQ(button.scrollOffset, 30.0f);
    DrawButton();
    const std::vector<LayoutRow> rows = {
        {"slice", "Common_SkillButton_01.hip", 19, -2, 0.0f},
        {"slice", "Common_SkillButton_02.hip", 19, -2, -0.01f},
        {"image", "Sshot_Division.hip", 15.6f, -7.4f, -0.03f, kWhite, true},
    };
    ExpectLayout(canvas, rows, kX, kY, 0);
    std::vector<Drawn> texts;
    for (const Drawn& d : canvas.drawn)
        if (d.kind == "text")
            texts.push_back(d);
    ASSERT_EQ(texts.size(), 1u);
    const Drawn& name = texts[0];
    EXPECT_EQ(name.name.rfind("SpShoot_", 0), 0u);
    EXPECT_EQ(name.argument, "SpShootPatternNumber_3");
    // The low bits carry the button's mask number 34, the same number as on the second mask, which
    // ties the name to its own window.
    ExpectDraw(name, kX + (84.0f - 30.0f) * kK, kY + 28.0f * kK, kDepth - 0.02f, 0xFF794016u, false, 34u | 0x10200u,
               "name");
    const std::vector<Drawn> masks = canvas.Of("mask", "");
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_NEAR(masks[0].x, kX + 19.0f * kK, 1e-3f);
    EXPECT_NEAR(masks[0].y, kY - 2.0f * kK, 1e-3f);
    EXPECT_NEAR(masks[0].w, 586.0f * kK, 1e-3f);
    EXPECT_NEAR(masks[0].h, 68.0f * kK, 1e-3f);
    EXPECT_EQ(masks[0].style.flags, 0x30700u);
    EXPECT_NEAR(masks[1].x, kX + 84.0f * kK, 1e-3f);
    // The window is centred on the text line, 15 above and 15 below. Both numbers are left out of
    // the kK scaling, unlike the width.
    EXPECT_NEAR(masks[1].y, kY + 28.0f * kK - 15.0f, 1e-3f);
    EXPECT_NEAR(masks[1].w, 478.0f * kK, 1e-3f);
    EXPECT_EQ(masks[1].h, 30.0f);
    EXPECT_EQ(masks[1].style.flags, 34u | 0x30700u);
    EXPECT_EQ(masks[0].style.layer, kLayer) << "a mask clips the draws of its own layer";
    EXPECT_EQ(masks[1].style.layer, kLayer);
    // The mark stands at 565, just right of the window's edge at 84 + 478 = 562, and carries no
    // mask number, so it stays put while the name slides.
    const Drawn more = canvas.One("font", "& ");
    ExpectDraw(more, kX + 565.0f * kK, kY + 38.0f * kK, kDepth - 0.02f, 0xFF794016u, false, 0, "continuation");
    EXPECT_EQ(more.fontFlags, 0x100u);
    // The masks come after the name.
    size_t nameAt = 0, maskAt = 0;
    // Index 0 can stand for "no mask yet" because the first draw is a plate. With no mask at all
    // maskAt stays 0 and the comparison fails.
    for (size_t i = 0; i < canvas.drawn.size(); ++i) {
        if (canvas.drawn[i].kind == "text")
            nameAt = i;
        if (canvas.drawn[i].kind == "mask" && !maskAt)
            maskAt = i;
    }
    EXPECT_LT(nameAt, maskAt);
}

} // namespace
