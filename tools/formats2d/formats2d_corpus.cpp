// formats2d-corpus: writes a starting corpus for the readers' libFuzzer targets: every
// variant of each format the writers make, one file each.
//
//   formats2d-corpus DIR     -> DIR/hip, DIR/composite, DIR/dds, DIR/atf, DIR/jon
#include "formats2d/AtfWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"
#include "formats2d/ImageExport.h"
#include "formats2d/JonWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace formats2d_tools;

namespace {

// Steps through four values, each held for three columns and shifted by one step per row. For x =
// 3, y = 0 the value is 0x4F302010, cut to 0x2010 for format 4 and to 0x10 for format 1. The cut
// removes the alternating top byte, so the narrow formats get runs of equal values while 32-bit
// neighbours always differ.
std::vector<uint32_t> Values(int32_t w, int32_t h, uint8_t format)
{
    std::vector<uint32_t> v;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t value = ((x / 3 + y) % 4) * 0x40302010u + 0x0F000000u * uint32_t(x % 2);
            v.push_back(format == 16 ? value : format == 4 ? value & 0xFFFF : value & 0xFF);
        }
    return v;
}

bool Save(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    if (!WriteFileBytes(path.string(), bytes)) {
        std::fprintf(stderr, "formats2d-corpus: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: formats2d-corpus DIR\n", stderr);
        return 2;
    }
    const fs::path root = argv[1];
    for (const char* sub : {"hip", "composite", "dds", "atf", "jon"})
        fs::create_directories(root / sub);
    bool ok = true;

    int n = 0;
    for (uint8_t format : {uint8_t(1), uint8_t(4), uint8_t(16)})
        for (HipEncoding e : {HipEncoding::Raw, HipEncoding::RunLength, HipEncoding::Lz})
            for (bool extension : {false, true}) {
                // WriteHip refuses this pair. Skipping it before the counter moves keeps the names
                // unbroken: 16 files, hip0 to hip15.
                if (e == HipEncoding::Lz && format == 4)
                    continue;
                HipImage image;
                image.pixelFormat = format;
                image.width = 13;
                image.height = 9;
                image.values = Values(13, 9, format);
                if (format == 1)
                    image.palette = {0xFF000000u, 0xFFFFFFFFu, 0x80FF0000u};
                image.extension = extension;
                // The 13 x 9 block at (3, 2) ends at column 16 and row 11, so it lies within the
                // 20 x 12 canvas.
                image.canvasWidth = 20;
                image.canvasHeight = 12;
                image.x = 3;
                image.y = 2;
                image.fill = 0x11223344u;
                std::vector<uint8_t> file;
                WriteHip(image, e, file, nullptr);
                const std::string name = "hip" + std::to_string(n++);
                // Save stands before the && so that it still runs after an earlier failure; the
                // other way round, the first failure would suppress all later files.
                ok = Save(root / "hip" / name, file) && ok;
                if (format == 16 && !extension) {
                    // Four bytes choosing the paint command, then the part.
                    std::vector<uint8_t> withCommand(file.size() + 4);
                    // The composite harness reads the first two bytes as signed, so 250 means -6.
                    // The third picks blend 0 and, being odd, a surface 64 wide; the fourth picks
                    // blend 17.
                    const uint8_t command[4] = {5, 250, 3, 1};
                    std::copy(command, command + 4, withCommand.begin());
                    std::copy(file.begin(), file.end(), withCommand.begin() + 4);
                    ok = Save(root / "composite" / name, withCommand) && ok;
                }
            }
    ok = Save(root / "hip" / "palette", WritePalette({0xFF000000u, 0xFF123456u})) && ok;

    std::vector<uint32_t> pixels(16 * 8, 0xFF806040u);
    ok = Save(root / "dds" / "plain", WriteDds(DdsFromPixels(16, 8, pixels, false))) && ok;
    ok = Save(root / "dds" / "mipmaps", WriteDds(DdsFromPixels(16, 8, pixels, true))) && ok;
    DdsImage dxt;
    dxt.width = dxt.height = 16;
    dxt.fourCC = FourCC('D', 'X', 'T', '1');
    // DXT1 stores 8 bytes per 4 x 4 block: 16 x 16 has 16 blocks, 8 x 8 has four, and the levels
    // 4, 2 and 1 still take a whole block each.
    for (uint32_t size : {128u, 32u, 8u, 8u, 8u})
        dxt.levels.push_back(std::vector<uint8_t>(size, 0x5A));
    ok = Save(root / "dds" / "dxt1", WriteDds(dxt)) && ok;
    dxt.fourCC = FourCC('D', 'X', 'T', '5');
    dxt.depth = 2;
    // DXT5 takes 16 bytes per block, so a slice needs 256 and the two slices 512. Width and height
    // carry over from above.
    dxt.levels = {std::vector<uint8_t>(512, 0x33)};
    ok = Save(root / "dds" / "volume", WriteDds(dxt)) && ok;

    ok = Save(root / "atf" / "table", WriteAtf({{"A01", u"first"}, {"A02", u"second"}, {"", u""}, {"B", u"\u3042"}})) &&
         ok;
    ok = Save(root / "atf" / "empty", WriteAtf({})) && ok;

    JonLayout layout;
    layout.names = {"base", "frame"};
    // The added record is value-initialised, so its 52 bytes are zero.
    layout.recordsA.resize(1);
    JonPart part;
    part.source[2] = part.source[3] = 10;
    part.destination[2] = part.destination[3] = 20;
    layout.parts = {part, part};
    layout.recordsC.resize(1);
    // One list with a single point and one empty list, which covers a count of zero.
    layout.pointLists = {{{1, 2, 3, 4}}, {}};
    std::vector<uint8_t> jon;
    WriteJon(layout, jon, nullptr);
    ok = Save(root / "jon" / "layout", jon) && ok;
    return ok ? 0 : 1;
}
