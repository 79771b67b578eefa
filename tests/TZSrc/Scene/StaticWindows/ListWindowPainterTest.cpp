// The list windows' element painters on the recording device: a window of the popup pool,
// one painter object under the window's object, the test content's resident images, and
// what each painter pushes read back by texture.
#include "StaticBodyTestSupport.h"

#include <cstring>
#include <vector>

#include "TZSrc/Scene/Consumer/MenuTestSupport.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/StaticWindows/InfoWindowPainters.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"

namespace {

using menu_test::Drawn;
using menu_test::DrawsOf;
using menu_test::TakeDrawn;
using Obj = GAME_CETCObjParam;
using Scene::Common::UI::CmnPopupWindow;

class ListWindowPainterTest : public static_test::StaticBodyTest {
protected:
    void SetUp() override
    {
        StaticBodyTest::SetUp();
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        TextureListManager::GetInstance()->Init(200);
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        std::string error;
        ASSERT_TRUE(images_.Build(&error)) << error;
        Script(static_test::Idle("Window") + static_test::Idle("Painter"));
        root_ = Root("Window", ETCObjectStatic_CBase::kStateWindowRoot);
        painter_ = Root("Painter", ETCObjectStatic_CBase::kStateWindowPainter);
        ASSERT_TRUE(root_ && painter_);
        root_->paramWords[1] = 0;
        painter_->parentId = root_->id;
        std::memset(painter_->world, 0, sizeof painter_->world);
        painter_->alpha = 1.0f;
        painter_->alphaMode = 0;
        TakeDrawn();
    }
    void TearDown() override
    {
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
        StaticBodyTest::TearDown();
    }
    // Window 0 open at (640, 352), 600 x 80, with `rows` plain rows all visible.
    CmnPopupWindow& Open(int32_t rows)
    {
        CmnPopupWindow& w = Window(0);
        w.Reset();
        w.SetLayout("TestList", -1);
        w.SetState(CmnPopupWindow::kStateOpen);
        w.SetPosition(640, 352);
        w.SetSize(600, 80);
        for (int32_t i = 0; i < rows; ++i)
            w.AddItemWithId("TestRow", i);
        w.SetVisibleSpan(rows > 0 ? rows - 1 : 0);
        w.SetLastVisible(rows > 0 ? rows - 1 : 0);
        return w;
    }
    std::vector<Drawn> Paint(int32_t kind)
    {
        painter_->paramWords[0] = kind;
        DrawInfoWindowByKind(painter_);
        return TakeDrawn();
    }
    static int32_t Image(const char* name) { return consdraw::ResidentImages::Handle(name); }
    static float CentreY(const Drawn& d) { return (d.top + d.bottom) * 0.5f; }

    texture_test::ListGenerator generator_;
    consdraw::ResidentImages images_;
    Obj* root_ = nullptr;
    Obj* painter_ = nullptr;
};

TEST_F(ListWindowPainterTest, EveryElementKindHasItsPainterOnceTheStaticWindowsAreInstalled)
{
    for (int32_t kind : {0, 1, 2, 4, 5, 6, 7, 8, 9, 11})
        EXPECT_NE(GetInfoWindowPainter(kind), nullptr) << "kind " << kind;
    InstallListWindowPainters(false);
    for (int32_t kind : {0, 1, 2, 4, 5, 6, 7, 8, 9, 11})
        EXPECT_EQ(GetInfoWindowPainter(kind), nullptr) << "kind " << kind;
    InstallListWindowPainters(true);
}

TEST_F(ListWindowPainterTest, NoWindowIndexOrAFreeWindowDrawsNothing)
{
    Open(3);
    for (int32_t index : {-1, 4, 100}) {
        root_->paramWords[1] = index;
        for (int32_t kind : {0, 1, 2, 4, 5, 6, 7, 8, 9})
            EXPECT_TRUE(Paint(kind).empty()) << "kind " << kind << " window " << index;
    }
    root_->paramWords[1] = 0;
    Window(0).SetState(CmnPopupWindow::kStateFree);
    for (int32_t kind : {0, 1, 2, 4, 5, 6, 7, 8, 9})
        EXPECT_TRUE(Paint(kind).empty()) << "kind " << kind << " free window";
}

TEST_F(ListWindowPainterTest, AnEvenRowCountMovesShadowAndFrameUpTwenty)
{
    const int32_t shadow = Image("shadow.hip");
    struct Case {
        int32_t rows;
        float shift;
    } const cases[] = {{1, 0.0f}, {2, -20.0f}, {3, 0.0f}, {4, -20.0f}, {7, 0.0f}};
    for (const Case& c : cases) {
        Open(c.rows);
        const std::vector<Drawn> shadows = DrawsOf(Paint(kWindowShadow), shadow);
        ASSERT_EQ(shadows.size(), 1u) << c.rows << " rows";
        EXPECT_NEAR(CentreY(shadows[0]), 352.0f + c.shift, 1.0f) << c.rows << " rows";
        EXPECT_EQ(shadows[0].colour & 0x00FFFFFFu, 0u) << "black";
        for (int32_t kind : {kWindowFrameStyle4, kWindowFrameStyle5}) {
            const std::vector<Drawn> frame = Paint(kind);
            ASSERT_FALSE(frame.empty()) << "kind " << kind;
            EXPECT_NEAR(CentreY(frame.back()), 352.0f + c.shift, 1.0f) << c.rows << " rows, kind " << kind;
        }
    }
}

TEST_F(ListWindowPainterTest, ArrowsAreLitOnlyWhereAnotherChoiceLiesThatWay)
{
    const int32_t lit = Image("tz15yajirushi.hip"), glow = Image("tz15yajirushihikari.hip"),
                  grey = Image("tz15yajirushi_g.hip");
    struct Case {
        const char* what;
        std::vector<int32_t> labelled; // choice slots with a label
        int32_t choice;
        bool disabled;
        int32_t lit, grey;              // arrows of each look
    } const cases[] = {
        {"first of three", {0, 1, 2}, 0, false, 1, 1},
        {"middle of three", {0, 1, 2}, 1, false, 2, 0},
        {"last of three", {0, 1, 2}, 2, false, 1, 1},
        {"an empty slot before the first label", {1, 2}, 1, false, 1, 1},
        {"the next label past choice 49", {0, 50}, 0, false, 0, 2},
        {"the next label at choice 49", {0, 49}, 0, false, 1, 1},
        {"disabled in the middle", {0, 1, 2}, 1, true, 0, 2},
    };
    for (const Case& c : cases) {
        CmnPopupWindow& w = Open(1);
        auto& item = w.GetItem(0);
        for (int32_t n : c.labelled)
            std::strcpy(item.choiceNames[n], "TestChoice");
        item.choice = c.choice;
        if (c.disabled)
            item.flags |= Scene::Common::UI::CCmnWindowItemBox::kFlagLocked;
        const std::vector<Drawn> drawn = Paint(kWindowChoiceArrows);
        EXPECT_EQ(DrawsOf(drawn, lit).size(), size_t(c.lit)) << c.what;
        EXPECT_EQ(DrawsOf(drawn, glow).size(), size_t(c.lit)) << c.what;
        EXPECT_EQ(DrawsOf(drawn, grey).size(), size_t(c.grey)) << c.what;
    }
    // A row without a current choice label has no arrows.
    Open(2);
    EXPECT_TRUE(Paint(kWindowChoiceArrows).empty());
}

TEST_F(ListWindowPainterTest, AMovedCursorShakesTenFramesWhileTheOldFrameFades)
{
    const int32_t frame = Image("tz15optioncursorwaku.hip"), star = Image("tz15hoshi.hip");
    CmnPopupWindow& w = Open(3);
    painter_->paramWords[7] = 0;
    std::vector<Drawn> drawn = Paint(kWindowOptionCursor);
    EXPECT_EQ(DrawsOf(drawn, frame).size(), 1u) << "staying on a row: the steady frame only";
    EXPECT_EQ(DrawsOf(drawn, star).size(), 1u);
    w.SetCursor(2);
    float firstY = 0.0f;
    uint32_t lastFade = 256;
    // The old frame's last step has alpha 0, which draws nothing.
    for (int32_t f = 0; f < 9; ++f) {
        const std::vector<Drawn> frames = DrawsOf(Paint(kWindowOptionCursor), frame);
        ASSERT_EQ(frames.size(), 2u) << "frame " << f << ": the fading old frame and the cursor";
        EXPECT_LT(CentreY(frames[0]), CentreY(frames[1])) << "the old frame stands on row 0";
        EXPECT_LT(frames[0].Alpha(), lastFade) << "frame " << f;
        lastFade = frames[0].Alpha();
        EXPECT_EQ(frames[1].Alpha(), 255u) << "the cursor is opaque";
        if (f == 0)
            firstY = CentreY(frames[1]);
        else
            EXPECT_NEAR(std::abs(CentreY(frames[1]) - firstY), f % 2 == 0 ? 0.0f : 2.0f, 0.5f) << "frame " << f;
    }
    const std::vector<Drawn> last = DrawsOf(Paint(kWindowOptionCursor), frame);
    ASSERT_EQ(last.size(), 1u) << "the old frame has faded out";
    EXPECT_NEAR(CentreY(last[0]), firstY - 2.0f, 0.5f) << "the tenth frame shakes up again";
    EXPECT_EQ(painter_->paramWords[6], 0);
    EXPECT_EQ(DrawsOf(Paint(kWindowOptionCursor), frame).size(), 1u) << "the shake is over";
    EXPECT_EQ(painter_->paramWords[7], 2);
}

TEST_F(ListWindowPainterTest, StripesGoUnderEveryOtherRowInUse)
{
    const int32_t stripe = Image("tz15shimashima.hip");
    for (int32_t rows : {0, 1, 4, 5}) {
        Open(rows);
        EXPECT_EQ(DrawsOf(Paint(kWindowRowStripes), stripe).size(), size_t((rows + 1) / 2)) << rows << " rows";
    }
}

TEST_F(ListWindowPainterTest, TheScrollBarTrackLengthByMode)
{
    const int32_t track = Image("tz15scrollbar.hip"), thumb = Image("tz15scrollbarfill.hip");
    Open(0);
    EXPECT_TRUE(Paint(kWindowScrollTrack).empty()) << "no rows, no scroll bar";
    EXPECT_TRUE(Paint(kWindowScrollThumb).empty());
    // Fixed mode: a 300-unit track whatever the row count.
    for (int32_t rows : {1, 7, 13, 100}) {
        CmnPopupWindow& w = Open(rows);
        w.SetSecondFlags(0x1);
        const std::vector<Drawn> t = DrawsOf(Paint(kWindowScrollTrack), track);
        ASSERT_EQ(t.size(), 1u) << rows << " rows";
        EXPECT_NEAR(t[0].Height(), 300.0f, 1.0f) << rows << " rows";
        EXPECT_NEAR(t[0].top, 352.0f - 188.0f, 1.0f);
    }
    // Otherwise the list's height: 4 rows of 40 and the window's 80, at 0.75; the thumb of
    // two visible rows of four is half the track, its top a quarter down at scroll top 1.
    CmnPopupWindow& w = Open(4);
    const std::vector<Drawn> t = DrawsOf(Paint(kWindowScrollTrack), track);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].Height(), (4 * 40 + 80) * 0.75f, 1.0f);
    w.SetVisibleSpan(1);
    w.SetScrollTop(1);
    const std::vector<Drawn> th = DrawsOf(Paint(kWindowScrollThumb), thumb);
    ASSERT_EQ(th.size(), 1u);
    const float unit = (2 * 40 + 80) * 0.75f / 4.0f;
    EXPECT_NEAR(th[0].Height(), 2.0f * unit, 1.0f);
    EXPECT_NEAR(th[0].top, 352.0f - 188.0f + unit, 1.0f);
}

TEST_F(ListWindowPainterTest, TheTitleDrawsOnlyWhenTheWindowHasOne)
{
    CmnPopupWindow& w = Open(2);
    EXPECT_TRUE(Paint(kWindowTitle).empty());
    w.SetTitle("Options");
    EXPECT_FALSE(Paint(kWindowTitle).empty());
}

} // namespace
