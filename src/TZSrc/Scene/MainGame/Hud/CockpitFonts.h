#pragma once
// The match's two bitmap digit fonts: the damage font (scene font slot 0, every game type)
// and the round font (slot 1, dodgeball only), each a grid of digit cells on the texture of
// its layout ("num_damage.jonbin", "num_round.jonbin"), and the draw of the event items'
// number texts with them.
#include <cstdint>

#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Text/TZ_CFontBase.h"

// Digits '0'..'9' are cells 0..9; any other character shows cell 0. A glyph is the cell
// without its margin on either side; the pen moves on by the cell less one margin, so text
// measured glyph width by glyph width ("packed") advances cell - 2 x margin a digit and
// normally a whole cell.
class TZ_CFont_CockpitBase : public TZ_CFontBase {
public:
    TZ_CFont_CockpitBase(uint32_t textureWidth, int32_t cell, int32_t columns, int32_t margin)
        : TZ_CFontBase(textureWidth, 64, cell, cell, columns), m_margin(margin)
    {
    }
    int32_t GetCellIndex(uint32_t c) const override { return c >= '0' && c <= '9' ? int32_t(c - '0') : 0; }
    int32_t GetGlyphOffset(const void*, uint32_t) const override { return m_margin; }
    int32_t GetGlyphWidth(const void*, uint32_t) const override { return m_cellWidth - 2 * m_margin; }
    int32_t GetGlyphAdvance(const void*, uint32_t) const override { return m_cellWidth - m_margin; }

private:
    int32_t m_margin;
};

// 128 x 64 texture, cells of 24 in rows of 5, margin 3.
class TZ_CFont_DamageFont final : public TZ_CFont_CockpitBase {
public:
    TZ_CFont_DamageFont() : TZ_CFont_CockpitBase(128, 24, 5, 3) {}
};

// 64 x 64 texture, cells of 16 in rows of 4, margin 2.
class TZ_CFont_RoundFont final : public TZ_CFont_CockpitBase {
public:
    TZ_CFont_RoundFont() : TZ_CFont_CockpitBase(64, 16, 4, 2) {}
};

// The factory of both: kind 0 the damage font, 1 the round font, null for any other kind.
class VANTO_CFontFactory_Cockpit final : public QX_CResourceFactory {
public:
    explicit VANTO_CFontFactory_Cockpit(int32_t kind) : m_kind(kind) {}
    QX_CResourceItem* Create() override;

private:
    int32_t m_kind;
};

// Registers the damage font in scene font slot 0 and, in a dodgeball match (game type 2),
// the round font in slot 1, each with the texture of its layout. A layout that is not
// loaded leaves its font without a texture (its texts then draw nothing).
void RegisterCockpitFonts(int32_t gameType);

// The draw settings of one number text of the event items.
struct CockpitTextEntry {
    uint32_t font = 0;       // 0..15 a scene font slot, 0xFFFF the default, 16 on a font handle + 16
    uint32_t flags = 0;      // text flags (alignment)
    float x = 0.0f, y = 0.0f;
    float scale[2] = {1.0f, 1.0f};
    uint32_t colour = 0xFFFFFFFFu;
    int32_t word0 = 0;
    float z = 0.0f;
    int32_t words[4] = {0, 0, 0, -1};
    int32_t word1 = -1;
};

// The text block the event items draw their numbers with: a text pointer, its own buffer,
// the draw entry and an outline.
struct EventItemParam {
    const char* text = nullptr;
    char buffer[320] = {};
    int32_t spare = 0;
    CockpitTextEntry entry;
    int32_t tail[2] = {};
    uint8_t tailByte = 0;
    float tailScale = 1.0f;
    uint32_t outlineColour = 0xFF000000u;
    int32_t tail2[2] = {};
    // Every field but the buffer and the word after it back to its default; no text.
    void SetDefaults();
};

// Draws `count` text blocks at `layer` with the fonts their entries name: depth (z + 20000)
// / 40000, each colour channel c as c x c / 255. Blocks without a text are skipped.
void DrawCockpitTextList(const EventItemParam* entries, int32_t count, int32_t layer);
// The colour the list draws with.
uint32_t CockpitColour(uint32_t argb);
