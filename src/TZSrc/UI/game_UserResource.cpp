/*
 * Shows the amounts of four resources in a bar whose width does not depend on the amounts. Setup
 * has to come first: it sizes each unit for its maximum, sizes the background from its image and
 * lays out the row. After that, UpdateAmounts changes only the numbers, while hiding or showing a
 * unit takes effect on the spacing only at the next UpdateLayout.
 */
#include "TZSrc/UI/game_UserResource.h"

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "TZSrc/UI/game_DesignButton.h"

namespace Scene::Common::UI {

namespace {

struct UnitLayout {
    float scale;
    float margins[4];   // left, right, top, bottom (pixels)
    float gap;          // authored pixels between icon and number
};
constexpr UnitLayout kUnitLayouts[4] = {
    {0.6f, {0, 0, 0, 0}, 10.0f},
    {0.5f, {0, 0, 0, 0}, 10.0f},
    {0.5f, {0, 0, 0, 0}, 10.0f},
    {0.5f, {0, 0, 0, 0}, 10.0f},
};
constexpr const char* kUnitNames[game_UserResource::kUnits] = {"Fun", "Fun", "ScoutTicket", "SkillTicket"};

// With anchor and pivot both at the left middle, a node's x is the distance of its left edge from
// the parent's left edge, and y 0 centres it vertically.
void LeftMiddle(game_UIObject& node)
{
    node.SetAnchor(0.0f, 0.5f);
    node.SetPivot(0.0f, 0.5f);
}

} // namespace

// ---- Unit ---------------------------------------------------------------------------------

game_UserResourceUnit::game_UserResourceUnit() { game_UserResourceUnit::Initialize(true); }

// The base call empties the child list, so the icon and number are attached after it.
void game_UserResourceUnit::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_kind = kNoKind;
    AttachNamed(*this, m_icon, "icon");
    AttachNamed(*this, m_number, "text");
}

void game_UserResourceUnit::SetupUnit(int32_t kind)
{
    m_kind = kind;
    const UserResourceInfo* info = GetUserResourceInfo(kind);
    const UnitLayout layout = info ? kUnitLayouts[kind] : UnitLayout{1.0f, {0, 0, 0, 0}, 0.0f};
    if (info)
        SetImageOrBlank(m_icon, info->iconImage);
    else
        m_icon.SetImageHandle(-1);
    m_icon.SetMargins(layout.margins[0], layout.margins[1], layout.margins[2], layout.margins[3]);
    m_icon.ApplyMarginsToUV();
    m_icon.FitToImage(false);
    // Scales the size just fitted, so the fit must come first: without it, a second setup at 0.5
    // would leave a quarter of the size.
    m_icon.SetSize(m_icon.GetWidth() * layout.scale, m_icon.GetHeight() * layout.scale);

    m_number.SetColour(kNumberColour);
    m_number.SetAlignment(2, 1);
    m_maximum = info ? info->maximum : 0;
    // The maximum stands in as the text while the row is measured; SetAmount never measures the
    // row again, so the unit keeps this width.
    m_number.SetNumber(m_maximum);
    m_number.UpdateSize(false);
    m_number.UpdateSize(true);

    const UIObjectList row = {&m_icon, &m_number};
    LayoutUIObjectsInRow(row, layout.gap * kUIScale, {0.5f, 0.5f}, 0.5f, false);
    const UIPoint size = MeasureUIObjectsRow(row, layout.gap * kUIScale, false);
    SetSize(size.x, size.y);
}

void game_UserResourceUnit::SetAmount(int64_t value)
{
    // A negative value wraps to a huge unsigned one and shows the maximum: with a maximum of 99,
    // both 120 and -1 show 99.
    const uint64_t shown = uint64_t(value) > uint64_t(m_maximum) ? uint64_t(m_maximum) : uint64_t(value);
    m_number.SetNumber(int64_t(shown));
    m_number.UpdateSize(false);
}

// ---- Bar ----------------------------------------------------------------------------------

game_UserResource::game_UserResource() { game_UserResource::Initialize(true); }

void game_UserResource::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_background.Initialize(false);
    m_background.SetName("Bg", 0);
    AddChild(&m_background);
    LeftMiddle(m_background);
    for (int32_t i = 0; i < kUnits; ++i) {
        m_units[i].Initialize(false);
        m_units[i].SetName(kUnitNames[i], 0);
        // Units hang under the background, not the bar, so their positions count from its left
        // edge.
        m_background.AddChild(&m_units[i]);
        LeftMiddle(m_units[i]);
    }
    m_withFrame = false;
}

void game_UserResource::Setup(bool withFrame)
{
    for (int32_t i = 0; i < kUnits; ++i)
        m_units[i].SetupUnit(i);
    SetImageOrBlank(m_background, "Common_UserResource_Bg_01.hip");
    m_background.SetStretchRegion(200.0f, 0.0f, 6.0f, 64.0f);
    UIPoint size{};
    m_background.GetImageSize(&size);
    m_background.SetSize(size.x, size.y);
    SetSize(size.x, size.y);
    // UpdateLayout reads this flag and keeps the heights set above, so it runs after both; saving
    // last records the finished layout.
    m_withFrame = withFrame;
    UpdateLayout();
    SaveState(true);
}

void game_UserResource::UpdateLayout()
{
    float x = kFirstX;
    bool first = true;
    for (game_UserResourceUnit& unit : m_units) {
        if (!unit.IsActive())
            continue;
        // The gap goes only between active units, so a hidden one leaves no hole.
        if (!first)
            x += kGap;
        first = false;
        unit.SetPosition(x, 0.0f);
        x += unit.GetWidth();
    }
    // Two active units 100 wide give 22 + 100 + 14.67 + 100 + 81.78 = 318.44; without the frame
    // the bar itself reports 291.78, though the background stays 318.44.
    const float width = x + kRightEdge;
    m_background.SetSize(width, m_background.GetHeight());
    SetSize(m_withFrame ? width : width - kFrameWidth, GetHeight());
}

void game_UserResource::UpdateAmounts()
{
    const SavePointRecord& points = GetSystemData()->pointRecord;
    SetUnitAmount(0, int64_t(points.secondAmount));
    SetUnitAmount(1, int64_t(points.points));
    SetUnitAmount(2, int8_t(points.smallTotal));
    SetUnitAmount(3, int8_t(points.spare));
}

void game_UserResource::SetUnitAmount(int32_t kind, int64_t value)
{
    if (kind >= 0 && kind < kUnits)
        m_units[kind].SetAmount(value);
}

void game_UserResource::SetUnitVisible(int32_t kind, bool visible)
{
    if (kind >= 0 && kind < kUnits)
        m_units[kind].SetActive(visible);
}

} // namespace Scene::Common::UI
