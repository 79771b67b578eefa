/*
 * Generates the club room's test files: a binary furniture catalogue, placeholder pictures with
 * their palettes, previews, cursors, widgets and character files, plus manifest and speech text.
 * WriteClubRoomSources drives the files: ReadCatalogueSource turns JSON into items, which then
 * feed the catalogue writer, the picture functions and WriteClubRoomModels. Picture functions
 * compute texels and append package entries to lists that WriteFurnitureImages packs once they are
 * complete. CharacterActions and ClubRoomCharacterManifest both walk RoomCharacterIds, so the
 * files written and the files listed stay in step. Failures return false and stop the remaining
 * steps.
 */
#include "content/ClubRoomContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "content/BitmapFontContent.h"
#include "content/CharacterContent.h"
#include "content/ClubRoomModels.h"
#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace content_tools {

namespace {

constexpr uint32_t kCategoryTable = 64;
// The item records follow the category table directly. With the six categories ReadCatalogueSource
// asks for, they start at 64 + 16 * 6 = 160.
constexpr uint32_t kItemTable = kCategoryTable + 16 * kClubRoomCategoryCount;

// Stores the low 16 bits, low byte first: 0x1234 becomes 34 12. The caller must have sized the
// buffer to hold at + 1.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// Writes one fixed record. Bytes 28 to 35, 39 and 69 are not written and keep the zeros the buffer
// was created with. The last field ends at byte 79, so a record needs at least 80 bytes. Signed
// values go through uint32_t, which stores -2 as FE FF FF FF.
void PutItem(std::vector<uint8_t>& b, size_t at, const ClubRoomCatalogueItem& i)
{
    Put16(b, at, i.id);
    Put16(b, at + 2, i.orderKey);
    PutLE32(b, at + 4, i.nameIndex);
    PutLE32(b, at + 8, i.shopFlag);
    PutLE32(b, at + 12, i.possessionIndex);
    PutLE32(b, at + 16, i.price);
    PutLE32(b, at + 20, uint32_t(i.drawOffsetX));
    PutLE32(b, at + 24, uint32_t(i.drawOffsetY));
    b[at + 36] = i.animFrames;
    b[at + 37] = i.animTicks;
    b[at + 38] = i.animMode;
    PutLE32(b, at + 40, uint32_t(i.hitOffsetX));
    PutLE32(b, at + 44, uint32_t(i.hitOffsetY));
    PutLE32(b, at + 48, uint32_t(i.sizeType));
    PutLE32(b, at + 52, uint32_t(i.reactionKey));
    PutLE32(b, at + 56, uint32_t(i.displayCategory));
    PutLE32(b, at + 60, i.maxCount);
    PutLE32(b, at + 64, uint32_t(i.usable));
    b[at + 68] = i.mirroredTurn;
    Put16(b, at + 70, i.useTarget);
    PutLE32(b, at + 72, uint32_t(i.turnedDrawOffsetX));
    PutLE32(b, at + 76, uint32_t(i.turnedDrawOffsetY));
}

// A missing key yields the fallback, but a key holding something other than a number throws.
// ReadCatalogueSource catches that and reports it.
int32_t Number(const json& item, const char* key, int32_t fallback = 0)
{
    const auto it = item.find(key);
    return it == item.end() ? fallback : it->get<int32_t>();
}

// Leaves both values alone when the key is missing, so the item's defaults stand. A list shorter
// than two throws.
void Pair(const json& item, const char* key, int32_t& a, int32_t& b)
{
    const auto it = item.find(key);
    if (it != item.end()) {
        a = it->at(0).get<int32_t>();
        b = it->at(1).get<int32_t>();
    }
}

} // namespace

// Lays the file out as a 64-byte head, the category table, the item records and then 32 bytes of
// name per item. Items are grouped by category and keep their given order inside a group. One
// whose category lies outside the table's range is left out.
std::vector<uint8_t> WriteMyRoomCatalogue(const std::vector<CatalogueSourceItem>& items)
{
    std::vector<const CatalogueSourceItem*> ordered;
    for (int32_t c = 0; c < kClubRoomCategoryCount; ++c)
        for (const CatalogueSourceItem& i : items)
            if (i.category == c)
                ordered.push_back(&i);
    const uint32_t count = uint32_t(ordered.size());
    // Names start where the records end, so the record size and the count must both be final here.
    // Ten items add 320 bytes of names.
    const uint32_t names = kItemTable + uint32_t(ClubRoomCatalogueItem::kSize) * count;
    std::vector<uint8_t> b(names + 32 * count, 0);
    // The text is exactly 16 bytes long, so no terminator is copied.
    std::memcpy(b.data(), "myroom catalogue", 16);
    PutLE32(b, 32, kCategoryTable);
    PutLE32(b, 48, kItemTable);
    PutLE32(b, 56, count);
    // Running index of a category's first item. Groups of 3, 0 and 2 items get 0, 3 and 3, so an
    // empty category still has a valid start.
    uint32_t first = 0;
    for (int32_t c = 0; c < kClubRoomCategoryCount; ++c) {
        const uint32_t n = uint32_t(std::count_if(ordered.begin(), ordered.end(),
                                                  [c](const CatalogueSourceItem* i) { return i->category == c; }));
        PutLE32(b, kCategoryTable + 16 * uint32_t(c) + 8, n);
        PutLE32(b, kCategoryTable + 16 * uint32_t(c) + 12, first);
        first += n;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Works on a copy because nameIndex is replaced by the item's position after grouping.
        // Records and names are written with the same i, which keeps the two tables aligned.
        ClubRoomCatalogueItem item = ordered[i]->item;
        item.nameIndex = i;
        PutItem(b, kItemTable + ClubRoomCatalogueItem::kSize * i, item);
        // Copies 31 bytes at most, so the last byte of the 32-byte slot stays zero and ends the
        // string. A 40-byte name keeps its first 31.
        std::memcpy(b.data() + names + 32 * i, ordered[i]->name.data(), std::min<size_t>(ordered[i]->name.size(), 31));
    }
    return b;
}

// Collects into a local list and moves it to `items` at the end, so a failed read leaves the
// caller's list as it was.
bool ReadCatalogueSource(const std::string& text, std::vector<CatalogueSourceItem>& items, std::string* error)
{
    try {
        const json root = json::parse(text);
        const json& categories = root.at("categories");
        if (!categories.is_array() || categories.size() != size_t(kClubRoomCategoryCount))
            throw std::runtime_error("\"categories\" must hold six arrays");
        std::vector<CatalogueSourceItem> read;
        int32_t order = 0;
        // The next free possession index, one past the highest seen so far.
        uint32_t possession = 0;
        for (int32_t c = 0; c < kClubRoomCategoryCount; ++c)
            for (const json& e : categories[size_t(c)]) {
                CatalogueSourceItem s;
                s.category = c;
                ClubRoomCatalogueItem& i = s.item;
                i.id = uint16_t(e.at("id").get<int32_t>());
                s.name = e.at("name").get<std::string>();
                // The counter advances for every item, even one that brings its own order: items
                // with none, 50 and none get 1, 50 and 3.
                i.orderKey = uint16_t(Number(e, "order", ++order));
                i.shopFlag = uint32_t(Number(e, "shop"));
                i.possessionIndex = uint32_t(Number(e, "possession", int32_t(possession)));
                // Taking the maximum keeps the defaults clear of explicit indices. After an
                // explicit 10 the next default is 11, and an explicit 3 in between does not lower
                // it.
                possession = std::max(possession, i.possessionIndex + 1);
                i.price = uint32_t(Number(e, "price"));
                i.sizeType = Number(e, "size");
                i.displayCategory = Number(e, "display");
                i.maxCount = uint32_t(Number(e, "max"));
                i.usable = Number(e, "usable");
                i.reactionKey = Number(e, "reaction");
                i.mirroredTurn = uint8_t(Number(e, "mirrored"));
                i.useTarget = uint16_t(Number(e, "use_target"));
                Pair(e, "offset", i.drawOffsetX, i.drawOffsetY);
                Pair(e, "turned_offset", i.turnedDrawOffsetX, i.turnedDrawOffsetY);
                Pair(e, "hit", i.hitOffsetX, i.hitOffsetY);
                if (const auto a = e.find("anim"); a != e.end()) {
                    i.animFrames = uint8_t(a->at(0).get<int32_t>());
                    i.animTicks = uint8_t(a->at(1).get<int32_t>());
                    i.animMode = uint8_t(a->at(2).get<int32_t>());
                }
                read.push_back(s);
            }
        items = std::move(read);
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("furniture catalogue source: ") + e.what();
        return false;
    }
}

namespace {

// ---- Furniture images -----------------------------------------------------------------------------
// Placeholder pieces: a box standing on the piece's footprint (seen as the room sees it, a
// cell 48 x 23 texels), a flat tile for a floor kind and the door mat, a panel on the wall,
// each with its letter and number written on it. The images are indexed: entry 0 clear,
// 1 the top, 2 and 3 the sides, 4 the edges, 5 the writing; each has its own palette.

constexpr float kCellHalfWidth = 48.0f;
// Both values are half sizes: a footprint of 1 x 1 spans 96 texels across and 45.88 down.
constexpr float kCellHalfHeight = 22.94f;
constexpr uint8_t kClear = 0, kTop = 1, kLeftSide = 2, kRightSide = 3, kEdge = 4, kInk = 5;

// Rounds up to a power of two from 32 to 512: 33 gives 64, 10 gives 32, and 600 is held at 512.
int32_t PowerOfTwoAtLeast(float v)
{
    return std::clamp(int32_t(std::exp2(std::ceil(std::log2(std::max(v, 32.0f))))), 32, 512);
}

// The footprint (along a, along b) of a catalogue piece, as the room lays it.
void Footprint(const CatalogueSourceItem& s, int32_t& along, int32_t& across)
{
    // Indexed by the size type, 0 to 12. Different types may share a footprint, as 1 and 10 do, so
    // the type cannot be recovered from it.
    static constexpr int32_t kSizes[13][2] = {{0, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3},
                                              {4, 4}, {1, 2}, {3, 1}, {1, 1}, {2, 2}, {4, 1}};
    // A type out of range falls back to entry 0, an empty footprint. For a wall piece
    // FurnitureImages raises that to one slot.
    const int32_t t = s.item.sizeType >= 0 && s.item.sizeType <= 12 ? s.item.sizeType : 0;
    along = kSizes[t][0];
    across = kSizes[t][1];
    // These cases override the table: item 250 of category 0 is 4 x 1 and a piece of category 3 is
    // 2 x 2, whatever size type the catalogue gives.
    if (s.category == 0 && s.item.id == 250) {
        along = 4;
        across = 1;
    } else if (s.category == 3) {
        along = across = 2;
    }
}

// Glyphs of the bitmap font, `pixel` texels a dot, one dot apart.
struct Writing {
    // Borrowed, not owned: the glyph list must outlive the label and the copies made of it.
    const std::vector<BitmapGlyph>* glyphs;
    std::string text;
    // FurnitureImages leaves the position at 0; BoxTexels and PanelTexels set it on a copy once
    // they know where the face lies.
    int32_t left, top, pixel;
    const BitmapGlyph* Glyph(char c) const
    {
        // Searches in list order, so the first glyph of a character wins. A character the font
        // lacks gives null, which both callers skip.
        for (const BitmapGlyph& g : *glyphs)
            if (g.character == c)
                return &g;
        return nullptr;
    }
    // Tells whether a texel is covered by the text, by walking the glyphs from the left for each
    // query. A character without a glyph takes no space here, nor in Width, so centred text stays
    // centred.
    bool Inks(int32_t x, int32_t y) const
    {
        int32_t pen = left;
        for (const char c : text) {
            const BitmapGlyph* g = Glyph(c);
            if (g == nullptr)
                continue;
            // Integer division rounds towards zero, so a texel just left of the pen would also
            // give column 0. The tests x >= pen and y >= top below rule that out.
            const int32_t gx = (x - pen) / pixel, gy = (y - top) / pixel;
            if (x >= pen && y >= top && gx < g->width && gy < g->height && g->ink[size_t(gy * g->width + gx)])
                return true;
            // One empty dot follows each glyph: a glyph 5 dots wide at 2 texels a dot moves the
            // pen by 12.
            pen += (g->width + 1) * pixel;
        }
        return false;
    }
    // Includes the empty dot after the last glyph, as the pen does in Inks.
    int32_t Width() const
    {
        int32_t w = 0;
        for (const char c : text)
            if (const BitmapGlyph* g = Glyph(c))
                w += (g->width + 1) * pixel;
        return w;
    }
};

// Where the room puts a piece's anchor cell's top corner in its image: the image is drawn
// centred on the anchor moved by the image's offset for its size (screen pixels, the image
// at 2/3) and by the catalogue's offset less 56, the 56 lifting the anchor onto the floor
// the previews and the characters stand on.
struct Corner {
    // In texels, with y growing downwards. FloorAnchor measures it from the image's upper left
    // corner, while DiamondImage takes it from the image's centre.
    float x, y;
};
Corner FloorAnchor(int32_t w, int32_t h, int32_t category, int32_t offsetX, int32_t offsetY)
{
    // Offsets in screen pixels, picked by the image's height and then its width. A size without a
    // case of its own keeps 0 or its row's last value, so a new image size needs a look here.
    float ox = 0.0f, oy = 0.0f;
    switch (h) {
    case 64: oy = 92.0f; break;
    case 128: oy = w == 64 ? 61.0f : w == 256 ? 85.0f : 71.0f; break;
    case 256: oy = w == 64 ? 54.0f : w == 128 ? 28.0f : w == 256 ? 42.0f : w == 512 ? 64.0f : 48.0f; break;
    case 512: ox = w == 256 ? 2.0f : 0.0f, oy = w == 256 ? 12.0f : 0.0f; break;
    default: break;
    }
    oy += category == 1 ? 8.0f : 0.0f;
    ox += category == 3 ? 1.0f : 0.0f;
    // The factor 1.5 turns screen pixels into texels, being the inverse of 2/3. A 256 x 256 image
    // of category 0 without catalogue offsets has oy 42, which gives (128, 128 - 63 = 65);
    // category 1 adds 8 and gives y 53.
    return {float(w) / 2.0f - 1.5f * ox - float(offsetX), float(h) / 2.0f - 1.5f * oy - float(offsetY)};
}

// A box of `height` texels on a footprint of `along` x `across` cells in a w x h image,
// its top corner at `corner`; the writing across its top.
std::vector<uint8_t> BoxTexels(int32_t w, int32_t h, int32_t along, int32_t across, float height, Corner corner,
                               const Writing& label)
{
    const float topX = corner.x;
    const float topY = corner.y;
    const float bottomX = topX - float(along) * kCellHalfWidth + float(across) * kCellHalfWidth;
    // The label arrives const, so its position is set on a copy.
    Writing placed = label;
    placed.left = int32_t(topX + float(across - along) * kCellHalfWidth / 2.0f) - label.Width() / 2;
    placed.top = int32_t(topY - height + float(along + across) * kCellHalfHeight / 2.0f) - 3 * label.pixel;
    std::vector<uint8_t> texels(size_t(w) * size_t(h), kClear);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Horizontal distance from the top corner in half cells, taken at the texel's centre.
            // For a given column sMin and sMax bound the rows of the ground diamond, counted in
            // half cells down from that corner.
            const float q = (float(x) + 0.5f - topX) / kCellHalfWidth;
            const float sMin = std::fabs(q), sMax = std::min(2.0f * float(across) + q, 2.0f * float(along) - q);
            // A column beside the footprint has an empty span, so its texels stay clear.
            if (sMin > sMax)
                continue;
            const float s = (float(y) + 0.5f - topY) / kCellHalfHeight;
            // The same texel measured against the top face, which is the ground diamond moved up
            // by `height` texels.
            const float raised = (float(y) + 0.5f + height - topY) / kCellHalfHeight;
            uint8_t& t = texels[size_t(y) * size_t(w) + size_t(x)];
            // The top face is tested first. What lies below it but still inside the ground
            // diamond's lower edge is a side, and everything else stays clear.
            if (raised >= sMin && raised <= sMax) {
                // 0.08 of a half cell is about 1.8 texels. The rim is chosen before the writing,
                // so the edge line stays unbroken where a label reaches it.
                const bool rim = raised - sMin < 0.08f || sMax - raised < 0.08f;
                t = rim ? kEdge : placed.Inks(x, y) ? kInk : kTop;
            } else if (s <= sMax && raised > sMax) {
                t = float(x) < bottomX ? kLeftSide : kRightSide;
            }
        }
    return texels;
}

// A panel hung on the left wall (rising to the right, 47 texels a slot of 97); mirrored for
// the right wall, its writing kept readable.
std::vector<uint8_t> PanelTexels(int32_t w, int32_t h, int32_t slots, float height, bool mirrored, const Writing& label)
{
    std::vector<uint8_t> texels(size_t(w) * size_t(h), kClear);
    // One slot with height 70 in a 128 x 128 image has run 97, left 15.5 and base 125. Its lower
    // edge climbs from row 125 to row 78 and its upper edge from row 55 to row 8.
    const float run = float(slots) * 97.0f, rise = float(slots) * 47.0f;
    const float left = (float(w) - run) / 2.0f, base = float(h) - 3.0f;
    Writing placed = label;
    placed.left = w / 2 - label.Width() / 2;
    placed.top = int32_t(base - rise / 2.0f - height / 2.0f) - 3 * label.pixel;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Only the geometry uses the flipped column. Inks below is still asked about the real
            // x, so the label reads left to right on both walls.
            const float px = mirrored ? float(w) - 1.0f - float(x) : float(x);
            // Position along the panel as a fraction from 0 to 1; it sets the height of the
            // slanted edges as well as the side rims.
            const float along = (px + 0.5f - left) / run;
            if (along < 0.0f || along > 1.0f)
                continue;
            const float bottom = base - along * rise, top = bottom - height;
            if (float(y) + 0.5f < top || float(y) + 0.5f > bottom)
                continue;
            // The side rims are 3% of the run and grow with the slots, while the upper and lower
            // rims stay about 2 texels.
            const bool rim = along < 0.03f || along > 0.97f || float(y) - top < 2.0f || bottom - float(y) < 2.0f;
            // The two halves get different shades. When mirrored the halves swap with the rest of
            // the panel.
            const uint8_t face = along < 0.5f ? kLeftSide : kRightSide;
            texels[size_t(y) * size_t(w) + size_t(x)] = rim ? kEdge : placed.Inks(x, y) ? kInk : face;
        }
    return texels;
}

// Derives a piece's colours from its category and id, so a rebuild gives the same ones. Item 1 of
// category 0 sits at 37 degrees. The edge and writing colours are the same for all pieces.
std::vector<uint32_t> PiecePalette(int32_t category, int32_t id, int32_t frame)
{
    const float hue = float((id * 37 + category * 71) % 360) * 3.14159265f / 180.0f;
    // Each frame is 10% darker than the one before, and the cycle restarts after four: factors
    // 1.0, 0.9, 0.8, 0.7, then 1.0 again. This makes an animation visible.
    const float lift = 1.0f - 0.1f * float(frame % 4);
    auto colour = [&](float shade) {
        // The phases 0, -2.1 and 2.1 radians place the three channels about a third of a turn
        // apart. Before shading a channel runs from 70 to 230.
        const auto c = [&](float phase) {
            return uint32_t(std::clamp((150.0f + 80.0f * std::cos(hue + phase)) * shade * lift, 0.0f, 255.0f));
        };
        return 0xFF000000u | c(0.0f) << 16 | c(-2.1f) << 8 | c(2.1f);
    };
    // The unnamed entries stay 0, and so does entry 0, which BoxTexels and PanelTexels use for the
    // clear part.
    std::vector<uint32_t> p(256, 0u);
    p[kTop] = colour(1.0f);
    p[kLeftSide] = colour(0.75f);
    p[kRightSide] = colour(0.55f);
    p[kEdge] = 0xFF28262Cu;
    p[kInk] = 0xFFFFFFFFu;
    return p;
}

// Appends an image and its palette together, so the two lists keep the same length and order. When
// the encoding fails neither list grows.
bool AddIndexedImage(const std::string& name, int32_t w, int32_t h, const std::vector<uint8_t>& texels,
                     const std::vector<uint32_t>& palette, std::vector<PackageEntry>& images,
                     std::vector<PackageEntry>& palettes, std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!HipBytesOfFormat(1, w, h, [&](int32_t x, int32_t y) { return uint32_t(texels[size_t(y) * size_t(w) + size_t(x)]); },
                          bytes, error))
        return false;
    images.push_back({name, std::move(bytes)});
    // The palette takes the image's name up to the first dot: "FURNITURE_F_012_000.hip" is paired
    // with "FURNITURE_F_012_000.hpl".
    palettes.push_back({name.substr(0, name.find('.')) + ".hpl", formats2d_tools::WritePalette(palette)});
    return true;
}

// Every frame of every floor, second floor and wall piece and every floor kind; turned
// images (+ 100) for the floor pieces drawn without mirroring, the right wall's for the wall.
bool FurnitureImages(const std::vector<CatalogueSourceItem>& items, const std::vector<BitmapGlyph>& glyphs,
                     std::vector<PackageEntry>& images, std::vector<PackageEntry>& palettes, std::string* error)
{
    static constexpr char kLetters[4] = {'F', 'P', 'D', 'G'};
    for (const CatalogueSourceItem& s : items) {
        // Also keeps the index into the four letters in range.
        if (s.category > 3)
            continue;
        const int32_t id = s.item.id;
        const char letter = kLetters[s.category];
        int32_t along = 0, across = 0;
        Footprint(s, along, across);
        // An animation length of 0 means a still piece, which needs one image.
        const int32_t frames = std::max<int32_t>(1, s.item.animFrames);
        for (int32_t frame = 0; frame < frames; ++frame)
            for (const bool turned : {false, true}) {
                if (s.category == 3 && !turned)
                    continue; // a floor kind shows image 100 only
                // A piece of category 0 or 1 that is turned by mirroring needs no turned image of
                // its own. Wall pieces ignore the flag and get both.
                if (turned && s.category != 2 && s.category != 3 && s.item.mirroredTurn)
                    continue;
                char text[16];
                // Gives "F012" for a still piece and "F012-1" for frame 1 of an animated one. The
                // shorter format leaves the last argument unused, which printf functions permit.
                std::snprintf(text, sizeof text, frames > 1 ? "%c%03d-%d" : "%c%03d", letter, id, frame);
                const Writing label{&glyphs, text, 0, 0, 2};
                int32_t w = 0, h = 0;
                std::vector<uint8_t> texels;
                if (s.category == 2) {
                    // At least one slot, as an unknown size type gives a footprint of 0 and
                    // PanelTexels divides by the run.
                    const int32_t slots = std::max(1, along);
                    const float height = id == 250 ? 150.0f : 70.0f * float(slots);
                    w = PowerOfTwoAtLeast(float(slots) * 97.0f + 8.0f);
                    // Adds the panel's climb to its height, plus a margin of 8. One slot needs 47
                    // + 70 + 8 = 125 rows and gets 128.
                    h = PowerOfTwoAtLeast(float(slots) * 47.0f + height + 8.0f);
                    texels = PanelTexels(w, h, slots, height, turned, label);
                } else {
                    // Turning a piece swaps the sides of its footprint. Category 3 is left alone,
                    // its footprint being square.
                    const int32_t a = turned && s.category != 3 ? across : along;
                    const int32_t b = turned && s.category != 3 ? along : across;
                    const bool flat = s.category == 3 || id == 250;
                    // The height grows with the longer side: a 1 x 1 piece is 30 + 14 = 44 texels
                    // high, one of 4 x 1 is 86.
                    const float height = flat ? 3.0f : 30.0f + 14.0f * float(std::max(a, b));
                    w = PowerOfTwoAtLeast(float(a + b) * kCellHalfWidth * 2.0f);
                    // Doubled so that there is room on both sides of the anchor. A 1 x 1 piece of
                    // height 44 needs 2 * (45.88 + 44) = 179.76 rows and gets 256. The size also
                    // selects the offset in FloorAnchor, so changing it moves the piece.
                    h = std::max(64, PowerOfTwoAtLeast((float(a + b) * kCellHalfHeight + height) * 2.0f));
                    const int32_t ox = turned ? s.item.turnedDrawOffsetX : s.item.drawOffsetX;
                    const int32_t oy = turned ? s.item.turnedDrawOffsetY : s.item.drawOffsetY;
                    texels = BoxTexels(w, h, a, b, height, FloorAnchor(w, h, s.category, ox, oy), label);
                }
                char name[40];
                // Turned images are numbered 100 higher: frame 1 of piece F012 is
                // "FURNITURE_F_012_001.hip", its turned image "FURNITURE_F_012_101.hip".
                std::snprintf(name, sizeof name, "FURNITURE_%c_%03d_%03d.hip", letter, id, frame + (turned ? 100 : 0));
                if (!AddIndexedImage(name, w, h, texels, PiecePalette(s.category, id, frame), images, palettes, error))
                    return false;
            }
    }
    return true;
}

// The previews the room draws at 0.475 of a high-resolution image: a cell is 101 x 48
// texels there. A footprint of `along` x `across` cells (the image "<l>x<e>" of a piece
// has e along a and l along b), cell lines in the rim colour.
// `topFromCentre` is where the footprint's top corner lies from the image's centre.
bool DiamondImage(const std::string& name, int32_t along, int32_t across, uint32_t fill, uint32_t rim,
                  Corner topFromCentre, std::vector<PackageEntry>& out, std::string* error)
{
    constexpr float kHalfW = 101.0f, kHalfH = 48.3f;
    const float left = topFromCentre.x - float(along) * kHalfW, right = topFromCentre.x + float(across) * kHalfW;
    const float top = topFromCentre.y, bottom = topFromCentre.y + float(along + across) * kHalfH;
    // The image is made twice as large as its farthest side plus 4 texels, which keeps the given
    // centre in the middle. A 1 x 1 diamond with its corner on the centre reaches 101 sideways and
    // 96.6 down, giving 210 x 200.
    const int32_t w = 2 * int32_t(std::max(std::fabs(left), std::fabs(right)) + 4.0f);
    const int32_t h = 2 * int32_t(std::max(std::fabs(top), std::fabs(bottom)) + 4.0f);
    const float topX = float(w) / 2.0f + topFromCentre.x, topY = float(h) / 2.0f + topFromCentre.y;
    std::vector<uint8_t> bytes;
    const bool made = HipBytes(w, h, [&](int32_t x, int32_t y) -> uint32_t {
        // Undoes the slanted projection: u counts cells from the top corner down to the left, v
        // down to the right. A texel is inside when u is within 0 to `along` and v within 0 to
        // `across`.
        const float q = (float(x) + 0.5f - topX) / kHalfW, s = (float(y) + 0.5f - topY) / kHalfH;
        const float u = (s - q) / 2.0f, v = (s + q) / 2.0f;
        if (u < 0.0f || v < 0.0f || u > float(along) || v > float(across))
            return 0u;
        // Distance to the nearest cell line in cells, 0 on a whole number. Inner lines are drawn
        // as well as the outline, so the cells of a larger footprint can be counted.
        const float du = std::min(u - std::floor(u), std::ceil(u) - u);
        const float dv = std::min(v - std::floor(v), std::ceil(v) - v);
        return du < 0.05f || dv < 0.05f ? rim : fill;
    }, bytes, error);
    out.push_back({name, std::move(bytes)});
    return made;
}

// The share of a preview's texel on the screen: 0.475 of a high-resolution image.
constexpr float kPreviewShare = 0.475f * 2.0f / 3.0f;

// Where the top corner of footprint "<l>x<e>" lies from its image's centre, as the room
// places the image: at the cell (e / 2) x 2 and (l / 2) x 2 cells on (its anchor less 43)
// moved by the offsets of the footprint's larger and smaller side.
Corner FootprintTop(int32_t l, int32_t e)
{
    // Rows hold the larger side, the smaller side, then the x and the y offset. A footprint that
    // has no row keeps offsets of 0.
    static constexpr float kRows[][4] = {{1, 1, 0, 42},   {2, 1, 49, 18}, {2, 2, 0, -5},   {3, 1, 33, 26}, {3, 2, -14, 2},
                                         {3, 3, 0, 10},   {4, 1, 0, 0},   {4, 3, 49, -14}, {4, 4, 0, -36}};
    const int32_t t = std::max(l, e), o = std::min(l, e);
    float v = 0.0f, u = 0.0f;
    for (const auto& r : kRows)
        if (int32_t(r[0]) == t && int32_t(r[1]) == o)
            v = r[2], u = r[3];
    // The table ignores which side is larger, so a footprint with l above e gets a further shift
    // to the right: 64 for sides 3 and 1, otherwise 32.
    if (e < l)
        v += t == 3 && o == 1 ? 64.0f : 32.0f;
    // Integer division comes first, so an odd side is rounded down to an even step: 1 gives 0, 3
    // gives 2.
    const int32_t stepA = e / 2 * 2, stepB = l / 2 * 2;
    const float dx = 32.0f * float(stepB - stepA) + v, dy = 15.29f * float(stepA + stepB) - 43.0f + u;
    // Negated because the image's offset is turned into the corner's offset inside it, and divided
    // to get from screen to texels. For 1 x 1, dx is 0 and dy is -43 + 42 = -1, so the corner lies
    // 3.2 texels below the centre.
    return {-dx / kPreviewShare, -dy / kPreviewShare};
}

bool PreviewImages(std::vector<PackageEntry>& out, std::string* error)
{
    static constexpr uint32_t kValid = 0x9040D060u, kValidRim = 0xE0A0FFB0u, kInvalid = 0x90E04040u,
                              kInvalidRim = 0xE0FFA0A0u;
    static constexpr int32_t kFootprints[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}, {3, 3},
                                                 {3, 4}, {4, 3}, {4, 4}, {1, 3}, {3, 1}, {1, 4}, {4, 1}};
    // A pair is {l, e}. DiamondImage takes e first, so the two are swapped in that call, while the
    // name and FootprintTop keep l first. Each pair gives a green image ending in _00 and a red
    // one ending in _01.
    for (const auto& f : kFootprints)
        for (int32_t v = 0; v < 2; ++v) {
            char name[48];
            std::snprintf(name, sizeof name, "ClubRoom_FloorGridPreview%dx%d_%02d.hip", f[0], f[1], v);
            if (!DiamondImage(name, f[1], f[0], v ? kInvalid : kValid, v ? kInvalidRim : kValidRim,
                              FootprintTop(f[0], f[1]), out, error))
                return false;
        }
    // The single cells are drawn 42 - 1.1 (42 - 2.1 for a use cell) below the cell's anchor
    // less 43; the panel cursor 84 below the anchor, at 1.51 of a high-resolution image.
    const Corner cell{0.0f, (-42.0f + 1.1f + 43.0f) / kPreviewShare};
    // The three grid cells share one position, 2.1 / 0.3167 = 6.6 texels below the centre, and
    // differ in name and colour. The cursor has its own scale, which puts its corner 83.4 texels
    // above the centre.
    if (!DiamondImage("ClubRoom_FloorGridPreview_00.hip", 1, 1, kValid, kValidRim, cell, out, error) ||
        !DiamondImage("ClubRoom_FloorGridPreview_01.hip", 1, 1, kInvalid, kInvalidRim, cell, out, error) ||
        !DiamondImage("ClubRoom_FloorGridPreview_03.hip", 1, 1, 0x904080E0u, 0xE0A0C0FFu, cell, out, error) ||
        !DiamondImage("ClubRoom_Cursor_Floor_02.hip", 1, 1, 0x40FFFFFFu, 0xF0FFE060u, {0.0f, -84.0f / 1.0067f}, out,
                      error))
        return false;
    // One wall slot (97 x 47 of the room, 204 x 99 texels here) by 56 high.
    for (int32_t v = 0; v < 2; ++v) {
        std::vector<uint8_t> bytes;
        const uint32_t fill = v ? kInvalid : kValid, rim = v ? kInvalidRim : kValidRim;
        if (!HipBytes(208, 160, [&](int32_t x, int32_t y) -> uint32_t {
                // At the left edge the slot covers rows 100 to 156. At the right end it has risen
                // by 99 to about rows 1 to 57, so 160 rows hold all of it.
                const float bottom = 156.0f - float(x) * 99.0f / 208.0f, top = bottom - 56.0f;
                if (float(y) < top || float(y) > bottom)
                    return 0u;
                return x < 4 || x > 203 || float(y) - top < 4.0f || bottom - float(y) < 4.0f ? rim : fill;
            }, bytes, error))
            return false;
        out.push_back({v ? "ClubRoom_WallGridPreview_01.hip" : "ClubRoom_WallGridPreview_00.hip", std::move(bytes)});
    }
    // The turn arrow, pointing up.
    std::vector<uint8_t> arrow;
    if (!HipBytes(96, 96, [](int32_t x, int32_t y) -> uint32_t {
            const float dx = std::fabs(float(x) - 47.5f);
            // The head gains one texel on each side per row, from its tip at row 8 to 43 either
            // side at row 51. The shaft below is 28 columns wide.
            const bool head = y >= 8 && y < 52 && dx <= float(y - 8);
            const bool shaft = y >= 52 && y < 90 && dx <= 14.0f;
            // This may also be true outside the arrow, where it has no effect because the head and
            // shaft test comes first below.
            const bool rim = (head && dx > float(y - 8) - 5.0f) || (shaft && dx > 10.0f) || y < 12 || y >= 86;
            return head || shaft ? (rim ? 0xFF203040u : 0xFFFFD040u) : 0u;
        }, arrow, error))
        return false;
    out.push_back({"ClubRoom_Arrow_00.hip", std::move(arrow)});
    return true;
}

// The edit mode's cursors and corner icons (high-resolution images). The floor cursor is a
// cell's diamond whose top corner is the image's centre (the room draws it there, at 1.5:
// a texel a screen pixel); the pointer an arrow whose tip is the middle of its bottom edge;
// the wall cursor a frame; the corner icons round plates.
bool CursorImages(std::vector<PackageEntry>& out, std::string* error)
{
    // With the corner at (36, 36), the diamond covers columns 4 to 68 and rows 36 to about 66. The
    // upper half of the image is left clear on purpose of the placement, so it must not be
    // trimmed.
    constexpr float kHalfW = 32.0f, kHalfH = 15.3f;
    std::vector<uint8_t> floor;
    if (!HipBytes(72, 72, [&](int32_t x, int32_t y) -> uint32_t {
            const float q = (float(x) + 0.5f - 36.0f) / kHalfW, t = (float(y) + 0.5f - 36.0f) / kHalfH;
            const float u = (t - q) / 2.0f, v = (t + q) / 2.0f;
            if (u < 0.0f || v < 0.0f || u > 1.0f || v > 1.0f)
                return 0u;
            // The smallest of the four distances to the cell's sides gives an outline of even
            // thickness, 0.12 of a cell. The inside is a faint white that lets the floor show.
            return std::min({u, v, 1.0f - u, 1.0f - v}) < 0.12f ? 0xFFFFD040u : 0x30FFFFFFu;
        }, floor, error))
        return false;
    out.push_back({"ClubRoom_Cursor_Floor.hip", std::move(floor)});
    std::vector<uint8_t> pointer;
    if (!HipBytes(40, 48, [](int32_t x, int32_t y) -> uint32_t {
            const float dx = std::fabs(float(x) - 19.5f);
            // The head narrows downwards, from 18.4 texels either side at row 24 to two texels at
            // row 46, so the arrow points at the middle of the bottom edge.
            const bool head = y >= 24 && dx <= float(47 - y) * 0.8f;
            const bool shaft = y < 24 && dx <= 5.0f;
            if (!head && !shaft)
                return 0u;
            const bool rim = (head && dx > float(47 - y) * 0.8f - 3.0f) || (shaft && dx > 3.0f) || y < 2;
            return rim ? 0xFF202830u : 0xFFFFFFFFu;
        }, pointer, error))
        return false;
    out.push_back({"ClubRoom_Cursor_Free.hip", std::move(pointer)});
    std::vector<uint8_t> wall;
    // A border 4 texels thick with a clear middle, so the wall behind the cursor stays visible.
    if (!HipBytes(48, 64, [](int32_t x, int32_t y) -> uint32_t {
            return x < 4 || x >= 44 || y < 4 || y >= 60 ? 0xFFFFD040u : 0u;
        }, wall, error))
        return false;
    out.push_back({"ClubRoom_Cursor_Wall.hip", std::move(wall)});
    for (const auto& [name, colour] : {std::pair{"ClubRoom_GuideIcon_00.hip", 0xFF3C78C8u},
                                       std::pair{"ClubRoom_GuideIcon_01.hip", 0xFFC8783Cu}}) {
        std::vector<uint8_t> icon;
        // A plain copy, because a lambda cannot capture a structured binding before C++20. The
        // loops over plates and balloons below do the same.
        const uint32_t fill = colour;
        if (!HipBytes(64, 64, [fill](int32_t x, int32_t y) -> uint32_t {
                const float dx = float(x) - 31.5f, dy = float(y) - 31.5f, d = std::sqrt(dx * dx + dy * dy);
                // Measured from the centre: colour up to 26 texels, a white ring up to 30, clear
                // beyond.
                return d > 30.0f ? 0u : d > 26.0f ? 0xFFFFFFFFu : fill;
            }, icon, error))
            return false;
        out.push_back({name, std::move(icon)});
    }
    return true;
}

// The cost displays' plates, drawn at their own size (the plain-resolution package),
// stretched across their middles: a light frame (56 texels either side of a 16-texel
// middle) and a darker plate (24 and 4).
bool PlateImages(std::vector<PackageEntry>& out, std::string* error)
{
    for (const auto& [name, width, fill, edge] : {std::tuple{"Common_CostBg_00.hip", 128, 0xFFF4ECD8u, 0xFF9C7A50u},
                                                  std::tuple{"ClubRoom_CostBg_00.hip", 64, 0xFFE0C89Cu, 0xFF7A5430u}}) {
        std::vector<uint8_t> plate;
        const int32_t w = width;
        const uint32_t inside = fill, border = edge;
        if (!HipBytes(w, 64, [&](int32_t x, int32_t y) -> uint32_t {
                // Distance to the nearest edge, 0 on the outermost texels, so a test below 3 gives
                // a border three texels thick on all sides.
                const int32_t inset = std::min(std::min(x, y), std::min(w - 1 - x, 63 - y));
                return inset < 3 ? border : inside;
            }, plate, error))
            return false;
        out.push_back({name, std::move(plate)});
    }
    return true;
}

// The editor's widgets: the header band (stretched across its middle from texel 459), the
// floor-kind tab plates (unselected light, selected dark, stretched from texel 26), the two
// floor-kind marks, the shortcut icon of the shop and the held piece's turn icon.
bool EditorWidgetImages(std::vector<PackageEntry>& out, std::string* error)
{
    struct Plate {
        const char* name;
        int32_t width, height;
        uint32_t fill, edge;
    };
    // Stretching at the draw repeats the middle of these plates, so their fill must stay even
    // across the width; only the 4-texel border differs.
    for (const Plate& p : {Plate{"ClubRoom_HeaderBg.hip", 924, 256, 0xE0F4ECD8u, 0xFF9C7A50u},
                           Plate{"ClubRoom_FloorTab_00.hip", 64, 64, 0xFFF4ECD8u, 0xFF9C7A50u},
                           Plate{"ClubRoom_FloorTab_02.hip", 64, 64, 0xFFC8783Cu, 0xFF7A5430u}}) {
        std::vector<uint8_t> bytes;
        const Plate q = p;
        if (!HipBytes(q.width, q.height, [&q](int32_t x, int32_t y) -> uint32_t {
                // The header's band fills the top of its image; the rest stays clear.
                const int32_t bottom = q.height == 256 ? 120 : q.height - 1;
                // The header's last band row is 120 and the rows under it are clear. The inset
                // below is measured from that row too, which closes the border there and not at
                // the image's end.
                if (y > bottom)
                    return 0u;
                const int32_t inset = std::min(std::min(x, y), std::min(q.width - 1 - x, bottom - y));
                return inset < 4 ? q.edge : q.fill;
            }, bytes, error))
            return false;
        out.push_back({q.name, std::move(bytes)});
    }
    // Round marks: two floor kinds (a square and a diamond), the shop icon, the turn icon
    // (a ring with a gap).
    struct Mark {
        const char* name;
        int32_t size;
        uint32_t fill;
        int32_t shape; // 0 square, 1 diamond, 2 disc, 3 ring
    };
    for (const Mark& m : {Mark{"ClubRoom_LocationIcon_00.hip", 64, 0xFF3C78C8u, 0},
                          Mark{"ClubRoom_LocationIcon_01.hip", 64, 0xFF3CA050u, 1},
                          Mark{"ClubRoom_GuideIcon_02.hip", 64, 0xFF50A050u, 2},
                          Mark{"ClubRoom_Icon_Turn.hip", 48, 0xFFFFD040u, 3}}) {
        std::vector<uint8_t> bytes;
        const Mark k = m;
        if (!HipBytes(k.size, k.size, [&k](int32_t x, int32_t y) -> uint32_t {
                // For a 64-texel mark c is 31.5 and r is 29.5, so a margin of about 2 stays clear.
                // The shapes all derive from r and therefore scale with the size.
                const float c = float(k.size - 1) / 2.0f, dx = float(x) - c, dy = float(y) - c;
                const float r = c - 2.0f, d = std::sqrt(dx * dx + dy * dy);
                // The ring is 7 texels thick: at size 48 it runs from 14.5 to 21.5 from the
                // centre. Its gap is the 12 rows around the middle on the right side.
                switch (k.shape) {
                case 0: return std::fabs(dx) < r * 0.7f && std::fabs(dy) < r * 0.7f ? k.fill : 0u;
                case 1: return std::fabs(dx) + std::fabs(dy) < r ? k.fill : 0u;
                case 2: return d > r ? 0u : d > r - 4.0f ? 0xFFFFFFFFu : k.fill;
                default: return d > r || d < r - 7.0f || (dx > 0.0f && std::fabs(dy) < 6.0f) ? 0u : k.fill;
                }
            }, bytes, error))
            return false;
        out.push_back({k.name, std::move(bytes)});
    }
    return true;
}

// The characters' speech balloons (white and cream plates whose middle the nine-slice draw
// stretches: 237 texels either side, 24 above and below), their shadow, and the avatars'
// pictures: a body of each playable character in its colour (a head over a rounded body,
// facing left), four accessories (a star, a ring, a bow, a square).
bool CharacterImages(std::vector<PackageEntry>& out, std::string* error)
{
    for (const auto& [name, fill] : {std::pair{"ClubRoom_SerifWindow_00.hip", 0xFFFFFFFFu},
                                     std::pair{"ClubRoom_SerifWindow_01.hip", 0xFFFFF4D8u}}) {
        std::vector<uint8_t> bytes;
        const uint32_t inside = fill;
        if (!HipBytes(476, 52, [&](int32_t x, int32_t y) -> uint32_t {
                // The 476 columns are 237 + 2 + 237 and the 52 rows 24 + 4 + 24. The 4-texel
                // border thus lies in the unstretched parts and keeps its thickness.
                const int32_t inset = std::min(std::min(x, y), std::min(475 - x, 51 - y));
                return inset < 4 ? 0xFF794016u : inside;
            }, bytes, error))
            return false;
        out.push_back({name, std::move(bytes)});
    }
    std::vector<uint8_t> shadow;
    if (!HipBytes(128, 128, [](int32_t x, int32_t y) -> uint32_t {
            const float dx = (float(x) - 63.5f) / 64.0f, dy = (float(y) - 63.5f) / 64.0f;
            // Squared distance from the centre, 1 at the image's edge. Alpha falls from 160 in the
            // middle to 0 there; halfway out r is 0.25 and alpha is 120.
            const float r = dx * dx + dy * dy;
            return r < 1.0f ? uint32_t(160.0f * (1.0f - r)) << 24 | 0x101010u : 0u;
        }, shadow, error))
        return false;
    out.push_back({"ClubRoom_CharShadow_00.hip", std::move(shadow)});
    // Counts the bodies drawn, so a colour follows the character's place in the playable list and
    // not its id. Reordering that list recolours the characters.
    int32_t n = 0;
    for (const int32_t id : PlayableCharacterIds())
        for (const TestCharacter& c : TestCharacters()) {
            if (c.record != id)
                continue;
            const uint32_t colour = SharedPaletteColours(n++)[0];
            std::vector<uint8_t> body;
            if (!HipBytes(64, 96, [&](int32_t x, int32_t y) -> uint32_t {
                    // The head is a disc of radius 16 around (30, 22) and ends at row 37, just
                    // above the body's first row. The dark patch left of its centre is the eye,
                    // which shows the direction the figure faces.
                    const float hx = float(x) - 30.0f, hy = float(y) - 22.0f;
                    if (hx * hx + hy * hy < 256.0f)
                        return (hx < -6.0f && hy > -8.0f && hy < -2.0f) ? 0xFF202020u : 0xFFF0D0B0u;
                    const bool torso = y >= 38 && y < 92 && x >= 12 && x < 52;
                    return torso ? (x < 15 || x >= 49 || y >= 89 ? 0xFF202020u : colour) : 0u;
                }, body, error))
                return false;
            out.push_back({c.code + "100_00.hip", std::move(body)});
        }
    // Ids 1 to 4 become the names "1001_avtacc.hip" to "1004_avtacc.hip", each with a shape and
    // colour of its own to tell them apart.
    for (int32_t id = 1; id <= 4; ++id) {
        std::vector<uint8_t> picture;
        if (!HipBytes(32, 32, [id](int32_t x, int32_t y) -> uint32_t {
                const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
                const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
                bool in = false;
                // The star's radius swings five times a turn between 9 - 5 = 4 and 9 + 5 = 14. The
                // bow further down is two triangles that meet in the centre.
                if (id == 1)
                    in = r < 9.0f + 5.0f * std::cos(5.0f * a);
                else if (id == 2)
                    in = r > 8.0f && r < 14.0f;
                else if (id == 3)
                    in = std::fabs(dy) < std::fabs(dx) * 0.7f && std::fabs(dx) < 15.0f;
                else
                    in = std::fabs(dx) < 11.0f && std::fabs(dy) < 11.0f;
                return in ? 0xFF000000u | (id == 1 ? 0xFFE040u : id == 2 ? 0x40C0FFu : id == 3 ? 0xFF5080u : 0x60E060u)
                          : 0u;
            }, picture, error))
            return false;
        out.push_back({std::to_string(1000 + id) + "_avtacc.hip", std::move(picture)});
    }
    return true;
}

// The characters with club-room files: every playable one, and the set effect figure (code
// 126), whom the room loads while its one-time event is pending.
std::vector<int32_t> RoomCharacterIds()
{
    std::vector<int32_t> ids = PlayableCharacterIds();
    ids.push_back(126);
    return ids;
}

// The shared actions, and each room character's own (its emotes) and cells (coloured by
// its palettes, "data/char/char_<code>_pal.pac").
bool CharacterActions(const fs::path& src, const fs::path& out, std::string* error)
{
    // Writes straight into `out`, which has to exist by then; WriteClubRoomSources creates it
    // first.
    std::vector<uint8_t> text;
    if (!ReadWholeFile((src / "character_actions.json").string(), text, error))
        return false;
    const std::string source(text.begin(), text.end());
    std::vector<ActionSource> shared, emotes;
    // The source is one document read by member: "Shared", "Emotes" and, below, "Cells". All three
    // must be present even if a list is empty.
    if (!ReadActionSources(source, "Shared", &shared, error) || !ReadActionSources(source, "Emotes", &emotes, error))
        return false;
    std::vector<CellSource> cells;
    if (!ReadCellSources(source, "Cells", &cells, error))
        return false;
    // Built once, before the loop: the characters get the same emotes under different file names,
    // and their images differ only in the code that starts the cell names.
    const std::string sharedDoc = WriteActionDocument(shared), emoteDoc = WriteActionDocument(emotes);
    if (!WriteWholeFile((out / "default_anim_clubroom.json").string(),
                        std::vector<uint8_t>(sharedDoc.begin(), sharedDoc.end()), error))
        return false;
    // The ids set the order, and the records supply the code. An id without a matching test record
    // writes nothing and is not an error.
    for (const int32_t id : RoomCharacterIds())
        for (const TestCharacter& c : TestCharacters()) {
            if (c.record != id)
                continue;
            std::vector<uint8_t> images;
            if (!WriteWholeFile((out / ("char_" + c.code + "_anim_clubroom.json")).string(),
                                std::vector<uint8_t>(emoteDoc.begin(), emoteDoc.end()), error) ||
                !BuildCellArchive(c.code, cells, "", images, error) ||
                !WriteWholeFile((out / ("char_" + c.code + "_img_clubroom.pac")).string(), images, error))
                return false;
        }
    return true;
}

// The wall pieces' previews of the edit menu's wall list: "myroom_item_wall_<id>_000.dds"
// for every wall piece, a framed panel in a colour of its own with stripes by its id.
bool WallPreviewImages(const std::vector<CatalogueSourceItem>& items, std::vector<PackageEntry>& out,
                       std::string* error)
{
    constexpr uint32_t kWidth = 128, kHeight = 160;
    for (const CatalogueSourceItem& s : items) {
        if (s.category != 2)
            continue;
        const uint32_t id = s.item.id;
        // Seven bits plus a base keep each channel inside its byte: red runs from 0x60 to 0xDF,
        // green from 0x50 to 0xCF, blue from 0x70 to 0xEF. No carry can reach the next channel,
        // and no panel comes out near black.
        const uint32_t colour = 0xFF000000u | (((id * 97u) & 0x7Fu) + 0x60u) << 16 | (((id * 53u) & 0x7Fu) + 0x50u) << 8 |
                                (((id * 29u) & 0x7Fu) + 0x70u);
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                const bool frame = x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4;
                // The 160 rows form ten bands of 16, and every second, third or fourth is dark
                // depending on the id. Item 250 has 250 % 3 + 2 = 3, so bands 0, 3, 6 and 9 are
                // dark.
                const bool stripe = (y / 16) % (id % 3 + 2) == 0;
                pixels[size_t(y) * kWidth + x] = frame ? 0xFFF0F0F0u : stripe ? 0xFF202830u : colour;
            }
        char name[48];
        // The id is padded to four digits: item 250 becomes "myroom_item_wall_0250_000.dds".
        std::snprintf(name, sizeof name, "myroom_item_wall_%04u_000.dds", id);
        out.push_back({name, formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(kWidth, kHeight, pixels, false))});
    }
    // An empty list counts as a failure, so the catalogue needs at least one wall piece for the
    // build to succeed.
    if (out.empty() && error)
        *error = "the catalogue has no wall pieces to preview";
    return !out.empty();
}

bool WriteFurnitureImages(const fs::path& out, const std::string& sourceFolder,
                          const std::vector<CatalogueSourceItem>& items, std::string* error)
{
    // The font is read before any picture is made, as the furniture labels are drawn with its
    // glyphs.
    std::vector<uint8_t> font;
    if (!ReadWholeFile(sourceFolder + "/fonts/bitmap_font.txt", font, error))
        return false;
    std::vector<BitmapGlyph> glyphs;
    std::string why;
    // The parser gets a string of its own, so the file's name can be put in front and a null
    // `error` is no problem.
    if (!ParseBitmapFont(std::string(font.begin(), font.end()), glyphs, &why)) {
        if (error)
            *error = "bitmap_font.txt: " + why;
        return false;
    }
    std::vector<PackageEntry> images, palettes, previews, plates, wallPreviews;
    PackageOptions longNames;
    // Preview names such as "ClubRoom_FloorGridPreview1x1_00.hip" run to 35 characters, so the
    // packages that hold them and the wall previews ask for 64.
    longNames.nameLength = 64;
    std::vector<uint8_t> imagePackage, palettePackage, previewPackage, platePackage, wallPreviewPackage;
    // The chain stops at the first failure, and its order matters. Three functions add to
    // `previews` and two to `plates`, and they must all have run before those lists are packed.
    // The wall package is written midway, so it can already be on disk when a later step fails.
    return FurnitureImages(items, glyphs, images, palettes, error) && PreviewImages(previews, error) &&
           CursorImages(previews, error) &&
           WallPreviewImages(items, wallPreviews, error) && BuildPackage(wallPreviews, longNames, wallPreviewPackage, error) &&
           WriteWholeFile((out / "myroom_item_dds.pac").string(), wallPreviewPackage, error) &&
           CharacterImages(previews, error) &&
           PlateImages(plates, error) && EditorWidgetImages(plates, error) && BuildPackage(images, PackageOptions(), imagePackage, error) &&
           BuildPackage(palettes, PackageOptions(), palettePackage, error) &&
           BuildPackage(previews, longNames, previewPackage, error) &&
           BuildPackage(plates, PackageOptions(), platePackage, error) &&
           WriteWholeFile((out / "palimg.pac").string(), imagePackage, error) &&
           WriteWholeFile((out / "paldata.pac").string(), palettePackage, error) &&
           WriteWholeFile((out / "simg_fhd_hds.pac").string(), previewPackage, error) &&
           WriteWholeFile((out / "simg_fullimg.pac").string(), platePackage, error);
}

} // namespace

// Reads the sources and packs the catalogue and parameters before it creates the folder, so an
// error in those inputs leaves no output behind. A failure in the later steps can leave some of
// the files written.
bool WriteClubRoomSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    const fs::path src = fs::path(sourceFolder) / "clubroom";
    const fs::path out = fs::path(folder) / "gen/clubroom";
    std::vector<uint8_t> text;
    std::vector<CatalogueSourceItem> items;
    if (!ReadWholeFile((src / "catalogue.json").string(), text, error) ||
        !ReadCatalogueSource(std::string(text.begin(), text.end()), items, error))
        return false;
    std::vector<uint8_t> database;
    if (!BuildPackage({{"myroom.mrd", WriteMyRoomCatalogue(items)}}, PackageOptions(), database, error))
        return false;
    std::vector<PackageEntry> params;
    // These files go into the package as raw bytes. They are not parsed here, so a mistake in
    // their JSON does not stop this step.
    for (const char* name : {"ReactionFurnitures.json", "BaseSettings.json"}) {
        params.push_back({name, {}});
        if (!ReadWholeFile((src / name).string(), params.back().data, error))
            return false;
    }
    std::vector<uint8_t> voices;
    if (!ReadWholeFile((src / "EmoteVoiceDefine.json").string(), voices, error))
        return false;
    // Each playable character gets a copy of the same voice definition under its own code. The
    // extra figure of RoomCharacterIds is not in this list and gets none.
    for (int32_t id : PlayableCharacterIds())
        for (const TestCharacter& c : TestCharacters())
            if (c.record == id)
                params.push_back({"EmoteVoiceDefine_" + c.code + ".json", voices});
    std::vector<uint8_t> param;
    if (!BuildPackage(params, PackageOptions(), param, error))
        return false;
    // Has to come before the writes below, which put files into this folder without creating it.
    std::error_code ec;
    fs::create_directories(out, ec);
    return WriteWholeFile((out / "database.pac").string(), database, error) &&
           WriteWholeFile((out / "param.pac").string(), param, error) &&
           WriteFurnitureImages(out, sourceFolder, items, error) && WriteClubRoomModels(out, items, error) &&
           CharacterActions(src, out, error);
}

// Returns text only and touches no file. A line has the form "file", the path in the game's data,
// then the generated path under the content folder. The second path must match the names
// CharacterActions writes, so a renamed file has to change in both places.
std::string ClubRoomCharacterManifest()
{
    std::string lines = "\n# The club-room characters (tools/content, ClubRoomContent.cpp): the shared actions, and\n"
                        "# every playable character's and the set effect figure's images (cells of the room's size)\n"
                        "# and actions (its emotes).\n"
                        "file data/clubroom/character/default_anim_clubroom.json gen/clubroom/default_anim_clubroom.json\n";
    // Uses the same list and the same match as CharacterActions, so a character without a test
    // record is missing from both.
    for (const int32_t id : RoomCharacterIds())
        for (const TestCharacter& c : TestCharacters())
            if (c.record == id) {
                const std::string stem = "data/clubroom/character/char_" + c.code;
                lines += "file " + stem + "_img_clubroom.pac gen/clubroom/char_" + c.code + "_img_clubroom.pac\n";
                lines += "file " + stem + "_anim_clubroom.json gen/clubroom/char_" + c.code + "_anim_clubroom.json\n";
            }
    return lines;
}

// Builds the speech lines as pairs of rows, a key and its text. `text` looks up a template by name
// and returns an empty string for one that does not exist. Character code "ab" and the template
// "Bushitu_Monologue_Line_01" give the key "Bushitu_Monologue_AB_01".
std::string ClubRoomLineSource(const std::function<std::string(const std::string&)>& text)
{
    std::string lines;
    auto add = [&](const std::string& code, const std::string& name, const char* kind, int32_t count) {
        for (int32_t i = 1; i <= count; ++i) {
            char number[12];   // room for any int32_t, though the counts stay two-digit
            std::snprintf(number, sizeof number, "%02d", i);
            std::string line = text(std::string(kind) + "_Line_" + number);
            if (line.empty())
                continue;
            // The search goes on behind the inserted name, so a name that itself contained the
            // marker could not loop forever. The 6 in the replacement is the marker's length,
            // braces included.
            for (size_t at = line.find("{name}"); at != std::string::npos; at = line.find("{name}", at + name.size()))
                line.replace(at, 6, name);
            lines += std::string(kind) + "_" + code + "_" + number + "\n" + line + "\n";
        }
    };
    for (const int32_t id : PlayableCharacterIds())
        for (const TestCharacter& c : TestCharacters())
            if (c.record == id) {
                // The keys carry the code in capitals while file names keep it as it is. The cast
                // to unsigned char is needed because toupper is undefined for negative values
                // other than EOF.
                std::string upper = c.code;
                for (char& ch : upper)
                    ch = char(std::toupper(static_cast<unsigned char>(ch)));
                // The counts are upper limits: numbers 1 to 8 and 1 to 3 are tried, and a number
                // without a template is left out without renumbering the rest.
                add(upper, c.name, "Bushitu_Monologue", 8);
                add(upper, c.name, "Bushitu_Funiture", 3);
            }
    return lines;
}

} // namespace content_tools
