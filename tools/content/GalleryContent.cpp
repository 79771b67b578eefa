/*
 * Turns gallery.json into the test gallery's packages, images, texts and clips.
 * WriteGallerySources drives it: each list gives a record package, while its items give picture
 * packages and clips on the way and leave their thumbnails in a vector shared by the lists. That
 * vector has to be complete before WriteImageSet packs it, so the image set follows the lists; the
 * backdrop and the text packages come last. Helpers return false on failure, and exceptions from
 * malformed JSON are turned into the same result.
 */
#include "content/GalleryContent.h"

#include <filesystem>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "content/ConsumerContent.h"
#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "content/UIContent.h"
#include "movie/MovieClipWriter.h"
#include "platform/Utf.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;

constexpr size_t kRecordBytes = 96;
constexpr size_t kNameBytes = 64;
constexpr int32_t kPictureWidth = 480, kPictureHeight = 270;
constexpr uint32_t kPictureZoomBase = 4000;   // 480 texels shown 1280 wide
constexpr int32_t kPicturePanY = -24;
constexpr int32_t kThumbWidth = 256, kThumbHeight = 160;

// The lowest byte goes first whatever the machine's own order, so -24 cast to unsigned is stored
// as E8 FF FF FF. `out` must already reach to at + 4.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Takes negative degrees too, and a brightness of 0 to 8 eighths; above 8 a channel could spill
// into its neighbour. Degree 90 is halfway through sector 1, so x = 30 * 255 / 60 = 127 and the
// colour is 0x80FF00; at 4 eighths the result is 0xFF407F00.
uint32_t HueColour(int32_t degrees, uint32_t eighths)
{
    // A C++ remainder keeps the sign of the dividend, so 360 is added before the second one: -30
    // becomes 330 instead of a wrong index.
    const uint32_t h = uint32_t(((degrees % 360) + 360) % 360), x = (h % 60u) * 255u / 60u;
    const uint32_t rgb[6] = {0xFF0000u | x << 8, (255u - x) << 16 | 0xFF00u, 0xFF00u | x,
                             (255u - x) << 8 | 0xFFu, x << 16 | 0xFFu, 0xFF0000u | (255u - x)};
    const uint32_t c = rgb[h / 60u];
    const uint32_t r = ((c >> 16) & 0xFFu) * eighths / 8u, g = ((c >> 8) & 0xFFu) * eighths / 8u,
                   b = (c & 0xFFu) * eighths / 8u;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// Whether (x, y) of a w x h box lies on a segment of the seven-segment digit (0..9).
bool OnDigit(int32_t digit, int32_t x, int32_t y, int32_t w, int32_t h)
{
    static constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Strokes are a fifth of the box wide. In the 96 x 135 box of a 480 x 270 picture t is 19, the
    // middle bar covers rows 58 to 75 and the lower half starts at row 67.
    const int32_t t = w / 5;
    const bool top = y < t, middle = y >= h / 2 - t / 2 && y < h / 2 + t / 2, bottom = y >= h - t;
    const bool left = x < t, right = x >= w - t, upper = y < h / 2, lower = y >= h / 2;
    const uint8_t s = kSegments[digit % 10];
    return ((s & 0x01) && top) || ((s & 0x02) && right && upper) || ((s & 0x04) && right && lower) ||
           ((s & 0x08) && bottom) || ((s & 0x10) && left && lower) || ((s & 0x20) && left && upper) ||
           ((s & 0x40) && middle);
}

// A placeholder picture: a gradient of the item's hue, diagonal stripes leaning by the
// pattern, a white rim and the pattern's number (from 1) as a large digit in the middle.
uint32_t PictureTexel(int32_t hue, int32_t pattern, int32_t w, int32_t h, int32_t x, int32_t y)
{
    if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4)
        return 0xFFFFFFFFu;
    // dx and dy are relative to the centred digit box. They have to be checked before OnDigit,
    // which tests just the inner side of the outer strokes and would extend them past the box.
    const int32_t dw = w / 5, dh = h / 2, dx = x - (w - dw) / 2, dy = y - (h - dh) / 2;
    if (dx >= 0 && dy >= 0 && dx < dw && dy < dh && OnDigit(pattern + 1, dx, dy, dw, dh))
        return 0xFFFFFFFFu;
    // Adding h keeps the mirrored sum above zero; below it, division towards zero would make one
    // stripe double width. Stripes widen with the pattern: 20 for pattern 0, 26 for pattern 1.
    const int32_t lean = pattern % 2 == 0 ? x + y : x - y + h;
    const bool stripe = ((lean + 1000) / (20 + 6 * pattern)) % 2 == 0;
    // Brightness falls from 6 eighths under the top rim to 3 at the bottom, plus one on a stripe,
    // so it stays within what HueColour takes. Halfway down a 270-row picture it is 3 + 4 * 135 /
    // 270 = 5, or 6 on a stripe.
    const uint32_t eighths = uint32_t(3 + 4 * (h - y) / h) + (stripe ? 1u : 0u);
    return HueColour(hue + 25 * pattern, eighths);
}

bool Image(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& texel, std::vector<uint8_t>& out,
           std::string* error)
{
    return HipBytes(w, h, texel, out, error);
}

bool Save(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WriteWholeFile(path.string(), bytes, error);
}

// Name is the one required key; without it `at` throws into the handler of WriteGallerySources.
// Having "Patterns" makes an item a picture here, whatever its Kind, and changes the defaults of
// pan y and zoom base; a value given in the JSON wins, even 0.
GalleryItemRecord RecordOf(const nlohmann::json& item)
{
    GalleryItemRecord r;
    r.name = item.at("Name").get<std::string>();
    r.kind = item.value("Kind", 0);
    r.price = item.value("Price", 0);
    r.panX = item.value("PanX", 0);
    const bool picture = item.contains("Patterns");
    // The viewer centres a picture on the legacy layer's 768-unit height: pictures of the
    // 720-unit screen start 24 units higher.
    r.panY = item.value("PanY", picture ? kPicturePanY : 0);
    r.zoomBase = item.value("ZoomBase", picture ? kPictureZoomBase : 1000u);
    r.flagId = item.value("Flag", 0);
    return r;
}

// The image set's common archive: its plain images in the inner "fullimg.pac".
bool WriteImageSet(const fs::path& out, const std::vector<PackageEntry>& thumbnails, std::string* error)
{
    std::vector<PackageEntry> images = thumbnails;
    auto add = [&](const char* name, int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& texel) {
        std::vector<uint8_t> bytes;
        if (!Image(w, h, texel, bytes, error))
            return false;
        images.push_back({name, std::move(bytes)});
        return true;
    };
    // The returned lambda outlives this call, so it copies the parameters; references would
    // dangle. A thickness of 3 on a 240-wide plate colours columns 0 to 2 and 237 to 239, and a
    // fill of 0 leaves the middle transparent, as for the cursor.
    auto rim = [](int32_t w, int32_t h, int32_t t, uint32_t edge, uint32_t fill) {
        return [=](int32_t x, int32_t y) { return x < t || y < t || x >= w - t || y >= h - t ? edge : fill; };
    };
    // Tab plates (lit and plain), the bar under them, the cursor's frame, the category bar,
    // the scroll bar's track and thumb (drawn at 0.4 of their width).
    if (!add("mm_tabmenu_on.hip", 240, 40, rim(240, 40, 3, 0xFFFFF0B0u, 0xFFD05030u)) ||
        !add("mm_tabmenu_def.hip", 240, 40, rim(240, 40, 3, 0xFF9098A8u, 0xFF384058u)) ||
        !add("mm_tabmenu_bar.hip", 256, 6, [](int32_t, int32_t y) { return y < 3 ? 0xFFD05030u : 0xFF802818u; }) ||
        !add("glr_cursor.hip", kThumbWidth, kThumbHeight, rim(kThumbWidth, kThumbHeight, 6, 0xFFFFE040u, 0x00000000u)) ||
        !add("glr_category_bar.hip", 1000, 32,
             [](int32_t x, int32_t y) { return y < 2 || y >= 30 ? 0xFF203040u : x < 12 ? 0xFFD05030u : 0xFFF0F0E8u; }) ||
        !add("tz15scrollbar.hip", 40, 64, rim(40, 64, 8, 0xFF607080u, 0xFF202830u)) ||
        !add("tz15scrollbarfill.hip", 40, 64, rim(40, 64, 6, 0xFFFFFFFFu, 0xFFE0A040u)))
        return false;
    std::vector<uint8_t> inner, archive;
    return BuildPackage(images, PackageOptions(), inner, error) &&
           BuildPackage({{"fullimg.pac", std::move(inner)}}, PackageOptions(), archive, error) &&
           Save(out, archive, error);
}

} // namespace

// `out` is cleared first and, when a name is refused, holds the records before it. An empty list
// with the marker gives one record of 96 bytes.
bool WriteGalleryItemRecords(const std::vector<GalleryItemRecord>& records, bool endMarker, std::vector<uint8_t>& out,
                             std::string* error)
{
    out.clear();
    std::vector<GalleryItemRecord> all = records;
    if (endMarker) {
        GalleryItemRecord last;
        last.name = "last";
        all.push_back(last);
    }
    for (const GalleryItemRecord& r : all) {
        // The limit counts bytes, not letters; 63 leave room for the closing NUL.
        if (r.name.size() >= kNameBytes) {
            if (error)
                *error = "item name \"" + r.name + "\" is longer than 63 bytes";
            return false;
        }
        const size_t at = out.size();
        // The zero fill supplies the end of the name and the reserved words at 68 and 88, which no
        // line below writes.
        out.resize(at + kRecordBytes, 0);
        std::copy(r.name.begin(), r.name.end(), out.begin() + std::ptrdiff_t(at));
        Put32(out, at + 64, uint32_t(r.kind));
        Put32(out, at + 72, uint32_t(r.price));
        Put32(out, at + 76, uint32_t(r.panX));
        Put32(out, at + 80, uint32_t(r.panY));
        Put32(out, at + 84, r.zoomBase);
        Put32(out, at + 92, uint32_t(r.flagId));
    }
    return true;
}

bool WriteGallerySources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    const std::string path = sourceFolder + "/gallery/gallery.json";
    std::vector<uint8_t> text;
    if (!ReadWholeFile(path, text, error))
        return false;
    const fs::path out = fs::path(folder) / "gen/gallery";
    try {
        const nlohmann::json source = nlohmann::json::parse(text.begin(), text.end());
        std::vector<PackageEntry> thumbnails;
        for (const auto& list : source.at("Lists")) {
            std::vector<GalleryItemRecord> records;
            for (const auto& item : list.at("Items")) {
                records.push_back(RecordOf(item));
                const GalleryItemRecord& r = records.back();
                // These two names keep their record in the list but get no thumbnail, picture or
                // clip.
                if (r.name == "title" || r.name == "dummy")
                    continue;
                const int32_t hue = item.value("Hue", 0);
                std::vector<uint8_t> thumb;
                if (!Image(kThumbWidth, kThumbHeight,
                           [hue](int32_t x, int32_t y) { return PictureTexel(hue, 0, kThumbWidth, kThumbHeight, x, y); },
                           thumb, error))
                    return false;
                thumbnails.push_back({"t_" + r.name + ".hip", std::move(thumb)});
                if (item.contains("Patterns")) {
                    std::vector<PackageEntry> patterns;
                    // File names count from 0 while the digit drawn counts from 1: the image
                    // ending in "_0.hip" shows a 1.
                    for (int32_t p = 0; p < item.at("Patterns").get<int32_t>(); ++p) {
                        std::vector<uint8_t> bytes;
                        if (!Image(kPictureWidth, kPictureHeight,
                                   [hue, p](int32_t x, int32_t y) {
                                       return PictureTexel(hue, p, kPictureWidth, kPictureHeight, x, y);
                                   },
                                   bytes, error))
                            return false;
                        patterns.push_back({r.name + "_" + std::to_string(p) + ".hip", std::move(bytes)});
                    }
                    std::vector<uint8_t> inner, picture;
                    if (!BuildPackage(patterns, PackageOptions(), inner, error) ||
                        !BuildPackage({{"fhd_ads.pac", std::move(inner)}}, PackageOptions(), picture, error) ||
                        !Save(out / "pictures" / (r.name + ".pac"), picture, error))
                        return false;
                }
                // Tested apart from "Patterns", so an item can have both a picture and a clip. The
                // clip is given `folder` itself, not `out`, as it belongs under gen/movie.
                if (r.kind == 3) {
                    movie_tools::ClipShape shape;
                    shape.width = 320;
                    shape.height = 176;
                    shape.frames = item.value("Frames", 20);
                    shape.toneHz = item.value("Tone", 440.0);
                    if (!WriteMovieClip(folder, r.name, shape, error))
                        return false;
                }
            }
            std::vector<uint8_t> bytes, package;
            if (!WriteGalleryItemRecords(records, true, bytes, error) ||
                !BuildPackage({{"list.bin", std::move(bytes)}}, PackageOptions(), package, error) ||
                !Save(out / (list.at("Package").get<std::string>() + ".pac"), package, error))
                return false;
        }
        if (!WriteImageSet(out / "gr_gallery_cmn.pac", thumbnails, error))
            return false;
        // The scene's own image archive: the backdrop its entry object lays under the grid.
        std::vector<uint8_t> back, inner;
        if (!Image(320, 180, [](int32_t, int32_t y) { return y % 24 < 12 ? 0xFF1C2438u : 0xFF222C44u; }, back, error) ||
            !BuildPackage({{"GalleryBack.hip", std::move(back)}}, PackageOptions(), inner, error) ||
            !Save(out / "gallery_simg_fhd_ads.pac", inner, error))
            return false;
        for (const std::string& language : ConsumerLanguageCodes()) {
            std::vector<formats2d_tools::AtfRow> rows;
            // These JSON objects iterate in key order, so the rows come sorted by id and not as
            // the file lists them. A text without an entry for one of the languages throws and
            // fails the run.
            for (const auto& [id, texts] : source.at("Texts").items())
                rows.push_back({id, plat::utf::ToUtf16(texts.at(language).get<std::string>())});
            std::vector<uint8_t> package;
            if (!BuildTextPackage(rows, language, 32, package, error) ||
                !Save(out / language / "gallery_text.pac", package, error))
                return false;
        }
    } catch (const std::exception& e) {
        // Reached by bad JSON, a missing key or a value of the wrong type; files saved before that
        // stay on disk.
        if (error)
            *error = path + ": " + e.what();
        return false;
    }
    return true;
}

} // namespace content_tools
