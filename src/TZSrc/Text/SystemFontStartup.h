#pragma once
// The start-up step "InitSystemFont": the fonts of the resident font package. Its entry 0
// is the tool font's glyph table, entry 1 a package of font images; each image becomes a
// texture list of kind 1 and a font of the font table ("Font00.hip" the tool font, which
// also takes the glyph table; every other image a fixed-cell system font).
#include <cstddef>
#include <cstdint>

// The font package's logical path and its file-buffer slot.
constexpr const char* kSystemFontPackagePath = "data/ETC/Font.pac";
constexpr uint32_t kSystemFontPackageSlot = 2;

// Makes the fonts of the package in file-buffer slot 2. 1 on success; a package that cannot
// be used is reported by the fatal reporter, naming the file and what is wrong, and 0
// answered. The package stays in its slot: the tool font reads its glyph table in place.
int32_t InitSystemFont();

// The same for a package given in memory (kept by the caller while the fonts live).
int32_t LoadSystemFontPackage(const void* package, size_t size);
