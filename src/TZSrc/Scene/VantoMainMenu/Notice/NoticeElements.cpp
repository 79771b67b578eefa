/*
 * Builds the stacked items of a notice page and draws them, together with the helpers that draw a
 * frame part or a list under a given matrix. An item is made in two steps: Initialize attaches its
 * parts to m_view and sets their fixed look, then Setup fills in content and measures it. Setup
 * ends in Place, which turns the measured height into the item's share of the column. From then on
 * Draw needs just a position, since the inner layout is settled. Some Setup steps add to positions
 * already there, so run Setup once after Initialize.
 */
#include "TZSrc/Scene/VantoMainMenu/Notice/NoticeElements.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Math.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::VantoMainMenu::Notice {

namespace {
using namespace Common::UI;
constexpr float kTextLift = 2.000001f;
} // namespace

void DrawPartOf(game_UIObject& part, const plat::math::Matrix& world, UIPoint parentSize, float alpha, float depth,
                int32_t layer)
{
    namespace m = plat::math;
    // The anchor offset is taken in the parent's own space, before `world` applies. An anchor of
    // (0.5, 0) in a parent 800 wide starts the part 400 along the parent's x axis.
    const m::Matrix base = m::Translation(parentSize.x * part.GetPropertyValue(kPropAnchorX),
                                          parentSize.y * part.GetPropertyValue(kPropAnchorY), 0.0f) *
                           world;
    part.SetDepth(depth, layer, true);
    part.DrawTree(&base, alpha);
}

void DrawListIn(game_ElementList& list, const plat::math::Matrix& world, UIPoint inner, float alpha, float depth,
                int32_t layer)
{
    namespace m = plat::math;
    const m::Vec2 origin = m::TransformCoord(m::Vec2{inner.x, inner.y}, world);
    const m::Vec2 zero = m::TransformCoord(m::Vec2{0.0f, 0.0f}, world);
    const m::Vec2 unit = m::TransformCoord(m::Vec2{1.0f, 0.0f}, world);
    // Subtracting the transformed origin removes the translation, leaving the length of the x
    // axis. An axis of (0.6, 0.8) gives 1, so rotation does not alter the scale. A vertical squash
    // in `world` does not reach the list's scale either.
    const float s = std::hypot(unit.x - zero.x, unit.y - zero.y);
    if (s <= 0.0f)
        return;
    list.SetScale(s);
    // Clamped before the cast, because converting a float outside 0 to 255 to uint8_t is
    // undefined. An alpha of 0.5 gives 127.5 and is cut to 127.
    list.SetAlpha(uint8_t(std::clamp(alpha * 255.0f, 0.0f, 255.0f)));
    list.DrawOffset(std::floor(origin.x), std::floor(origin.y), depth, layer);
}

// ---- Common -------------------------------------------------------------------------------

void game_NoticeElementBase::Initialize()
{
    selectable = 0;
    // Derived classes call this before they attach parts, so the view is set up by the time it
    // gets children.
    m_view.Initialize(true);
}

void game_NoticeElementBase::Update() { m_view.UpdateTree(); }

void game_NoticeElementBase::Draw(float x, float y, float depth, int32_t layer)
{
    m_view.SetDepth(depth, layer, true);
    // Worked out at draw time, so a changed maskValue takes effect on the next draw. A mask of 6
    // gives the word 0x10206.
    SetDrawModeWords(kDrawModeBase + maskValue);
    const plat::math::Vec2 position{x, y};
    const plat::math::Vec2 scaling{scale, scale};
    m_view.DrawTreeAt(&position, &scaling, 0.0f, float(alpha) / 255.0f);
}

// Called last in a Setup, once the content height is known. The top is added to the part's
// position, which keeps offsets set earlier. The view covers the content alone, while `height`
// also holds the gaps: a caption with top 16, bar 54.67 and spacing 13.33 takes 84. The state is
// saved after these changes so that it includes them.
void game_NoticeElementBase::Place(game_UIObject& first, const ElementLayout& layout, float contentHeight)
{
    m_top = layout.top;
    first.SetPropertyValue(kPropPositionY, first.GetPropertyValue(kPropPositionY) + layout.top);
    m_view.SetSize(layout.width, contentHeight);
    m_view.SaveState(true);
    height = layout.top + contentHeight + layout.spacing;
}

// ---- Picture ------------------------------------------------------------------------------

void game_NoticeImageElement::Initialize()
{
    game_NoticeElementBase::Initialize();
    m_view.SetPivot(0.0f, 0.0f);
    AttachNamed(m_view, m_sprite, "image");
    m_sprite.SetAnchor(0.5f, 0.0f);
    m_sprite.SetPivot(0.5f, 0.0f);
}

void game_NoticeImageElement::Setup(const ElementLayout& layout, int32_t imageHandle)
{
    m_sprite.SetImageHandle(imageHandle);
    // The sprite takes the image's size here, so this has to follow the handle and precede
    // GetHeight below.
    m_sprite.FitToImage(true);
    Place(m_sprite, layout, m_sprite.GetHeight());
}

// ---- Header -------------------------------------------------------------------------------

void game_NoticeHeaderElement::Initialize()
{
    game_NoticeElementBase::Initialize();
    m_view.SetPivot(0.0f, 0.0f);
    AttachNamed(m_view, m_plate, "bg");
    AttachNamed(m_plate, m_title, "title");
    AttachNamed(m_plate, m_date, "date");
    m_plate.SetAnchor(0.5f, 0.0f);
    m_plate.SetPivot(0.5f, 0.0f);
    SetImageOrBlank(m_plate, "Common_PopInsideBg_00.hip");
    m_plate.SetStretchRegion(30.0f, 30.0f, 4.0f, 4.0f);
    for (game_LocalizedText* text : {&m_title, &m_date}) {
        text->SetColour(kNoticeBrown);
        text->SetTextColour(kNoticeBrown);
        text->SetStyle(4);
    }
    m_title.SetSize(kTitleWidth, 0.0f);
    // Title and date hang from the plate's bottom corners, so extra wrapped lines grow upwards.
    m_title.SetAnchor(0.0f, 1.0f);
    m_title.SetPivot(0.0f, 1.0f);
    m_title.SetPosition(14.000007f, -kTextLift);
    m_date.SetSize(kDateWidth, 0.0f);
    m_date.SetAnchor(1.0f, 1.0f);
    m_date.SetPivot(1.0f, 1.0f);
    m_date.SetPosition(-20.666676f, -kTextLift);
}

void game_NoticeHeaderElement::Setup(const ElementLayout& layout, const char* titleTextId, const char* dateTextId,
                                     int32_t language)
{
    // Each text keeps its width and wraps inside it; its height is what it measures.
    for (auto [text, id] : {std::pair{&m_title, titleTextId}, std::pair{&m_date, dateTextId}}) {
        text->SetTextFlags(game_LocalizedText::kFlagWrap);
        text->SetTextID(id, false);
        // The width comes from Initialize. The wrap flag and the text must both be set before
        // Measure, or the height would not be that of the wrapped lines.
        text->SetSize(text->GetWidth(), text->Measure().y);
    }
    // Design units, negative to move up: Korean gets -8, Japanese or an index above 8 gets -6, the
    // rest about -7.33. This comes on top of the lift from Initialize, so a Korean title ends 10
    // above the plate's bottom edge.
    const float k = language == kLangKorean ? -12.0f : (language == 0 || language > 8) ? -9.0f : -11.0f;
    for (game_LocalizedText* text : {&m_title, &m_date})
        text->SetPropertyValue(kPropPositionY, text->GetPropertyValue(kPropPositionY) + k * kUnit);
    UIPoint own{};
    m_plate.GetImageSize(&own);
    // The plate is not made narrower than its image. `own` starts at zero, so without an image
    // size the layout width decides.
    const float width = std::max(layout.width - kNarrowerThanLayout, own.x);
    const float textHeight = std::max(m_title.GetHeight(), m_date.GetHeight());
    // The taller text sets the plate height. With 40 of text the plate is 60 high in Korean and
    // about 54.67 otherwise.
    const float plateHeight = (language == kLangKorean ? 30.0f : 22.0f) * kUnit + textHeight;
    m_plate.SetSize(width, plateHeight);
    Place(m_plate, layout, plateHeight);
}

void game_NoticeHeaderElement::SetDrawModeWords(uint32_t word)
{
    // The word is given to the parts one by one, so a part added to this element needs its own
    // call here to be drawn with the list's mask.
    m_plate.SetDrawModeWord(word);
    m_title.SetDrawModeWord(word);
    m_date.SetDrawModeWord(word);
}

// ---- Caption ------------------------------------------------------------------------------

void game_NoticeCaptionElement::Initialize()
{
    game_NoticeElementBase::Initialize();
    m_view.SetPivot(0.0f, 0.0f);
    AttachNamed(m_view, m_bar, "bg");
    AttachNamed(m_bar, m_text, "text");
    m_bar.SetAnchor(0.5f, 0.0f);
    m_bar.SetPivot(0.5f, 0.0f);
    SetImageOrBlank(m_bar, "Common_HeaderBg_00.hip");
    m_bar.SetStretchRegion(8.0f, 0.0f, 12.0f, 64.0f);
    m_bar.SetColour(kBarColour);
    UIPoint own{};
    if (m_bar.GetImageSize(&own))
        m_bar.SetSize(own.x, own.y);
    m_text.SetAnchor(0.0f, 0.5f);
    m_text.SetPivot(0.0f, 0.5f);
    m_text.SetPosition(16.666676f, -kTextLift);
    m_text.SetColour(0xFFFFFFFFu);
    m_text.SetTextColour(0xFFFFFFFFu);
}

void game_NoticeCaptionElement::Setup(const ElementLayout& layout, const char* textId, int32_t language)
{
    m_text.SetTextID(textId, true);
    // Moves the text down by 1.33 for Japanese or an index above 8, 0.67 for traditional Chinese
    // and 2 for Korean. The Korean value cancels the kTextLift set in Initialize.
    const float k = (language == 0 || language > 8)  ? 2.0f
                    : language == kLangTraditional ? 1.0f
                    : language == kLangKorean      ? 3.0f
                                                   : 0.0f;
    m_text.SetPropertyValue(kPropPositionY, m_text.GetPropertyValue(kPropPositionY) + k * kUnit);
    UIPoint own{};
    m_bar.GetImageSize(&own);
    m_bar.SetSize(std::max(own.x, layout.width - kNarrowerThanLayout), kBarHeight);
    Place(m_bar, layout, kBarHeight);
}

void game_NoticeCaptionElement::SetDrawModeWords(uint32_t word)
{
    m_bar.SetDrawModeWord(word);
    m_text.SetDrawModeWord(word);
}

// ---- Text ---------------------------------------------------------------------------------

void game_NoticeTextElement::Initialize()
{
    game_NoticeElementBase::Initialize();
    m_view.SetPivot(0.0f, 0.0f);
    AttachNamed(m_view, m_text, "text");
    m_text.SetAnchor(0.0f, 0.0f);
    m_text.SetPivot(0.0f, 0.0f);
    m_text.SetColour(kNoticeBrown);
    m_text.SetTextColour(kNoticeBrown);
    m_text.SetStyle(4);
}

void game_NoticeTextElement::Setup(const ElementLayout& layout, const TextElementParam& param)
{
    const float limit = layout.width + param.widthDelta;
    // Measure needs the width for wrapping. The height of 0 stands until the measured one replaces
    // it below.
    m_text.SetSize(limit, 0.0f);
    m_text.SetTextFlags(game_LocalizedText::kFlagWrap);
    m_text.SetTextID(param.textId, false);
    const UIPoint measured = m_text.Measure();
    m_text.SetSize(limit, measured.y);
    // verticalOffset moves the drawn text but is not part of the height given to Place, so the
    // items below stay where they are.
    m_text.SetPosition(param.x, param.verticalOffset - kTextLift);
    Place(m_text, layout, measured.y);
}

} // namespace Scene::VantoMainMenu::Notice
