/*
 * Builds and fills the UI objects behind each kind of credit line. Build does the work that is the
 * same for every line, such as linking children, and Setup then applies one line's data and the
 * shared style. Nodes are reused, and one class can serve two line types, so Setup has to rewrite
 * whatever differs between lines. The sizes it leaves behind also decide the layout, because the
 * manager measures a node after Setup.
 */
#include "TZSrc/Adv/UI/AdvStaffrollNodes.h"

#include <algorithm>
#include <cstring>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "TZSrc/Adv/UI/AdvChapterTitle.h"

namespace Scene::Adv::UI::Staffroll {

namespace {

using Common::UI::game_LocalizedText;
using Common::UI::game_UIObject;
using Common::UI::kPropAnchorX;
using Common::UI::kPropPivotX;
using Common::UI::kPropScaleX;

float DesignLength(float length) { return length * kAdvDesignScale; }

// The measured text of a line, at least a row high, in its own colour or its style's.
void SetUpLineText(game_LocalizedText& text, const StaffrollText& line, uint32_t styleColour)
{
    // The text goes in first because the height check below reads the size it produces. The
    // minimum gives an empty or very low text a full row in the layout.
    text.SetTextID(line.textId, true);
    if (text.GetHeight() < kMinTextHeight)
        text.SetSize(text.GetWidth(), kMinTextHeight);
    text.SetColour(line.colour != 0 ? line.colour : styleColour);
}

// Includes the object's own horizontal scale but not that of its parent.
float ScaledWidth(const game_UIObject& node) { return node.GetWidth() * node.GetPropertyValue(kPropScaleX); }

} // namespace

// Gives -1 both when there is no engine and when the name is unknown. The palette index is
// required by the lookup but not used.
int32_t FindStaffrollImage(const char* name)
{
    int32_t image = -1, palette = -1;
    const advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    if (engine == nullptr || !engine->FindImage(name, &image, &palette))
        return -1;
    return image;
}

void ImageNode::Setup(const StaffrollCommonParam&, const StaffrollNodeData& data)
{
    // Works on a copy because the line data is const. One byte less than the field is copied, so
    // the zeroed last byte always ends the string for strchr.
    char name[sizeof data.first.textId] = {};
    std::memcpy(name, data.first.textId, sizeof name - 1);
    // Cuts at the first dot, so "logo.png" is looked up as "logo" and "a.b.png" as "a".
    if (char* dot = std::strchr(name, '.'))
        *dot = '\0';
    m_sprite.SetImageHandle(FindStaffrollImage(name));
    m_sprite.FitToImage(false);
    m_sprite.SaveState(false);
}

void TextNode::Build()
{
    m_text.SetAlignment(0, 1);
    m_text.SaveState(false);
}

void TextNode::Setup(const StaffrollCommonParam& style, const StaffrollNodeData& data)
{
    const bool left = data.type == kNodeRow1L;
    const StaffrollRowStyle& row = left ? style.row1L : style.row1;
    // The offset marks the left edge of a left-aligned row and the centre of the other kind. It is
    // set on each use because the same node serves both types.
    m_text.SetPivot(left ? 0.0f : 0.5f, 0.5f);
    SetUpLineText(m_text, data.first, row.text.colour);
    m_text.SetPosition(DesignLength(float(row.text.offsetX)), 0.0f);
    m_text.SetScale(row.scale, row.scale);
    m_text.SaveState(false);
}

void WTextNode::Build()
{
    m_container.AddChild(&m_left);
    m_container.AddChild(&m_right);
}

void WTextNode::Setup(const StaffrollCommonParam& style, const StaffrollNodeData& data)
{
    const bool apart = data.type == kNodeRow2RL;
    const StaffrollPairStyle& pair = apart ? style.row2RL : style.row2;
    // For the "apart" type the left text ends at its offset and the right text starts at its own,
    // so both grow outwards. A 100 wide left text at offset 0 covers -100 to 0, where the centred
    // type would cover -50 to 50.
    const struct {
        game_LocalizedText& text;
        const StaffrollText& line;
        const StaffrollTextStyle& style;
        float pivotX;
    } sides[] = {{m_left, data.first, pair.left, apart ? 1.0f : 0.5f},
                 {m_right, data.second, pair.right, apart ? 0.0f : 0.5f}};
    for (const auto& side : sides) {
        SetUpLineText(side.text, side.line, side.style.colour);
        side.text.SetPosition(DesignLength(float(side.style.offsetX)), 0.0f);
        side.text.SetPivot(side.pivotX, 0.5f);
        side.text.SaveState(false);
    }
    // Taken after both texts have their final size, position and pivot, since all of these shape
    // the rectangles. The scale is then applied to the container, and so to the pair as a whole.
    const game_UIObject::Rect both = Common::UI::UnionRect(m_left.GetRect(), m_right.GetRect());
    m_container.SetSize(both.width, both.height);
    m_container.SetScale(pair.scale, pair.scale);
    m_container.SaveState(false);
}

void SandwichedTextNode::Build()
{
    m_text.SetAlignment(0, 1);
    m_text.SaveState(false);
    // The icon is looked up here and not in Setup, so the engine must already know the image when
    // Build runs. The right icon copies the handle and size of the left one.
    m_leftIcon.SetImageHandle(FindStaffrollImage(kSandwichIconImage));
    m_leftIcon.FitToImage(false);
    m_rightIcon.SetImageHandle(m_leftIcon.GetImageHandle());
    m_rightIcon.SetSize(m_leftIcon.GetWidth(), m_leftIcon.GetHeight());
    m_container.AddChild(&m_text);
    m_container.AddChild(&m_leftIcon);
    m_container.AddChild(&m_rightIcon);
}

void SandwichedTextNode::Setup(const StaffrollCommonParam& style, const StaffrollNodeData& data)
{
    const StaffrollSandwichStyle& row = style.row1Sandwiched;
    const float gapL = DesignLength(row.spacingL), gapR = DesignLength(row.spacingR);
    SetUpLineText(m_text, data.first, row.text.colour);
    m_text.SetPivot(0.5f, 0.5f);
    m_text.SetScale(row.scale, row.scale);
    // Same rule as for the text, so the icons match it: the line's colour, or the style's when
    // that is 0.
    const uint32_t colour = data.first.colour != 0 ? data.first.colour : row.text.colour;
    m_leftIcon.SetColour(colour);
    m_rightIcon.SetColour(colour);
    m_container.SetPosition(DesignLength(float(row.text.offsetX)), 0.0f);

    // Read after the text and its scale are set, because the row's width depends on both. The gaps
    // are not multiplied by the row scale.
    const float l = ScaledWidth(m_leftIcon), t = ScaledWidth(m_text), r = ScaledWidth(m_rightIcon);
    const float width = l + gapL + t + gapR + r;
    m_container.SetSize(width, std::max({0.0f, m_leftIcon.GetHeight(), m_text.GetHeight(), m_rightIcon.GetHeight()}));
    // Each child's right end, counted from the container's left edge, placed through its
    // anchor and pivot (both centred by default), so the row reads icon, gap, text, gap, icon.
    const float containerWidth = width * m_container.GetPropertyValue(kPropScaleX);
    // Icons of 20, gaps of 10 and a text of 100 give a width of 160 and right ends of 20, 130 and
    // 160. With centred anchors and pivots and a container scale of 1, the children land at x -70,
    // 0 and 70.
    const struct {
        game_UIObject& child;
        float rightEnd;
        float scaledWidth;
    } row3[] = {{m_leftIcon, l, l}, {m_text, l + gapL + t, t}, {m_rightIcon, width, r}};
    for (const auto& c : row3)
        c.child.SetPosition(c.rightEnd - (c.child.GetPropertyValue(kPropAnchorX) * containerWidth +
                                          c.child.GetPropertyValue(kPropPivotX) * c.scaledWidth),
                            0.0f);
    m_container.SaveState(true);
}

} // namespace Scene::Adv::UI::Staffroll
