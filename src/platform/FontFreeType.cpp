// The real font back end: FreeType on an OpenType file or collection.
#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

namespace plat::font {
namespace {

// Owns one FT_Library and one FT_Face. FreeType keeps a current size and a glyph slot on the face,
// so measuring and drawing both change shared state, and a glyph's data has to be copied out
// before the next load.
class FreeTypeFace final : public Face {
public:
    FreeTypeFace(FT_Library lib, FT_Face face) : m_lib(lib), m_face(face) {}
    ~FreeTypeFace() override
    {
        // The face goes first because FT_Done_FreeType also destroys the faces the library still
        // holds.
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_lib);
    }

    bool IsFixed() const override { return false; }
    bool HasGlyph(char32_t cp) const override { return FT_Get_Char_Index(m_face, cp) != 0; }

    bool Rasterize(char32_t cp, int32_t size, GlyphBitmap* out) override
    {
        if (!out || !SetSize(size))
            return false;
        *out = GlyphBitmap{};
        if (FT_Load_Char(m_face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            return false;
        const FT_GlyphSlot g = m_face->glyph;
        // Only 8-bit gray rows can be copied as coverage. A blank such as a space has no rows and
        // passes, giving an empty bitmap that still has an advance.
        if (g->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && g->bitmap.rows != 0)
            return false;
        out->width = static_cast<int32_t>(g->bitmap.width);
        out->height = static_cast<int32_t>(g->bitmap.rows);
        out->left = g->bitmap_left;
        out->top = g->bitmap_top;
        // Advances come in 1/64 pixel, and adding 32 rounds to the nearest: 1000 (about 15.6
        // pixels) becomes 1032 >> 6 = 16.
        out->advance = static_cast<int32_t>((g->advance.x + 32) >> 6);
        out->coverage.resize(size_t(out->width) * out->height);
        for (int32_t y = 0; y < out->height; ++y) {
            // Rows lie pitch bytes apart, which can differ from the width, so they are packed one
            // by one.
            const unsigned char* row = g->bitmap.buffer + static_cast<ptrdiff_t>(y) * g->bitmap.pitch;
            for (int32_t x = 0; x < out->width; ++x)
                out->coverage[size_t(y) * out->width + x] = row[x];
        }
        m_advances[Key(cp, size)] = out->advance;
        return true;
    }

    int32_t Advance(char32_t cp, int32_t size) override
    {
        if (size <= 0)
            return 0;
        const uint64_t key = Key(cp, size);
        auto it = m_advances.find(key);
        if (it != m_advances.end())
            return it->second;
        int32_t adv = 0;
        if (SetSize(size) && FT_Load_Char(m_face, cp, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) == 0)
            adv = static_cast<int32_t>((m_face->glyph->advance.x + 32) >> 6);
        // A failed load is stored as 0 too, so it is not tried again on later calls; a successful
        // Rasterize replaces the entry.
        m_advances[key] = adv;
        return adv;
    }

    int32_t Ascender(int32_t size) override
    {
        return SetSize(size) ? static_cast<int32_t>((m_face->size->metrics.ascender + 32) >> 6) : 0;
    }
    int32_t LineHeight(int32_t size) override
    {
        return SetSize(size) ? static_cast<int32_t>((m_face->size->metrics.height + 32) >> 6) : 0;
    }

private:
    static uint64_t Key(char32_t cp, int32_t size) { return uint64_t(cp) << 16 | uint32_t(size & 0xFFFF); }

    bool SetSize(int32_t size)
    {
        if (size <= 0 || size > 4096)
            return false;
        // m_size changes only after FreeType accepts a size, and its starting 0 matches no request
        // that gets this far.
        if (size == m_size)
            return true;
        if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(size)) != 0)
            return false;
        m_size = size;
        return true;
    }

    FT_Library m_lib;
    FT_Face m_face;
    int32_t m_size = 0;
    std::unordered_map<uint64_t, int32_t> m_advances;
};

} // namespace

// Gives each face a library instance of its own. Until FreeTypeFace takes over both handles, a
// failure here has to release the library.
std::unique_ptr<Face> OpenFace(const std::string& path, int faceIndex, std::string* why)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        if (why)
            *why = "the font library could not start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), faceIndex, &face) != 0) {
        if (why)
            *why = "cannot open face " + std::to_string(faceIndex) + " of " + path;
        FT_Done_FreeType(lib);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return std::make_unique<FreeTypeFace>(lib, face);
}

} // namespace plat::font
