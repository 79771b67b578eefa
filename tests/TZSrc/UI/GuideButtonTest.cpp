// Guide buttons: the pool's order and names, the row's placement, the framed style's width
// and highlight, the per-language offsets, and a ninth guide refused.
#include <gtest/gtest.h>

#include <string>

#include "MenuFrameTestSupport.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace {

using namespace Scene::Common::UI;

class GuideButtonTest : public menutest::MenuFrameTest {};

TEST_F(GuideButtonTest, GuidesComeFromTheBackOfThePoolNamedInTheOrderAdded)
{
    game_GuideButtonManager manager;
    manager.Clear();
    for (const char* label : {"GB_Decide", "GB_Back", "GB_Page"})
        ASSERT_NE(manager.AddGuide(label, 0, 0), nullptr);
    const UIObjectList& active = manager.GetActive();
    ASSERT_EQ(active.size(), 3u);
    const int32_t pool[3] = {7, 6, 5};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(active[size_t(i)], manager.GetPoolButton(pool[i])) << i;
        EXPECT_EQ(std::string(active[size_t(i)]->GetName()), "Guide0" + std::to_string(i));
    }
    // A clear gives every button back: the next guide is pool button 7 again.
    manager.Clear();
    EXPECT_TRUE(manager.GetActive().empty());
    EXPECT_EQ(manager.AddGuide("GB_Decide", 0, 0), manager.GetPoolButton(7));
}

TEST_F(GuideButtonTest, ANinthGuideIsRefusedAndReported)
{
    game_GuideButtonManager manager;
    manager.Clear();
    for (int32_t i = 0; i < game_GuideButtonManager::kPoolSize; ++i)
        ASSERT_NE(manager.AddGuideWithTag("GB_Decide", "^mOK;", false, 0), nullptr) << i;
    EXPECT_EQ(manager.AddGuide("GB_Back", 1, 0), nullptr);
    EXPECT_EQ(manager.AddGuideWithTag("GB_Back", "^mNG;", false, 0), nullptr);
    EXPECT_EQ(manager.GetActive().size(), 8u);
    EXPECT_EQ(std::string(manager.GetActive().back()->GetName()), "Guide07");
    EXPECT_FALSE(QX_HadFatalReport());
    EXPECT_NE(Log().find("guide refused"), std::string::npos) << Log();
}

TEST_F(GuideButtonTest, TheFootersRowEndsAtItsPointAndIsCentredOnIt)
{
    game_GuideButtonManager manager;
    manager.Clear();
    manager.SetPosition({500, 300});
    manager.SetSpacing(1.0f, 0.5f);
    manager.SetAlign(7);
    const float widths[3] = {100, 120, 80}, heights[3] = {30, 40, 20};
    for (int32_t i = 0; i < 3; ++i) {
        game_GuideButton* b = manager.AddGuide("GB_Decide", 0, 0);
        ASSERT_NE(b, nullptr);
        b->SetSize(widths[i], heights[i]);
        b->SetAnchor(0, 0);
        b->SetPivot(0, 0);
    }
    manager.Layout();
    // Relative to the reference point: -314 .. -214, -207 .. -87, -80 .. 0.
    const float left[3] = {-314, -207, -80};
    for (int32_t i = 0; i < 3; ++i) {
        const game_UIObject::Rect r = manager.GetActive()[size_t(i)]->GetRect();
        EXPECT_FLOAT_EQ(r.x, left[i]) << i;
        EXPECT_FLOAT_EQ(r.y + r.height / 2.0f, 0.0f) << i;   // centred on the point
        // Laid out and saved: a restore keeps the place.
        manager.GetActive()[size_t(i)]->RestoreState(true);
        EXPECT_FLOAT_EQ(manager.GetActive()[size_t(i)]->GetRect().x, left[i]) << i;
    }
    EXPECT_FLOAT_EQ(manager.GetRowSize().x, 314.0f);
    EXPECT_FLOAT_EQ(manager.GetRowSize().y, 40.0f);
    manager.Clear();
    EXPECT_EQ(manager.GetRowSize().x, 0.0f);
}

TEST_F(GuideButtonTest, TheFramedStyleTakesAFixedWidthOrFollowsItsText)
{
    AddImage("Common_TextBgWhite_00.hip", 64, 64, true);
    game_GuideButton button;
    button.Setup("GB_Decide", "^mOK;", false, game_GuideButton::kStyleFramed, 300.0f);
    for (game_UIObject* node : {static_cast<game_UIObject*>(&button), static_cast<game_UIObject*>(&button.GetBackground()),
                                static_cast<game_UIObject*>(&button.GetOverlay())})
        EXPECT_FLOAT_EQ(node->GetWidth(), 300.0f) << node->GetName();
    EXPECT_TRUE(button.GetBackground().IsActive());
    EXPECT_TRUE(button.GetOverlay().IsActive());
    EXPECT_FLOAT_EQ(button.GetHeight(), 64.0f * kUIScale);

    // Without a fixed width: the image's fixed border less the stretch region's width, the
    // text row's width and 6.67.
    UIPoint border{};
    ASSERT_TRUE(button.GetBackground().GetImageSize(&border));
    button.Setup("GB_Decide", "^mOK;", false, game_GuideButton::kStyleFramed, 0.0f);
    const UIPoint row = MeasureUIObjectsRow({&button.GetIcon(), &button.GetLabel()}, game_GuideButton::kGap, false);
    const float expected = (border.x - 4.0f) + row.x + game_GuideButton::kFrameExtraWidth;
    EXPECT_FLOAT_EQ(button.GetBackground().GetWidth(), expected);
    EXPECT_FLOAT_EQ(button.GetWidth(), expected);

    // A later frame width reaches the frame, the overlay and the button.
    button.SetFrameWidth(210.0f);
    EXPECT_FLOAT_EQ(button.GetOverlay().GetWidth(), 210.0f);
    EXPECT_FLOAT_EQ(button.GetWidth(), 210.0f);
}

TEST_F(GuideButtonTest, OnlyTheFramedStyleDarkensWhenHighlighted)
{
    AddImage("Common_TextBgWhite_00.hip", 64, 64, true);
    game_GuideButton framed;
    framed.Setup("GB_Decide", "^mOK;", false, game_GuideButton::kStyleFramed, 0.0f);
    EXPECT_EQ(framed.GetOverlay().GetPropertyValue(kPropColorA), 0.0f);
    framed.SetHighlight(true);
    EXPECT_FLOAT_EQ(framed.GetOverlay().GetPropertyValue(kPropColorA), 0.5019f);
    framed.SetHighlight(false);
    EXPECT_EQ(framed.GetOverlay().GetPropertyValue(kPropColorA), 0.0f);

    game_GuideButton plain;
    plain.Setup("GB_Decide", "^mOK;", false, 0, 0.0f);
    EXPECT_FALSE(plain.GetOverlay().IsActive());
    EXPECT_FALSE(plain.GetBackground().IsActive());
    const float before = plain.GetWidth();
    plain.SetHighlight(true);
    plain.SetFrameWidth(500.0f);   // no frame: nothing changes
    EXPECT_EQ(plain.GetWidth(), before);
    EXPECT_EQ(plain.GetOverlay().GetPropertyValue(kPropColorA), 1.0f);

    // The label colours of the styles.
    const uint32_t labels[4] = {0xFFFFFFFFu, 0xFF794016u, 0xFF794016u, 0xFF794016u};
    for (int32_t style = 0; style < 4; ++style) {
        game_GuideButton b;
        b.Setup("GB_Decide", "^mOK;", false, style, 0.0f);
        EXPECT_EQ(PackUIColour(b.GetLabel().GetPropertyValue(kPropColorA), b.GetLabel().GetPropertyValue(kPropColorR),
                               b.GetLabel().GetPropertyValue(kPropColorG), b.GetLabel().GetPropertyValue(kPropColorB)),
                  labels[style])
            << style;
    }
}

TEST_F(GuideButtonTest, LabelAndGlyphMoveByLanguage)
{
    // Label y and glyph y of style 0 by layout variant; the glyph's place depends on the
    // row layout as well, so each is compared with Japanese (variant 0).
    struct Case {
        int32_t variant;
        float labelUp, glyphUp;   // units higher than in Japanese
    };
    const Case cases[] = {
        {1, 0.67f, 4.0f},   // English: 0.67 higher label, glyph 4 higher
        {4, -0.67f, -2.66f},
        {9, 1.33f, 0.67f},  // beyond the table
        {-1, 1.33f, 0.67f},
    };
    auto place = [](int32_t variant, float* labelY, float* glyphY) {
        game_GuideButton b;
        b.SetLayoutVariant(variant);
        b.Setup("GB_Decide", "^mOK;", false, 0, 0.0f);
        *labelY = b.GetLabel().GetPropertyValue(kPropPositionY);
        *glyphY = b.GetIcon().GetPropertyValue(kPropPositionY);
    };
    float label0 = 0, glyph0 = 0;
    place(0, &label0, &glyph0);
    for (const Case& c : cases) {
        float label = 0, glyph = 0;
        place(c.variant, &label, &glyph);
        EXPECT_NEAR(label0 - label, c.labelUp, 1e-4f) << c.variant;
        EXPECT_NEAR(glyph0 - glyph, c.glyphUp, 1e-4f) << c.variant;
    }
}

TEST_F(GuideButtonTest, AGuideForAnActionShowsItsGlyphAsMarkupAndAStyleAbove3HasNoSize)
{
    game_GuideButton b;
    b.SetGuide("GB_Decide", 0, 0, 0.0f);
    EXPECT_EQ(std::string(b.GetIcon().GetTextID()), std::string("^m") + GetIconName(0) + ";");
    // An index outside the table gives an empty glyph name.
    b.SetGuide("GB_Decide", kIconNameCount, 0, 0.0f);
    EXPECT_STREQ(b.GetIcon().GetTextID(), "^m;");

    b.Setup("GB_Decide", "^mOK;", false, 4, 0.0f);
    EXPECT_EQ(b.GetWidth(), 0.0f);
    EXPECT_EQ(b.GetHeight(), 0.0f);
    EXPECT_EQ(b.GetStyle(), 4);
}

TEST_F(GuideButtonTest, TheRowDrawsEveryGuideAtTheSharedPointWithItsDepth)
{
    // Plain resolution: the nine-slice drawer hands a high-resolution frame's size to the
    // renderer at 1.5 times, which the renderer brings back.
    const int32_t frame = AddImage("Common_TextBgWhite_00.hip", 64, 64, false);
    game_GuideButtonManager manager;
    manager.Clear();
    manager.SetPosition({600, 400});
    manager.SetOffset({0, -10});
    manager.SetSpacing(1.0f, 0.5f);
    manager.SetAlign(7);
    manager.AddGuideWithTag("GB_Decide", "^mOK;", false, game_GuideButton::kStyleFramed);
    manager.AddGuideWithTag("GB_Back", "^mNG;", false, game_GuideButton::kStyleFramed);
    manager.Layout();
    manager.Draw(0.5f, 130);
    const std::vector<uitest::Command> commands = uitest::TakeCommands();
    // Each framed guide: its frame (the overlay is transparent) and its two texts.
    std::vector<float> frameRights;
    for (const uitest::Command& c : commands)
        if (c.id == uint32_t(QX_RC_SPRITE_LIST3D) && c.Head().texture == uint32_t(frame)) {
            EXPECT_EQ(c.Head().layer, 130u);
            frameRights.push_back(c.Vertices()[35].x);
        }
    ASSERT_EQ(frameRights.size(), 2u);
    EXPECT_NEAR(frameRights[1], 600.0f, 0.01f);   // the row ends at the point
    EXPECT_LT(frameRights[0], frameRights[1]);
}

} // namespace
