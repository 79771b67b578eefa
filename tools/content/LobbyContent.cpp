#include "content/LobbyContent.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"
#include "content/UIContent.h"

namespace fs = std::filesystem;

namespace content_tools {

namespace {

// The avatar canvas: 384 texels square, the figure's feet at (192, 300).
constexpr int32_t kCanvas = 384;
constexpr int32_t kFeetX = 192, kFeetY = 300;
constexpr const char* kPoses[] = {"battle00", "def00", "def01", "lose00", "sleep00", "sit00",
                                  "walk00",   "walk01", "walk02", "win00"};

// Palette indices of the figure.
enum Index : uint32_t { kClear = 0, kBody = 1, kOutline = 2, kBand = 3, kEye = 4 };

bool Inside(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t rx, int32_t ry)
{
    const float dx = float(x - cx) / float(rx), dy = float(y - cy) / float(ry);
    return dx * dx + dy * dy <= 1.0f;
}

// A placeholder figure: a round head over a rounded body on two legs, a band across the
// body whose height tells the pose, closed eyes for the blink and the sleep, arms up for
// the win, leaning for the lose, a shorter body seated, lying down asleep, the legs apart
// for the walking images.
uint32_t FigureTexel(const std::string& pose, int32_t x, int32_t y)
{
    int32_t headY = kFeetY - 170, bodyTop = kFeetY - 130, bodyBottom = kFeetY - 40;
    int32_t lean = 0, stride = 0;
    if (pose == "sit00") {
        headY += 40;
        bodyTop += 40;
    } else if (pose == "lose00") {
        lean = 14;
        headY += 20;
    } else if (pose == "walk00") {
        stride = 10;
    } else if (pose == "walk02") {
        stride = -10;
    }
    if (pose == "sleep00") {
        // Lying on the floor: a long body and the head on its left.
        const bool head = Inside(x, y, kFeetX - 80, kFeetY - 30, 34, 30);
        const bool body = Inside(x, y, kFeetX + 20, kFeetY - 24, 80, 26);
        if (head || body) {
            const bool edge = !(Inside(x, y, kFeetX - 80, kFeetY - 30, 30, 26) || Inside(x, y, kFeetX + 20, kFeetY - 24, 76, 22));
            if (edge)
                return kOutline;
            return head && y == kFeetY - 30 && (x == kFeetX - 92 || x == kFeetX - 70) ? kOutline : (body ? kBand : kBody);
        }
        return kClear;
    }
    const int32_t cx = kFeetX + lean;
    const bool head = Inside(x, y, cx, headY, 40, 38);
    const bool body = x >= cx - 44 && x < cx + 44 && y >= bodyTop && y < bodyBottom;
    const bool legs = y >= bodyBottom && y < kFeetY && ((x >= cx - 34 + stride && x < cx - 12 + stride) ||
                                                        (x >= cx + 12 - stride && x < cx + 34 - stride));
    const bool arms = pose == "win00" ? (y >= bodyTop - 60 && y < bodyTop + 10 &&
                                         ((x >= cx - 64 && x < cx - 46) || (x >= cx + 46 && x < cx + 64)))
                                      : (y >= bodyTop + 6 && y < bodyBottom - 20 &&
                                         ((x >= cx - 60 && x < cx - 44) || (x >= cx + 44 && x < cx + 60)));
    if (!(head || body || legs || arms))
        return kClear;
    // A two-texel outline round the head and the body.
    if (head && !Inside(x, y, cx, headY, 37, 35))
        return kOutline;
    if (head) {
        const bool eyesShut = pose == "def01";
        const bool eye = Inside(x, y, cx - 14, headY - 4, 5, eyesShut ? 1 : 6) || Inside(x, y, cx + 14, headY - 4, 5, eyesShut ? 1 : 6);
        return eye ? (eyesShut ? kOutline : kEye) : kBody;
    }
    if (body && (x < cx - 41 || x >= cx + 41 || y < bodyTop + 3))
        return kOutline;
    // The band: a row of its own for each pose.
    int32_t poseIndex = 0;
    for (int32_t i = 0; i < int32_t(std::size(kPoses)); ++i)
        if (pose == kPoses[i])
            poseIndex = i;
    if (body && y >= bodyTop + 10 + poseIndex * 7 && y < bodyTop + 18 + poseIndex * 7)
        return kBand;
    return legs || arms ? kOutline : kBody;
}

uint32_t Shade(uint32_t colour, float f)
{
    const auto c = [&](int shift) { return uint32_t(std::min(255.0f, float((colour >> shift) & 0xFF) * f)) << shift; };
    return 0xFF000000u | c(16) | c(8) | c(0);
}

// The character's four colour variants: its own hue in four shades, with a band of the
// variant's colour.
std::vector<uint32_t> AvatarPalette(int character, int variant)
{
    static constexpr uint32_t kHues[] = {0xFFE0A030u, 0xFF40B0E0u, 0xFFD050A0u, 0xFF60C060u};
    static constexpr uint32_t kBands[] = {0xFFFFFFFFu, 0xFFFF4040u, 0xFF4040FFu, 0xFF202020u};
    std::vector<uint32_t> colours(256, 0u);
    colours[kBody] = Shade(kHues[character % 4], 1.0f - 0.15f * float(variant));
    colours[kOutline] = 0xFF202028u;
    colours[kBand] = kBands[variant];
    colours[kEye] = 0xFFFFFFFFu;
    return colours;
}

bool AvatarArchives(std::vector<PackageEntry>& palettes, std::vector<PackageEntry>& images, std::string* error)
{
    for (const int character : kLobbyAvatarsDrawn) {
        const std::string code = LobbyAvatarCode(character);
        for (int variant = 0; variant < 4; ++variant) {
            char name[32];
            std::snprintf(name, sizeof name, "pal_%s%02d.hpl", code.c_str(), variant);
            palettes.push_back({name, formats2d_tools::WritePalette(AvatarPalette(character, variant))});
        }
        for (const char* pose : kPoses) {
            std::vector<uint8_t> bytes;
            const std::string p = pose;
            if (!HipBytesOfFormat(1, kCanvas, kCanvas, [&p](int32_t x, int32_t y) { return FigureTexel(p, x, y); }, bytes,
                                  error, true))
                return false;
            images.push_back({"lobbyav_" + code + "_" + pose + ".hip", std::move(bytes)});
        }
    }
    return true;
}

// The emote sheet: 18 cells of 32 texels (of a 256-texel sheet in eight columns), each a
// disc of its own hue with a mark whose place tells the emote.
bool EmoteSheet(std::vector<PackageEntry>& out, std::string* error)
{
    std::vector<uint8_t> bytes;
    const bool made = HipBytes(256, 256, [](int32_t x, int32_t y) -> uint32_t {
        const int32_t column = x / 32, row = y / 32, e = row * 6 + column;
        if (column >= 6 || e >= 18)
            return 0u;
        const int32_t cx = column * 32 + 16, cy = row * 32 + 16;
        if (!Inside(x, y, cx, cy, 14, 14))
            return 0u;
        const float hue = float(e) / 18.0f * 6.2831853f;
        const uint32_t r = uint32_t(160 + 90 * std::cos(hue)), g = uint32_t(160 + 90 * std::cos(hue - 2.1f)),
                       b = uint32_t(160 + 90 * std::cos(hue + 2.1f));
        const int32_t mx = cx - 8 + (e % 3) * 8, my = cy - 6 + (e / 3 % 3) * 6;
        if (Inside(x, y, mx, my, 3, 3))
            return 0xFF202020u;
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    }, bytes, error);
    out.push_back({"lobbyav_cmn_icon.hip", std::move(bytes)});
    return made;
}

// The player icons of sheet 0 for the eight rows of the member list in view
// ("player_icon_<row>_000.hip"): cells of 128 texels, the first four each a face of its own
// colour. Row 0's sheet is also the player card's (which samples cells as 1/8 of a 1024-texel
// sheet): it is whole, its other cells each a hue of its own with its number's bits as dots.
bool PlayerIcons(std::vector<PackageEntry>& out, std::string* error)
{
    static constexpr uint32_t kColours[4] = {0xFFE06040u, 0xFF40A0E0u, 0xFF60C060u, 0xFFC080E0u};
    for (int row = 0; row < 8; ++row) {
        std::vector<uint8_t> bytes;
        const int32_t w = row == 0 ? 1024 : 512, h = row == 0 ? 1024 : 128;
        if (!HipBytes(w, h, [](int32_t x, int32_t y) -> uint32_t {
                const int32_t cell = (y / 128) * 8 + x / 128, lx = x % 128, ly = y % 128;
                if (cell >= 4) {
                    if (lx < 6 || ly < 6 || lx >= 122 || ly >= 122)
                        return 0xFF202830u;
                    for (int32_t bit = 0; bit < 6; ++bit)
                        if (Inside(lx, ly, 22 + 17 * bit, 104, 5, 5))
                            return (cell >> bit) & 1 ? 0xFFFFFFFFu : 0xFF404040u;
                    const float hue = float(cell) / 64.0f * 6.2831853f;
                    return 0xFF000000u | (uint32_t(150 + 90 * std::cos(hue)) << 16) |
                           (uint32_t(150 + 90 * std::cos(hue - 2.1f)) << 8) | uint32_t(150 + 90 * std::cos(hue + 2.1f));
                }
                if (!Inside(lx, ly, 64, 64, 56, 56))
                    return 0xFF303848u;
                if (Inside(lx, ly, 44, 48, 8, 10) || Inside(lx, ly, 84, 48, 8, 10) ||
                    (ly >= 84 && ly < 92 && lx >= 40 && lx < 88))
                    return 0xFF202020u;
                return kColours[cell];
            }, bytes, error))
            return false;
        char name[32];
        std::snprintf(name, sizeof name, "player_icon_%03d_000.hip", row);
        out.push_back({name, std::move(bytes)});
    }
    return true;
}

// The history rows' character icons ("cmn_ch_ic_<code>.hip"): a disc in the character's
// colour with two eyes.
bool CharacterIcons(std::vector<PackageEntry>& out, std::string* error)
{
    for (const TestCharacter& c : TestCharacters()) {
        const uint32_t colour = 0xFF000000u | c.colour;
        std::vector<uint8_t> bytes;
        if (!HipBytes(48, 48, [colour](int32_t x, int32_t y) -> uint32_t {
                if (!Inside(x, y, 24, 24, 20, 20))
                    return 0u;
                return Inside(x, y, 17, 20, 3, 4) || Inside(x, y, 31, 20, 3, 4) ? 0xFF202020u : colour;
            }, bytes, error))
            return false;
        out.push_back({"cmn_ch_ic_" + c.code + ".hip", std::move(bytes)});
    }
    return true;
}

// The player card's images: the characters' medium icons ("cmn_ch_m_<code>.hip", a disc in
// the character's colour), the card's decal, frame and title plate.
bool PlayerCardImages(std::vector<PackageEntry>& out, std::string* error)
{
    for (const TestCharacter& c : TestCharacters()) {
        const uint32_t colour = 0xFF000000u | c.colour;
        std::vector<uint8_t> bytes;
        if (!HipBytes(96, 96, [colour](int32_t x, int32_t y) -> uint32_t {
                if (!Inside(x, y, 48, 48, 44, 44))
                    return 0u;
                return Inside(x, y, 34, 40, 6, 8) || Inside(x, y, 62, 40, 6, 8) ? 0xFF202020u : colour;
            }, bytes, error))
            return false;
        out.push_back({"cmn_ch_m_" + c.code + ".hip", std::move(bytes)});
    }
    const struct {
        const char* name;
        int32_t w, h;
        uint32_t inner, rim;
        int32_t edge;
    } plates[] = {
        {"singledecal.hip", 440, 260, 0x30FFFFFFu, 0x60FFFFFFu, 0},
        {"frame.hip", 464, 284, 0u, 0xFFE0E8F0u, 6},
        {"titleplate.hip", 220, 44, 0xC0182838u, 0xFFFFE965u, 3},
    };
    for (const auto& p : plates) {
        std::vector<uint8_t> plate;
        if (!HipBytes(p.w, p.h, [&p](int32_t x, int32_t y) -> uint32_t {
                const bool rim = x < p.edge || y < p.edge || x >= p.w - p.edge || y >= p.h - p.edge;
                if (p.edge == 0) // the decal: soft diagonal stripes
                    return ((x + y) / 24) % 2 ? p.rim : p.inner;
                return rim ? p.rim : p.inner;
            }, plate, error))
            return false;
        out.push_back({p.name, std::move(plate)});
    }
    return true;
}

bool WritePackage(const std::string& folder, const std::string& name, const std::vector<PackageEntry>& entries,
                  std::string* error)
{
    std::vector<uint8_t> package;
    return BuildPackage(entries, PackageOptions(), package, error) &&
           WriteWholeFile((fs::path(folder) / "gen/lobby" / name).string(), package, error);
}

} // namespace

std::string LobbyAvatarCode(int index)
{
    char code[8];
    std::snprintf(code, sizeof code, "av%02d", index);
    return code;
}

bool WriteLobbySources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::map<std::string, std::vector<PackageEntry>> archives{
        {"lobby_simg", {}}, {"lobby_bg", {}}, {"network_simg", {}}, {"network_lang", {}}};
    if (!EmoteSheet(archives["lobby_simg"], error) || !PlayerIcons(archives["lobby_simg"], error) ||
        !CharacterIcons(archives["network_simg"], error) || !PlayerCardImages(archives["network_simg"], error))
        return false;
    if (!WriteDescribedArchives(folder, "gen/lobby", sourceFolder + "/ui/lobby_images.json", std::move(archives),
                                error))
        return false;
    std::vector<PackageEntry> palettes, images;
    return AvatarArchives(palettes, images, error) && WritePackage(folder, "paldata.pac", palettes, error) &&
           WritePackage(folder, "palimg.pac", images, error);
}

} // namespace content_tools
