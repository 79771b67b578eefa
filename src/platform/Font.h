#pragma once
// plat::font: glyph rasterisation and metrics for the engine's text.
//
// The real back end reads an OpenType font with FreeType; the default is Debian's Noto
// Sans CJK collection, whose faces cover Latin, kana, kanji, hangul and both Chinese
// scripts (the face is chosen by language). When that file is missing, or the process runs
// headless without it, a built-in fixed font takes its place: every character is a box of a
// fixed advance, which keeps layout and caret arithmetic working everywhere.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::font {

// Which face of the collection serves a language.
enum class Script : uint8_t { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

// The collection the real back end opens ($FERROLUNE_FONT overrides it).
std::string DefaultFontPath();
// The face index of a script inside the collection.
int FaceIndexFor(Script script);

// One rasterised glyph: 8-bit coverage, rows top to bottom.
struct GlyphBitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;      // pen x to the bitmap's left edge
    int32_t top = 0;       // baseline to the bitmap's top edge (positive up)
    int32_t advance = 0;   // pen advance in whole pixels
    std::vector<uint8_t> coverage;   // width x height
};

class Face {
public:
    virtual ~Face() = default;
    // True for the built-in fixed font.
    virtual bool IsFixed() const = 0;
    // Whether the face has a glyph of its own for the code point.
    virtual bool HasGlyph(char32_t codePoint) const = 0;
    // Rasterises the glyph at a pixel size (the em height); false when it cannot (a size
    // of 0 or less, or the rasteriser failed). A missing glyph yields the face's own
    // missing-glyph shape.
    virtual bool Rasterize(char32_t codePoint, int32_t pixelSize, GlyphBitmap* out) = 0;
    // Pen advance of one code point at the size, in whole pixels.
    virtual int32_t Advance(char32_t codePoint, int32_t pixelSize) = 0;
    // Baseline distance from the top of a line, and the line height, at the size.
    virtual int32_t Ascender(int32_t pixelSize) = 0;
    virtual int32_t LineHeight(int32_t pixelSize) = 0;
};

// Opens a face of a font file; null (with the reason) when the file cannot be read.
std::unique_ptr<Face> OpenFace(const std::string& path, int faceIndex, std::string* why = nullptr);
// The built-in fixed font.
std::unique_ptr<Face> OpenFixedFace();
// The default collection's face for the script, or the fixed font when it cannot be opened.
std::unique_ptr<Face> OpenDefaultFace(Script script);

// The process-wide face the engine measures and draws with (Japanese face of the default
// collection, or the fixed font); created on first use. Main thread only.
Face& DefaultFace();

// Advance width in pixels of `length` UTF-16 units at a pixel size: the sum of the
// advances of its code points. A surrogate pair is one code point; a lone surrogate counts
// as U+FFFD. Text entry uses it for caret positions.
int32_t TextAdvance(Face& face, const char16_t* text, size_t length, int32_t pixelSize);
int32_t TextAdvance(const char16_t* text, size_t length, int32_t pixelSize);

// Decodes the code point at text[i] (length units in all) and the number of units it takes.
char32_t DecodeUtf16(const char16_t* text, size_t length, size_t i, size_t* units);

} // namespace plat::font
