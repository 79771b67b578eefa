#pragma once
// A window canvas that records what the message window draws instead of drawing it.
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/AdvWindowDraw.h"
#include "QXLib/Render/RenderDraw.h"

namespace advtest {

class RecordingCanvas final : public advlib::AdvWindowCanvas {
public:
    RecordingCanvas() { advlib::SetAdvWindowCanvas(this); }
    ~RecordingCanvas() override { advlib::SetAdvWindowCanvas(nullptr); }
    RecordingCanvas(const RecordingCanvas&) = delete;
    RecordingCanvas& operator=(const RecordingCanvas&) = delete;

    bool Image(const advlib::StoryImageDraw& draw) override
    {
        images.push_back(draw);
        names.push_back(draw.name);
        order.push_back(std::string("image ") + draw.name);
        return true;
    }
    void Rect(float, float, float, float, uint32_t colour, int32_t) override { rects.push_back(colour); }
    void PadGlyph(const char* name, float, float, float, int32_t) override
    {
        glyphs.push_back(name);
        order.push_back(std::string("glyph ") + name);
    }
    float Line(const advlib::StoryLineDraw& draw) override
    {
        if (!draw.measureOnly) {
            lines.push_back({std::u16string(draw.text), draw.y});
            lineFlags.push_back(draw.flags);
            order.push_back("line");
        }
        return 10.0f;
    }
    void Glyphs(const SpriteListRequest& request) override { quads.push_back(int32_t(request.vertexCount / 4)); }

    bool Drew(const std::string& name) const
    {
        for (const std::string& n : names)
            if (n == name)
                return true;
        return false;
    }
    bool Wrote(const std::u16string& text) const
    {
        for (const auto& [t, y] : lines)
            if (t == text)
                return true;
        return false;
    }
    void Clear()
    {
        images.clear();
        names.clear();
        rects.clear();
        glyphs.clear();
        lines.clear();
        lineFlags.clear();
        quads.clear();
        order.clear();
    }
    // Where the first draw of that kind and name came in the order of the draws; -1 for none.
    int32_t Position(const std::string& what) const
    {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == what)
                return int32_t(i);
        return -1;
    }

    std::vector<advlib::StoryImageDraw> images;
    std::vector<std::string> names;
    std::vector<uint32_t> rects;
    std::vector<std::string> glyphs;
    std::vector<std::pair<std::u16string, float>> lines;
    std::vector<uint32_t> lineFlags;   // the text flags of each drawn line
    std::vector<int32_t> quads;
    // Images, pad glyphs and drawn lines in the order they were drawn ("image NAME", "glyph
    // NAME", "line"): on one layer, a later draw is on top.
    std::vector<std::string> order;
};

}  // namespace advtest
