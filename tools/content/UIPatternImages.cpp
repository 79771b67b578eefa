#include "content/UIPatternImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/BitmapFontContent.h"
#include "content/GeneratedImages.h"

namespace content_tools {

namespace {

uint32_t Colour(const nlohmann::json& pattern, const char* key)
{
    return uint32_t(std::stoul(pattern.at(key).get<std::string>(), nullptr, 16));
}

uint32_t Mix(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// Whether (x, y) lies inside the w x h rectangle with corners rounded by r, at least
// `inset` texels from its edge.
bool InsideRounded(int32_t x, int32_t y, int32_t w, int32_t h, float r, float inset)
{
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    const float rr = std::max(r - inset, 0.0f);
    const float left = inset + rr, right = float(w) - inset - rr, top = inset + rr, bottom = float(h) - inset - rr;
    const float cx = std::clamp(px, left, right), cy = std::clamp(py, top, bottom);
    if (px < inset || py < inset || px > float(w) - inset || py > float(h) - inset)
        return false;
    const float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= rr * rr + 1e-3f;
}

using Texel = std::function<uint32_t(int32_t, int32_t)>;

Texel FaceTexel(const nlohmann::json& p, int32_t w, int32_t h)
{
    const uint32_t fill = Colour(p, "Fill");
    const std::string mouth = p.at("Mouth").get<std::string>();
    const uint32_t ink = 0xFF302018u, open = 0xFFA02030u;
    return [=](int32_t x, int32_t y) -> uint32_t {
        const float cx = float(w) / 2.0f, cy = float(h) / 2.0f, r = std::min(cx, cy) - 0.5f;
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        if (dx * dx + dy * dy > r * r)
            return 0u;
        // Eyes a quarter of the width either side of the middle, a third of the way down.
        const int32_t ey = h / 3, ex0 = w / 4 + 1, ex1 = w - w / 4 - 3;
        if (y >= ey && y < ey + 3 && ((x >= ex0 && x < ex0 + 2) || (x >= ex1 && x < ex1 + 2)))
            return ink;
        const float my = float(h) * 0.68f, mx = cx;
        const float ax = (float(x) + 0.5f - mx) / (float(w) * 0.22f);
        const float ay = float(y) + 0.5f - my;
        if (std::fabs(ax) <= 1.0f) {
            if (mouth == "closed" && std::fabs(ay) < 1.0f)
                return ink;
            if (mouth == "open" && std::fabs(ay) < 3.0f * std::sqrt(1.0f - ax * ax))
                return open;
            // A smile dips in the middle: its line follows -2 (1 - ax^2) below the mouth line.
            const float curve = 2.5f * (1.0f - ax * ax) - 1.5f;
            if (mouth == "smile" && std::fabs(ay - curve) < 1.0f)
                return ink;
            if (mouth == "grin" && ay > -1.5f && ay < curve + 1.0f)
                return open;
        }
        return fill;
    };
}

// A seven-segment digit: segments `thickness` texels thick inside a margin of the same width;
// bit n of the mask lights segment n (0 top, 1 top right, 2 bottom right, 3 bottom, 4 bottom
// left, 5 top left, 6 middle).
Texel DigitTexel(int32_t value, uint32_t colour, int32_t thickness, int32_t w, int32_t h)
{
    // Value 10 lights the middle segment alone: a minus.
    static const uint8_t kSegments[11] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x40};
    if (value < 0 || value > 10 || thickness <= 0)
        throw std::invalid_argument("\"Value\" must be 0..10 and \"Thickness\" above 0");
    const uint8_t mask = kSegments[value];
    return [=](int32_t x, int32_t y) -> uint32_t {
        const int32_t t = thickness, left = t, right = w - t, top = t, bottom = h - t, mid = h / 2;
        const bool inX = x >= left && x < right, inUpper = y >= top && y < mid, inLower = y >= mid && y < bottom;
        const bool lit[7] = {inX && y >= top && y < top + t,
                             inUpper && x >= right - t && x < right,
                             inLower && x >= right - t && x < right,
                             inX && y >= bottom - t && y < bottom,
                             inLower && x >= left && x < left + t,
                             inUpper && x >= left && x < left + t,
                             inX && y >= mid - t / 2 && y < mid - t / 2 + t};
        for (int32_t s = 0; s < 7; ++s) {
            if (lit[s] && (mask & (1u << s)) != 0)
                return colour;
        }
        return 0u;
    };
}

// A ring of `thickness` texels with its outer edge `radius` texels from the middle (just
// inside the image's circle when 0 or less), with `cross` texels long ticks pointing in
// from its top, bottom, left and right; inside the ring `fill` (0: transparent).
Texel RingTexel(uint32_t colour, int32_t thickness, int32_t cross, float radius, uint32_t fill, int32_t w, int32_t h)
{
    const float cx = float(w) / 2.0f, cy = float(h) / 2.0f;
    const float r = radius > 0.0f ? std::min(radius, std::min(cx, cy)) : std::min(cx, cy);
    return [=](int32_t x, int32_t y) -> uint32_t {
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d <= r && d > r - float(thickness))
            return colour;
        const float half = float(thickness) / 2.0f;
        const bool vertical = std::fabs(dx) < half && std::fabs(dy) <= r && std::fabs(dy) > r - float(cross);
        const bool horizontal = std::fabs(dy) < half && std::fabs(dx) <= r && std::fabs(dx) > r - float(cross);
        if (vertical || horizontal)
            return colour;
        return d <= r ? fill : 0u;
    };
}

// A sheet of `columns` x n square cells (4 unless given): cells 0..9 the digits (seven
// segments, `thickness` texels), cells 10 and 11 a sign each ("Minus", "Plus", "Slash",
// "Colon" or "Blank"), any further cell blank.
Texel DigitSheetTexel(uint32_t colour, int32_t cell, int32_t thickness, const std::string& sign10,
                      const std::string& sign11, int32_t columns)
{
    if (cell <= 0 || thickness <= 0 || columns <= 0)
        throw std::invalid_argument("\"Cell\", \"Thickness\" and \"Columns\" must be above 0");
    for (const std::string& sign : {sign10, sign11})
        if (sign != "Minus" && sign != "Plus" && sign != "Slash" && sign != "Colon" && sign != "Blank")
            throw std::invalid_argument("a sheet's sign must be Minus, Plus, Slash, Colon or Blank");
    const int32_t w = cell * 5 / 8, h = cell - cell / 8;
    std::vector<Texel> digits;
    for (int32_t v = 0; v < 10; ++v)
        digits.push_back(DigitTexel(v, colour, thickness, w, h));
    return [=](int32_t x, int32_t y) -> uint32_t {
        if (x / cell >= columns)
            return 0u;
        const int32_t index = (y / cell) * columns + x / cell;
        const int32_t cx = x % cell, cy = y % cell;
        if (index < 10) {
            const int32_t dx = cx - (cell - w) / 2, dy = cy - (cell - h) / 2;
            return dx >= 0 && dx < w && dy >= 0 && dy < h ? digits[static_cast<size_t>(index)](dx, dy) : 0u;
        }
        if (index > 11)
            return 0u;
        const std::string& sign = index == 10 ? sign10 : sign11;
        const int32_t mid = cell / 2, half = thickness / 2, reach = cell * 3 / 8;
        const bool bar = std::abs(cy - mid) <= half && std::abs(cx - mid) <= reach;
        const bool post = std::abs(cx - mid) <= half && std::abs(cy - mid) <= reach;
        const bool slash = std::abs((cx - mid) + (cy - mid)) <= half + 1 && std::abs(cx - mid) <= reach;
        // Two dots a quarter of the cell above and below its middle.
        const int32_t dot = std::max(half, 1);
        const bool colon = std::abs(cx - mid) <= dot && (std::abs(cy - mid + cell / 4) <= dot ||
                                                        std::abs(cy - mid - cell / 4) <= dot);
        if (sign == "Minus")
            return bar ? colour : 0u;
        if (sign == "Plus")
            return bar || post ? colour : 0u;
        if (sign == "Slash")
            return slash ? colour : 0u;
        if (sign == "Colon")
            return colon ? colour : 0u;
        return 0u;
    };
}

// A rounded panel with a digit in its middle (player numbers, ranks), "Margin" texels of
// clear border round it (an icon whose drawing scale leaves room about its badge).
Texel BadgeTexel(const nlohmann::json& p, int32_t w, int32_t h)
{
    if (const int32_t margin = p.value("Margin", 0); margin > 0) {
        const int32_t iw = std::max(w - 2 * margin, 1), ih = std::max(h - 2 * margin, 1);
        nlohmann::json inner = p;
        inner.erase("Margin");
        const Texel badge = BadgeTexel(inner, iw, ih);
        return [=](int32_t x, int32_t y) -> uint32_t {
            const int32_t ix = x - margin, iy = y - margin;
            return ix >= 0 && ix < iw && iy >= 0 && iy < ih ? badge(ix, iy) : 0u;
        };
    }
    const float radius = p.at("Radius").get<float>(), rim = p.value("Rim", 0.0f);
    const uint32_t fill = Colour(p, "Fill"), rimColour = rim > 0 ? Colour(p, "RimColour") : fill;
    const int32_t dh = h * 3 / 4, dw = std::max(dh * 2 / 3, 1);
    const Texel digit = DigitTexel(p.at("Value").get<int32_t>(), Colour(p, "Colour"),
                                   std::max(p.value("Thickness", dh / 8), 1), dw, dh);
    return [=](int32_t x, int32_t y) -> uint32_t {
        if (!InsideRounded(x, y, w, h, radius, 0.0f))
            return 0u;
        if (!InsideRounded(x, y, w, h, radius, rim))
            return rimColour;
        const int32_t dx = x - (w - dw) / 2, dy = y - (h - dh) / 2;
        const uint32_t ink = dx >= 0 && dx < dw && dy >= 0 && dy < dh ? digit(dx, dy) : 0u;
        return ink != 0u ? ink : fill;
    };
}

} // namespace

bool DrawPatternImage(const nlohmann::json& p, int32_t w, int32_t h, std::vector<uint8_t>& bytes, std::string* error,
                      const std::vector<BitmapGlyph>* font)
{
    Texel texel;
    try {
        const std::string kind = p.at("Kind").get<std::string>();
        if (kind == "Gradient") {
            const uint32_t top = Colour(p, "Top"), bottom = Colour(p, "Bottom");
            const int32_t rim = p.value("Rim", 0), steps = p.value("Steps", 0);
            const uint32_t rimColour = rim > 0 ? Colour(p, "RimColour") : 0u;
            const int32_t body = std::max(h - rim, 1);
            texel = [=](int32_t, int32_t y) {
                if (y >= h - rim)
                    return rimColour;
                // With steps the rows go in bands of one colour each.
                const float t = steps > 1 ? float(y * steps / body) / float(steps - 1)
                                          : (body > 1 ? float(y) / float(body - 1) : 0.0f);
                return Mix(top, bottom, t);
            };
        } else if (kind == "Stripes") {
            const int32_t period = p.at("Period").get<int32_t>(), width = p.at("Width").get<int32_t>();
            const uint32_t colour = Colour(p, "Colour"), ground = Colour(p, "Ground");
            if (period <= 0)
                throw std::invalid_argument("\"Period\" must be above 0");
            texel = [=](int32_t x, int32_t) { return x % period < width ? colour : ground; };
        } else if (kind == "Panel") {
            const float radius = p.at("Radius").get<float>(), rim = p.value("Rim", 0.0f);
            const uint32_t fill = Colour(p, "Fill"), rimColour = rim > 0 ? Colour(p, "RimColour") : fill;
            texel = [=](int32_t x, int32_t y) {
                if (!InsideRounded(x, y, w, h, radius, 0.0f))
                    return 0u;
                return InsideRounded(x, y, w, h, radius, rim) ? fill : rimColour;
            };
        } else if (kind == "Chevron") {
            const uint32_t colour = Colour(p, "Colour");
            const int32_t thickness = p.at("Thickness").get<int32_t>();
            texel = [=](int32_t x, int32_t y) {
                const int32_t reach = h / 2 - std::abs(2 * y + 1 - h) / 2;   // 0 at the tips
                const int32_t edge = w / 4 + reach * (w / 2) / std::max(h / 2, 1);
                return x >= edge && x < edge + thickness ? colour : 0u;
            };
        } else if (kind == "Label") {
            const uint32_t fill = Colour(p, "Fill"), marginColour = Colour(p, "MarginColour");
            const int32_t margin = p.at("Margin").get<int32_t>(), bars = p.at("Bars").get<int32_t>();
            const int32_t rightMargin = p.value("RightMargin", margin);
            texel = [=](int32_t x, int32_t y) {
                if (x < margin || x >= w - rightMargin)
                    return marginColour;
                // Light bars 6 texels wide with 6 between, from the left, across the middle.
                const int32_t bx = x - margin - 6;
                if (y >= h / 3 && y < h - h / 3 && bx >= 0 && bx / 12 < bars && bx % 12 < 6)
                    return 0xFFFFFFFFu;
                return fill;
            };
        } else if (kind == "Checker") {
            const uint32_t colour = Colour(p, "Colour"), ground = Colour(p, "Ground");
            const int32_t cell = std::max(p.at("Cell").get<int32_t>(), 1);
            texel = [=](int32_t x, int32_t y) { return ((x / cell + y / cell) & 1) ? colour : ground; };
        } else if (kind == "Face") {
            texel = FaceTexel(p, w, h);
        } else if (kind == "Digit") {
            texel = DigitTexel(p.at("Value").get<int32_t>(), Colour(p, "Colour"), p.at("Thickness").get<int32_t>(), w, h);
        } else if (kind == "DigitSheet") {
            // "Cell10" (or "Sign") and "Cell11" name the two signs after the digits.
            texel = DigitSheetTexel(Colour(p, "Colour"), p.at("Cell").get<int32_t>(), p.at("Thickness").get<int32_t>(),
                                    p.value("Cell10", p.value("Sign", std::string("Blank"))),
                                    p.value("Cell11", std::string("Blank")), p.value("Columns", 4));
        } else if (kind == "DigitRow") {
            // The digits 0..9 side by side in ten cells of the image's width / 10.
            const int32_t cell = w / 10, thickness = p.at("Thickness").get<int32_t>();
            if (cell <= 0)
                throw std::invalid_argument("a digit row needs a width of 10 or more");
            const int32_t dw = cell * 5 / 8, dh = h - h / 8;
            std::vector<Texel> digits;
            for (int32_t v = 0; v < 10; ++v)
                digits.push_back(DigitTexel(v, Colour(p, "Colour"), thickness, dw, dh));
            texel = [=](int32_t x, int32_t y) -> uint32_t {
                const int32_t index = x / cell, dx = x % cell - (cell - dw) / 2, dy = y - (h - dh) / 2;
                return index < 10 && dx >= 0 && dx < dw && dy >= 0 && dy < dh ? digits[size_t(index)](dx, dy) : 0u;
            };
        } else if (kind == "Badge") {
            texel = BadgeTexel(p, w, h);
        } else if (kind == "Ring") {
            texel = RingTexel(Colour(p, "Colour"), p.at("Thickness").get<int32_t>(), p.value("Cross", 0),
                              p.value("Radius", 0.0f), p.contains("Fill") ? Colour(p, "Fill") : 0u, w, h);
        } else {
            if (error)
                *error = "unknown pattern \"" + kind + "\"";
            return false;
        }
        // "Mirror": the pattern flipped left to right (a chevron pointing left).
        if (p.value("Mirror", false)) {
            const Texel drawn = texel;
            texel = [=](int32_t x, int32_t y) { return drawn(w - 1 - x, y); };
        }
        if (p.contains("Letters")) {
            if (font == nullptr)
                throw std::invalid_argument("\"Letters\" need the bitmap font");
            std::vector<std::pair<BitmapTextStamp, uint32_t>> lines;
            for (const nlohmann::json& line : p.at("Letters"))
                lines.emplace_back(BitmapTextStamp(*font, line.at("Text").get<std::string>(), line.at("X").get<int32_t>(),
                                                   line.at("Y").get<int32_t>(), line.at("Pixel").get<int32_t>()),
                                   Colour(line, "Colour"));
            const Texel drawn = texel;
            texel = [=](int32_t x, int32_t y) {
                for (const auto& [stamp, colour] : lines)
                    if (stamp.Ink(x, y))
                        return colour;
                return drawn(x, y);
            };
        }
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
    return HipBytes(w, h, texel, bytes, error);
}

} // namespace content_tools
