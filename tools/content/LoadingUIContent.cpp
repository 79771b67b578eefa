/*
 * Draws letters, shapes and frames from a JSON description and appends each as a HIP image to an
 * archive in the caller's map. DrawLoadingUIImages reads both source files and parses the font
 * before drawing, because the letters are enlarged from its glyphs. Each finished image goes
 * through Add, which accepts only archives already in the map. A failure comes back as false, and
 * images appended before it stay in the map.
 */
#include "content/LoadingUIContent.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "content/BitmapFontContent.h"
#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"

namespace content_tools {

namespace {

using Archives = std::map<std::string, std::vector<PackageEntry>>;

bool Fail(std::string* error, const std::string& why)
{
    if (error)
        *error = "ui_loading_images.json: " + why;
    return false;
}

// Base 16 takes the text with or without "0x". The digits are ARGB, so "FF0000" has alpha 0; text
// that does not start as a hexadecimal number throws, and the handler in DrawLoadingUIImages
// reports it.
uint32_t Colour(const nlohmann::json& value) { return uint32_t(std::stoul(value.get<std::string>(), nullptr, 16)); }

// The coverage of a shape at (x, y) of a size x size image: 0 or 1.
bool ShapeCovers(const std::string& shape, int32_t size, int32_t x, int32_t y)
{
    // Texels are measured at their centres and the radius stops one short of the side: at size 64
    // r is 31, while column 0 lies 31.5 from the centre and stays empty. On a diagonal the star
    // reaches a quarter of r along both axes, as sqrt(1/4) + sqrt(1/4) = 1.
    const float r = float(size) / 2.0f - 1.0f;
    const float dx = float(x) + 0.5f - float(size) / 2.0f, dy = float(y) + 0.5f - float(size) / 2.0f;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (shape == "disc")
        return d <= r;
    if (shape == "ring")
        return d <= r && d >= r - 8.0f;
    // A four-pointed star: the curve where the square roots of the distances along both
    // axes add up to that of the radius.
    return std::sqrt(std::fabs(dx) / r) + std::sqrt(std::fabs(dy) / r) <= 1.0f;
}

bool Add(Archives& archives, const std::string& archive, const std::string& name, std::vector<uint8_t> bytes,
         std::string* error)
{
    const auto found = archives.find(archive);
    if (found == archives.end())
        return Fail(error, "unknown archive " + archive + " for " + name);
    found->second.push_back({name, std::move(bytes)});
    return true;
}

bool DrawLetters(const nlohmann::json& letters, const std::vector<BitmapGlyph>& glyphs, Archives& archives,
                 std::string* error)
{
    const std::string archive = letters.at("Archive").get<std::string>();
    const int32_t height = letters.at("Height").get<int32_t>(), pixel = letters.at("Pixel").get<int32_t>();
    const int32_t top = letters.at("Top").get<int32_t>();
    const uint32_t ink = Colour(letters.at("Ink")), firstInk = Colour(letters.at("FirstInk"));
    bool first = true;
    for (const nlohmann::json& image : letters.at("Images")) {
        const std::string name = image.at("Name").get<std::string>();
        const std::string character = image.at("Character").get<std::string>();
        const int32_t left = image.at("Left").get<int32_t>(), right = image.at("Right").get<int32_t>();
        const BitmapGlyph* glyph = nullptr;
        // A character has to be a single byte, so a multi-byte UTF-8 letter matches no glyph and
        // is refused below.
        for (const BitmapGlyph& g : glyphs)
            if (character.size() == 1 && g.character == character[0])
                glyph = &g;
        // The width grows with the glyph and its margins, but the height is fixed, so the enlarged
        // glyph has to fit: 7 rows at pixel 4 under a top of 2 need a height of 30.
        if (!glyph || left < 0 || right < 0 || pixel <= 0 || top < 0 || top + glyph->height * pixel > height)
            return Fail(error, "the letter of " + name + " cannot be drawn");
        const int32_t width = left + glyph->width * pixel + right;
        const uint32_t colour = first ? firstInk : ink;
        first = false;
        std::vector<uint8_t> bytes;
        const bool made = HipBytes(width, height, [&](int32_t x, int32_t y) -> uint32_t {
            // The margins have to be sorted out before dividing: integer division rounds towards
            // zero, so the texel just left of the glyph would give -1 / 4 = 0 and repeat its first
            // column.
            if (x < left || y < top)
                return 0;
            const int32_t gx = (x - left) / pixel, gy = (y - top) / pixel;
            if (gx >= glyph->width || gy >= glyph->height)
                return 0;
            return glyph->ink[size_t(gy) * size_t(glyph->width) + size_t(gx)] ? colour : 0u;
        }, bytes, error);
        if (!made || !Add(archives, archive, name, std::move(bytes), error))
            return false;
    }
    return true;
}

} // namespace

bool DrawLoadingUIImages(const std::string& sourceFolder, Archives& archives, std::string* error)
{
    std::vector<uint8_t> text, font;
    if (!ReadWholeFile(sourceFolder + "/ui/ui_loading_images.json", text, error) ||
        !ReadWholeFile(sourceFolder + "/fonts/bitmap_font.txt", font, error))
        return false;
    std::vector<BitmapGlyph> glyphs;
    std::string why;
    if (!ParseBitmapFont(std::string(font.begin(), font.end()), glyphs, &why))
        return Fail(error, "bitmap_font.txt: " + why);
    try {
        const nlohmann::json source = nlohmann::json::parse(text.begin(), text.end());
        if (!DrawLetters(source.at("Letters"), glyphs, archives, error))
            return false;
        for (const nlohmann::json& shape : source.at("Shapes")) {
            const std::string name = shape.at("Name").get<std::string>(), kind = shape.at("Shape").get<std::string>();
            const int32_t size = shape.at("Size").get<int32_t>();
            const uint32_t colour = Colour(shape.at("Colour"));
            // ShapeCovers draws any kind it does not know as a star, so a new kind has to be added
            // in both places. The lower size limit also keeps the radius, by which the star
            // divides, above zero.
            if (size <= 4 || size > 1024 || (kind != "disc" && kind != "ring" && kind != "star"))
                return Fail(error, "unusable shape " + name);
            std::vector<uint8_t> bytes;
            if (!HipBytes(size, size, [&](int32_t x, int32_t y) { return ShapeCovers(kind, size, x, y) ? colour : 0u; },
                          bytes, error) ||
                !Add(archives, shape.at("Archive").get<std::string>(), name, std::move(bytes), error))
                return false;
        }
        for (const nlohmann::json& frame : source.at("Frames")) {
            const std::string name = frame.at("Name").get<std::string>();
            const int32_t size = frame.at("Size").get<int32_t>(), edge = frame.at("Edge").get<int32_t>();
            const int32_t rim = frame.at("Rim").get<int32_t>();
            const uint32_t rimColour = Colour(frame.at("RimColour")), edgeColour = Colour(frame.at("EdgeColour"));
            // Opposite edges may meet but not overlap: size 64 takes an edge of 32, which leaves
            // no transparent middle, and refuses 33.
            if (size <= 0 || size > 1024 || edge < 0 || 2 * edge > size)
                return Fail(error, "unusable frame " + name);
            std::vector<uint8_t> bytes;
            // An edge band of `edge` texels round a transparent middle, its outer `rim`
            // texels darker.
            const bool made = HipBytes(size, size, [&](int32_t x, int32_t y) -> uint32_t {
                // The distance to the nearest side. With size 16, edge 4 and rim 1, texel (5, 2)
                // has inset 2 and gets the edge colour; inset 0 is rim, and 4 or more is
                // transparent.
                const int32_t inset = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
                return inset < rim ? rimColour : inset < edge ? edgeColour : 0u;
            }, bytes, error);
            if (!made || !Add(archives, frame.at("Archive").get<std::string>(), name, std::move(bytes), error))
                return false;
        }
    } catch (const std::exception& e) {
        return Fail(error, e.what());
    }
    return true;
}

} // namespace content_tools
