/*
 * Builds a two-tab bar from child nodes and computes their places from one total width. Setup
 * loads images, glyphs and texts and then calls Arrange, which reads the glyph widths and image
 * heights, so those must be in place before it runs. Arrange ends by selecting tab 0, so an owner
 * that calls it again has to repeat its own SelectTab afterwards.
 */
#include "TZSrc/UI/game_TabSwitchUI.h"

#include <cstdio>

#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::Common::UI {

namespace {

constexpr float kIconGap = 8.0f;
// The bar reaches 26 authored pixels under each glyph.
constexpr float kBarWiden = 52.0f * kUIScale;
// A highlight plate is 36 authored pixels longer than its half at each end.
constexpr float kPlateExtra = 72.0f * kUIScale;

// Moves `node` by the distance from its point (u, v) to `target` + (dx, 0).
void MovePointTo(game_UIObject& node, float u, float v, UIPoint target, float dx)
{
    // The shift is relative to where the point is now, so it works for any pivot of the node.
    const UIPoint p = GetUIObjectPoint(node, u, v);
    node.SetPosition(node.GetPropertyValue(kPropPositionX) + target.x + dx - p.x,
                     node.GetPropertyValue(kPropPositionY) + target.y - p.y);
}

} // namespace

game_TabSwitchUI::game_TabSwitchUI() { game_TabSwitchUI::Initialize(true); }

void game_TabSwitchUI::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_bg, "bg");
    AttachNamed(*this, m_iconL, "iconL");
    AttachNamed(*this, m_iconR, "iconR");
    for (int32_t i = 0; i < 2; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "selected_bg%02d", int(i));
        AttachNamed(*this, m_selected[i], name);
        std::snprintf(name, sizeof name, "text%02d", int(i));
        AttachNamed(*this, m_text[i], name);
    }
}

void game_TabSwitchUI::Setup(const char* leftTextId, const char* rightTextId, float width)
{
    SetImageOrBlank(m_bg, "Common_Switch_00.hip");
    m_bg.SetStretchRegion(60.0f, 0.0f, 8.0f, 128.0f);
    m_iconL.SetIcon(kIconLeft);
    m_iconR.SetIcon(kIconRight);
    const char* ids[2] = {leftTextId, rightTextId};
    for (int32_t i = 0; i < 2; ++i) {
        m_text[i].SetLineHeight(kTextLineHeight);
        m_text[i].SetTextID(ids[i], true);
        SetImageOrBlank(m_selected[i], "Common_Switch_01.hip");
        m_selected[i].SetStretchRegion(70.0f, 0.0f, 6.0f, 128.0f);
    }
    Arrange(width);
}

void game_TabSwitchUI::Arrange(float width)
{
    UIPoint bgSize{};
    // For an unknown image bgSize stays 0 x 0, and the switch gets a height of 0.
    m_bg.GetImageSize(&bgSize);
    const float h = bgSize.y;
    m_iconL.SetPosition(0.0f, 0.0f);
    m_iconR.SetPosition(0.0f, 0.0f);
    // The width left for the bar: 400 with two 32 wide glyphs gives 400 - (64 + 16) = 320.
    const float a = width - (m_iconR.GetWidth() + m_iconL.GetWidth() + 2.0f * kIconGap);
    m_bg.SetSize(a, h);
    MovePointTo(m_iconL, 1.0f, 0.5f, GetUIObjectPoint(m_bg, 0.0f, 0.5f), -kIconGap);
    MovePointTo(m_iconR, 0.0f, 0.5f, GetUIObjectPoint(m_bg, 1.0f, 0.5f), kIconGap);
    // Widened only after the glyphs were placed against the narrower bar; doing it earlier would
    // push them outwards.
    m_bg.SetSize(a + kBarWiden, h);
    for (int32_t i = 0; i < 2; ++i) {
        UIPoint plate{};
        m_selected[i].GetImageSize(&plate);
        m_selected[i].SetSize(a / 2.0f + kPlateExtra, plate.y);
        // The right plate is the left one mirrored.
        m_selected[i].SetScale(i == 1 ? -1.0f : 1.0f, 1.0f);
        // The centres of the two halves around 0: for a = 320, -80 and 80.
        const float x = float(i) * a / 2.0f - a / 4.0f;
        m_selected[i].SetPosition(x, 0.0f);
        m_text[i].SetPosition(x, 0.0f);
    }
    SetSize(width, h);
    SaveState(true);
    SelectTab(0);
}

void game_TabSwitchUI::SelectTab(int32_t index)
{
    // An index other than 0 or 1 leaves both tabs unselected.
    for (int32_t i = 0; i < 2; ++i) {
        m_selected[i].SetActive(i == index);
        m_text[i].SetTextColour(i == index ? kSelectedColour : kUnselectedColour);
    }
}

} // namespace Scene::Common::UI
