// The reward popup's resource list on the OpenGL device after its reveal, drawn by the window
// host's painters as the static body draws the window's objects, from the test content
// set's images: the list's frame, a green header band, three items (icon, name, amount,
// stamp) in order, and the resource panel below. Known pixels are found from the laid-out
// nodes.
#include <cstdlib>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "../Popup/PopupScreenshotSuite.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/AdvMenu/RewardHeaderElement.h"
#include "TZSrc/Scene/Consumer/ConsumerContentFiles.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Reward/RewardPopupController.h"
#include "TZSrc/UI/Reward/game_RewardResourceGetDisplay.h"
#include "platform/Math.h"
#include "support/ImageCheck.h"

namespace {

using namespace Scene::Common::UI;
namespace gpu = plat::gpu;

constexpr uint32_t kBackground = 0xFF182030u;
constexpr int32_t kLayer = 140;
constexpr float kPixels = 1.5f;   // screen units to target pixels
// Where the content set's "ResourcePopup1" entry puts the window: the top edge's middle.
constexpr float kWindowX = 640.0f, kWindowY = 70.0f;

class RewardPopupScreenshot : public uitest::PopupScreenshotSuite {
protected:
    bool Draws(const std::string& n) const override
    {
        return n.find("Reward") != std::string::npos || n.find("ScoutEffect") != std::string::npos ||
               n.find("Icon_02") != std::string::npos || n.find("Ticket_") != std::string::npos ||
               n.find("Bg_0") != std::string::npos || n.find("PopButton") != std::string::npos ||
               n.find("Scroll") != std::string::npos || n == "num_UserResource.hip" ||
               n == "Common_Stamp.hip" || n == "Common_DotLine_00.hip" || n == "Common_White_00.hip" ||
               n == "Common_SelectFrame.hip";
    }
};

bool Near(uint32_t a, uint32_t b, int32_t tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// The top-left corner of a node on the screen: the tree's root sits at (x, y) with no size;
// each node's rectangle is placed from its parent's anchor point.
UIPoint TopLeft(const game_UIObject& node, float x, float y)
{
    const game_UIObject* parent = node.GetParent();
    if (!parent)
        return {x, y};
    const UIPoint base = TopLeft(*parent, x, y);
    const game_UIObject::Rect r = node.GetRect();
    return {base.x + parent->GetWidth() * node.GetPropertyValue(kPropAnchorX) + r.x,
            base.y + parent->GetHeight() * node.GetPropertyValue(kPropAnchorY) + r.y};
}

TEST_F(RewardPopupScreenshot, TheResourceListAfterItsReveal)
{
    RewardPopupController popup;
    RewardDisplayList list;
    list.AddHeader("Story_ScenarioClear");
    list.AddItem("Common_TP", "Common_CoinIcon_02.hip", 1000);
    list.AddItem("Common_Number_Of_Fans", "Common_FanIcon_02.hip", 150);
    list.AddItem("Common_ScoutTicket", "Common_Ticket_Scout_02.hip", 2);
    list.money = {500, 1000};
    list.fans = {1200, 150};
    list.scoutTickets = {3, 2};
    list.roomTickets = {1, 0};
    popup.ClearText();
    popup.SetupResourceGet(list);
    popup.Open();
    ASSERT_NE(popup.GetWindow(), nullptr);
    popup.GetWindow()->SetState(CmnPopupWindow::kStateOpen);   // the host made its objects
    auto* display = dynamic_cast<game_RewardResourceGetDisplay*>(popup.GetDisplay());
    ASSERT_NE(display, nullptr);
    CCmnExtraUIRoot& root = popup.GetWindow()->PopupInfo().ExtraUIRoot();
    int32_t frames = 0;
    for (; frames < 400 && (frames < 20 || display->IsBusy()); ++frames) {
        popup.Update();
        root.UpdateTree();
    }
    ASSERT_FALSE(display->IsBusy());
    for (int32_t i = 0; i < 60; ++i)   // the last stamp lands
        root.UpdateTree();

    auto painter = std::make_unique<GAME_CETCObjParam>();
    const plat::math::Matrix world = plat::math::Translation(kWindowX, kWindowY, 0);
    std::memcpy(painter->world, world.data(), sizeof painter->world);
    painter->priority1 = painter->priority2 = 0.0f;
    painter->renderLayer = kLayer;
    painter->alpha = 1.0f;
    painter->paramWords[1] = popup.GetWindowIndex();
    painter->paramWords[2] = 0;   // the title
    ClearScreen(0, 0, kBackground, 0x1000000);
    DrawWindowExtraUI(painter.get());
    DrawWindowTextItem(painter.get());
    const gpu::Image frame = DrawFrame();
    const std::string png = (test_support::ArtifactFolder() / "reward-resource-popup.png").string();
    gpu::WritePng(png, frame);

    game_RewardScrollView& view = display->ScrollView();
    const UIPoint frameCorner = TopLeft(view, kWindowX, kWindowY);
    const UIPoint listOrigin{frameCorner.x, frameCorner.y + 10.0f};
    struct Probe {
        const char* what;
        float x, y;   // screen units
        uint32_t colour;
    };
    std::vector<Probe> probes = {
        {"outside the popup", 20.0f, 20.0f, kBackground},
        {"the frame's inside between a name and its stamp", frameCorner.x + 540.0f, frameCorner.y + 200.0f, 0xFFFFFCF4u},
        {"the header band, tinted green", listOrigin.x + 600.0f, listOrigin.y + 24.0f, 0xFF6BC10Bu},
    };
    const uint32_t icons[3] = {0xFFF0C020u, 0xFFE04080u, 0xFF40A0F0u};
    const char* iconNames[3] = {"the coin icon", "the fan icon", "the scout-ticket icon"};
    for (int32_t i = 0; i < 3; ++i) {
        const float top = listOrigin.y + Scene::AdvMenu::RewardHeaderElement::kHeight + 86.67f * float(i) - 5.33f;
        const float middle = top + 86.67f / 2.0f;
        probes.push_back({iconNames[i], listOrigin.x + 733.33f / 2.0f - 297.33f, middle, icons[i]});
        // The stamp's ring: 64 units across, its rim 5.33 wide.
        probes.push_back({"a stamp's rim", listOrigin.x + 733.33f / 2.0f + 240.0f, middle - 32.0f + 2.67f,
                          0xFFE03030u});
    }
    for (const Probe& p : probes) {
        const uint32_t px = uint32_t(p.x * kPixels), py = uint32_t(p.y * kPixels);
        EXPECT_TRUE(Near(frame.Pixel(px, py), p.colour, 10))
            << p.what << " at (" << px << ", " << py << "): " << std::hex << frame.Pixel(px, py) << " not "
            << p.colour << "; see " << png;
    }
}

} // namespace
