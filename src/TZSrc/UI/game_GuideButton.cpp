/*
 * Builds button prompts, each a glyph text beside a label and, in style 3, a stretched frame with
 * an overlay on top. Setup does the real work for one prompt: it picks the style's values, sets
 * both texts, places them, sizes the button and saves the result. The manager lends out a fixed
 * array of prompts through a free list and an active list. Its constructor leaves the free list
 * empty, so Clear has to run before the first guide is added. After adding guides, call Layout;
 * Update and Draw then walk the active list.
 */
#include "TZSrc/UI/game_GuideButton.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Debug/TzAssert.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

int32_t GetUITextLanguageIndex() { return CSaveDataManager::GetInstance()->GetTextLanguageIndex(); }

namespace {

constexpr const char* kFrameImage = "Common_TextBgWhite_00.hip";
constexpr float kFrameStretch[4] = {30.0f, 0.0f, 4.0f, 64.0f};
constexpr uint32_t kFrameColour = 0xFFECE7E4u;
constexpr uint32_t kOverlayColour = 0x0048404Du;
constexpr float kIconScale = 0.87f;
constexpr float kFramedTextX = 3.33f;
constexpr float kMaxRowWidth = 1280.0f;

// Vertical offsets of the label and the glyph by text language (authored pixels times
// 0.666667): styles 0 and 1 move both, style 2 only the glyph, style 3 both.
struct LanguageOffsets {
    float textY01, iconY01, iconY2, textY3, iconY3;
};
// Only the first five entries are indexed by the language itself; the sixth is shared by languages
// 5 to 8.
constexpr LanguageOffsets kOffsets[] = {
    {-1.0f, 0.67f, 2.0f, -1.0f, 0.67f},      // 0 Japanese
    {-1.67f, -3.33f, -2.0f, -1.67f, -2.67f}, // 1 English
    {-1.67f, 0.67f, 2.0f, -1.0f, 0.67f},     // 2 Traditional Chinese
    {-2.33f, -1.33f, 2.0f, -1.67f, -0.67f},  // 3 Simplified Chinese
    {-0.33f, 3.33f, 3.33f, -0.33f, 2.67f},   // 4 Korean
    {-1.67f, -3.33f, -2.0f, -1.67f, -2.67f}, // 5-8 French, Italian, German, Spanish
};
constexpr LanguageOffsets kOtherLanguage = {-2.33f, 0.0f, 2.0f, -1.0f, 2.0f};

// Accepts any number: 3 gives entry 3, 7 gives the shared entry 5, and -1 or 9 gives
// kOtherLanguage. The result refers to a constant table, so it stays valid for as long as the
// caller needs it.
const LanguageOffsets& OffsetsFor(int32_t variant)
{
    if (variant >= 0 && variant <= 4)
        return kOffsets[variant];
    if (variant >= 5 && variant <= 8)
        return kOffsets[5];
    return kOtherLanguage;
}

// kNone is what a style outside 0 to 3 keeps, so its texts are never arranged and the measured
// size stays 0 x 0. kRow places both texts as one centred row, while kIconBeforeText leaves the
// label at the origin and moves only the glyph.
enum class RowLayout { kNone, kRow, kIconBeforeText };

} // namespace

// ---- game_GuideButton ----------------------------------------------------------------------

struct game_GuideButton::Block {
    // The four nodes below are held by value and their addresses are handed to AddChild, so the
    // block must stay at one address while the button lives.
    int32_t style = 0;
    game_LocalizedText icon;
    game_LocalizedText label;
    game_SliceSprite background;
    game_SliceSprite overlay;
    float highlightAlpha = 1.0f;
    float normalAlpha = 0.0f;
    // Set by the constructor or SetLayoutVariant and not touched by Initialize, so a pooled button
    // keeps its language through reuse.
    int32_t layoutVariant = 0;
};

game_GuideButton::game_GuideButton() : m_block(std::make_unique<Block>())
{
    // Initialize dereferences m_block, which is why the block is created in the initializer list,
    // ahead of this call.
    game_GuideButton::Initialize(true);
    m_block->layoutVariant = GetUITextLanguageIndex();
}

game_GuideButton::~game_GuideButton() = default;

// Runs at construction and again each time Take hands the button out. Style and the two alphas are
// not reset here because Setup writes them.
void game_GuideButton::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Block& b = *m_block;
    struct Member {
        game_UIObject* node;
        const char* name;
    };
    const Member members[] = {{&b.background, "Bg"}, {&b.icon, "Icon"}, {&b.label, "Text"}, {&b.overlay, "Overlay"}};
    for (const Member& m : members) {
        // The members always drop their old names, whatever clearName says, because they are named
        // again on the next line.
        m.node->Initialize(true);
        m.node->SetName(m.name, 0);
        AddChild(m.node);
    }
}

void game_GuideButton::Setup(const char* labelTextId, const char* iconText, bool iconIsTextId, int32_t style,
                             float fixedWidth)
{
    Block& b = *m_block;
    // Defaults for the unframed styles; style 3 replaces highlightAlpha further down.
    b.highlightAlpha = 1.0f;
    b.normalAlpha = 0.0f;
    b.style = style;
    float textX = 0, textY = 0, iconX = 0, iconY = 0, gap = 0, extraFrameWidth = 0;
    RowLayout layout = RowLayout::kNone;
    const LanguageOffsets& offsets = OffsetsFor(b.layoutVariant);

    const bool framed = style == kStyleFramed;
    if (style >= 0 && style <= kStyleFramed) {
        b.label.SetFontMode(0);
        b.label.SetLineHeight(30.0f);
        b.label.SetColour(style == 0 ? 0xFFFFFFFFu : kBrownLabel);
        b.icon.SetScale(kIconScale, kIconScale);
        gap = kGap;
        // These two flags record whether the button is framed. The sizing below, SetColors,
        // SetFrameWidth and SetHighlight all test them instead of the style number.
        b.background.SetActive(framed);
        b.overlay.SetActive(framed);
        if (style <= 1) {
            textY = offsets.textY01;
            iconY = offsets.iconY01;
            layout = RowLayout::kRow;
        } else if (style == 2) {
            iconY = offsets.iconY2;
            layout = RowLayout::kRow;
        } else {
            // Frame and overlay share one image and one stretch region, so at equal size the
            // overlay covers the frame exactly.
            for (game_SliceSprite* s : {&b.background, &b.overlay}) {
                s->SetImage(kFrameImage);
                s->SetStretchRegion(kFrameStretch[0], kFrameStretch[1], kFrameStretch[2], kFrameStretch[3]);
            }
            b.background.SetColour(kFrameColour);
            // Transparent until highlighted.
            b.overlay.SetColour(kOverlayColour);
            b.overlay.SetPropertyValue(kPropColorA, 0.0f);
            b.highlightAlpha = kHighlightAlpha;
            textX = kFramedTextX;
            iconX = kFramedTextX;
            textY = offsets.textY3;
            iconY = offsets.iconY3;
            extraFrameWidth = kFrameExtraWidth;
            layout = RowLayout::kIconBeforeText;
        }
    }

    // The glyph's kind is known before it is measured: markup is a literal, not an id.
    b.icon.SetIsTextId(iconIsTextId);
    b.label.SetTextID(labelTextId, true);
    b.icon.SetTextID(iconText, true);
    // The language and frame offsets are added to the current positions further down. Without this
    // reset, a second Setup in style 3 would push the label another 3.33 units to the right.
    b.label.SetPosition(0, 0);
    b.icon.SetPosition(0, 0);

    const UIObjectList row = {&b.icon, &b.label};
    UIPoint size{0, 0};
    if (layout == RowLayout::kRow) {
        LayoutUIObjectsInRow(row, gap, {0.5f, 0.5f}, 0.5f, true);
        size = MeasureUIObjectsRow(row, gap, true);
    } else if (layout == RowLayout::kIconBeforeText) {
        // The glyph's right-middle meets the label's left-middle.
        const UIPoint iconPoint = GetUIObjectPoint(b.icon, 1.0f, 0.5f);
        const UIPoint labelPoint = GetUIObjectPoint(b.label, 0.0f, 0.5f);
        // Moves the glyph by the distance between the two points: with its right edge at 20 and
        // the label's left edge at 0, it shifts by -20. The gap plays no part in this placement
        // and is only passed to the measurement.
        b.icon.SetPosition(b.icon.GetPropertyValue(kPropPositionX) + labelPoint.x - iconPoint.x,
                           b.icon.GetPropertyValue(kPropPositionY) + labelPoint.y - iconPoint.y);
        size = MeasureUIObjectsRow(row, gap, false);
    }
    // The offsets come after measuring, so they shift the texts without changing the size computed
    // from them.
    b.label.SetPosition(b.label.GetPropertyValue(kPropPositionX) + textX,
                        b.label.GetPropertyValue(kPropPositionY) + textY);
    b.icon.SetPosition(b.icon.GetPropertyValue(kPropPositionX) + iconX,
                       b.icon.GetPropertyValue(kPropPositionY) + iconY);

    if (b.background.IsActive()) {
        const float w = std::clamp(size.x, 0.0f, kMaxRowWidth);
        UIPoint image{0, 0};
        b.background.GetImageSize(&image);
        // The 4 units of kFrameStretch[2] are taken off the image width before the text width goes
        // in. An image 40 units wide with a 100 unit row gives 40 - 4 + 100 + 6.67 = 142.67. A
        // fixedWidth of 0 or less selects this computed width.
        const float width = fixedWidth > 0.0f ? fixedWidth : (image.x - kFrameStretch[2]) + w + extraFrameWidth;
        // The casts give the list a single element type. The button takes the same size as its
        // frame, so measuring a row of guides counts the frame and not just the texts.
        for (game_UIObject* node : {static_cast<game_UIObject*>(&b.background), static_cast<game_UIObject*>(&b.overlay),
                                    static_cast<game_UIObject*>(this)})
            node->SetSize(width, image.y);
    } else {
        SetSize(size.x, size.y);
    }
    // Comes after the last position and size change so that the finished layout is what gets
    // saved. SetColors and SetFrameWidth run later and save their own changes.
    SaveState(true);
    if (b.overlay.IsActive())
        b.overlay.SetPropertyValue(kPropColorA, b.normalAlpha);
}

void game_GuideButton::SetGuide(const char* labelTextId, int32_t actionIndex, int32_t style, float fixedWidth)
{
    const char* name = GetIconName(actionIndex);
    char tag[32] = {};
    // The tag holds 31 characters, three of them used by "^m" and ";". A name of 28 fits exactly;
    // a name of 40 is cut to its first 29, and the last of those is then overwritten by ";". A
    // null name gives "^m;".
    std::snprintf(tag, sizeof tag, "^m%s;", name ? name : "");
    // A name too long for the tag is cut; the markup still ends with its ';'.
    if (std::strlen(tag) == sizeof tag - 1)
        tag[sizeof tag - 2] = ';';
    Setup(labelTextId, tag, false, style, fixedWidth);
}

void game_GuideButton::SetColors(uint32_t labelColour, uint32_t backgroundColour, uint32_t overlayColour)
{
    Block& b = *m_block;
    // Walks the colour channels by property number, which relies on kPropColorA to kPropColorB
    // being consecutive with no other property between them.
    auto save = [](game_UIObject& node) {
        for (int32_t p = kPropColorA; p <= kPropColorB; ++p)
            node.SaveProperty(p);
    };
    b.label.SetColour(labelColour);
    save(b.label);
    if (b.background.IsActive() && backgroundColour != 0) {
        b.background.SetColour(backgroundColour);
        save(b.background);
    }
    if (b.overlay.IsActive() && overlayColour != 0) {
        b.overlay.SetColour(overlayColour);
        save(b.overlay);
    }
}

// Heights are kept. The button itself is resized only if a sprite was, so an unframed button keeps
// its measured size. In a managed row the neighbours do not move until Layout runs again.
void game_GuideButton::SetFrameWidth(float width)
{
    Block& b = *m_block;
    bool any = false;
    for (game_SliceSprite* s : {&b.background, &b.overlay})
        if (s->IsActive()) {
            s->SetSize(width, s->GetHeight());
            s->SaveProperty(kPropWidth);
            any = true;
        }
    if (any) {
        SetSize(width, GetHeight());
        SaveProperty(kPropWidth);
    }
}

// Does nothing on an unframed button. The alpha is set but not saved, so the highlight is never
// recorded as part of the saved layout.
void game_GuideButton::SetHighlight(bool on)
{
    Block& b = *m_block;
    if (b.overlay.IsActive())
        b.overlay.SetPropertyValue(kPropColorA, on ? b.highlightAlpha : b.normalAlpha);
}

void game_GuideButton::SetLayoutVariant(int32_t variant) { m_block->layoutVariant = variant; }
int32_t game_GuideButton::GetStyle() const { return m_block->style; }
int32_t game_GuideButton::GetLayoutVariant() const { return m_block->layoutVariant; }
// The references returned here and below point into the block and end with the button.
game_LocalizedText& game_GuideButton::GetIcon() { return m_block->icon; }
game_LocalizedText& game_GuideButton::GetLabel() { return m_block->label; }
game_SliceSprite& game_GuideButton::GetBackground() { return m_block->background; }
game_SliceSprite& game_GuideButton::GetOverlay() { return m_block->overlay; }

// ---- game_GuideButtonManager ---------------------------------------------------------------

struct game_GuideButtonManager::Impl {
    virtual ~Impl() = default;
    // Both lists hold pointers into this array. Once Clear has run, each button is in exactly one
    // of them.
    game_GuideButton buttons[kPoolSize];
    UIObjectList free;
    UIObjectList active;
    UIPoint position{0, 0};
    UIPoint offset{0, 0};
    UIPoint rowOrigin{0, 0};
    int32_t gap = 0;
    UIPoint rowSize{0, 0};
};

game_GuideButtonManager::game_GuideButtonManager() : m_impl(std::make_unique<Impl>())
{
    // Neither list can exceed the pool size, so reserving it here avoids later reallocation.
    m_impl->free.reserve(kPoolSize);
    m_impl->active.reserve(kPoolSize);
    SetLayoutVariant(GetUITextLanguageIndex());
}

game_GuideButtonManager::~game_GuideButtonManager() = default;

// Position, offset, row origin, gap and language survive. Buttons are not reset until Take reuses
// them, so callers must drop pointers they got earlier: the same button may soon show another
// guide.
void game_GuideButtonManager::Clear()
{
    Impl& m = *m_impl;
    m.active.clear();
    m.free.clear();
    for (game_GuideButton& b : m.buttons)
        m.free.push_back(&b);
    m.rowSize = {0, 0};
}

game_GuideButton* game_GuideButtonManager::Take()
{
    Impl& m = *m_impl;
    if (m.free.empty()) {
        TzAssertWarn(__FILE__, __LINE__, "game_GuideButtonManager: all %d guide buttons are in use; guide refused",
                     kPoolSize);
        return nullptr;
    }
    // The cast is valid because Clear puts only elements of the button array in the free list.
    // Taking from the back means the first guide after Clear is pool button 7.
    auto* button = static_cast<game_GuideButton*>(m.free.back());
    m.free.pop_back();
    button->Initialize(false);
    char name[16];
    // Numbered by the count before this button joins, so names run from Guide00 to Guide07 in
    // order of adding, opposite to the pool index.
    std::snprintf(name, sizeof name, "Guide%02d", int(m.active.size()));
    button->SetName(name, button->GetId());
    m.active.push_back(button);
    return button;
}

game_GuideButton* game_GuideButtonManager::AddGuide(const char* labelTextId, int32_t actionIndex, int32_t style)
{
    game_GuideButton* button = Take();
    if (button)
        button->SetGuide(labelTextId, actionIndex, style, 0.0f);
    return button;
}

game_GuideButton* game_GuideButtonManager::AddGuideWithTag(const char* labelTextId, const char* iconText,
                                                           bool iconIsTextId, int32_t style)
{
    game_GuideButton* button = Take();
    if (button)
        button->Setup(labelTextId, iconText, iconIsTextId, style, 0.0f);
    return button;
}

// Works on the guides active right now, so it must run again after one is added or resized. With a
// row origin of (1, 0.5) and a row 300 wide, the guides spread from -300 to 0 and end at the
// reference point.
void game_GuideButtonManager::Layout()
{
    Impl& m = *m_impl;
    LayoutUIObjectsInRow(m.active, float(m.gap), m.rowOrigin, 0.5f, false);
    m.rowSize = MeasureUIObjectsRow(m.active, float(m.gap), false);
}

// Position and offset are read by Draw and take effect at once; row origin and gap wait for the
// next Layout.
void game_GuideButtonManager::SetPosition(UIPoint position) { m_impl->position = position; }
void game_GuideButtonManager::SetOffset(UIPoint offset) { m_impl->offset = offset; }
void game_GuideButtonManager::SetSpacing(float x, float y) { m_impl->rowOrigin = {x, y}; }
void game_GuideButtonManager::SetAlign(int32_t gap) { m_impl->gap = gap; }
UIPoint game_GuideButtonManager::GetRowSize() const { return m_impl->rowSize; }
UIPoint game_GuideButtonManager::GetPosition() const { return m_impl->position; }
UIPoint game_GuideButtonManager::GetOffset() const { return m_impl->offset; }
const UIObjectList& game_GuideButtonManager::GetActive() const { return m_impl->active; }

// Looks in the array, not the active list, so it also returns buttons that are not in use.
game_GuideButton* game_GuideButtonManager::GetPoolButton(int32_t index)
{
    return index >= 0 && index < kPoolSize ? &m_impl->buttons[index] : nullptr;
}

// Reaches all eight buttons, used or not, but a guide already set up keeps its offsets until its
// next Setup.
void game_GuideButtonManager::SetLayoutVariant(int32_t variant)
{
    for (game_GuideButton& b : m_impl->buttons)
        b.SetLayoutVariant(variant);
}

void game_GuideButtonManager::Update()
{
    for (game_UIObject* b : m_impl->active)
        b->UpdateTree();
}

void game_GuideButtonManager::Draw(float scaleX, float scaleY, float alpha, float depth, int32_t layer)
{
    const Impl& m = *m_impl;
    // Every guide shares the one reference point; Layout spread them out from it.
    const plat::math::Vec2 at{m.position.x + m.offset.x, m.position.y + m.offset.y};
    const plat::math::Vec2 scale{scaleX, scaleY};
    // Depth and layer are passed down before each draw, so they need not be set when a guide is
    // added.
    for (game_UIObject* b : m.active) {
        b->SetDepth(depth, layer, true);
        b->DrawTreeAt(&at, &scale, 0.0f, alpha);
    }
}

} // namespace Scene::Common::UI
