#pragma once
// Fixed-cell fonts: the texture is a grid of equal cells and a character is turned into a
// cell number by the kind. The system font (digits, Latin letters, punctuation and control
// codes that stand for button icons) is one of them.
#include "QXLib/Text/QX_CFontBase.h"

#include <cstdint>

class TZ_CFontBase : public QX_CFontBase {
public:
    TZ_CFontBase(uint32_t textureWidth, uint32_t textureHeight, int32_t cellWidth, int32_t cellHeight, int32_t columns)
        : m_textureWidth(textureWidth), m_textureHeight(textureHeight), m_cellWidth(cellWidth),
          m_cellHeight(cellHeight), m_columns(columns)
    {
    }

    float GetLineHeight() const override { return static_cast<float>(m_cellHeight); }
    int32_t MeasureText(const void* text, int32_t* outWidth, int32_t* outHeight, int32_t charSpacing,
                        int32_t lineSpacing, uint32_t flags) override;
    const void* GetGlyph(const void* text, QX_TextLayout* out, uint32_t flags) override;

    virtual int32_t GetCellIndex(uint32_t c) const = 0;
    virtual int32_t GetGlyphOffset(const void* text, uint32_t flags) const = 0;
    virtual int32_t GetGlyphWidth(const void* text, uint32_t flags) const = 0;
    virtual int32_t GetGlyphAdvance(const void* text, uint32_t flags) const = 0;
    virtual int32_t GetCellWidth(uint32_t) const { return m_cellWidth; }
    virtual int32_t GetCellHeight(uint32_t) const { return m_cellHeight; }

protected:
    // A line break at `text` (line feed, and "\" + "n"; in 16-bit text also CR + LF): its units.
    static int32_t LineBreakLength(const void* text, uint32_t flags);

    uint32_t m_textureWidth;
    uint32_t m_textureHeight;
    int32_t m_cellWidth;
    int32_t m_cellHeight;
    int32_t m_columns;
};

class TZ_CFont_SystemFont final : public TZ_CFontBase {
public:
    static constexpr int32_t kBlankCell = 119;
    TZ_CFont_SystemFont() : TZ_CFontBase(512, 512, 30, 36, 12) {}

    int32_t GetCellIndex(uint32_t c) const override;
    int32_t GetGlyphOffset(const void*, uint32_t) const override { return 0; }
    int32_t GetGlyphWidth(const void*, uint32_t) const override { return m_cellWidth; }
    int32_t GetGlyphAdvance(const void*, uint32_t) const override { return m_cellWidth; }
};

class TZ_CFontFactory_SystemFont : public QX_CResourceFactory {
public:
    QX_CResourceItem* Create() override { return new TZ_CFont_SystemFont; }
};
