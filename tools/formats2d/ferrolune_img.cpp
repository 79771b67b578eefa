// ferrolune-img: writes the game's 2D formats from plain files and turns them back into
// PNG pictures for inspection.
//
//   ferrolune-img topng [--palette PALETTE] IN.hip OUT.png
//       The HIP image at its canvas size (8-bit images coloured by PALETTE, else by their
//       own palette block, else grey).
//   ferrolune-img composite DESCRIPTION OUT.png
//       Paints a composite image (see formats2d/CompositeDescription.h) and writes it as PNG.
//   ferrolune-img hip [--encoding raw|rle|lz] [--indexed] IN.png OUT.hip
//       A 32-bit HIP image, or with --indexed an 8-bit one with its palette block (at most
//       256 colours).
//   ferrolune-img palette [--hip] IN.png OUT.hpl
//       A palette file from the first 256 pixels of the picture (row by row).
//   ferrolune-img dds [--mipmaps] IN.png OUT.dds
//       An uncompressed A8R8G8B8 DDS texture.
//   ferrolune-img atf IN.txt OUT.atf
//       A text table from lines "LABEL<TAB>TEXT" (UTF-8; "\n" in TEXT is a line break).
//   ferrolune-img jon IN.txt OUT.jon
//       A sprite layout from lines
//         name NAME
//         part SX SY SW SH DX DY DW DH [ALPHA BLEND ANGLE PIVOTX PIVOTY TEXTURE]
//         points             (starts a point list)
//         point X Y [VALUE1 VALUE2]
#include "formats2d/AtfWriter.h"
#include "formats2d/CompositeDescription.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"
#include "formats2d/ImageExport.h"
#include "formats2d/JonWriter.h"
#include "platform/Utf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace formats2d_tools;

namespace {

// Exit code 2 marks a command line that was not understood; Error returns 1 for work that failed.
int Usage()
{
    std::fputs("usage:\n"
               "  ferrolune-img topng [--palette PALETTE] IN.hip OUT.png\n"
               "  ferrolune-img composite DESCRIPTION OUT.png\n"
               "  ferrolune-img hip [--encoding raw|rle|lz] [--indexed] IN.png OUT.hip\n"
               "  ferrolune-img palette [--hip] IN.png OUT.hpl\n"
               "  ferrolune-img dds [--mipmaps] IN.png OUT.dds\n"
               "  ferrolune-img atf IN.txt OUT.atf\n"
               "  ferrolune-img jon IN.txt OUT.jon\n",
               stderr);
    return 2;
}

int Error(const std::string& text)
{
    std::fprintf(stderr, "ferrolune-img: %s\n", text.c_str());
    return 1;
}

// Splits the arguments into options (with their values, when `valued` names them) and the
// remaining positional ones.
struct Args {
    // Keys keep their leading dashes. A flag is stored with the value "1", and an option given
    // twice keeps the last value.
    std::map<std::string, std::string> options;
    // Holds exactly two paths once Split has succeeded, input first; the mode functions index it
    // without checking.
    std::vector<std::string> files;
};

// Each mode names the options it accepts, so one that belongs to another mode is refused here.
// Options may stand before, between or after the two paths.
bool Split(const std::vector<std::string>& args, const std::vector<std::string>& valued,
           const std::vector<std::string>& flags, Args& out)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test. An argument with a single dash counts as a path.
        if (a.rfind("--", 0) == 0) {
            // The value is taken whatever it looks like, even with leading dashes. When the option
            // is the last argument there is no value to take, and the test falls through to the
            // refusal.
            if (std::find(valued.begin(), valued.end(), a) != valued.end() && i + 1 < args.size())
                out.options[a] = args[++i];
            else if (std::find(flags.begin(), flags.end(), a) != flags.end())
                out.options[a] = "1";
            else
                return false;
        } else {
            out.files.push_back(a);
        }
    }
    return out.files.size() == 2;
}

// Copies the bytes unchanged, so carriage returns of Windows text stay in and are left to the line
// parsers.
bool ReadText(const std::string& path, std::string& text)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

int ToPng(const Args& a)
{
    std::vector<uint8_t> file, palette;
    if (!ReadFileBytes(a.files[0], file))
        return Error("cannot read " + a.files[0]);
    const auto p = a.options.find("--palette");
    if (p != a.options.end() && !ReadFileBytes(p->second, palette))
        return Error("cannot read " + p->second);
    RgbaImage image;
    std::string error;
    // The pointer tells whether the option was given: null lets the image's own palette block be
    // used, while an empty palette file still counts as given and leads to grey.
    if (!HipToRgba(file, p != a.options.end() ? &palette : nullptr, image, &error))
        return Error(a.files[0] + ": " + error);
    return WritePngFile(a.files[1], image) ? 0 : Error("cannot write " + a.files[1]);
}

int Composite(const Args& a)
{
    std::string text, error;
    if (!ReadText(a.files[0], text))
        return Error("cannot read " + a.files[0]);
    CompositeDescription description;
    if (!ParseCompositeDescription(text, description, &error))
        return Error(a.files[0] + ": " + error);
    // Part names are relative to the description, not to the working directory: "art/a.txt" naming
    // "b.hip" reads "art/b.hip". An absolute part name replaces the folder.
    const fs::path folder = fs::path(a.files[0]).parent_path();
    // Sized up front so that parts[i] holds the file of description.parts[i]; the painter receives
    // both and depends on equal order.
    std::vector<std::vector<uint8_t>> parts(description.parts.size());
    for (size_t i = 0; i < description.parts.size(); ++i)
        if (!ReadFileBytes((folder / description.parts[i]).string(), parts[i]))
            return Error("cannot read " + description.parts[i]);
    RgbaImage image;
    if (!PaintComposite(description, parts, image, &error))
        return Error(a.files[0] + ": " + error);
    return WritePngFile(a.files[1], image) ? 0 : Error("cannot write " + a.files[1]);
}

int Hip(const Args& a)
{
    RgbaImage picture;
    if (!ReadPngFile(a.files[0], picture))
        return Error("cannot read the picture " + a.files[0]);
    HipEncoding encoding = HipEncoding::RunLength;
    if (const auto e = a.options.find("--encoding"); e != a.options.end()) {
        if (e->second == "raw")
            encoding = HipEncoding::Raw;
        else if (e->second == "lz")
            encoding = HipEncoding::Lz;
        else if (e->second != "rle")
            return Usage();
    }
    HipImage image;
    image.width = int32_t(picture.width);
    image.height = int32_t(picture.height);
    image.values = RgbaToArgb(picture);
    if (a.options.count("--indexed")) {
        // Maps each ARGB colour to its palette position, in order of first appearance: pixels A,
        // B, A become 0, 1, 0 with the palette A, B. Alpha is part of the key, so equal colours of
        // different opacity take two entries.
        std::map<uint32_t, uint32_t> index;
        for (uint32_t& v : image.values) {
            // The palette's size before the insertion is the next free index; for a known colour
            // emplace changes nothing and returns the existing entry.
            auto [it, added] = index.emplace(v, uint32_t(image.palette.size()));
            if (added) {
                // Tested before the push, so 256 colours pass and the 257th is refused. An index
                // above 255 would not fit the 8-bit format.
                if (image.palette.size() == 256)
                    return Error(a.files[0] + " has more than 256 colours");
                image.palette.push_back(v);
            }
            v = it->second;
        }
        // Without this the format stays at its default of 16, and the values are written as 32-bit
        // ARGB.
        image.pixelFormat = 1;
    }
    std::vector<uint8_t> out;
    std::string error;
    if (!WriteHip(image, encoding, out, &error))
        return Error(error);
    return WriteFileBytes(a.files[1], out) ? 0 : Error("cannot write " + a.files[1]);
}

int Palette(const Args& a)
{
    RgbaImage picture;
    if (!ReadPngFile(a.files[0], picture))
        return Error("cannot read the picture " + a.files[0]);
    std::vector<uint32_t> colours = RgbaToArgb(picture);
    if (colours.size() > 256)
        colours.resize(256);
    const bool ok = WriteFileBytes(a.files[1], WritePalette(colours, a.options.count("--hip") != 0));
    return ok ? 0 : Error("cannot write " + a.files[1]);
}

int Dds(const Args& a)
{
    RgbaImage picture;
    if (!ReadPngFile(a.files[0], picture))
        return Error("cannot read the picture " + a.files[0]);
    const DdsImage image =
        DdsFromPixels(picture.width, picture.height, RgbaToArgb(picture), a.options.count("--mipmaps") != 0);
    return WriteFileBytes(a.files[1], WriteDds(image)) ? 0 : Error("cannot write " + a.files[1]);
}

int Atf(const Args& a)
{
    std::string text;
    if (!ReadText(a.files[0], text))
        return Error("cannot read " + a.files[0]);
    std::vector<AtfRow> rows;
    std::istringstream lines(text);
    std::string line;
    // Counts blank lines too, so that the number in a message matches the one a text editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline strips the line feed only; a carriage return left here would end up in the text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // The first tab separates label and text, and later tabs stay in the text. A line starting
        // with a tab gives an empty label.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            return Error(a.files[0] + ": line " + std::to_string(number) + " has no tab");
        std::string body = line.substr(tab + 1);
        // Turns the two characters backslash and n into one line feed. Each replacement shortens
        // the text, so the loop ends.
        for (size_t at; (at = body.find("\\n")) != std::string::npos;)
            body.replace(at, 2, "\n");
        rows.push_back(AtfRow{line.substr(0, tab), plat::utf::ToUtf16(body)});
    }
    return WriteFileBytes(a.files[1], WriteAtf(rows)) ? 0 : Error("cannot write " + a.files[1]);
}

int Jon(const Args& a)
{
    std::string text;
    if (!ReadText(a.files[0], text))
        return Error("cannot read " + a.files[0]);
    JonLayout layout;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Splitting at white space also drops a carriage return at the line's end, but it means a
        // name cannot contain spaces.
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#')
            continue;
        bool ok = true;
        if (word == "name") {
            std::string name;
            ok = bool(words >> name);
            layout.names.push_back(name);
        } else if (word == "part") {
            JonPart p;
            // The eight rectangle numbers are required; once one fails, ok stops the remaining
            // reads.
            for (float& v : p.source)
                ok = ok && bool(words >> v);
            for (float& v : p.destination)
                ok = ok && bool(words >> v);
            // Values missing at the end of the line keep the defaults of JonPart: a part with
            // eight numbers has alpha 1 and zeros for the rest.
            if (ok && words >> p.alpha)
                words >> p.blend >> p.angle >> p.pivotX >> p.pivotY >> p.texture;
            // May add a half-read part, which does no harm because the check after the branches
            // then abandons the layout.
            layout.parts.push_back(p);
        } else if (word == "points") {
            layout.pointLists.emplace_back();
        } else if (word == "point") {
            JonPoint p;
            // A point belongs to the latest "points" line. The test for an existing list comes
            // first, as back() on an empty vector is undefined.
            ok = !layout.pointLists.empty() && bool(words >> p.x >> p.y);
            if (ok)
                words >> p.value1 >> p.value2;
            if (ok)
                layout.pointLists.back().push_back(p);
        } else {
            ok = false;
        }
        if (!ok)
            return Error(a.files[0] + ": line " + std::to_string(number) + " is not understood");
    }
    std::vector<uint8_t> out;
    std::string error;
    if (!WriteJon(layout, out, &error))
        return Error(error);
    return WriteFileBytes(a.files[1], out) ? 0 : Error("cannot write " + a.files[1]);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string mode = argv[1];
    // With no arguments after the mode both pointers are equal, which gives an empty list.
    const std::vector<std::string> rest(argv + 2, argv + argc);
    Args a;
    // A matching mode whose arguments Split refuses matches none of the later names and so reaches
    // the usage text at the end.
    if (mode == "topng" && Split(rest, {"--palette"}, {}, a))
        return ToPng(a);
    if (mode == "composite" && Split(rest, {}, {}, a))
        return Composite(a);
    if (mode == "hip" && Split(rest, {"--encoding"}, {"--indexed"}, a))
        return Hip(a);
    if (mode == "palette" && Split(rest, {}, {"--hip"}, a))
        return Palette(a);
    if (mode == "dds" && Split(rest, {}, {"--mipmaps"}, a))
        return Dds(a);
    if (mode == "atf" && Split(rest, {}, {}, a))
        return Atf(a);
    if (mode == "jon" && Split(rest, {}, {}, a))
        return Jon(a);
    return Usage();
}
