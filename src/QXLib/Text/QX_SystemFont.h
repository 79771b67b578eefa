#pragma once
// The renderer's system fonts: text queued with the system-font flag is drawn from glyphs
// that plat::font rasterises on first use into one shared cache image, which reaches the
// GPU as a dynamic texture list and is drawn with the screen-texture shader like every
// other sprite. A system font is a face at a cell height (ascent plus descent, in pixels).
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace plat::font {
class Face;
}

class QX_GlyphCacheImage;
class QX_GlyphCacheTextureList;

// One glyph's place in the cache image and its metrics.
struct QX_CachedGlyph {
    int32_t x = 0, y = 0;            // top-left texel in the cache image
    int32_t width = 0, height = 0;   // 0 x 0 for blank glyphs (space)
    int32_t left = 0;                // pen x to the bitmap's left edge
    int32_t top = 0;                 // baseline to the bitmap's top edge (positive up)
    int32_t advance = 0;
};

class QX_SystemGlyphCache {
public:
    static constexpr int32_t kSize = 1024;   // the cache image is kSize x kSize texels

    explicit QX_SystemGlyphCache(plat::font::Face& face);
    ~QX_SystemGlyphCache();
    QX_SystemGlyphCache(const QX_SystemGlyphCache&) = delete;
    QX_SystemGlyphCache& operator=(const QX_SystemGlyphCache&) = delete;

    plat::font::Face& GetFace() const { return m_face; }

    // The glyph of a code point at a pixel size, rasterised into the image on first use;
    // null when it does not fit into what is left of the image (or cannot be rasterised).
    const QX_CachedGlyph* Get(char32_t codePoint, int32_t pixelSize);
    // Forgets every glyph; the image becomes empty.
    void Clear();
    // Rows of the image taken by glyphs so far, out of kSize.
    int32_t GetUsedRows() const { return m_shelfY + m_shelfHeight; }
    int32_t GetGlyphCount() const { return static_cast<int32_t>(m_glyphs.size()); }

    // The image: B, G, R, A per texel, rows top to bottom; white, with the coverage as
    // alpha.
    const std::vector<uint8_t>& GetPixels() const { return m_pixels; }
    uint32_t GetPixel(int32_t x, int32_t y) const;

    // The handle of the texture list that holds the image (made in the texture-list table
    // on first use, and again after the table dropped it); -1 when it cannot be made.
    int32_t GetTextureList();

    // Called by the list and the image as they go away.
    void ForgetList() { m_list = nullptr; m_image = nullptr; m_listHandle = -1; }

private:
    void MarkChanged();

    plat::font::Face& m_face;
    std::unordered_map<uint64_t, QX_CachedGlyph> m_glyphs;
    std::vector<uint8_t> m_pixels;
    int32_t m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    QX_GlyphCacheTextureList* m_list = nullptr;
    QX_GlyphCacheImage* m_image = nullptr;
    int32_t m_listHandle = -1;
};

// One glyph quad of laid-out system text, in pixels, with its texture rectangle.
struct QX_SystemGlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// The em size that gives a face the cell height (ascent plus descent) of a system font.
int32_t QX_SystemFontPixelSize(plat::font::Face& face, int32_t cellHeight);

// Lays out text in a system font of `pixelSize` at (x, y): lines break at line feeds,
// carriage returns and carriage return + line feed pairs; each line is `lineHeight` below
// the previous one and placed by the alignment (0 starts at x, 1 is centred on x, 2 ends at
// x). UTF-16 text when `utf16`, else UTF-8 (invalid bytes show as U+FFFD). Glyphs that do
// not fit into the cache are left out. Appends the quads; returns the number of lines.
int32_t QX_LayOutSystemText(QX_SystemGlyphCache& cache, int32_t pixelSize, int32_t lineHeight, const void* text,
                            bool utf16, int32_t x, int32_t y, uint32_t alignment,
                            std::vector<QX_SystemGlyphQuad>* out);
