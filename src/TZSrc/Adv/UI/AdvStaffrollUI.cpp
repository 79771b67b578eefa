/*
 * Runs the staff roll screen by tying a parsed credits file to the nodes that scroll its lines,
 * over a background, a bottom mask and a skip guide. Data flows one way: Load parses a file,
 * PlayBlock looks up a named block in it, and the node manager scrolls and draws that block's
 * lines. The nodes keep pointers into the loaded data, so an accepted Load has to clear them. The
 * three widgets are children of the screen, while the lines are not: Draw hands them the layer and
 * depth that SetLayers stored.
 */
#include "TZSrc/Adv/UI/AdvStaffrollUI.h"

#include <cstdio>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "TZSrc/Adv/UI/AdvChapterTitle.h"
#include "TZSrc/Adv/UI/AdvStaffrollDataManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollNodeManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollNodes.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_Sprite.h"
#include "platform/Math.h"

namespace Scene::Adv::UI {

namespace {

using Staffroll::AdvStaffrollNodeManager;

// 1920 x 100 design: the mask along the bottom edge, a dark brown at two thirds.
constexpr float kOverlayHeight = 66.66670f;
constexpr uint32_t kOverlayColour = 0xAA3F2008u;
// 240 design: the narrowest the skip guide is drawn.
constexpr float kSkipMinWidth = 160.0001f;
constexpr int32_t kSkipGlyph = 0;

} // namespace

// Members are destroyed in reverse order, so the line nodes go before the data they point into;
// keep `data` declared ahead of `nodes`.
struct AdvStaffrollUI::Block {
    Staffroll::AdvStaffrollDataManager data;
    Staffroll::AdvStaffrollNodeManager nodes;
    int32_t nodeLayer = 0;
    float nodeDepth = 0.0f;
    Scene::Common::UI::game_Sprite bg;
    Scene::Common::UI::game_Sprite overlay;
    Scene::Common::UI::game_GuideButton skipButton;
};

AdvStaffrollUI::AdvStaffrollUI() : m_block(std::make_unique<Block>()) {}

// Defaulted here and not in the header because unique_ptr needs the complete Block to delete it.
AdvStaffrollUI::~AdvStaffrollUI() = default;

void AdvStaffrollUI::PreparePools() { m_block->nodes.FillPools(); }

void AdvStaffrollUI::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Block& b = *m_block;

    b.bg.Initialize(false);
    b.bg.SetName("bg", 0);
    b.bg.SetImageHandle(Staffroll::FindStaffrollImage("StaffRoll_Bg"));
    b.bg.FitToImage(false);
    AddChild(&b.bg);

    b.overlay.Initialize(false);
    b.overlay.SetName("overlay", 0);
    b.overlay.SetImageHandle(Staffroll::FindStaffrollImage("StaffRoll_BottomMask"));
    b.overlay.SetSize(AdvStaffrollNodeManager::kViewWidth, kOverlayHeight);
    b.overlay.SetColour(kOverlayColour);
    b.overlay.SetPosition(0.0f, 0.0f);
    b.overlay.SetAnchor(0.5f, 1.0f);
    b.overlay.SetPivot(0.5f, 1.0f);
    AddChild(&b.overlay);

    b.skipButton.Initialize(false);
    b.skipButton.SetName("skipbutton", 0);
    b.skipButton.SetGuide("GB_Skip", kSkipGlyph, Scene::Common::UI::game_GuideButton::kStyleFramed, 0.0f);
    b.skipButton.SetColors(0xFFFFFFFFu, 0xFF976D4Eu, 0);
    // Anchor and pivot are both the bottom right corner, so the negative offsets pull the guide
    // inward, about 20 units from the right edge and 8.7 from the bottom.
    b.skipButton.SetPosition(-30.0f * kAdvDesignScale, -13.0f * kAdvDesignScale);
    b.skipButton.SetAnchor(1.0f, 1.0f);
    b.skipButton.SetPivot(1.0f, 1.0f);
    // Checked once the guide has its content: a short guide is widened to the minimum, a longer
    // one keeps its own width.
    if (b.skipButton.GetWidth() < kSkipMinWidth)
        b.skipButton.SetFrameWidth(kSkipMinWidth);
    AddChild(&b.skipButton);

    SetSize(AdvStaffrollNodeManager::kViewWidth, AdvStaffrollNodeManager::kViewHeight);
    SetPosition(AdvStaffrollNodeManager::kViewWidth * 0.5f, AdvStaffrollNodeManager::kViewHeight * 0.5f);
    SaveState(true);

    b.nodes.Reset();
    b.nodes.SetViewSize(AdvStaffrollNodeManager::kViewWidth, AdvStaffrollNodeManager::kViewHeight);
    SetActive(false);
}

void AdvStaffrollUI::SetLayers(int32_t layer, int32_t bgLayer)
{
    SetDepth(0.5f, layer, true);
    // Has to follow the call above, which also moves the children: in the other order the
    // background would end up on `layer` with them.
    m_block->bg.SetDepth(0.0f, bgLayer, false);
    m_block->nodeLayer = layer;
    m_block->nodeDepth = 1.0f;
}

bool AdvStaffrollUI::Load(const char* text, std::size_t size)
{
    if (!m_block->data.Load(text, size))
        return false;
    // The lines on screen and the laid-out block point into the file just replaced.
    m_block->nodes.Reset();
    m_block->nodes.SetStyle(m_block->data.GetCommonParam());
    return true;
}

bool AdvStaffrollUI::PlayBlock(const char* name, int32_t frames)
{
    const Staffroll::StaffrollCallBlock* block = nullptr;
    if (!m_block->data.FindBlock(name, &block))
        return false;
    std::fprintf(stderr, "story: staff roll %s for %d frames\n", block->name, frames);
    m_block->nodes.PlayBlock(block->nodes, frames);
    return true;
}

void AdvStaffrollUI::ShowLastNode(int32_t frames)
{
    std::fprintf(stderr, "story: staff roll last line\n");
    m_block->nodes.ShowLastNode(&m_block->data.GetLastNode(), frames);
}

void AdvStaffrollUI::Update()
{
    m_block->nodes.Update();
    // Without an engine the lines still scroll and only the skip is left out.
    advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    if (engine != nullptr && engine->IsInputKind(kSkipInputKind))
        engine->StartSkipFadeOut();
}

void AdvStaffrollUI::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    // Only the alpha byte of the inherited colour reaches the lines: 0x80FFFFFF gives 128 / 255,
    // about 0.5, and a tint in the lower bytes does not affect them.
    const float alpha = float(colour >> 24) / 255.0f;
    const plat::math::Matrix matrix = plat::math::Translation(GetWidth() * 0.5f, GetHeight(), 0.0f) * world;
    m_block->nodes.Draw(matrix, alpha, m_block->nodeDepth, m_block->nodeLayer);
}

Staffroll::AdvStaffrollDataManager& AdvStaffrollUI::GetData() { return m_block->data; }
Staffroll::AdvStaffrollNodeManager& AdvStaffrollUI::GetNodes() { return m_block->nodes; }
const Scene::Common::UI::game_Sprite& AdvStaffrollUI::GetBackground() const { return m_block->bg; }
const Scene::Common::UI::game_Sprite& AdvStaffrollUI::GetOverlay() const { return m_block->overlay; }
const Scene::Common::UI::game_GuideButton& AdvStaffrollUI::GetSkipButton() const { return m_block->skipButton; }
int32_t AdvStaffrollUI::GetNodeLayer() const { return m_block->nodeLayer; }
float AdvStaffrollUI::GetNodeDepth() const { return m_block->nodeDepth; }

} // namespace Scene::Adv::UI
