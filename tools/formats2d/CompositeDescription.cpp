/*
 * Reads and writes the line-based text form of a composite image and paints one from the bytes of
 * its parts. Parsing fills a local description and moves it to the caller at the end, so a failed
 * parse leaves the caller's object as it was. Painting loads the parts and queues the paint
 * commands before a single Decode call produces the ARGB canvas, which is then converted to RGBA.
 */
#include "formats2d/CompositeDescription.h"

#include "QXLib/Image/QX_CTexture_CmpHIP.h"

#include <sstream>

namespace formats2d_tools {

bool ParseCompositeDescription(const std::string& text, CompositeDescription& out, std::string* error)
{
    CompositeDescription description;
    std::istringstream lines(text);
    std::string line;
    // The count includes blank and comment lines, so the number in an error message matches a text
    // editor's.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string word;
        // A blank line fails the extraction, and the short circuit then keeps word[0] from being
        // read.
        if (!(words >> word) || word[0] == '#')
            continue;
        bool ok = true;
        if (word == "size") {
            ok = bool(words >> description.width >> description.height) && description.width > 0 &&
                 description.height > 0;
        } else if (word == "part") {
            std::string file;
            ok = bool(words >> file);
            // Pushed even when the name is missing; that does no harm, because the local
            // description is dropped on failure.
            description.parts.push_back(file);
        } else if (word == "paint") {
            CompositeDescription::Paint p;
            // All four numbers are required, while further words on the line are ignored.
            ok = bool(words >> p.part >> p.x >> p.y >> p.blend);
            description.paints.push_back(p);
        } else {
            ok = false;
        }
        if (!ok) {
            if (error)
                *error = "line " + std::to_string(number) + " is not understood: " + line;
            return false;
        }
    }
    // Width and height start at 0 and a bad size line has already failed above, so this catches a
    // text without any size line.
    if (description.width <= 0 || description.height <= 0) {
        if (error)
            *error = "the description has no size line";
        return false;
    }
    out = std::move(description);
    return true;
}

// Writes the size, then the parts, then the paints. The order of the parts has to stay, since
// paints refer to them by number.
std::string FormatCompositeDescription(const CompositeDescription& description)
{
    std::ostringstream o;
    o << "size " << description.width << ' ' << description.height << '\n';
    for (const std::string& part : description.parts)
        o << "part " << part << '\n';
    for (const CompositeDescription::Paint& p : description.paints)
        o << "paint " << p.part << ' ' << p.x << ' ' << p.y << ' ' << p.blend << '\n';
    return o.str();
}

bool PaintComposite(const CompositeDescription& description, const std::vector<std::vector<uint8_t>>& partFiles,
                    RgbaImage& out, std::string* error)
{
    QX_CTexture_CmpHIP composite;
    // Room is reserved for the files actually passed in; description.parts is not consulted here.
    composite.Allocate(int32_t(partFiles.size()), int32_t(description.paints.size()));
    composite.SetFormat(32);
    composite.SetWidth(description.width);
    composite.SetHeight(description.height);
    for (size_t i = 0; i < partFiles.size(); ++i) {
        // Emptiness is tested first, so AddPart is not called for a file without bytes.
        if (partFiles[i].empty() || !composite.AddPart(partFiles[i].data(), nullptr, uint32_t(partFiles[i].size()))) {
            if (error)
                *error = "part " + std::to_string(i) + " is not a readable HIP file";
            return false;
        }
    }
    for (const CompositeDescription::Paint& p : description.paints)
        composite.AddCommand(p.part, p.x, p.y, p.blend);
    // Zero is transparent black in ARGB, which is what remains wherever no command paints.
    std::vector<uint32_t> argb(size_t(description.width) * size_t(description.height), 0);
    // The row length is given in bytes, four per pixel: 640 pixels make 2560.
    composite.Decode(argb.data(), description.width, description.height, description.width * 4, 0);
    out = ArgbToRgba(uint32_t(description.width), uint32_t(description.height), argb);
    return true;
}

} // namespace formats2d_tools
