// A toggle-button list popup on the OpenGL device, drawn by the window host's painters
// (the extra UI and the four text items of the window, as the static body draws them for
// the window's objects): the test content set's plates, marks and frames, and labels far
// too long for their buttons, the focused one scrolling. The frame is drawn
// twice, with and without the clipped labels; every pixel the labels change must lie
// inside the boxes their stencil rectangles fence (read back from the command buffer).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "../Popup/PopupScreenshotSuite.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Consumer/ConsumerContentFiles.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"
#include "platform/Math.h"
#include "support/RenderCommands.h"

namespace {

using namespace Scene::Common::UI;
namespace gpu = plat::gpu;

constexpr uint32_t kBackground = 0xFF182030u;
constexpr int32_t kLayer = 140;
constexpr float kPixels = 1.5f;   // screen units to target pixels

struct Box {
    float x0, y0, x1, y1;   // target pixels
};

class TogglePopupScreenshot : public uitest::PopupScreenshotSuite {
protected:
    bool Draws(const std::string& n) const override
    {
        return n.rfind("Common_", 0) == 0 &&
               (n.find("Button") != std::string::npos || n.find("Frame") != std::string::npos ||
                n.find("Icon") != std::string::npos || n.find("Radio") != std::string::npos ||
                n.find("Check") != std::string::npos || n.find("PopBg") != std::string::npos ||
                n.find("Scroll") != std::string::npos || n.find("Mask") != std::string::npos);
    }
};

// A group of `count` buttons with labels far wider than a third of the list.
ToggleGroupDesc LongLabels(int32_t kind, int32_t count, const char* stem)
{
    ToggleGroupDesc d;
    std::snprintf(d.title, sizeof d.title, "%s", stem);
    d.kind = kind;
    d.m_LineButtonNum = 3;
    d.buttons.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        std::snprintf(d.buttons[size_t(i)].label, sizeof d.buttons[size_t(i)].label, "%s label far too long %02d",
                      stem, int(i));
    d.buttons[0].initialOn = d.buttons[0].defaultOn = true;
    return d;
}

TEST_F(TogglePopupScreenshot, LongLabelsStayInsideTheirBoxes)
{
    ToggleButtonPopupController popup;
    std::vector<ToggleTabDesc> tabs(1);
    tabs[0].groups = {LongLabels(kToggleCarrot, 5, "Carrot"), LongLabels(kToggleBgm, 3, "Music"),
                      LongLabels(kToggleCheck, 3, "Check")};
    popup.SetText("Options", "Pick what you like", nullptr, nullptr);
    popup.SetupGroups(tabs, 1, 0);
    popup.Open();
    ASSERT_NE(popup.GetWindow(), nullptr);
    popup.GetWindow()->SetState(CmnPopupWindow::kStateOpen);   // the host made its objects
    CCmnExtraUIRoot& root = popup.GetWindow()->PopupInfo().ExtraUIRoot();
    // The focused label scrolls: let it run a while.
    for (int32_t i = 0; i < 150; ++i) {
        root.UpdateTree();
        popup.View().GetCurrentList()->UpdateElements();
    }
    std::vector<game_BgmButtonText*> labels;
    for (const auto& button : popup.View().GetButtons())
        if (auto* clipped = dynamic_cast<game_ClippedToggleButton*>(button.get()))
            for (int32_t part = 0; part < 3; ++part)
                labels.push_back(&clipped->Part(part).text);
    ASSERT_EQ(labels.size(), 24u);
    // The labels need their boxes: each text is wider than the box it is drawn in.
    for (game_BgmButtonText* label : {labels[0], labels[15]}) {
        TextDrawParam request;
        request.textId = label->GetTextID();
        EXPECT_GT(float(cons_LocalizeText::MeasureText(&request)), label->GetWidth()) << request.textId;
    }

    // The window's painters as the static script makes them: the extra UI (kind 100) and
    // the four text items (kind 101), on the window watcher's point near the top.
    auto painter = std::make_unique<GAME_CETCObjParam>();
    const plat::math::Matrix world = plat::math::Translation(640, 20, 0);
    std::memcpy(painter->world, world.data(), sizeof painter->world);
    painter->priority1 = painter->priority2 = 0.0f;
    painter->renderLayer = kLayer;
    painter->alpha = 1.0f;
    painter->paramWords[1] = popup.GetWindowIndex();
    auto draw = [&] {
        ClearScreen(0, 0, kBackground, 0x1000000);
        DrawWindowExtraUI(painter.get());
        // The layout's text objects: the title above the view, the description below the buttons.
        const float textY[2] = {6, 620};
        for (int32_t item = 0; item < 2; ++item) {
            const plat::math::Matrix at = plat::math::Translation(640, textY[item], 0);
            std::memcpy(painter->world, at.data(), sizeof painter->world);
            painter->paramWords[2] = item;
            DrawWindowTextItem(painter.get());
        }
        std::memcpy(painter->world, world.data(), sizeof painter->world);
    };
    // The label boxes, from the stencil rectangles that open them.
    draw();
    std::vector<Box> boxes;
    for (const fltest::RecordedCommand& c : fltest::TakeCommands()) {
        if (c.params.size() != sizeof(RC_Rect))
            continue;
        const RC_Rect r = c.As<RC_Rect>();
        if ((r.stencil & 0xFFFF0000u) != (game_BgmButtonText::kMaskWrite & 0xFFFF0000u))
            continue;
        const float xs[4] = {r.xy[0], r.size[0], r.corners23[0], r.corners23[2]};
        const float ys[4] = {r.xy[1], r.size[1], r.corners23[1], r.corners23[3]};
        boxes.push_back({*std::min_element(xs, xs + 4) * kPixels, *std::min_element(ys, ys + 4) * kPixels,
                         *std::max_element(xs, xs + 4) * kPixels, *std::max_element(ys, ys + 4) * kPixels});
    }
    ASSERT_FALSE(boxes.empty());

    draw();
    const gpu::Image with = DrawFrame();
    gpu::WritePng((test_support::ArtifactFolder() / "toggle-list-popup.png").string(), with);
    for (game_BgmButtonText* label : labels)
        label->SetActive(false);
    draw();
    const gpu::Image without = DrawFrame();

    uint64_t inside = 0, outside = 0;
    uint32_t firstX = 0, firstY = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const uint32_t a = with.Pixel(x, y), b = without.Pixel(x, y);
            bool differs = false;
            for (int shift = 0; shift < 32; shift += 8)
                differs = differs || std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2;
            if (!differs)
                continue;
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const bool boxed = std::any_of(boxes.begin(), boxes.end(), [&](const Box& box) {
                return px >= box.x0 - 1 && px <= box.x1 + 1 && py >= box.y0 - 1 && py <= box.y1 + 1;
            });
            if (boxed) {
                ++inside;
            } else if (outside++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    EXPECT_GT(inside, 500u) << "the labels drew";
    EXPECT_EQ(outside, 0u) << "a label pixel outside its box at (" << firstX << ", " << firstY << "); see "
                           << (test_support::ArtifactFolder() / "toggle-list-popup.png").string();
}

} // namespace
