// The skill movie view and the skill description window on a recording canvas with the
// live save record: the movie asked for once per skill and only once the view is open, its
// name per kind, its design size, the view gone with the close; the description's "_Detail" id cut at 31
// characters, a special shot's pattern argument, the box hidden from the first closing
// update, the labels per kind and the recorded layout with the language lift.
#include <gtest/gtest.h>

#include <string>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillViews.h"
#include "TZSrc/UI/game_MovieBackground.h"
#include "TZSrc/UI/game_ScrollTextBox.h"

namespace {

using namespace charamenu_test;
using MovieView = game_FerroluneMenuSkillMovieView;
using Window = game_FerroluneMenuSkillDescriptionWindow;

// The roster id that gives the codes expected below: "C13" in movie names and "c13" in text ids.
constexpr int32_t kHero = 13;

// Builds one reference in which only the kind varies. All the skill and pattern fields are filled
// at once, so a view that reads the wrong field for a kind would pick a different skill instead of
// finding an empty one.
CharaSkillRef Skill(int32_t kind)
{
    CharaSkillRef ref;
    ref.character = kHero;
    ref.kind = kind;
    ref.runSkill = 1;
    ref.groundShot = 4;
    ref.groundPattern = 2;
    ref.airShot = 5;
    ref.airPattern = 0;
    ref.ultShot = 2;
    ref.basketSkill = 1;
    ref.serverSkill = 3;
    ref.eaterSkill = 2;
    return ref;
}

// Both views are set up and released around every test. TearDown runs before the members are
// destroyed, so the release still finds the canvas, the codes and the save guard alive.
class SkillViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.Setup();
        window.Setup();
    }
    void TearDown() override
    {
        view.Release();
        window.Release();
    }
    SaveRecordGuard save;
    RosterCodes codes;
    RecordingCanvas canvas;
    MovieView view;
    Window window;
};

TEST_F(SkillViewsTest, MovieNamesFollowTheKindsPrefixAndTheCharactersCode)
{
    // The array index is the kind, so the order of these seven names is itself what the loop
    // checks.
    const char* names[] = {"RunSkill_C13",    "SpShootG_C13",    "SpShootA_C13",  "ULTShoot_C13",
                           "BasketSkill_C13", "ServerSkill_C13", "EaterSkill_C13"};
    for (int32_t kind = 0; kind < 7; ++kind) {
        char name[32];
        MovieView::MakeMovieName(Skill(kind), name);
        EXPECT_STREQ(name, names[kind]);
    }
    // The buffer is left uninitialised on purpose: an empty result for kind 7, one past the last
    // kind, shows that the call terminates the buffer even when it has no name to write.
    char name[32];
    MovieView::MakeMovieName(Skill(7), name);
    EXPECT_STREQ(name, "");
    // The reference carries the character id and not the code, so a code changed in the table
    // afterwards still reaches the name. "ServerSkill_" takes 12 of the 31 characters, which
    // leaves room for the letters A to S; the 32nd byte is the terminator.
    CharaSkillRef longCode = Skill(5);
    std::snprintf(GetCharaDataTable()->records[kHero].upperCode, 32, "%s", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    MovieView::MakeMovieName(longCode, name);
    EXPECT_EQ(std::string(name), std::string("ServerSkill_ABCDEFGHIJKLMNOPQRSTUVWXYZ").substr(0, 31));
}

TEST_F(SkillViewsTest, TheMovieIsAskedForOnceOnlyAfterTheOpeningAndGoesWithTheClose)
{
    view.skill = Skill(1);
    view.Open();
    // Eight updates are not enough to finish the opening. Drawing after each one also checks that
    // the view copes with having no movie yet.
    for (int32_t u = 1; u <= 8; ++u) {
        view.Update();
        canvas.Clear();
        view.Draw(10.0f, 20.0f, kDepth, kLayer);
        SCOPED_TRACE(u);
        EXPECT_EQ(view.started, 0);
        EXPECT_FALSE(canvas.Has("movie", ""));
    }
    // The ninth update completes the opening, and the same update asks for the movie and sets
    // `started`.
    view.Update();
    EXPECT_EQ(view.started, 1);
    EXPECT_STREQ(view.movieName, "SpShootG_C13");
    canvas.Clear();
    view.Draw(10.0f, 20.0f, kDepth, kLayer);
    const Drawn movie = canvas.One("movie", "");
    EXPECT_EQ(movie.x, 10.0f);
    EXPECT_EQ(movie.y, 20.0f);
    // The recorder keeps the drawn movie's pointer in its `character` field, so this ties the draw
    // to the view's own movie object.
    EXPECT_EQ(movie.character, view.movie);
    // 640 x 360 design px, as everything the popup places: centred over the description
    // window, not onto it.
    EXPECT_NEAR(view.movie->GetWidth(), 640.0f * kK, 1e-3f);
    EXPECT_NEAR(view.movie->GetHeight(), 360.0f * kK, 1e-3f);

    // Reopened with another skill but `started` left set: the old movie stays.
    view.Close();
    // No update lies between the close and this draw: the movie has to vanish at once, without
    // waiting for the closing animation.
    canvas.Clear();
    view.Draw(10.0f, 20.0f, kDepth, kLayer);
    EXPECT_FALSE(canvas.Has("movie", "")) << "gone with the close";
    // Seven updates carry the closing to its end, so that the next Open starts from a closed view.
    for (int32_t u = 0; u < 7; ++u)
        view.Update();
    // Changing the skill is not enough to change the movie. While `started` is 1 the request is
    // skipped, so whoever reopens the view for another skill must clear the flag too.
    view.skill = Skill(4);
    view.Open();
    for (int32_t u = 0; u < 9; ++u)
        view.Update();
    EXPECT_STREQ(view.movieName, "SpShootG_C13");
    // The view is already open, so with the flag cleared a single update is enough to ask for the
    // new movie.
    view.started = 0;
    view.Update();
    EXPECT_STREQ(view.movieName, "BasketSkill_C13");
}

TEST_F(SkillViewsTest, TheDescriptionTakesTheNamesDetailIdCutAt31Characters)
{
    // The text id uses the lower-case code, unlike the movie name, which uses `upperCode`.
    window.SetSkill(Skill(4));
    EXPECT_STREQ(window.GetTextBox()->GetTextId(), "BasketSkill_c13_Detail");
    // "EaterSkill_" has 11 characters and this code 20, which together make exactly 31, so the
    // whole "_Detail" ending is lost.
    std::snprintf(GetCharaDataTable()->records[kHero].code, 32, "%s", "abcdefghijklmnopqrst");
    window.SetSkill(Skill(6));
    EXPECT_EQ(std::string(window.GetTextBox()->GetTextId()),
              std::string("EaterSkill_abcdefghijklmnopqrst_Detail").substr(0, 31));
    // An index equal to the number of ultimate shots is the first one out of range. The box still
    // holds the previous skill's id here, so it must be emptied and not just left alone.
    CharaSkillRef none = Skill(3);
    none.ultShot = CharaSkillRef::kUltimateShots;
    window.SetSkill(none);
    EXPECT_STREQ(window.GetTextBox()->GetTextId(), "") << "no skill, no description";
}

TEST_F(SkillViewsTest, ASpecialShotShowsItsNameWithThePatternNumberAndTheLabelsOfItsKind)
{
    struct Case {
        int32_t kind;
        const char* game;
        const char* label;
        const char* argument;
    };
    // The pattern number shown is the stored pattern plus one: groundPattern 2 gives "_3" and
    // airPattern 0 gives "_1". The ultimate shot shares the dodge heading but takes no pattern
    // argument.
    const Case cases[] = {{0, "KIV_Run", "KIV_Skill", ""},
                          {1, "KIV_Dodge", "KIV_ChargeShoot_Ground", "SpShootPatternNumber_3"},
                          {2, "KIV_Dodge", "KIV_ChargeShoot_Air", "SpShootPatternNumber_1"},
                          {3, "KIV_Dodge", "KIV_SpShoot", ""},
                          {4, "KIV_Basket", "KIV_Skill", ""},
                          {5, "KIV_Didaz", "KIV_ServerSkill", ""},
                          {6, "KIV_Didaz", "KIV_EaterSkill", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        window.SetSkill(Skill(c.kind));
        canvas.Clear();
        window.Draw(0.0f, 0.0f, kDepth, kLayer);
        EXPECT_TRUE(canvas.Has("text", c.game));
        const Drawn label = canvas.One("text", c.label);
        EXPECT_EQ(label.style.colour, 0xFF794016u);
        // Whatever text remains once the heading and the label are taken out must be the skill's
        // name. Exactly one may remain, and the assertion also guards the access to names[0].
        std::vector<Drawn> names;
        for (const Drawn& d : canvas.drawn)
            if (d.kind == "text" && d.name != c.game && d.name != c.label)
                names.push_back(d);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].argument, c.argument);
    }
    // A kind without a skill must leave no heading, label, name or icon behind from the previous
    // case. Slices are not checked, so the window's back may still be drawn.
    CharaSkillRef none = Skill(7);
    window.SetSkill(none);
    canvas.Clear();
    window.Draw(0.0f, 0.0f, kDepth, kLayer);
    for (const Drawn& d : canvas.drawn)
        EXPECT_NE(d.kind, "text") << d.name;
    EXPECT_EQ(canvas.Of("image", "").size(), 0u);
}

TEST_F(SkillViewsTest, TheBoxIsHiddenFromTheFirstClosingUpdateWhileTheRestFadesAndSlides)
{
    window.SetSkill(Skill(0));
    window.Open();
    // Nine updates bring the window to its fully open state, where the box is visible and its text
    // colour opaque.
    for (int32_t u = 0; u < 9; ++u)
        window.Update();
    canvas.Clear();
    window.Draw(0.0f, 0.0f, kDepth, kLayer);
    EXPECT_EQ(canvas.One("textbox", "").y, 0.0f);
    EXPECT_EQ(window.GetTextBox()->GetTextColour(), 0xFF794016u);
    window.Close();
    window.Update();
    canvas.Clear();
    window.Draw(0.0f, 0.0f, kDepth, kLayer);
    EXPECT_FALSE(canvas.Has("textbox", ""));
    // After one closing update the back is still drawn, with its alpha down from 0xFF to 0xD8 and
    // its white unchanged.
    const Drawn back = canvas.One("slice", "Customize_Window_00.hip");
    EXPECT_EQ(back.style.colour, 0xD8FFFFFFu);
    // The slide covers 80 px in seven equal steps, so the first one moves the window by about
    // 11.43.
    EXPECT_NEAR(back.y, 80.0f / 7.0f, 1e-4f);
    // The box's colours follow the fade even though it is no longer drawn.
    EXPECT_EQ(window.GetTextBox()->GetTextColour(), 0xD8794016u);
    EXPECT_EQ(window.GetTextBox()->GetBoxColour(), 0xD8FFFFFFu);
    // Six more updates make seven in all, which is where `closed` is set and the alpha reaches 0.
    for (int32_t u = 0; u < 6; ++u)
        window.Update();
    EXPECT_EQ(window.anim.closed, 1);
    EXPECT_EQ(window.GetTextBox()->GetTextColour(), 0x00794016u);
}

TEST_F(SkillViewsTest, TheWindowDrawsItsLayoutMovedTowardTheCentreWhileOpening)
{
    window.SetSkill(Skill(4));
    const float x = 100.0f, y = 200.0f;
    // Pairs of language and vertical shift. The shift is added to all three text lines alike: for
    // language 0 the name moves from 24 to 26 design px.
    const std::pair<int32_t, float> lifts[] = {{0, 2}, {1, 0}, {3, 3}, {4, 0}};
    for (const auto& [language, m] : lifts) {
        save.SetLanguage(language);
        canvas.Clear();
        window.Draw(x, y, kDepth, kLayer);
        SCOPED_TRACE(language);
        ExpectDraw(canvas.One("text", "BasketSkill_c13"), x + 160.0f * kK, y + (24.0f + m) * kK, kDepth - 0.01f, kWhite,
                   false, 0, "name");
        ExpectDraw(canvas.One("text", "KIV_Basket"), x + 160.0f * kK, y + (75.0f + m) * kK, kDepth - 0.03f, kWhite,
                   false, 0, "game");
        ExpectDraw(canvas.One("text", "KIV_Skill"), x + 160.0f * kK, y + (124.0f + m) * kK, kDepth - 0.03f,
                   0xFF794016u, false, 0, "kind");
    }
    // Offsets are in design px from the window's corner, and a more negative depth offset lies
    // further in front. The title bar is drawn with a vertical scale of -1, so it is mirrored.
    const std::vector<LayoutRow> rows = {
        {"slice", "Customize_Window_00.hip", 0, 0, 0.0f},
        {"slice", "Common_TitleBg_00.hip", -1, 157, -0.01f, 0xFF6BC10Bu},
        {"image", "BasketSkill_StunDash.hip", 10, 13, -0.02f, kWhite, true},
    };
    // Checks the recording left by the last language of the loop; the window was never opened, yet
    // it draws at full size.
    ExpectLayout(canvas, rows, x, y, 0);
    EXPECT_EQ(canvas.One("slice", "Common_TitleBg_00.hip").sliceScaleY, -1.0f);
    EXPECT_EQ(canvas.One("image", "BasketSkill_StunDash.hip").scaleX, 2.0f);
    EXPECT_NEAR(canvas.One("textbox", "").style.depth, kDepth, 1e-6f);

    window.Open();
    window.Update();   // scale 0.5, content hidden
    canvas.Clear();
    window.Draw(x, y, kDepth, kLayer);
    const Drawn back = canvas.One("slice", "Customize_Window_00.hip");
    // Positions shrink toward the screen centre (640, 360) by the opening scale: x = 100 becomes
    // 640 - 540 * 0.5 = 370 and y = 200 becomes 280.
    EXPECT_NEAR(back.x, 640.0f - (640.0f - x) * 0.5f, 1e-3f);
    EXPECT_NEAR(back.y, 360.0f - (360.0f - y) * 0.5f, 1e-3f);
    EXPECT_EQ(back.sliceScaleX, 0.5f);
    EXPECT_EQ(back.style.colour, 0x00FFFFFFu);
    // The icon's own scale of 2 is multiplied by the opening scale of 0.5.
    EXPECT_EQ(canvas.One("image", "BasketSkill_StunDash.hip").scaleX, 1.0f);
}

} // namespace
