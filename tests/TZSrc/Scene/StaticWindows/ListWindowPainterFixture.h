#pragma once
// The list windows' painters on the recording device: a window of the popup pool, one
// painter object under the window's object, the test content's resident images, and what
// each painter pushes read back by texture.
#include "StaticBodyTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "TZSrc/Scene/Consumer/MenuTestSupport.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/Consumer/TestGlyphSet.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/StaticWindows/InfoWindowPainters.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"

namespace list_window_test {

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
        cons_LocalizeText::GetInstance().ResetForTests();
        savedLine_ = GetMainFontDrawParameter().LineHeight();
        savedGap_ = GetMainFontDrawParameter().LineGap();
        cons_LocalizeText::GetInstance().SetLanguageForTests(1);
        GetMainFontDrawParameter().SetLanguage(1);
        glyphs_ = consdraw::AddImage(512, 1024, false);
        ASSERT_TRUE(consdraw::InstallTestGlyphSet(glyphs_, &table_));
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
        cons_LocalizeText::GetInstance().ResetForTests();
        GetMainFontDrawParameter().SetLineMetrics(savedLine_, savedGap_);
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
        // A window reset keeps its rows' ids and labels: back to how the pool started.
        for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
            for (int32_t r = 0; r < CmnPopupWindow::kMaxItems; ++r) {
                Window(i).GetItem(r).id = 0;
                Window(i).GetItem(r).label[0] = '\0';
            }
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

    // The text requests drawn (sprite lists of the glyph set) whose anchor lies right of x.
    std::vector<Drawn> TextsRightOf(const std::vector<Drawn>& drawn, float x) const
    {
        std::vector<Drawn> out;
        for (const Drawn& d : DrawsOf(drawn, glyphs_))
            if (d.left > x)
                out.push_back(d);
        return out;
    }

    // The characters of a sprite list of the test glyph set, read back from each quad's
    // cell; a shadowed text draws each glyph's shadow just before it, read once.
    static std::string TextOf(const Drawn& d)
    {
        std::vector<int32_t> cells;
        for (size_t q = 0; q + 3 < d.list.size(); q += 4) {
            const float u = std::min(d.list[q].u, d.list[q + 1].u);
            const float v = std::min(std::abs(d.list[q].v), std::abs(d.list[q + 2].v));
            cells.push_back(int32_t(v * 1024.0f / 48.0f + 0.1f) * 16 + int32_t(u * 512.0f / 32.0f + 0.1f));
        }
        bool shadowed = !cells.empty() && cells.size() % 2 == 0;
        for (size_t i = 0; shadowed && i < cells.size(); i += 2)
            shadowed = cells[i] == cells[i + 1];
        std::string text;
        for (size_t i = 0; i < cells.size(); i += shadowed ? 2 : 1)
            if (cells[i] >= 1 && cells[i] <= 0x7E - 0x20)
                text += char(0x20 + cells[i]);
        return text;
    }
    // Every text drawn, each with its left edge, in push order.
    struct Text {
        std::string chars;
        float left, top;
    };
    std::vector<Text> TextsOf(const std::vector<Drawn>& drawn) const
    {
        std::vector<Text> out;
        for (const Drawn& d : DrawsOf(drawn, glyphs_))
            out.push_back({TextOf(d), d.left, d.top});
        return out;
    }
    // The first drawn text that holds `part`, or null.
    static const Text* FindText(const std::vector<Text>& texts, const std::string& part)
    {
        for (const Text& t : texts)
            if (t.chars.find(part) != std::string::npos)
                return &t;
        return nullptr;
    }
    static bool HasText(const std::vector<Text>& texts, const std::string& part) { return FindText(texts, part); }

    texture_test::ListGenerator generator_;
    consdraw::ResidentImages images_;
    int32_t glyphs_ = -1;
    std::vector<uint8_t> table_;
    float savedLine_ = 0, savedGap_ = 0;
    Obj* root_ = nullptr;
    Obj* painter_ = nullptr;
};

} // namespace list_window_test
