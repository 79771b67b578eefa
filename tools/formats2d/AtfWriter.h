#pragma once
// Writes ATF text tables (see src/QXLib/Layout/QX_CText_ATF.h).
#include <cstdint>
#include <string>
#include <vector>

namespace formats2d_tools {

struct AtfRow {
    std::string label;      // ASCII, no zero byte
    std::u16string text;    // UTF-16
};

// The file: an 80-byte header, the row table, the entry table (a label entry and a text
// entry per row), the label pool and the text pool (on a 16-bit boundary). With
// `sortByLabel` the rows are ordered by label (byte order, stable) so that the search by
// halving finds them.
std::vector<uint8_t> WriteAtf(std::vector<AtfRow> rows, bool sortByLabel = true);

} // namespace formats2d_tools
