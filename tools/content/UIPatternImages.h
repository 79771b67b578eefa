#pragma once
// Placeholder images of the UI's shared frames drawn from a short description: the
// "Pattern" object of an entry of a content/test/src/ui/*_images.json file. Every pattern is
// plain shapes in the description's colours (ARGB hex strings):
//
//   "Gradient"  top to bottom from "Top" to "Bottom", in "Steps" bands of one colour when
//               given; "Rim" rows of "RimColour" at the bottom
//   "Stripes"   vertical stripes "Width" texels wide every "Period" texels, "Colour" on
//               "Ground"
//   "Panel"     a rectangle with corners rounded by "Radius", filled with "Fill", edged by a
//               "Rim" texels wide "RimColour" border; transparent outside
//   "Chevron"   a ">" of "Colour", "Thickness" texels thick, on a transparent ground
//   "Label"     a "Fill" block with "Margin" columns of "MarginColour" at both sides (what a
//               header's paddings cut off; "RightMargin" on the right when given) and "Bars"
//               light bars that tell labels apart
//   "Checker"   squares of "Cell" texels in "Colour" and "Ground"
//   "Face"      a round face ("Fill") with two eyes; "Mouth": "closed", "open", "smile" or
//               "grin" (a smile with the mouth open)
//   "Digit"     the decimal digit "Value" as seven segments of "Colour", "Thickness" texels
//               thick, inside a margin as wide; transparent elsewhere ("Value" 10: a minus)
//   "DigitSheet" a number sheet of 4 x n square cells of "Cell" texels: cells 0..9 the digits
//               in "Colour", "Thickness" texels thick; cells 10 and 11 the signs "Cell10"
//               (or "Sign") and "Cell11" ("Minus", "Plus", "Slash", "Colon" or "Blank", the
//               default); further cells blank
//   "Badge"     a "Panel" with the digit "Value" in "Colour" in its middle
//   "Ring"      a circle "Thickness" texels wide of "Colour" just inside the image (or with
//               its outer edge "Radius" texels from the middle), with ticks "Cross" texels
//               long pointing in from its four sides; "Fill" colours its inside
//
// Any pattern with "Mirror": true is drawn flipped left to right. Any pattern may carry
// "Letters": a list of {"Text", "X", "Y", "Pixel", "Colour"}, each a line of text in the
// bitmap font (`BitmapTextStamp`) with its top-left corner at (X, Y), drawn over the pattern
// (after the mirror: the letters always read the right way round).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace content_tools {

struct BitmapGlyph;

// The image as a 32-bit HIP file; false (with the reason) for an unknown pattern or a
// missing or wrong value, or for "Letters" without the bitmap font's glyphs.
bool DrawPatternImage(const nlohmann::json& pattern, int32_t width, int32_t height, std::vector<uint8_t>& bytes,
                      std::string* error, const std::vector<BitmapGlyph>* font = nullptr);

} // namespace content_tools
