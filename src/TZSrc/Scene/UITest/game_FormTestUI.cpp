/*
 * Builds a node with four equal white squares, then sizes, colours and arranges them on request.
 */
#include "TZSrc/Scene/UITest/game_FormTestUI.h"

#include "QXLib/Core/QX_CRandom.h"

namespace Scene::UITest::UI {

using Scene::Common::UI::UIObjectList;
using Scene::Common::UI::UIPoint;

namespace {
// Local-only draws: the form is no match state.
constexpr int32_t kLocalStream = 1;
constexpr float kDefaultSize = 48.0f;
}

game_FormTestUI::game_FormTestUI() = default;

void game_FormTestUI::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    SetName("FormTest", 0);
    for (auto& child : m_children) {
        child.Initialize(true);
        child.SetName("child", 0);
        child.SetImage("cmn_white.hip");
        child.SetSize(kDefaultSize, kDefaultSize);
        AddChild(&child);
    }
    // Saved last, so that the state includes the children's names, images and sizes.
    SaveState(true);
}

void game_FormTestUI::Layout(int32_t direction, float anchorX, float anchorY, float align)
{
    UIObjectList list;
    for (auto& child : m_children)
        list.push_back(&child);
    const UIPoint origin{anchorX, anchorY};
    UIPoint size;
    if (direction == 0) {
        LayoutUIObjectsInRow(list, 0.0f, origin, align, false);
        // Measured with the same 0.0f and false as the layout call, so the node's size matches the
        // line just placed.
        size = MeasureUIObjectsRow(list, 0.0f, false);
    } else {
        LayoutUIObjectsInColumn(list, 0.0f, origin, align, false);
        size = MeasureUIObjectsColumn(list, 0.0f, false);
    }
    SetSize(size.x, size.y);
}

// Sizes change here but positions do not: Layout has to run afterwards to place the children and
// resize the node. The top colour byte stays 0xFF and only the lower 24 bits are random.
void game_FormTestUI::Randomize()
{
    for (auto& child : m_children) {
        child.SetSize(float(GetRandRange(20, 120, kLocalStream)), float(GetRandRange(20, 60, kLocalStream)));
        child.SetColour(0xFF000000u | uint32_t(GetRandRange(0, 0xFFFFFF, kLocalStream)));
    }
}

} // namespace Scene::UITest::UI
