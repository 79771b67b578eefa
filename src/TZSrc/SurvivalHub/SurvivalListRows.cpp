/*
 * Draws the rows of the survival lists through one replaceable painter. A row's Draw picks the
 * record at rowIndex from its own copy of the list, works out the name, colours and marks, and
 * hands each piece to the current painter. The default painter finds textures by name and passes
 * them to the engine's draw functions; an image whose texture is not found is skipped. An
 * installed painter is held by plain pointer, so it must stay alive until another one or null
 * replaces it.
 */
#include "TZSrc/SurvivalHub/SurvivalListRows.h"

#include <algorithm>
#include <cstring>

#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/SurvivalHub/HudText.h"

namespace {

SurvivalListPainter g_engineListPainter;
SurvivalListPainter* g_listPainter = &g_engineListPainter;

constexpr uint32_t kRowIconFlags = 0x10205;
constexpr uint32_t kRowYellow = 0xFFFFFF00u, kRowRed = 0xFFFF0000u, kRowWhite = 0xFFFFFFFFu, kRowGrey = 0xFF464646u;
constexpr const char* kRowEmptyName = "DUNEX_Equipment_con_008";
constexpr float kRowTextSize = 40.0f;

// The record's name id cut to 31 characters, or the empty-name text.
void RowNameOf(const char (&name)[32], char (&out)[32])
{
    // Zeroing the buffer and copying at most 31 bytes leaves a terminator in place, even when all
    // 32 bytes of the record's name are used.
    std::memset(out, 0, sizeof out);
    const char* id = name[0] != '\0' ? name : kRowEmptyName;
    const size_t n = strnlen(id, sizeof out - 1);
    std::memcpy(out, id, n);
}

void DrawRowName(const char* id, float x, float y, float depth, int32_t layer, uint32_t colour)
{
    HudTextParam p;
    p.x = x, p.y = y;
    p.depth = depth;
    p.layer = layer;
    p.textId = id;
    p.size = kRowTextSize;
    p.colour = colour;
    p.verticalAlign = 1;
    p.horizontalAlign = 0;
    GetSurvivalListPainter().Text(p);
}

// The colour's alpha times the factor, clamped to 0..255.
uint32_t RowScaleAlpha(uint32_t colour, int32_t factor)
{
    // An alpha of 0x50 (80) times 2 gives 160, and times 4 gives 320, which is clamped to 255. The
    // signed 64-bit product keeps a large factor from overflowing and lets a negative one end at
    // 0.
    const int64_t a = std::clamp<int64_t>(static_cast<int64_t>(colour >> 24) * factor, 0, 255);
    return (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
}

} // namespace

void SurvivalListPainter::Image(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour,
                                float scaleX, float scaleY, uint32_t flags, bool centred)
{
    int32_t handle = -1;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        return;
    // The draw flags are the image's stencil word: 0x10200 and a list's mask value clip it to
    // that list, 0 draws it unclipped.
    DrawImageScaled(handle, x, y, depth, colour, 1, layer, centred ? 1 : 0, scaleX, scaleY, nullptr, 0, 0,
                    int32_t(flags));
}

void SurvivalListPainter::Text(HudTextParam& text) { DrawHudTextPlain(text); }

void SurvivalListPainter::TextAfter(float x, float y, float depth, int32_t layer, const char* textId,
                                    const char* precedingId, uint32_t colour, int32_t number, float size)
{
    DrawHudTextAfter(x, y, depth, layer, textId, precedingId, colour, number, size);
}

void SurvivalListPainter::BoxedText(const GAME_CETCObjParam& object, const char* textId, uint32_t colour)
{
    DrawBoxedTextAtObject(object, textId, 0.0f, 0.0f, 0, u"", colour);
}

void SurvivalListPainter::GlyphBeforeBoxed(const GAME_CETCObjParam& object, const char* glyph, const char* textId,
                                           float dx, float dy, uint32_t colour)
{
    DrawGlyphBeforeTextBoxed(object, glyph, textId, dx, dy, colour);
}

void SurvivalListPainter::Glyph(const char* glyph, float x, float y, float depth, int32_t layer, uint32_t colour)
{
    // The position goes into the translation part of the matrix, and the glyph itself is drawn at
    // 0, 0, so the offset is applied once.
    TextTransform t;
    t.matrix[12] = x;
    t.matrix[13] = y;
    DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32(glyph)), 0.0f, 0.0f, depth, layer, colour, 1, &t, 1, 0, 0);
}

void SurvivalListPainter::Stretched(const char* name, float x, float y, float w, float h, float depth, int32_t layer,
                                    uint32_t colour, uint32_t flags)
{
    int32_t handle = -1;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        return;
    // The source rectangle is given in texels, so the texture object is needed for its width and
    // height; the handle alone is not enough.
    const QX_CTexture* texture = FindDrawTexture(handle, 0, nullptr);
    if (texture == nullptr)
        return;
    const float rect[4] = {x, y, w, h};
    const float whole[4] = {0.0f, 0.0f, float(texture->GetWidth()), float(texture->GetHeight())};
    DrawSprite2D(handle, rect, whole, depth, layer, colour, 1, 0, nullptr, 0, int32_t(flags), 0, 1.0f, 1.0f);
}

void SurvivalListPainter::NineSlice(const char* name, const float rect[4], const float centre[4], float depth,
                                    int32_t layer, uint32_t colour, uint32_t flags)
{
    int32_t handle = -1;
    // The centre slice takes the argument in which Stretched passes the whole texture.
    if (GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        DrawSprite2D(handle, rect, centre, depth, layer, colour, 1, 0, nullptr, 0, int32_t(flags), 0, 1.0f, 1.0f);
}

void SetSurvivalListPainter(SurvivalListPainter* painter) { g_listPainter = painter != nullptr ? painter : &g_engineListPainter; }
SurvivalListPainter& GetSurvivalListPainter() { return *g_listPainter; }

// ---- EquipScrollElement ----------------------------------------------------------------------

EquipScrollElement::EquipScrollElement(int32_t index, float rowHeight, const std::vector<EquipListRow>* records,
                                       OnSelect select)
    : rowIndex(index), rows(records != nullptr ? *records : std::vector<EquipListRow>{}), onSelect(std::move(select))
{
    height = rowHeight;
    maskValue = 5;
    alpha = 255;
    scale = 1.0f;
}

void EquipScrollElement::SetSelect(bool on)
{
    // The flag changes even when the row has no record, but the callback needs a valid index. It
    // runs again on a repeated selection and not at all on deselection. The function must not be
    // empty, since calling an empty std::function throws.
    selected = on ? 1 : 0;
    if (on && rowIndex >= 0 && static_cast<size_t>(rowIndex) < rows.size())
        onSelect(rows[static_cast<size_t>(rowIndex)].key);
}

void EquipScrollElement::SetFavoriteMark(uint8_t flag, uint32_t key)
{
    // The search goes by key because the record may not be the one shown at the moment. Only this
    // row's copy changes, so the other rows, which may come to show the same record while
    // scrolling, need the call too.
    for (EquipListRow& r : rows)
        if (r.key == key) {
            r.favourite = flag;
            return;
        }
}

void EquipScrollElement::DrawIcon(float x, float y, float depth, int32_t layer, const char* image) const
{
    GetSurvivalListPainter().Image(image, x, y, depth, layer, kRowWhite, 1.0f, 1.0f, kRowIconFlags, true);
}

void EquipScrollElement::Draw(float x, float y, float depth, int32_t layer)
{
    if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= rows.size())
        return;
    const EquipListRow& r = rows[static_cast<size_t>(rowIndex)];
    // One height shared by the icons, the name and the level text, so that they line up within the
    // row.
    const float line = y + 26.66668f;
    if (selected != 0)
        DrawIcon(x + 14.33334f, line, depth, layer, "Survival_MoveIcon.hip");
    if (r.equipped != 0) {
        GetSurvivalListPainter().Image("cmn_white.hip", x + 26.333345f, y + 10.000005f, depth, layer, 0x50FFFFFFu,
                                       9.375f, 0.78125f, kRowIconFlags, false);
        DrawIcon(x + 378.66684f, line, depth, layer, "Survival_Equip.hip");
    }
    char name[32];
    RowNameOf(r.name, name);
    // A rarity of 4 or more falls back to white instead of reading past the four colours.
    const uint32_t colour = r.rarity < 4 ? kRarityColours[r.rarity] : kRowWhite;
    DrawRowName(name, x + 31.000015f, line, depth, layer, colour);
    // The level is placed where the name ends, so the id, x and size given here must match those
    // DrawRowName has just used. Level 0 shows no level text.
    if (r.level != 0)
        GetSurvivalListPainter().TextAfter(x + 31.000015f, line, depth, layer, "DUNEX_Equipment_Level", name, kRowYellow,
                                           r.level, kRowTextSize);
    if (r.favourite != 0)
        DrawIcon(x + 405.33353f, line, depth, layer, "Survival_Favorite_Star.hip");
}

// ---- TechniqueScrollElement ------------------------------------------------------------------

TechniqueScrollElement::TechniqueScrollElement(int32_t index, float rowHeight, float marksX,
                                               const std::vector<TechniqueListRow>* records,
                                               std::function<void(uint32_t)> select)
    : rowIndex(index),
      rows(records != nullptr ? *records : std::vector<TechniqueListRow>{}),
      onSelect(std::move(select)),
      markX(marksX)
{
    height = rowHeight;
    maskValue = 5;
    // Draw uses this value as a factor: 255 times 255 is clamped back to 255, so a new row starts
    // fully opaque.
    alpha = 255;
    scale = 1.0f;
}

void TechniqueScrollElement::Draw(float x, float y, float depth, int32_t layer)
{
    if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= rows.size())
        return;
    const TechniqueListRow& r = rows[static_cast<size_t>(rowIndex)];
    const int32_t a = alpha;
    SurvivalListPainter& painter = GetSurvivalListPainter();
    if (selected != 0)
        painter.Image("Survival_MoveIcon.hip", x + 14.33334f, y + 22.000011f, depth, layer, RowScaleAlpha(kRowWhite, a),
                      1.0f, 1.0f, kRowIconFlags, true);
    // A raise in levels wins over display mode 1.
    const int32_t after = r.levelAfter;
    // With equal levels the display mode alone decides. A drop from 5 to 3 in mode kRaised still
    // counts as raised, because lowered is tested only when raised is false; the two never hold
    // together.
    const bool raised = after > r.levelBefore || r.displayMode == TechniqueListRow::kRaised;
    const bool lowered = !raised && (after < r.levelBefore || r.displayMode == TechniqueListRow::kLowered);
    char name[32];
    RowNameOf(r.name, name);
    DrawRowName(name, x + 37.33335f, y + 20.00001f, depth, layer, RowScaleAlpha(raised ? kRowYellow : lowered ? kRowRed : kRowWhite, a));
    // Without level marks the row ends with its name.
    if (r.maxLevel == 0)
        return;
    // The higher of the two levels bounds the coloured marks, so that levels about to be lost are
    // still shown in red and not in grey.
    const int32_t top = std::max<uint8_t>(r.levelBefore, static_cast<uint8_t>(r.levelAfter));
    const bool byLevels = r.displayMode == TechniqueListRow::kByLevels;
    // From level 2 to 4 of 5 in mode kByLevels, marks 1 and 2 are white, 3 and 4 yellow and 5
    // grey. From 4 down to 2, marks 3 and 4 are red instead. In the other modes marks are only
    // white or grey, and the change shows in the name's colour.
    for (int32_t n = 1; n <= r.maxLevel; ++n) {
        uint32_t colour = kRowWhite;
        if (n > top)
            colour = kRowGrey;
        else if (raised && n > r.levelBefore && byLevels)
            colour = kRowYellow;
        else if (lowered && n > after && byLevels)
            colour = kRowRed;
        // The first mark sits at markX and the third 2 * 24.333345, about 48.7, further right.
        painter.Image("cmn_white.hip", x + markX + static_cast<float>(n - 1) * 24.333345f, y + 20.666676f, depth, layer,
                      RowScaleAlpha(colour, a), 0.375f, 0.46875f, 0, true);
    }
}
