#include "content/ConsumerContent.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "content/BitmapFontContent.h"
#include "content/ClubRoomContent.h"
#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"
#include "content/UIContent.h"
#include "font/ToolFontWriter.h"
#include "formats2d/AtfWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"
#include "platform/ByteReader.h"
#include "platform/Font.h"
#include "platform/Utf.h"

namespace fs = std::filesystem;

namespace content_tools {

namespace {

using Bytes = std::vector<uint8_t>;

bool Fail(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return false;
}

bool Save(const std::string& folder, const std::string& name, const Bytes& bytes, std::string* error)
{
    const fs::path path = fs::path(folder) / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WriteWholeFile(path.string(), bytes, error);
}


uint32_t Argb(uint32_t a, uint32_t rgb) { return (a << 24) | (rgb & 0xFFFFFFu); }

// A colour of its own for each number (a walk around the hue circle).
uint32_t HueOf(uint32_t n)
{
    const uint32_t h = (n * 47u) % 360u;
    const uint32_t x = (h % 60u) * 255u / 60u;
    uint32_t r, g, b;
    switch (h / 60u) {
    case 0: r = 255, g = x, b = 0; break;
    case 1: r = 255 - x, g = 255, b = 0; break;
    case 2: r = 0, g = 255, b = x; break;
    case 3: r = 0, g = 255 - x, b = 255; break;
    case 4: r = x, g = 0, b = 255; break;
    default: r = 255, g = 0, b = 255 - x; break;
    }
    return (r << 16) | (g << 8) | b;
}

// A framed panel: an edge band of `edge` texels in a light tone around a darker fill.
uint32_t PanelTexel(int32_t x, int32_t y, int32_t w, int32_t h, int32_t edge, uint32_t fill, uint32_t rim)
{
    const bool onEdge = x < edge || y < edge || x >= w - edge || y >= h - edge;
    return onEdge ? Argb(255, rim) : Argb(200, fill);
}

// The icon sheet: 63-texel cells, 14 across as the game numbers them (icon n in column
// n mod 14 of row n div 14) and 32 down, with a one-texel transparent margin; the strip
// right of the 14th column and the bottom stay transparent. Each cell shows its number: a
// hue of its own above nine bars that spell the number in binary, so a screenshot tells
// which glyph (pad button or keyboard key) was drawn.
uint32_t IconTexel(int32_t x, int32_t y)
{
    constexpr int32_t kCell = 63;
    const int32_t cx = x / kCell, cy = y / kCell;
    if (cx >= 14 || cy >= 32)
        return 0;
    const int32_t ix = x % kCell, iy = y % kCell;
    if (ix == 0 || iy == 0 || ix == kCell - 1 || iy == kCell - 1)
        return 0;
    return GlyphCellTexel(cy * 14 + cx, ix - 1, iy - 1, kCell - 2, 9);
}

// The bitmap font's two sheets, drawn once from the glyph source: both are full-HD images
// (768 texels for the game's 512-texel grid), as the DDS sheet always is.
constexpr uint32_t kFontSheetSize = 768;

struct FontSheets {
    std::vector<uint32_t> plain;
    std::vector<uint32_t> glow;
};

bool DrawFontSheets(const std::string& sourceFolder, FontSheets& sheets, std::string* error)
{
    const std::string path = (fs::path(sourceFolder) / "fonts" / "bitmap_font.txt").string();
    Bytes source;
    if (!ReadWholeFile(path, source, error))
        return false;
    std::vector<BitmapGlyph> glyphs;
    std::string why;
    if (!ParseBitmapFont(std::string(source.begin(), source.end()), glyphs, &why))
        return Fail(error, path + ": " + why);
    sheets.plain = BitmapFontSheet(glyphs, kFontSheetSize, false);
    sheets.glow = BitmapFontSheet(glyphs, kFontSheetSize, true);
    return true;
}

// The plain sheet as a DXT1 image: white glyphs where they cover at least half a texel, the
// transparent index elsewhere.
Bytes FontSheetDxt1(const std::vector<uint32_t>& argb, uint32_t size)
{
    formats2d_tools::DdsImage image;
    image.width = image.height = size;
    image.fourCC = formats2d_tools::FourCC('D', 'X', 'T', '1');
    Bytes level;
    for (uint32_t by = 0; by < size; by += 4)
        for (uint32_t bx = 0; bx < size; bx += 4) {
            // colour 0 = colour 1 = white selects the three-colour mode: index 3 is transparent.
            const uint8_t head[4] = {0xFF, 0xFF, 0xFF, 0xFF};
            level.insert(level.end(), head, head + 4);
            for (uint32_t row = 0; row < 4; ++row) {
                uint8_t bits = 0;
                for (uint32_t col = 0; col < 4; ++col)
                    if ((argb[size_t(by + row) * size + bx + col] >> 24) < 128)
                        bits |= uint8_t(3u << (2 * col));
                level.push_back(bits);
            }
        }
    image.levels.push_back(level);
    return formats2d_tools::WriteDds(image);
}

bool Package(const std::vector<PackageEntry>& entries, Bytes& out, std::string* error)
{
    return BuildPackage(entries, PackageOptions(), out, error);
}

bool PanelImage(const char* name, int32_t w, int32_t h, int32_t edge, uint32_t fill, uint32_t rim,
                std::vector<PackageEntry>& into, std::string* error)
{
    Bytes bytes;
    if (!HipBytes(w, h, [=](int32_t x, int32_t y) { return PanelTexel(x, y, w, h, edge, fill, rim); }, bytes, error))
        return false;
    into.push_back({name, std::move(bytes)});
    return true;
}

// An image drawn by a function of (x, y) into the list.
template <typename Texel>
bool AddImage(const char* name, int32_t w, int32_t h, Texel texel, std::vector<PackageEntry>& into, std::string* error)
{
    Bytes bytes;
    if (!HipBytes(w, h, texel, bytes, error))
        return false;
    into.push_back({name, std::move(bytes)});
    return true;
}

// A triangle pointing left (its tip at the left edge, its base at the right), or right.
uint32_t ArrowTexel(int32_t x, int32_t y, int32_t w, int32_t h, bool left, uint32_t argb)
{
    const float across = left ? float(x) : float(w - 1 - x);
    const float half = float(h) / 2.0f;
    return std::abs(float(y) + 0.5f - half) <= across * half / float(w) ? argb : 0u;
}

// Alpha falling off towards the edges (a soft blob): 0 at the border, full `core` texels in.
uint32_t SoftTexel(int32_t x, int32_t y, int32_t w, int32_t h, int32_t core, uint32_t rgb, uint32_t alpha)
{
    const int32_t edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
    const uint32_t a = edge >= core ? alpha : alpha * uint32_t(edge) / uint32_t(core);
    return Argb(a, rgb);
}

// A band of the image's edge, `from` to `to` texels in from its sides, in the colour.
uint32_t BorderTexel(int32_t x, int32_t y, int32_t w, int32_t h, int32_t from, int32_t to, uint32_t rgb)
{
    const int32_t edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
    return edge >= from && edge < to ? Argb(255, rgb) : 0u;
}

// A white triangle pointing up (or down) that fills the image's width at its base.
uint32_t VerticalArrowTexel(int32_t x, int32_t y, int32_t w, int32_t h, bool up)
{
    const int32_t row = up ? y : h - 1 - y;
    const int32_t half = (row + 1) * w / (2 * h);
    return std::abs(2 * x + 1 - w) <= 2 * half ? 0xFFFFFFFFu : 0u;
}

// The story selection window's size: it holds the main menu's rows (123..1157 x 216..552).
constexpr int32_t kStoryWindowW = 1120;
constexpr int32_t kStoryWindowH = 420;

// The story selection screen's images ("gr_storyselect"): the window frames, the row frames
// and cursor, the prologue and opening pictures and the slots' portrait stand-in in the
// common archive; the four window plates and the fourteen name plates, which carry words,
// in each language's archive (tinted by language).
bool StorySelectCommonImages(std::vector<PackageEntry>& plain, std::string* error)
{
    const struct {
        const char* name;
        int32_t w, h, edge;
        uint32_t fill, rim;
    } panels[] = {
        {"frame_2.hip", 64, 32, 3, 0x182840, 0x4070A0}, {"previous.hip", 96, 24, 3, 0x603010, 0xFFC080},
        {"opning.hip", 96, 24, 3, 0x105030, 0x80FFC0},  {"dmy.hip", 40, 24, 2, 0x303030, 0x808080},
    };
    for (const auto& p : panels)
        if (!PanelImage(p.name, p.w, p.h, p.edge, p.fill, p.rim, plain, error))
            return false;
    constexpr int32_t w = kStoryWindowW, h = kStoryWindowH;
    return AddImage("black.hip", w, h, [](int32_t, int32_t) { return Argb(200, 0x060A12); }, plain, error) &&
           AddImage("white_1.hip", w, h, [](int32_t x, int32_t y) { return BorderTexel(x, y, w, h, 3, 6, 0x80A0D0); },
                    plain, error) &&
           AddImage("white_2.hip", w, h,
                    [](int32_t x, int32_t y) {
                        return BorderTexel(x, y, w, h, 3, 5, 0x80A0D0) | BorderTexel(x, y, w, h, 10, 12, 0x80A0D0);
                    },
                    plain, error) &&
           AddImage("frame.hip", 64, 32, [](int32_t x, int32_t y) { return BorderTexel(x, y, 64, 32, 0, 2, 0xA0C8F0); },
                    plain, error) &&
           AddImage("frame_3.hip", 64, 32, [](int32_t x, int32_t y) { return BorderTexel(x, y, 64, 32, 0, 4, 0xFFE060); },
                    plain, error);
}

bool StorySelectLanguageImages(uint32_t tint, const std::vector<std::string>& plateCodes,
                               std::vector<PackageEntry>& plain, std::string* error)
{
    // The window plates: a rim of the language's tint round a faint pane, window-sized
    // (kStoryWindowW x kStoryWindowH, as the frames of the common archive).
    for (const char* name : {"plate_story1_1.hip", "plate_load_1.hip", "plate_tips_1.hip", "plate_tips_2.hip"})
        if (!AddImage(name, kStoryWindowW, kStoryWindowH,
                      [tint](int32_t x, int32_t y) {
                          return BorderTexel(x, y, kStoryWindowW, kStoryWindowH, 14, 18, tint) |
                                 (BorderTexel(x, y, kStoryWindowW, kStoryWindowH, 14, 18, tint) ? 0u : Argb(40, tint));
                      },
                      plain, error))
            return false;
    for (size_t c = 0; c < plateCodes.size(); ++c)
        if (!PanelImage(("lname_" + plateCodes[c] + "_0.hip").c_str(), 128, 28, 3, HueOf(uint32_t(200 + c)), tint, plain,
                        error))
            return false;
    return true;
}

// The older menus' images: the classic window's frames, cursor flash, gauge, arrows and
// switch lamps, and the list painter's shadow, stripes, cursor frames, scroll bar, marks,
// slider, value arrows, rule, screen-adjust bars and figures.
bool MenuImages(std::vector<PackageEntry>& plain, std::string* error)
{
    const struct {
        const char* name;
        int32_t w, h, edge;
        uint32_t fill, rim;
    } panels[] = {
        {"option_waku.hip", 64, 64, 6, 0x102848, 0x90C8F0},
        {"cursorwaku_stamp.hip", 64, 64, 4, 0x204060, 0xFFE080},
        {"tz15scrollbarfill.hip", 16, 32, 2, 0x80C0FF, 0xC0E0FF},
        {"tz15option_fill.hip", 16, 16, 0, 0x40A0E0, 0},
        {"bar_1.hip", 512, 16, 2, 0x60A060, 0xE0FFE0},
        {"bar_2.hip", 512, 16, 2, 0xA06060, 0xFFE0E0},
        {"screenadjust_left.hip", 128, 160, 6, 0x305070, 0xC0E0FF},
        {"screenadjust_right.hip", 128, 160, 6, 0x703050, 0xFFC0E0},
        {"on_1.hip", 48, 24, 3, 0x20C040, 0xC0FFC0},
        {"off_1.hip", 48, 24, 3, 0xC03020, 0xFFC0C0},
        {"on_2.hip", 48, 24, 3, 0x106020, 0x80A080},
        {"off_2.hip", 48, 24, 3, 0x601810, 0xA08080},
        // The pause, key-configuration and story windows' backdrop, and the sound options'.
        {"pose_1.hip", 480, 320, 8, 0x101830, 0x80A0C0},
        {"sound_language.hip", 512, 96, 6, 0x183050, 0xA0C0E0},
        // The network menus' item frame and its category tab (white, to be tinted), and the
        // room-edit window's two frames and bar.
        {"itm_frame.hip", 96, 32, 3, 0x284868, 0xA0C8F0},
        {"itm_frame_category.hip", 64, 32, 3, 0xE8E8E8, 0xFFFFFF},
        // The rank-match top menu's row frame.
        {"menu_item_frame.hip", 96, 32, 3, 0x30405C, 0xB0C8E8},
        {"cmn_window03.hip", 128, 96, 8, 0x142030, 0x90B8E0},
        {"cmn_window04.hip", 128, 96, 8, 0x183020, 0x90E0B0},
        {"cmn_bar01.hip", 64, 12, 2, 0x5080B0, 0xC0E0FF},
    };
    for (const auto& p : panels)
        if (!PanelImage(p.name, p.w, p.h, p.edge, p.fill, p.rim, plain, error))
            return false;
    // The framed window: a dark pane, and two light borders drawn over it additively.
    return AddImage("black.hip", 480, 320, [](int32_t, int32_t) { return Argb(210, 0x080C14); }, plain, error) &&
           AddImage("white_1.hip", 480, 320,
                    [](int32_t x, int32_t y) { return BorderTexel(x, y, 480, 320, 2, 5, 0x6080A0); }, plain, error) &&
           AddImage("white_2.hip", 480, 320,
                    [&](int32_t x, int32_t y) {
                        return BorderTexel(x, y, 480, 320, 2, 4, 0x6080A0) | BorderTexel(x, y, 480, 320, 8, 10, 0x6080A0);
                    },
                    plain, error) &&
           // The gauge's frame: a rim over the filled bar.
           AddImage("gage.hip", 32, 24, [](int32_t x, int32_t y) { return BorderTexel(x, y, 32, 24, 0, 3, 0xE0E0E0); },
                    plain, error) &&
           // The scroll bar's track, drawn over its thumb.
           AddImage("tz15scrollbar.hip", 16, 32,
                    [](int32_t x, int32_t y) { return BorderTexel(x, y, 16, 32, 0, 3, 0xA0B0C0); }, plain, error) &&
           // The slider's frame: a rim over its fill.
           AddImage("tz15option_waku.hip", 16, 16,
                    [](int32_t x, int32_t y) { return BorderTexel(x, y, 16, 16, 0, 2, 0xC0D0E0); }, plain, error) &&
           // The decide flash: a wide bright rim around the cursor's item.
           AddImage("frame_4.hip", 64, 64, [](int32_t x, int32_t y) { return BorderTexel(x, y, 64, 64, 0, 10, 0xFFE040); },
                    plain, error) &&
           AddImage("carsol.hip", 24, 24,
                    [](int32_t x, int32_t y) { return ArrowTexel(x, y, 24, 24, true, 0xFFFFD040u); }, plain, error) &&
           AddImage("carsol_.hip", 24, 24,
                    [](int32_t x, int32_t y) { return ArrowTexel(x, y, 24, 24, false, 0xFFFFD040u); }, plain, error) &&
           // The network menus' selection: a bright rim over the item frame.
           AddImage("itm_frame_on.hip", 96, 32,
                    [](int32_t x, int32_t y) {
                        return BorderTexel(x, y, 96, 32, 0, 3, 0xFFE060) ? Argb(255, 0xFFE060) : Argb(48, 0xFFE060);
                    },
                    plain, error) &&
           AddImage("shadow.hip", 64, 64, [](int32_t x, int32_t y) { return SoftTexel(x, y, 64, 64, 24, 0, 255); },
                    plain, error) &&
           AddImage("tz15shimashima.hip", 32, 16,
                    [](int32_t x, int32_t y) { return SoftTexel(x, y, 32, 16, 4, 0xFFFFFF, 48); }, plain, error) &&
           // The list's cursor frame is drawn 3 pixels high over a 38-pixel row: the two
           // halves of the image overlap, and its upper half (a box 44 texels high) is what
           // stands on the row.
           AddImage("tz15optioncursorwaku.hip", 64, 88,
                    [&](int32_t x, int32_t y) {
                        if (y >= 44)
                            return 0u;
                        return BorderTexel(x, y, 64, 44, 0, 3, 0x80E0FF) ? Argb(255, 0x80E0FF) : Argb(40, 0x80E0FF);
                    },
                    plain, error) &&
           AddImage("tz15hoshi.hip", 24, 24,
                    [](int32_t x, int32_t y) {
                        return std::abs(x - 12) + std::abs(y - 12) <= 10 ? 0xFFFFE040u : 0u;
                    },
                    plain, error) &&
           AddImage("custom_check.hip", 24, 24,
                    [](int32_t x, int32_t y) {
                        const bool shortStroke = x < 10 && std::abs(y - (x + 8)) <= 2;
                        const bool longStroke = x >= 8 && std::abs(y - (26 - x)) <= 2;
                        return shortStroke || longStroke ? 0xFF60FF60u : 0u;
                    },
                    plain, error) &&
           // The list rows' check box, under the check mark, and the two cell backgrounds.
           AddImage("net_col_def.hip", 24, 24,
                    [](int32_t x, int32_t y) {
                        return BorderTexel(x, y, 24, 24, 0, 2, 0xFFFFFF) ? Argb(255, 0xFFFFFF) : Argb(96, 0x404040);
                    },
                    plain, error) &&
           AddImage("cmn_cell_A00.hip", 32, 16,
                    [](int32_t x, int32_t y) { return SoftTexel(x, y, 32, 16, 4, 0x3060A0, 160); }, plain, error) &&
           AddImage("cmn_cell_A01.hip", 32, 16,
                    [](int32_t x, int32_t y) { return SoftTexel(x, y, 32, 16, 4, 0xA06030, 160); }, plain, error) &&
           // The "versus" mark between a history row's two character icons: a bright X.
           AddImage("vs.hip", 32, 24,
                    [](int32_t x, int32_t y) {
                        return std::abs((x - 16) - (y - 12)) <= 2 || std::abs((x - 16) + (y - 12)) <= 2 ? 0xFFFFC040u
                                                                                                   : 0u;
                    },
                    plain, error) &&
           AddImage("tz15yajirushi.hip", 16, 24,
                    [](int32_t x, int32_t y) { return ArrowTexel(x, y, 16, 24, true, 0xFFFFFFFFu); }, plain, error) &&
           AddImage("tz15yajirushi_g.hip", 16, 24,
                    [](int32_t x, int32_t y) { return ArrowTexel(x, y, 16, 24, true, 0xFF707070u); }, plain, error) &&
           AddImage("tz15yajirushihikari.hip", 16, 24,
                    [](int32_t x, int32_t y) { return ArrowTexel(x, y, 16, 24, true, 0x8060C0FFu); }, plain, error) &&
           AddImage("tra_line.hip", 32, 8,
                    [](int32_t x, int32_t y) { return SoftTexel(x, y, 32, 8, 3, 0x80E0FF, 255); }, plain, error);
}

// The common archive: every image the layer's drawing calls name.
bool CommonArchive(const FontSheets& font, Bytes& out, std::string* error)
{
    std::vector<PackageEntry> plain, fhdAds, fhdHds, dds;
    Bytes bytes;
    if (!HipBytes(1024, 2048, IconTexel, bytes, error))
        return false;
    plain.push_back({"icon.hip", std::move(bytes)});
    // The placeholder drawn for unknown names: a checkerboard that cannot be mistaken.
    if (!HipBytes(64, 64, [](int32_t x, int32_t y) { return ((x / 8 + y / 8) & 1) ? 0xFFFF00FFu : 0xFF000000u; }, bytes,
             error))
        return false;
    plain.push_back({"training_carsol3.hip", std::move(bytes)});
    for (int32_t i = 0; i <= 4; ++i)
        if (!PanelImage(("ps3_mini_" + std::to_string(i) + ".hip").c_str(), 48, 48, 4, HueOf(uint32_t(40 + i)),
                        0xFFFFFF, plain, error))
            return false;
    const struct {
        const char* name;
        int32_t w, h, edge;
        uint32_t fill, rim;
    } panels[] = {
        {"select_carsol.hip", 64, 44, 6, 0x3060C0, 0xA0D0FF},  {"bow_1.hip", 64, 24, 4, 0x204020, 0x80FF80},
        // The command list's scroll bar: its thumb over the track "bow_1.hip".
        {"bow_2.hip", 8, 32, 1, 0xE0F0FF, 0xFFFFFF},
        {"training_p5.hip", 24, 24, 3, 0xFFD040, 0xFFFFFF},    {"tz15haikei.hip", 256, 256, 0, 0x182838, 0},
        {"tz15miniwaku.hip", 128, 128, 8, 0x202830, 0xC0C8D0}, {"tz15moya.hip", 128, 128, 32, 0x80A0FF, 0x304080},
        // The older lobby's points cell.
        {"cmn_cell00.hip", 64, 48, 6, 0x183048, 0x80C0F0},
        // The player information window: its row bars, the battle entries' plate and side
        // bar, the icons' mask, the card's two bases (one white to be tinted), the count
        // plates and the tab bar.
        {"prof_bar00.hip", 128, 40, 4, 0x283848, 0x90B0D0},
        {"prof_bar01.hip", 128, 36, 4, 0x203040, 0x80A0C0},
        {"prof_bar02.hip", 128, 32, 3, 0x182838, 0x6080A0},
        {"prof_bar_cp00.hip", 128, 64, 4, 0x302840, 0xC0A0E0},
        {"prof_bar_cp01.hip", 64, 36, 3, 0x403020, 0xE0C080},
        {"prof_bar_chara01.hip", 64, 36, 3, 0x102838, 0x70C0E0},
        {"prof_bar_taisen00.hip", 128, 96, 6, 0x101820, 0x506070},
        {"prof_bar_taisen04.hip", 128, 64, 4, 0xC0C0C0, 0xFFFFFF},
        {"prof_bar_taisen04mask.hip", 72, 64, 0, 0xFFFFFF, 0},
        {"pcard_base00.hip", 256, 160, 8, 0xD0D0D0, 0xFFFFFF},
        {"pcard_base01.hip", 256, 160, 8, 0xF0F0F0, 0xFFFFFF},
        {"pcard_matchbase.hip", 96, 48, 4, 0x203048, 0xA0C0E0},
        {"pcard_winsbase.hip", 96, 48, 4, 0x402030, 0xE0A0C0},
        {"mm_tabmenu_bar.hip", 256, 16, 2, 0x305878, 0xA0D0F0},
    };
    for (const auto& p : panels)
        if (!PanelImage(p.name, p.w, p.h, p.edge, p.fill, p.rim, plain, error))
            return false;
    if (!MenuImages(plain, error))
        return false;
    // The command list's scroll arrows: up above the track, down below it.
    if (!AddImage("arrow_2.hip", 24, 16, [](int32_t x, int32_t y) { return VerticalArrowTexel(x, y, 24, 16, true); },
                  plain, error) ||
        !AddImage("arrow_3.hip", 24, 16, [](int32_t x, int32_t y) { return VerticalArrowTexel(x, y, 24, 16, false); },
                  plain, error))
        return false;
    // Two scrolling patterns: diagonal stripes, and their mirror in another tone.
    if (!HipBytes(256, 256, [](int32_t x, int32_t y) { return ((x + y) / 16) & 1 ? 0x60FFFFFFu : 0x20FFFFFFu; }, bytes,
             error))
        return false;
    plain.push_back({"tz15scrl.hip", std::move(bytes)});
    if (!HipBytes(256, 256, [](int32_t x, int32_t y) { return ((x - y + 256) / 32) & 1 ? 0x4080C0FFu : 0u; }, bytes,
             error))
        return false;
    plain.push_back({"tz15scrl2.hip", std::move(bytes)});
    // Full-HD images: the save banner, the tips frame and the bitmap font's glow sheet.
    if (!PanelImage("Save_Bg.hip", 512, 128, 6, 0x102040, 0x60A0FF, fhdHds, error) ||
        !PanelImage("tz15miniwaku_tips.hip", 128, 64, 6, 0x303030, 0xFFC040, fhdAds, error))
        return false;
    const int32_t sheet = int32_t(kFontSheetSize);
    if (!HipBytes(sheet, sheet, [&font](int32_t x, int32_t y) { return font.glow[size_t(y) * kFontSheetSize + size_t(x)]; },
                  bytes, error))
        return false;
    fhdAds.push_back({"tz4font0hikari.hip", std::move(bytes)});
    dds.push_back({"tz4font0.dds", formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(
                                       kFontSheetSize, kFontSheetSize, font.plain, false))});

    std::vector<PackageEntry> archive(4);
    archive[0].name = "fullimg.pac";
    archive[1].name = "fhd_ads.pac";
    archive[2].name = "fhd_hds.pac";
    archive[3].name = "ddsimg.pac";
    return Package(plain, archive[0].data, error) && Package(fhdAds, archive[1].data, error) &&
           Package(fhdHds, archive[2].data, error) && Package(dds, archive[3].data, error) &&
           Package(archive, out, error);
}

// A language archive: entry 0 its plain images (the cursor bar in the language's tint),
// entry 1 "dds.pac", whose bitmap font replaces the common one.
bool LanguageArchive(uint32_t tint, const FontSheets& font, Bytes& out, std::string* error)
{
    std::vector<PackageEntry> plain;
    if (!PanelImage("select_carsol.hip", 64, 44, 6, tint, 0xFFFFFF, plain, error))
        return false;
    std::vector<PackageEntry> dds(1);
    dds[0].name = "tz4font0.dds";
    dds[0].data = FontSheetDxt1(font.plain, kFontSheetSize);
    std::vector<PackageEntry> archive(2);
    archive[0].name = "images.pac";
    archive[1].name = "dds.pac";
    return Package(plain, archive[0].data, error) && Package(dds, archive[1].data, error) &&
           Package(archive, out, error);
}

uint32_t LanguageTint(int32_t language) { return HueOf(uint32_t(100 + language)); }

plat::font::Script ScriptOf(const std::string& code)
{
    if (code == "kor")
        return plat::font::Script::Korean;
    if (code == "sim")
        return plat::font::Script::SimplifiedChinese;
    if (code == "chi")
        return plat::font::Script::TraditionalChinese;
    return plat::font::Script::Japanese;
}

// The id and text pairs of a UTF-8 id-list source in their order: an id line (it starts with a letter), then
// its text on the next line; other lines (comments, blank lines) between pairs are skipped.
std::vector<std::pair<std::string, std::string>> TextPairsOf(const std::string& source)
{
    std::vector<std::pair<std::string, std::string>> texts;
    std::string id;
    size_t at = 0;
    while (at <= source.size()) {
        size_t end = source.find('\n', at);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!id.empty()) {
            texts.emplace_back(id, line);
            id.clear();
        } else if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0]))) {
            id = line;
        }
        at = end + 1;
    }
    return texts;
}

// The texts of a UTF-8 id-list source, one after another.
std::u16string TextsOf(const std::string& source)
{
    std::u16string texts;
    for (const auto& [id, text] : TextPairsOf(source))
        texts += plat::utf::ToUtf16(text);
    return texts;
}

// A glyph set: its table and its image (the glyphs white, their coverage as alpha), in the
// smallest square atlas of 256 to 2048 texels that holds them.
bool GlyphSetFiles(plat::font::Face& face, const std::u16string& characters, int32_t pixelSize, Bytes& table,
                   Bytes& image, std::string* error)
{
    std::string why;
    for (int32_t atlas = 256; atlas <= 2048; atlas *= 2) {
        font_tools::BuiltToolFont built;
        if (!font_tools::BuildToolFont(face, characters, pixelSize, atlas, atlas, &built, &why))
            continue;
        table = built.table;
        return HipBytes(
            built.atlasWidth, built.atlasHeight,
            [&built](int32_t x, int32_t y) {
                const uint8_t* p = &built.bgra[(size_t(y) * size_t(built.atlasWidth) + size_t(x)) * 4];
                return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            },
            image, error);
    }
    return Fail(error, "a glyph set could not be built: " + why);
}

} // namespace

const std::vector<std::string>& ConsumerLanguageCodes()
{
    static const std::vector<std::string> codes = {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa"};
    return codes;
}

std::vector<uint8_t> IdListFromUtf8(const std::string& source)
{
    std::u16string units = u"\uFEFF";
    size_t at = 0;
    while (at < source.size()) {
        size_t end = source.find('\n', at);
        const bool last = end == std::string::npos;
        if (last)
            end = source.size();
        std::string line = source.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        units += plat::utf::ToUtf16(line);
        if (!last)
            units += u"\r\n";
        at = end + 1;
    }
    std::vector<uint8_t> bytes(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i)
        plat::bytes::Put16(&bytes[2 * i], uint16_t(units[i]));
    return bytes;
}

bool BuildResidentArchives(const std::string& sourceFolder, int32_t language, std::vector<uint8_t>& common,
                           std::vector<uint8_t>& languageArchive, std::string* error)
{
    if (language < 0 || language >= int32_t(ConsumerLanguageCodes().size()))
        return Fail(error, "no language " + std::to_string(language));
    FontSheets font;
    return DrawFontSheets(sourceFolder, font, error) && CommonArchive(font, common, error) &&
           LanguageArchive(LanguageTint(language), font, languageArchive, error);
}

const std::vector<std::string>& StoryMenuCharacterCodes()
{
    static const std::vector<std::string> codes = {"am", "ba", "co", "du", "fe", "ga", "ha",
                                                   "in", "ja", "ke", "li", "ma", "nu", "oc"};
    return codes;
}

bool BuildStorySelectArchives(int32_t language, std::vector<uint8_t>& common, std::vector<uint8_t>& languageArchive,
                              std::string* error)
{
    if (language < 0 || language >= int32_t(ConsumerLanguageCodes().size()))
        return Fail(error, "no language " + std::to_string(language));
    std::vector<PackageEntry> plain, words;
    std::vector<PackageEntry> commonArchive(1), languageEntries(1);
    commonArchive[0].name = languageEntries[0].name = "images.pac";
    return StorySelectCommonImages(plain, error) && Package(plain, commonArchive[0].data, error) &&
           Package(commonArchive, common, error) &&
           StorySelectLanguageImages(LanguageTint(language), StoryMenuCharacterCodes(), words, error) &&
           Package(words, languageEntries[0].data, error) && Package(languageEntries, languageArchive, error);
}

bool WriteConsumerTestSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    for (size_t n = 0; n < ConsumerLanguageCodes().size(); ++n) {
        Bytes common, archive;
        if (!BuildStorySelectArchives(int32_t(n), common, archive, error) ||
            (n == 0 && !Save(folder, "gen/gr/gr_storyselect_cmn.pac", common, error)) ||
            !Save(folder, "gen/gr/gr_storyselect_" + ConsumerLanguageCodes()[n] + ".pac", archive, error))
            return false;
    }
    FontSheets font;
    Bytes common;
    if (!DrawFontSheets(sourceFolder, font, error) || !CommonArchive(font, common, error) ||
        !Save(folder, "gen/gr/gr_johchu_cmn.pac", common, error))
        return false;
    const std::vector<std::string>& codes = ConsumerLanguageCodes();
    std::u16string ascii;
    for (char16_t c = 32; c < 127; ++c)
        ascii.push_back(c);
    for (size_t n = 0; n < codes.size(); ++n) {
        const std::string& code = codes[n];
        Bytes archive;
        if (!LanguageArchive(LanguageTint(int32_t(n)), font, archive, error) ||
            !Save(folder, "gen/gr/gr_johchu_" + code + ".pac", archive, error))
            return false;

        const std::string sourcePath = (fs::path(sourceFolder) / "localize" / (code + ".txt")).string();
        Bytes source;
        if (!ReadWholeFile(sourcePath, source, error))
            return false;
        std::string text(source.begin(), source.end());
        // Texts kept in files of their own ("localize/<code>/*.txt", in name order) follow the
        // language's list.
        std::vector<fs::path> parts;
        std::error_code ec;
        for (const fs::directory_entry& part : fs::directory_iterator(fs::path(sourceFolder) / "localize" / code, ec))
            if (part.path().extension() == ".txt")
                parts.push_back(part.path());
        std::sort(parts.begin(), parts.end());
        for (const fs::path& part : parts) {
            Bytes more;
            if (!ReadWholeFile(part.string(), more, error))
                return false;
            if (!text.empty() && text.back() != '\n')
                text += '\n';
            text.append(more.begin(), more.end());
        }
        // The set-up screens' skill texts, made from the language's own words.
        std::map<std::string, std::string> words;
        for (const auto& [id, value] : TextPairsOf(text))
            words.emplace(id, value);
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        const auto word = [&words](const std::string& id) {
            const auto it = words.find(id);
            return it == words.end() ? std::string() : it->second;
        };
        text += SkillTextSource(word);
        // The club-room characters' lines, made from the language's line patterns.
        text += ClubRoomLineSource(word);
        // An id given twice would leave which text the game shows to the table's layout
        // (it changed with the number of texts): refuse it.
        std::set<std::string> ids;
        for (const auto& [id, value] : TextPairsOf(text))
            if (!ids.insert(id).second)
                return Fail(error, "localize/" + code + ": the text id " + id + " is given twice");
        if (!Save(folder, "gen/localize/" + code + "_idlist.txt", IdListFromUtf8(text), error))
            return false;

        // Set 0 holds the language's texts, ASCII, the missing-glyph box and the ellipsis;
        // set 1 (player ids) ASCII.
        std::set<char16_t> unique;
        for (char16_t c : TextsOf(text) + ascii + u"\u25A1\u2026\u3000")
            if (c >= 32 && (c < 0xD800 || c > 0xDFFF))
                unique.insert(c);
        const std::u16string mainCharacters(unique.begin(), unique.end());
        std::unique_ptr<plat::font::Face> face = plat::font::OpenDefaultFace(ScriptOf(code));
        Bytes table0, image0, table1, image1;
        if (!face || !GlyphSetFiles(*face, mainCharacters, 36, table0, image0, error) ||
            !GlyphSetFiles(*face, ascii, 40, table1, image1, error))
            return Fail(error, code + ": " + (error ? *error : std::string()));
        const std::string base = "gen/localize/" + code + "_glyph_";
        if (!Save(folder, base + "0.hip", image0, error) || !Save(folder, base + "0.abc", table0, error) ||
            !Save(folder, base + "1.hip", image1, error) || !Save(folder, base + "1.abc", table1, error))
            return false;
    }
    return true;
}

bool BuildTextPackage(const std::vector<formats2d_tools::AtfRow>& rows, const std::string& languageCode,
                      int32_t pixelSize, std::vector<uint8_t>& package, std::string* error, const char* tableName,
                      const std::u16string& moreGlyphs)
{
    // The glyphs the texts use, the missing-glyph box and the ones asked for.
    std::set<char16_t> unique = {u'\u25A1'};
    for (char16_t c : moreGlyphs)
        if (c >= 32 && (c < 0xD800 || c > 0xDFFF))
            unique.insert(c);
    for (const formats2d_tools::AtfRow& row : rows)
        for (char16_t c : row.text)
            if (c >= 32 && (c < 0xD800 || c > 0xDFFF))
                unique.insert(c);
    std::unique_ptr<plat::font::Face> face = plat::font::OpenDefaultFace(ScriptOf(languageCode));
    Bytes table, image;
    if (!face)
        return Fail(error, languageCode + ": no face to draw the text package's glyphs with");
    if (!GlyphSetFiles(*face, std::u16string(unique.begin(), unique.end()), pixelSize, table, image, error))
        return false;
    return BuildPackage({{"font.hip", image}, {"font.abc", table}, {tableName, formats2d_tools::WriteAtf(rows)}},
                        PackageOptions(), package, error);
}

uint32_t IconSheetTexel(int32_t x, int32_t y) { return IconTexel(x, y); }

std::string StoryCharacterCode(int index)
{
    char code[8];
    std::snprintf(code, sizeof code, "st%02d", index);
    return code;
}

} // namespace content_tools
