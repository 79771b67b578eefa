/*
 * Draws system text by rasterising glyphs on demand into one shared image and laying strings out
 * as quads that sample it. QX_LayOutSystemText asks the cache for each glyph, and a miss packs the
 * bitmap into the pixels and marks the image as changed. GetTextureList wraps those pixels in a
 * texture list whose image copies them out in Decode. Cache, list and image point at one another
 * and can go away in either order, so each side clears the other's pointer.
 */
#include "QXLib/Text/QX_SystemFont.h"

#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CTexture.h"
#include "platform/ByteReader.h"
#include "platform/Font.h"
#include "platform/gpu/Gpu.h"
#include "platform/Utf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The cache image as a texture-list image: decoding copies the cache's pixels.
class QX_GlyphCacheImage final : public QX_CTexture {
public:
    explicit QX_GlyphCacheImage(QX_SystemGlyphCache* cache) : m_cache(cache) { m_changed = 1; }
    ~QX_GlyphCacheImage() override = default;

    int Bind(const void*) override { return 1; }
    int Decode(void* dst, int32_t width, int32_t height, int32_t pitch, uint32_t) override
    {
        // m_cache is null once the cache has been destroyed; the target is then left as it is.
        if (!m_cache || !dst)
            return 1;
        const std::vector<uint8_t>& px = m_cache->GetPixels();
        // Copies only the overlap of target and cache, row by row, because the target's pitch can
        // differ from the cache's row size.
        const int32_t w = std::min(width, QX_SystemGlyphCache::kSize), h = std::min(height, QX_SystemGlyphCache::kSize);
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                        px.data() + static_cast<size_t>(y) * QX_SystemGlyphCache::kSize * 4, static_cast<size_t>(w) * 4);
        return 1;
    }
    int StorePixels(const void*, int32_t, int32_t, int32_t, uint32_t) override { return 0; }
    uint32_t GetFormat() const override { return 32; }
    int32_t GetWidth() const override { return QX_SystemGlyphCache::kSize; }
    int32_t GetHeight() const override { return QX_SystemGlyphCache::kSize; }
    int IsVolume() const override { return 0; }

    QX_SystemGlyphCache* m_cache;
};

// The list tells the cache when the texture-list table deletes it (a level release or the
// renderer's shutdown), so that the cache makes a new one when it is drawn again.
class QX_GlyphCacheTextureList final : public QXDX_CDynamicTextureList {
public:
    explicit QX_GlyphCacheTextureList(QX_SystemGlyphCache* cache) : m_cache(cache) {}
    ~QX_GlyphCacheTextureList() override
    {
        // Null when the cache died first or when GetTextureList gave this list up.
        if (m_cache)
            m_cache->ForgetList();
    }
    QX_SystemGlyphCache* m_cache;
};

namespace {

// Create takes no arguments, so the factory object carries the cache pointer to the new list.
class ListFactory final : public QX_CTextureListFactory {
public:
    explicit ListFactory(QX_SystemGlyphCache* cache) : m_cache(cache) {}
    QX_CTextureList* Create() override { return new QX_GlyphCacheTextureList(m_cache); }

private:
    QX_SystemGlyphCache* m_cache;
};

class ImageFactory final : public QX_CTextureFactory {
public:
    explicit ImageFactory(QX_SystemGlyphCache* cache) : m_cache(cache) {}
    QX_CTexture* Create() override { return new QX_GlyphCacheImage(m_cache); }

private:
    QX_SystemGlyphCache* m_cache;
};

constexpr int32_t kPad = 1;   // blank texels between glyphs, so that filtering never bleeds

// The size fills the low 16 bits and the code point sits above them: 'A' at size 24 gives
// 0x410018. Each size of a character is thus a glyph of its own.
uint64_t Key(char32_t cp, int32_t size) { return uint64_t(cp) << 16 | uint32_t(size & 0xFFFF); }

// The text as code points; 8-bit text is UTF-8 (ill-formed bytes show U+FFFD).
std::vector<char32_t> Decode(const void* text, bool utf16)
{
    std::vector<char32_t> out;
    if (!text)
        return out;
    const std::u16string wide =
        utf16 ? std::u16string(static_cast<const char16_t*>(text)) : plat::utf::ToUtf16(static_cast<const char*>(text));
    // A surrogate pair takes two units and gives one code point, so the index moves by the n that
    // the decoder reports.
    for (size_t i = 0; i < wide.size();) {
        size_t n = 1;
        out.push_back(plat::font::DecodeUtf16(wide.data(), wide.size(), i, &n));
        i += n;
    }
    return out;
}

} // namespace

QX_SystemGlyphCache::QX_SystemGlyphCache(plat::font::Face& face)
    : m_face(face), m_pixels(size_t(kSize) * kSize * 4, 0)
{
    Clear();
}

QX_SystemGlyphCache::~QX_SystemGlyphCache()
{
    // The table may outlive the cache at process exit: the list and image forget it.
    if (m_list)
        m_list->m_cache = nullptr;
    if (m_image)
        m_image->m_cache = nullptr;
}

void QX_SystemGlyphCache::Clear()
{
    // Pointers from Get end here, and quads laid out earlier refer to texels that no longer hold
    // their glyphs.
    m_glyphs.clear();
    // White texels with alpha 0: the cache is drawn through the vertex colour.
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = m_pixels[i + 1] = m_pixels[i + 2] = 0xFF;
        m_pixels[i + 3] = 0;
    }
    m_shelfX = m_shelfY = m_shelfHeight = 0;
    MarkChanged();
}

uint32_t QX_SystemGlyphCache::GetPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= kSize || y >= kSize)
        return 0;
    // Blue is the low byte and alpha the high one, so a blank texel reads 0x00FFFFFF, while a
    // position outside the image reads 0.
    return plat::bytes::U32(m_pixels.data() + (size_t(y) * kSize + size_t(x)) * 4);
}

void QX_SystemGlyphCache::MarkChanged()
{
    // Without an image there is nothing to mark; GetTextureList sets the flag itself when it makes
    // one.
    if (m_image)
        m_image->m_changed = 1;
}

// The returned pointer stays valid until Clear or destruction, since later insertions into an
// unordered_map do not move its elements.
const QX_CachedGlyph* QX_SystemGlyphCache::Get(char32_t cp, int32_t size)
{
    if (size <= 0)
        return nullptr;
    const uint64_t key = Key(cp, size);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end())
        return &it->second;
    plat::font::GlyphBitmap bmp;
    // Failures are not stored, so the same glyph is tried again on the next call.
    if (!m_face.Rasterize(cp, size, &bmp))
        return nullptr;
    QX_CachedGlyph g;
    g.left = bmp.left;
    g.top = bmp.top;
    g.advance = bmp.advance;
    // A blank glyph such as a space takes no room in the image but is still stored for its
    // advance.
    if (bmp.width > 0 && bmp.height > 0) {
        if (bmp.width + kPad > kSize || bmp.height + kPad > kSize)
            return nullptr;
        // Shelf packing: glyphs left to right, a new shelf below the tallest of the row.
        if (m_shelfX + bmp.width + kPad > kSize) {
            // At shelfX 1000 a glyph 30 wide needs 1031 columns, so it opens a new shelf. Room
            // left on earlier shelves is not used again.
            m_shelfY += m_shelfHeight;
            m_shelfX = 0;
            m_shelfHeight = 0;
        }
        // The image is full for this height, but a lower glyph may still fit later.
        if (m_shelfY + bmp.height + kPad > kSize)
            return nullptr;
        g.x = m_shelfX;
        g.y = m_shelfY;
        g.width = bmp.width;
        g.height = bmp.height;
        // Writes just the alpha byte; the white colour set by Clear stays.
        for (int32_t y = 0; y < bmp.height; ++y)
            for (int32_t x = 0; x < bmp.width; ++x)
                m_pixels[(size_t(g.y + y) * kSize + size_t(g.x + x)) * 4 + 3] =
                    bmp.coverage[size_t(y) * size_t(bmp.width) + size_t(x)];
        m_shelfX += bmp.width + kPad;
        m_shelfHeight = std::max(m_shelfHeight, bmp.height + kPad);
        MarkChanged();
    }
    return &m_glyphs.emplace(key, g).first->second;
}

int32_t QX_SystemGlyphCache::GetTextureList()
{
    if (m_list)
        return m_listHandle;
    TextureListManager* lists = TextureListManager::GetInstance();
    // The list made by this factory is a QX_GlyphCacheTextureList, which is what makes the
    // static_cast below valid.
    ListFactory listFactory(this);
    int32_t handle = -1;
    if (!lists->AddItem(&listFactory, &handle))
        return -1;
    auto* list = static_cast<QX_GlyphCacheTextureList*>(lists->GetTextureList(handle));
    m_list = list;
    m_listHandle = handle;
    ImageFactory imageFactory(this);
    list->Alloc(1);
    int32_t index = -1;
    // The image must land in slot 0, because it is fetched from there below.
    if (!list->AddTexture(nullptr, &imageFactory, &index) || index != 0 || !list->Create(kSize, kSize, 32, 1)) {
        // The list stays in the table (tables only shrink by level); it is not used.
        list->m_cache = nullptr;
        // The list's link is cut first, so its later deletion cannot reset the handle of a newer
        // list. The next call starts again with a new one.
        ForgetList();
        return -1;
    }
    m_image = static_cast<QX_GlyphCacheImage*>(list->GetTexture(0));
    // Glyphs may have been rasterised before the image existed, so its first state counts as a
    // change.
    m_image->m_changed = 1;
    return m_listHandle;
}

int32_t QX_SystemFontPixelSize(plat::font::Face& face, int32_t cellHeight)
{
    if (cellHeight <= 0)
        return 0;
    // Measures the face once at 256 and scales in proportion: a probe height of 300 and a cell of
    // 24 give 20.48, rounded to 20. The result is at least 1.
    constexpr int32_t kProbe = 256;
    const int32_t probe = face.LineHeight(kProbe);
    // A face that reports no height cannot be scaled, so the cell height itself is used.
    if (probe <= 0)
        return cellHeight;
    return std::max(1, static_cast<int32_t>(std::lround(double(cellHeight) * kProbe / probe)));
}

int32_t QX_LayOutSystemText(QX_SystemGlyphCache& cache, int32_t pixelSize, int32_t lineHeight, const void* text,
                            bool utf16, int32_t x, int32_t y, uint32_t alignment, std::vector<QX_SystemGlyphQuad>* out)
{
    const std::vector<char32_t> cps = Decode(text, utf16);
    if (cps.empty() || pixelSize <= 0)
        return 0;
    const int32_t ascender = cache.GetFace().Ascender(pixelSize);
    const float inv = 1.0f / float(QX_SystemGlyphCache::kSize);
    int32_t lines = 0;
    size_t i = 0;
    // The test includes the end, so text that ends in a break has one more, empty line: "a" plus a
    // line feed counts as 2.
    while (i <= cps.size()) {
        // One line: up to the next break.
        size_t end = i;
        while (end < cps.size() && cps[end] != U'\n' && cps[end] != U'\r')
            ++end;
        // The whole line is summed before anything is placed, because centring and right alignment
        // need its width. Glyphs the cache cannot supply add nothing here and are skipped below as
        // well.
        int32_t width = 0;
        for (size_t k = i; k < end; ++k)
            if (const QX_CachedGlyph* g = cache.Get(cps[k], pixelSize))
                width += g->advance;
        int32_t pen = x;
        // With x 100 and width 41, centring starts at 80 by integer division. Values other than 1
        // and 2 start at x.
        if (alignment == 1)
            pen = x - width / 2;
        else if (alignment == 2)
            pen = x - width;
        const int32_t top = y + lines * lineHeight;
        for (size_t k = i; k < end; ++k) {
            const QX_CachedGlyph* g = cache.Get(cps[k], pixelSize);
            if (!g)
                continue;
            // Blank glyphs add no quad but still move the pen. A null `out` just counts lines,
            // though glyphs are still rasterised.
            if (g->width > 0 && g->height > 0 && out) {
                QX_SystemGlyphQuad q;
                q.x0 = float(pen + g->left);
                // The baseline lies one ascender below the top of the line, and y grows downwards:
                // line top 10, ascender 20 and glyph top 15 put the quad at 15.
                q.y0 = float(top + ascender - g->top);
                q.x1 = q.x0 + float(g->width);
                q.y1 = q.y0 + float(g->height);
                q.u0 = float(g->x) * inv;
                q.v0 = float(g->y) * inv;
                q.u1 = float(g->x + g->width) * inv;
                q.v1 = float(g->y + g->height) * inv;
                out->push_back(q);
            }
            pen += g->advance;
        }
        ++lines;
        if (end >= cps.size())
            break;
        // A carriage return + line feed pair is one break.
        i = end + ((cps[end] == U'\r' && end + 1 < cps.size() && cps[end + 1] == U'\n') ? 2 : 1);
    }
    return lines;
}
