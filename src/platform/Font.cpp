/*
 * Picks a font face and measures UTF-16 text with it. OpenDefaultFace joins the path with the
 * script's face index and falls back to the fixed font, so DefaultFace has something to
 * dereference and keeps for the process. The shorter TextAdvance passes that shared face to the
 * longer one, which walks the text through DecodeUtf16 and adds up the advances.
 */
#include "platform/Font.h"

#include <cstdlib>

namespace plat::font {

std::string DefaultFontPath()
{
    const char* env = std::getenv("FERROLUNE_FONT");
    if (env && *env)
        return env;
    return "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
}

int FaceIndexFor(Script script)
{
    // Face order of the Noto Sans CJK collection: JP, KR, SC, TC.
    switch (script) {
    case Script::Japanese: return 0;
    case Script::Korean: return 1;
    case Script::SimplifiedChinese: return 2;
    case Script::TraditionalChinese: return 3;
    }
    return 0;
}

std::unique_ptr<Face> OpenDefaultFace(Script script)
{
    std::unique_ptr<Face> face = OpenFace(DefaultFontPath(), FaceIndexFor(script));
    return face ? std::move(face) : OpenFixedFace();
}

Face& DefaultFace()
{
    static std::unique_ptr<Face> face = OpenDefaultFace(Script::Japanese);
    return *face;
}

char32_t DecodeUtf16(const char16_t* text, size_t length, size_t i, size_t* units)
{
    *units = 1;
    if (!text || i >= length)
        return 0;
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
        if (i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            *units = 2;
            // For example, 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
        }
        return 0xFFFD;
    }
    if (c >= 0xDC00 && c <= 0xDFFF)
        return 0xFFFD;
    return c;
}

int32_t TextAdvance(Face& face, const char16_t* text, size_t length, int32_t pixelSize)
{
    int32_t width = 0;
    // DecodeUtf16 sets n to 1 or 2 even for a lone surrogate, so the loop moves on and ends.
    for (size_t i = 0; text && i < length;) {
        size_t n = 1;
        const char32_t cp = DecodeUtf16(text, length, i, &n);
        width += face.Advance(cp, pixelSize);
        i += n;
    }
    return width;
}

int32_t TextAdvance(const char16_t* text, size_t length, int32_t pixelSize)
{
    return TextAdvance(DefaultFace(), text, length, pixelSize);
}

} // namespace plat::font
