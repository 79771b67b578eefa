/*
 * Converts between a CompositeSpec and its text lines, and renders a spec to an RGBA image. The
 * parser handles one line at a time by its first word and stops at the first line it cannot read.
 * PaintComposite takes the part files as bytes already loaded, in the order of the part lines,
 * because paint commands name a part by its position.
 */
#include "formats2d/CompositeSpec.h"

#include "QXLib/Image/QX_CTexture_CmpHIP.h"

#include <sstream>

namespace formats2d_tools {

bool ParseCompositeSpec(const std::string& text, CompositeSpec& out, std::string* error)
{
    // Everything is collected here and moved out at the end, so the caller's spec is untouched
    // when parsing fails.
    CompositeSpec spec;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string word;
        // Comment lines are recognised by the first character of the first word, so a '#' may be
        // indented.
        if (!(words >> word) || word[0] == '#')
            continue;
        bool ok = true;
        if (word == "size") {
            // Zero and negative sizes are refused here. If several size lines occur, the last one
            // counts.
            ok = bool(words >> spec.width >> spec.height) && spec.width > 0 && spec.height > 0;
        } else if (word == "part") {
            std::string file;
            ok = bool(words >> file);
            spec.parts.push_back(file);
        } else if (word == "paint") {
            CompositeSpec::Paint p;
            // A line such as "paint 0 8 8" fails for want of the blend number.
            ok = bool(words >> p.part >> p.x >> p.y >> p.blend);
            spec.paints.push_back(p);
        } else {
            // An unknown first word is an error rather than being skipped, so a misspelt keyword
            // is reported with its line.
            ok = false;
        }
        if (!ok) {
            if (error)
                *error = "line " + std::to_string(number) + " is not understood: " + line;
            return false;
        }
    }
    // Only a text without a size line gets this far with the initial zeros.
    if (spec.width <= 0 || spec.height <= 0) {
        if (error)
            *error = "the description has no size line";
        return false;
    }
    out = std::move(spec);
    return true;
}

// Emits the keywords the parser accepts, one item per line, with numbers in decimal.
std::string FormatCompositeSpec(const CompositeSpec& spec)
{
    std::ostringstream o;
    o << "size " << spec.width << ' ' << spec.height << '\n';
    for (const std::string& part : spec.parts)
        o << "part " << part << '\n';
    for (const CompositeSpec::Paint& p : spec.paints)
        o << "paint " << p.part << ' ' << p.x << ' ' << p.y << ' ' << p.blend << '\n';
    return o.str();
}

bool PaintComposite(const CompositeSpec& spec, const std::vector<std::vector<uint8_t>>& partFiles, RgbaImage& out,
                    std::string* error)
{
    QX_CTexture_CmpHIP composite;
    composite.Allocate(int32_t(partFiles.size()), int32_t(spec.paints.size()));
    composite.SetFormat(32);
    composite.SetWidth(spec.width);
    composite.SetHeight(spec.height);
    // Parts are added in index order, so that p.part below means the position in partFiles. The
    // first unreadable part ends the work before out is touched.
    for (size_t i = 0; i < partFiles.size(); ++i) {
        if (partFiles[i].empty() || !composite.AddPart(partFiles[i].data(), nullptr, uint32_t(partFiles[i].size()))) {
            if (error)
                *error = "part " + std::to_string(i) + " is not a readable HIP file";
            return false;
        }
    }
    for (const CompositeSpec::Paint& p : spec.paints)
        composite.AddCommand(p.part, p.x, p.y, p.blend);
    // The canvas starts fully transparent. The product is formed in size_t, so it is not limited
    // to the int range.
    std::vector<uint32_t> argb(size_t(spec.width) * size_t(spec.height), 0);
    composite.Decode(argb.data(), spec.width, spec.height, spec.width * 4, 0);
    out = ArgbToRgba(uint32_t(spec.width), uint32_t(spec.height), argb);
    return true;
}

} // namespace formats2d_tools
