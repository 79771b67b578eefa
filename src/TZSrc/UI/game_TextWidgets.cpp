/*
 * Turns text state into requests for the text layer or the font drawer, and arranges several such
 * texts in lines. A localized text builds its request in one place for both measuring and drawing,
 * so the two agree on id, style and wrapping. The display text owns its text nodes, and its lines
 * hold pointers to them: Clear empties the lines, the Add calls fill the last one, and Layout then
 * turns sizes, anchors and pivots into positions. Changes made after Layout do not move anything
 * until it runs again.
 */
#include "TZSrc/UI/game_TextWidgets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QXLib/Text/FontDrawRequest.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

namespace {

// The fraction of the node's size at which the text is placed; Draw multiplies it by width and
// height.
float AlignFactor(int32_t code) { return code == 1 ? 0.5f : code == 2 ? 1.0f : 0.0f; }

TextTransform WorldTransform(const plat::math::Matrix& world)
{
    TextTransform t;
    std::memcpy(t.matrix, world.data(), sizeof t.matrix);
    return t;
}

// The bounds are tested before the conversion, since converting an out-of-range float to uint8_t
// is undefined. Fractions are cut off: 127.5 becomes 127.
uint8_t Clamp255(float value) { return value <= 0.0f ? 0 : value >= 255.0f ? 255 : uint8_t(value); }

} // namespace

// ---- game_LocalizedText ------------------------------------------------------------------

game_LocalizedText::game_LocalizedText() { game_LocalizedText::Initialize(true); }

void game_LocalizedText::Initialize(bool clearName)
{
    // Resets what identifies and styles the text. The scroll counter, its limit and the fit and
    // scroll offsets are not touched here and keep their values.
    game_UIObject::Initialize(clearName);
    std::memset(m_textId, 0, sizeof m_textId);
    m_fontMode = 0;
    m_lineHeight = 31.0f;
    m_isTextId = true;
    std::memset(m_formatArgs, 0, sizeof m_formatArgs);
    std::fill(std::begin(m_formatTexts), std::end(m_formatTexts), nullptr);
    m_style = 0;
    m_textColour = 0xFFFFFFFFu;
    // Left and vertically centred; this sets the codes and the factors together, which must always
    // match.
    SetAlignment(0, 1);
    m_drawModeWord = 0;
    m_flags = 0;
}

void game_LocalizedText::SetFormatArgs(const int32_t args[5]) { std::memcpy(m_formatArgs, args, sizeof m_formatArgs); }

void game_LocalizedText::SetFormatText(int32_t slot, const char* text)
{
    if (slot >= 0 && slot < 5)
        m_formatTexts[slot] = text;
}

void game_LocalizedText::SetAlignment(int32_t h, int32_t v)
{
    m_hAlignCode = h;
    m_vAlignCode = v;
    m_hAlign = AlignFactor(h);
    m_vAlign = AlignFactor(v);
}

void game_LocalizedText::FillRequest(TextDrawParam& request) const
{
    // The request points at the node's own id buffer, so it must not outlive the node. Position,
    // colour and line height are left out; Draw supplies them.
    request.textId = m_textId;
    request.isLiteral = m_isTextId ? 0 : 1;
    request.fontKind = m_fontMode;
    request.styleFlags = uint32_t(m_style);
    // The first format argument is the number a text shows ("^d;").
    request.number = m_formatArgs[0];
    // kInsertSlots must not exceed the five entries of m_formatTexts.
    for (int32_t i = 0; i < TextDrawParam::kInsertSlots; ++i)
        request.insertIds[i] = m_formatTexts[i];
    // Wrapping uses the node's present width, cut to whole units. To measure a wrapped text, set
    // the flag and the width before calling Measure or SetTextID with `measure`, which then
    // replaces that width with the measured one.
    if (m_flags & kFlagWrap) {
        request.styleFlags |= kWrapStyle;
        request.wrapWidth = int32_t(GetWidth());
    }
}

UIPoint game_LocalizedText::Measure() const
{
    TextDrawParam request;
    FillRequest(request);
    cons_LocalizeText::MeasureText(&request);
    float size[2] = {0, 0};
    cons_LocalizeText::GetLineSize(size, &request);
    return {size[0], size[1]};
}

void game_LocalizedText::SetTextID(const char* id, bool measure)
{
    // Clearing the whole buffer first and copying 63 bytes at most keeps it terminated; a null id
    // leaves an empty text. Because of the clearing, the id must not point into this buffer, as
    // the result of GetTextID does.
    std::memset(m_textId, 0, sizeof m_textId);
    if (id)
        std::memcpy(m_textId, id, strnlen(id, sizeof m_textId - 1));
    if (measure) {
        const UIPoint size = Measure();
        SetSize(size.x, size.y);
    }
}

void game_LocalizedText::Update()
{
    if (!(m_flags & kFlagScroll))
        return;
    // The counter runs from 0 to limit - 1: with a limit of 3 it goes 0, 1, 2, 0. A limit of 0 or
    // less holds it at 0, and a counter beyond a lowered limit restarts at 0.
    if (m_counterLimit < 0)
        m_counterLimit = 0;
    m_counter = m_counter < m_counterLimit ? m_counter + 1 : 0;
    if (m_counter == m_counterLimit)
        m_counter = 0;
}

void game_LocalizedText::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    if (!IsActive())
        return;
    const float a = float(colour >> 24) / 255.0f;
    // The node's own colour tints the glyphs through the transform's colour multipliers
    // (a popup's text node is 0xFF794016 over the white text colour); its alpha is already
    // in `a`, which fades the glyph colour below, so the alpha multiplier stays 1.
    TextTransform transform = WorldTransform(world);
    // For 0xFF794016 the multipliers are about 0.47, 0.25 and 0.09, so a white text colour comes
    // out as that brown.
    transform.multiplier[1] = float((colour >> 16) & 0xFFu) / 255.0f;
    transform.multiplier[2] = float((colour >> 8) & 0xFFu) / 255.0f;
    transform.multiplier[3] = float(colour & 0xFFu) / 255.0f;
    TextDrawParam request;
    FillRequest(request);
    // A text centred by code 1 in a 200 wide node is placed at x = 100.
    request.posX = m_hAlign * GetWidth();
    request.posY = m_vAlign * GetHeight();
    request.depth = GetDepth();
    request.renderLayer = GetLayer();
    request.transform = &transform;
    request.glyphScaleX = request.glyphScaleY = 1.0f;
    request.renderParam = int32_t(m_drawModeWord);
    // The glyphs take the text colour with its alpha faded as the tree fades the node.
    request.colour = (m_textColour & 0x00FFFFFFu) | uint32_t(Clamp255(float(m_textColour >> 24) * a)) << 24;
    // Fit and scroll are independent flags; with both set the request carries both widths.
    if (m_flags & kFlagFit)
        request.clipWidth = int32_t(m_fitOffset + GetWidth());
    if (m_flags & kFlagScroll) {
        request.scrollTimer = m_counter;
        request.scrollWidth = int32_t(m_scrollOffset + GetWidth());
    }
    cons_LocalizeText::DrawTextInLine(&request, m_lineHeight, uint32_t(m_vAlignCode), m_hAlignCode);
}

// ---- game_PlayerText ---------------------------------------------------------------------

game_PlayerText::game_PlayerText() { game_PlayerText::Initialize(true); }

void game_PlayerText::Initialize(bool clearName)
{
    // Text and mode are not reset here. A node whose mode is still 0 draws nothing, because Draw
    // knows only the two named modes.
    game_UIObject::Initialize(clearName);
    scale = 1.0f;
    argA = argB = 0;
    flagsA = flagsB = 0;
    useFlags = 0;
    argC = argD = 0;
}

void game_PlayerText::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    if (!IsActive() || !text)
        return;
    // The text is placed at the node's centre, whatever the flags are.
    const float x = GetWidth() * 0.5f, y = GetHeight() * 0.5f;
    // flagsA and flagsB count only while useFlags is non-zero; otherwise a fixed default applies.
    const uint32_t flags = useFlags ? (flagsA | flagsB) : 0x101u;
    if (mode == kModeLoose) {
        DrawFontTextEx(text, x, y, GetLayer(), flags, GetDepth(), colour, scale, argB, argC, world.data(), argD, argA);
    } else if (mode == kModeRecord) {
        // Carries the same values as the loose call, but in a request record and with
        // QX_TEXTFLAG_AT_ONCE added. argB is the width limit and argC the stencil word.
        FontDrawRequest request;
        request.Init();
        request.fontHandle = 0xFFFF;
        request.color = colour;
        request.sortDepth = GetDepth();
        request.scale = scale;
        request.glyphScale = 1.0f;
        request.layer = GetLayer();
        request.textFlags = flags | QX_TEXTFLAG_AT_ONCE;
        request.widthLimit = argB;
        request.stencil = argC;
        DrawFontText(text, x, y, &request, world.data(), argD, argA);
    }
}

// ---- game_DisplayText --------------------------------------------------------------------

game_DisplayText::game_DisplayText() { game_DisplayText::Initialize(true); }

void game_DisplayText::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    for (int32_t i = 0; i < kTexts; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "text%d", int(i));
        m_texts[i].Initialize(true);
        m_texts[i].SetName(name, 0);
        m_texts[i].SetLineHeight(40.0f);
        m_texts[i].SetActive(false);
        AddChild(&m_texts[i]);
    }
    m_playerText.Initialize(true);
    m_playerText.SetName("playertext", 0);
    m_playerText.SetActive(false);
    AddChild(&m_playerText);
    m_textCount = 0;
    m_itemCount = 0;
    m_itemSpacing = 2.0f;
    m_lineGap = 0.0f;
    // There is always at least one line, possibly empty. AddText and AddPlayerText use back(), and
    // Layout uses front() and size() - 1, so all of them depend on this.
    m_lines.assign(1, {});
}

void game_DisplayText::Clear()
{
    for (game_LocalizedText& text : m_texts) {
        text.SetActive(false);
        // Layout counts old positions as offsets, so a text reused without this reset would be
        // shifted by its former place.
        text.SetPosition(0, 0);
    }
    m_lines.assign(1, {});
    m_itemCount = 0;
    m_textCount = 0;
}

void game_DisplayText::AddText(const char* id, uint32_t colour, uint32_t size, bool measure)
{
    // m_textCount is both the number of texts in use and the index of the next free one.
    if (m_textCount >= kTexts)
        return;
    game_LocalizedText& text = m_texts[m_textCount++];
    text.SetColour(colour);
    text.SetLineHeight(float(size));
    // Without `measure` the node keeps its previous size, and Layout works with that.
    text.SetTextID(id, measure);
    text.SetActive(true);
    m_lines.back().push_back(&text);
    ++m_itemCount;
}

void game_DisplayText::AddLine() { m_lines.emplace_back(); }

void game_DisplayText::AddPlayerText(const char16_t* text, uint32_t colour, UIPoint size, UIPoint pivot,
                                     UIPoint anchor)
{
    m_playerText.SetColour(colour);
    // Only the pointer is kept, so the string must stay valid for as long as the node is drawn.
    m_playerText.text = text;
    m_playerText.mode = game_PlayerText::kModeLoose;
    m_playerText.SetSize(size.x, size.y);
    m_playerText.SetPivot(pivot.x, pivot.y);
    m_playerText.SetAnchor(anchor.x, anchor.y);
    m_playerText.SetActive(true);
    m_lines.back().push_back(&m_playerText);
    ++m_itemCount;
}

void game_DisplayText::Layout()
{
    std::vector<UIPoint> sizes;
    float maxWidth = 0, sumHeight = 0;
    for (const UIObjectList& line : m_lines) {
        if (line.empty()) {
            // An empty line still gets an entry, so that sizes and m_lines share their indices. It
            // adds no height, but the gap around it still counts.
            sizes.push_back({0, 0});
            continue;
        }
        // What an item's position was counts as an offset from the laid-out place.
        std::vector<UIPoint> offsets;
        // Saved before the row layout overwrites the positions, and added back after it. A second
        // Layout without a reset in between would therefore take the results of the first as
        // offsets.
        for (game_UIObject* item : line)
            offsets.push_back({item->GetPropertyValue(kPropPositionX), item->GetPropertyValue(kPropPositionY)});
        const game_UIObject* first = line.front();
        // The anchor of the line's first item serves for the whole row.
        LayoutUIObjectsInRow(line, m_itemSpacing,
                             {first->GetPropertyValue(kPropAnchorX), first->GetPropertyValue(kPropAnchorY)}, 0.5f,
                             false);
        for (size_t i = 0; i < line.size(); ++i)
            line[i]->SetPosition(line[i]->GetPropertyValue(kPropPositionX) + offsets[i].x,
                                 line[i]->GetPropertyValue(kPropPositionY) + offsets[i].y);
        const UIPoint size = MeasureUIObjectsRow(line, m_itemSpacing, false);
        sizes.push_back(size);
        maxWidth = std::max(maxWidth, size.x);
        sumHeight += size.y;
    }
    const float total = sumHeight + m_lineGap * float(m_lines.size() - 1);
    const game_UIObject* first = m_lines.front().empty() ? nullptr : m_lines.front().front();
    // The block is placed by the anchor of the very first item, or from 0 downwards if the first
    // line is empty. Two lines of 40 with a gap of 10 make 90; with an anchor of 0.5 the cursor
    // starts at -45. Items with pivot 0.5 then sit at -45 + 20 = -25 and 5 + 20 = 25.
    float cursor = -total * (first ? first->GetPropertyValue(kPropAnchorY) : 0.0f);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        for (game_UIObject* item : m_lines[i])
            item->SetPropertyValue(kPropPositionY, cursor + item->GetHeight() * item->GetPropertyValue(kPropPivotY) +
                                                       item->GetPropertyValue(kPropPositionY));
        cursor += sizes[i].y + m_lineGap;
    }
    SetSize(maxWidth, total);
    SaveState(true);
}

void game_DisplayText::SetTextAlignment(int32_t i, int32_t h, int32_t v)
{
    // Here and in the setters below, an index outside 0..2 is ignored because GetText returns null
    // for it.
    if (game_LocalizedText* t = GetText(i))
        t->SetAlignment(h, v);
}
void game_DisplayText::SetTextColour(int32_t i, uint32_t argb)
{
    // Sets the node colour, as AddText does, and not the glyph colour; Draw multiplies the two.
    if (game_LocalizedText* t = GetText(i))
        t->SetColour(argb);
}
void game_DisplayText::SetTextSize(int32_t i, uint32_t size)
{
    if (game_LocalizedText* t = GetText(i))
        t->SetLineHeight(float(size));
}
void game_DisplayText::SetTextStyle(int32_t i, int32_t style)
{
    // A new style does not change the node's size by itself; UpdateTextSize followed by Layout
    // takes it into account.
    if (game_LocalizedText* t = GetText(i))
        t->SetStyle(style);
}
void game_DisplayText::SetTextAnchor(int32_t i, float x, float y)
{
    if (game_LocalizedText* t = GetText(i))
        t->SetAnchor(x, y);
}
void game_DisplayText::SetTextPivot(int32_t i, float x, float y)
{
    if (game_LocalizedText* t = GetText(i))
        t->SetPivot(x, y);
}
void game_DisplayText::SetTextIsId(int32_t i, bool isId)
{
    if (game_LocalizedText* t = GetText(i))
        t->SetIsTextId(isId);
}
void game_DisplayText::UpdateTextSize(int32_t i)
{
    if (game_LocalizedText* t = GetText(i)) {
        // Measures the text with its present style, wrapping and id mode. The lines move only when
        // Layout runs next.
        const UIPoint size = t->Measure();
        t->SetSize(size.x, size.y);
    }
}

} // namespace Scene::Common::UI
