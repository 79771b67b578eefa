#pragma once
// A font made by the font tool: a glyph table file (".abc") that maps character codes to
// glyph records in one texture. The font points into the loaded file, which must outlive
// it.
#include "QXLib/Text/QX_CFontBase.h"

#include <cstddef>
#include <cstdint>

class QX_CFont_Tool : public QX_CFontBase {
public:
    static constexpr uint32_t kTypeRange = 4;
    static constexpr uint32_t kTypeMap = 5;
    static constexpr uint32_t kTypeMapPixels = 0x41535720u;   // " WSA"
    static constexpr int kExtraTables = 4;
    // The escape that picks a glyph from an extra table: selector "1"-"4", then the code.
    static constexpr char16_t kExtraEscape = 0x337B;

    QX_CFont_Tool() = default;

    // Reads the table header and points the font into the file; 1, or 0 (font unchanged)
    // for another type or a file too short for what its header announces.
    int SetFontData(const void* data, size_t size);
    // Points extra table `table` (0-3) at a glyph table file of the same format and turns
    // the extended tables on; 0 (nothing changed) as SetFontData.
    int SetExtraTableData(int table, const void* data, size_t size);
    // The owner sets these after SetFontData (0 means 1024).
    void SetTexture(int32_t handle, float width, float height)
    {
        m_textureHandle = handle;
        m_textureWidth = width;
        m_textureHeight = height;
    }

    int32_t CodeToIndex(uint32_t code) const;
    int32_t ExtraCodeToIndex(int table, uint32_t code) const;
    static bool IsSpaceChar(uint32_t code) { return code == 9 || code == 32 || code == 0x3000; }
    // The character to show for the one at `text`: U+25A1 (or a space under
    // QX_TEXT_MISSING_AS_SPACE) when the font cannot show it.
    uint32_t GetDisplayChar(const void* text, uint32_t flags) const;
    // The 16-bit code to draw (byte text: the byte unchanged).
    uint32_t GetGlyphCode(const void* text, uint32_t flags) const { return GetDisplayChar(text, flags); }

    float GetLineHeight() const override { return static_cast<float>(m_main.lineHeight); }
    int32_t MeasureText(const void* text, int32_t* outWidth, int32_t* outHeight, int32_t charSpacing,
                        int32_t lineSpacing, uint32_t flags) override;
    const void* GetGlyph(const void* text, QX_TextLayout* out, uint32_t flags) override;
    int32_t MeasureTextEx(int32_t table, const void* text, int32_t* outWidth, int32_t* outHeight, int32_t charSpacing,
                          int32_t lineSpacing, uint32_t flags, int32_t* outTableCount) override;
    const void* GetGlyphEx(const void* text, QX_TextLayout* out, uint32_t flags) override;

    int32_t GetFirstCode() const { return m_main.first; }
    int32_t GetLastCode() const { return m_main.last; }
    uint32_t GetGlyphCount() const { return m_main.count; }
    float GetTextureWidth() const { return m_textureWidth; }
    float GetTextureHeight() const { return m_textureHeight; }

    // One glyph record as stored.
    struct Record {
        float left, top, right, bottom;
        int32_t xOffset, width, advance;
    };
    // Record `index` of the main table (index 0 for one out of range).
    Record GetRecord(int32_t index) const { return ReadRecord(m_main, index); }
    // The texel rectangle (left, right, top, bottom) of record `index` of the main table
    // when the table has pixel records; false (out unchanged) when it has none.
    bool GetPixelRect(int32_t index, int32_t out[4]) const;

private:
    struct Table {
        int32_t lineHeight = 0;
        uint16_t first = 0;
        uint16_t last = 0;
        uint32_t count = 0;
        const uint8_t* codeMap = nullptr;
        const uint8_t* glyphs = nullptr;
        const uint8_t* pixels = nullptr;
    };
    static bool Parse(const void* data, size_t size, Table* out);
    static int32_t TableIndex(const Table& t, uint32_t code);
    static Record ReadRecord(const Table& t, int32_t index);
    int32_t StepOf(const Table& t, int32_t index, uint32_t flags) const;
    void FillAnswer(const Table& t, int32_t index, QX_TextLayout* out) const;
    // A line break at `text`: the units it takes, else 0.
    static int32_t LineBreakLength(const void* text, uint32_t flags);

    Table m_main;
    Table m_extra[kExtraTables];
    float m_textureWidth = 0.0f;
    float m_textureHeight = 0.0f;
};

// Makes an empty tool font for the font table.
class QX_CFontFactory_Tool : public QX_CResourceFactory {
public:
    QX_CResourceItem* Create() override { return new QX_CFont_Tool; }
};
