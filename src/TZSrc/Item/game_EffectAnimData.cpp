/*
 * Turns the effect table's JSON text into records that effects are looked up in by name. Load
 * reads the palette offset, makes one record per list entry and fills them in file order, building
 * the frames through BuildFrame. The small readers above it settle how a loosely typed value
 * becomes a number, switch, colour or list index. FindEffect then gives the index that GetEffect
 * takes.
 */
#include "TZSrc/Item/game_EffectAnimData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

using nlohmann::json;

namespace {

constexpr int32_t kGameTypeKivtan = 5;
// A name's position is the value stored in the frame, so these two lists must keep the order of
// EffectBlend and EffectAxis: "Add" at position 2 is kEffectBlendAdd.
const char* const kBlendNames[] = {"None", "Normal", "Add", "HalfAdd", "Sub", "Mul"};
const char* const kAxisNames[] = {"Center", "BottomCenter", "BottomLeft", "BottomRight", "TopCenter", "TopLeft", "TopRight"};

// A whole number from a boolean, an integer or a floating-point number (cut toward zero);
// anything else is the library's type error.
int64_t Integer(const json& v)
{
    // The library's own 64-bit read refuses a boolean, so booleans are handled here.
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Casting a value that no 64-bit integer holds is undefined, so infinities, NaN and
        // magnitudes from 9.2e18 (just under 2^63) read as 0.
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
            return 0;
        return int64_t(d);
    }
    return v.get<int64_t>();
}

// The palette offset is stored as an unsigned word and kept in the signed one the palette
// ids add, as it always was; a number no 32-bit word holds (a fraction past them among them,
// whose conversion the language leaves undefined) refuses the table instead.
int32_t PaletteOffset(const json& v)
{
    if (!v.is_number())
        return int32_t(v.get<uint32_t>());   // the library's type error, naming the kind
    // The value is compared in the form the library stored it in, so a huge unsigned number cannot
    // turn negative before the test.
    const bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= UINT32_MAX
                         : v.is_number_integer() ? v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= int64_t(UINT32_MAX)
                                                 : v.get<double>() >= double(INT32_MIN) && v.get<double>() <= double(UINT32_MAX);
    if (!inRange)
        throw std::out_of_range("PaletteItemOffset " + v.dump() + " is out of range");
    // A floating-point value goes through int64_t because converting a negative one straight to
    // unsigned is undefined. 4294967295 ends as -1, and -5 stays -5.
    return v.is_number_float() ? int32_t(uint32_t(int64_t(v.get<double>()))) : int32_t(uint32_t(v.get<int64_t>()));
}

// A switch: a boolean, or a number counting by its lowest bit.
bool Switch(const json& object, const char* key)
{
    // A missing key is off. Of the numbers, 2 is off and 3 is on.
    auto it = object.find(key);
    if (it == object.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    return (Integer(*it) & 1) != 0;
}

// At most 15 characters and a NUL.
void CopyName(char (&out)[16], const std::string& text)
{
    // Clearing the whole array first supplies the NUL: a 20-character name keeps its first 15 and
    // the last byte stays zero.
    std::memset(out, 0, sizeof out);
    std::memcpy(out, text.data(), std::min(text.size(), sizeof out - 1));
}

uint32_t Component(const json& colour, const char* key)
{
    // Values outside the byte range become 255 on both sides, so -1 gives 255 and not 0. A missing
    // component throws.
    const int64_t v = Integer(colour.at(key));
    return v < 0 || v > 255 ? 255u : uint32_t(v);
}

template <size_t N>
int32_t IndexOf(const char* const (&names)[N], const std::string& name, int32_t fallback)
{
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return int32_t(i);
    // An unknown name is not an error; the caller's default stands in for it.
    return fallback;
}

// The file gives sizes and offsets in ten-thousandths: 15000 becomes 1.5.
float TenThousandths(const json& v) { return float(v.get<double>() / 10000.0); }

EffectAnimFrame BuildFrame(const json& f)
{
    // Only "Image" and "Frame" are required. Everything starts at zero, and the defaults that are
    // not zero are set before their optional key is looked up.
    EffectAnimFrame frame{};
    CopyName(frame.image, f.at("Image").get<std::string>());
    frame.duration = int16_t(Integer(f.at("Frame")));
    frame.colour = 0xFFFFFFFFu;
    // Alpha goes in the top byte: a 128, r 255, g 0, b 0 packs to 0x80FF0000.
    if (auto c = f.find("Color"); c != f.end())
        frame.colour = Component(*c, "a") << 24 | Component(*c, "r") << 16 | Component(*c, "g") << 8 | Component(*c, "b");
    frame.blend = kEffectBlendNormal;
    if (auto b = f.find("Blend"); b != f.end())
        frame.blend = IndexOf(kBlendNames, b->get<std::string>(), kEffectBlendNormal);
    frame.scale = 1.0f;
    if (auto s = f.find("Scale"); s != f.end()) {
        // Large values divide as whole numbers, dropping the fraction.
        const int64_t v = Integer(*s);
        // 499999 gives 49.9999, while 505000 gives 50 and not 50.5.
        frame.scale = v < 500000 ? float(double(v) / 10000.0) : float(v / 10000);
    }
    frame.speed = 1.0f;
    frame.centralAxis = kEffectAxisBottomCenter;
    if (auto a = f.find("CentralAxis"); a != f.end())
        frame.centralAxis = uint8_t(IndexOf(kAxisNames, a->get<std::string>(), kEffectAxisBottomCenter));
    if (Switch(f, "ClampEffect"))
        frame.flags |= kEffectFrameClamp;
    if (Switch(f, "SpotLight"))
        frame.flags |= kEffectFrameSpotLight;
    if (auto d = f.find("DrawSize"); d != f.end()) {
        // A list with fewer than two entries throws here, as it does for "Rotate".
        frame.drawWidth = uint16_t(Integer(d->at(0)));
        frame.drawHeight = uint16_t(Integer(d->at(1)));
    }
    if (Switch(f, "Effect"))
        frame.flags |= kEffectFrameEffect;
    if (Switch(f, "Chain"))
        frame.flags |= kEffectFrameChain;
    if (Switch(f, "ScreenTex"))
        frame.flags |= kEffectFrameScreenTex;
    if (auto r = f.find("Rotate"); r != f.end()) {
        frame.rotateFrom = r->at(0).get<float>();
        frame.rotateTo = r->at(1).get<float>();
        frame.flags |= kEffectFrameRotate;
    }
    if (Switch(f, "DisableZTest"))
        frame.flags |= kEffectFrameDisableZTest;
    // The key's presence alone sets the bit, whatever its value.
    if (f.contains("Bond"))
        frame.flags2 |= kEffectFrameBond;
    if (auto s = f.find("Size"); s != f.end()) {
        frame.sizeX = TenThousandths(s->at("x"));
        frame.sizeY = TenThousandths(s->at("y"));
        frame.flags2 |= kEffectFrameSize;
    }
    if (auto o = f.find("DrawOffset"); o != f.end()) {
        frame.offset[0] = TenThousandths(o->at("x"));
        frame.offset[1] = TenThousandths(o->at("y"));
        frame.offset[2] = TenThousandths(o->at("z"));
    }
    if (auto p = f.find("Priority"); p != f.end())
        frame.priority = p->get<float>();
    if (Switch(f, "WrapRepeat"))
        frame.flags |= kEffectFrameWrapRepeat;
    return frame;
}

} // namespace

// The list exists from construction, so the count and the offset can be read as 0 before any Load.
game_EffectAnimData::game_EffectAnimData() : m_list(std::make_unique<EffectAnimList>()) {}

game_EffectAnimData::~game_EffectAnimData() = default;

void game_EffectAnimData::Load(const char* text)
{
    if (!m_list || !text)
        return;
    const json doc = json::parse(text);
    // Read before the effects because their palette ids add it.
    m_list->paletteItemOffset = PaletteOffset(doc.at("PaletteItemOffset"));
    const json& effects = doc.at("EffectList");
    if (!effects.is_array())
        return;
    // Records are filled in place, so a failure part way keeps the ones before it.
    m_list->records = std::make_unique<EffectAnimRecord[]>(effects.size());
    // The capacity is the length of the file's list, and the count is the records completed. The
    // count rises only after a record's frames are in, so a throw in the third effect leaves it at
    // 2.
    m_list->capacity = int32_t(effects.size());
    m_list->count = 0;
    for (const json& e : effects) {
        EffectAnimRecord& r = m_list->records[size_t(m_list->count)];
        CopyName(r.name, e.at("EffectName").get<std::string>());
        const int64_t palette = Integer(e.at("PaletteID"));
        r.hasPalette = palette == -1 ? 0 : 1;
        int64_t id = palette == -1 ? 0 : palette;
        auto ignore = e.find("IgnorePaletteOffset");
        // The offset is added when the key is missing or is the number 0; a boolean of either
        // value keeps it off. With an offset of 100, PaletteID 12 becomes 112, while -1 means no
        // palette and stores id 0.
        const bool addOffset = ignore == e.end() || (ignore->is_number() && ignore->get<double>() == 0.0);
        if (addOffset && r.hasPalette && id >= 0)
            id += m_list->paletteItemOffset;
        // An id past the integers a palette index takes (with the offset) would wrap.
        if (id < INT32_MIN || id > INT32_MAX)
            throw std::out_of_range("effect \"" + std::string(r.name) + "\": PaletteID " + std::to_string(palette) +
                                    " with the offset is out of range");
        r.paletteId = int32_t(id);
        // The const operator[] must not be given a missing key, so contains is asked first.
        r.is3D = e.contains("Is3DEffect") ? int32_t(Integer(e["Is3DEffect"])) : 0;
        r.ignoreWorldStop = e.contains("IgnoreWorldStop") ? int32_t(Integer(e["IgnoreWorldStop"])) : 0;
        r.isParticle = e.contains("IsParticle") ? int32_t(Integer(e["IsParticle"])) : 0;
        for (const json& f : e.at("AnimData"))
            r.frames.push_back(BuildFrame(f));
        ++m_list->count;
    }
}

// The index is not checked, so a caller has to test FindEffect's answer for -1 first.
const EffectAnimRecord* game_EffectAnimData::GetEffect(int32_t index) const { return &m_list->records[size_t(index)]; }

// Names are compared as stored, cut to 15 characters: a longer effect name in the file is found by
// its first 15 characters, and a search name of 16 or more finds nothing.
int32_t game_EffectAnimData::FindEffect(const char* name) const
{
    if (!name)
        return -1;
    // Over the list's length: records not filled (a load that failed part way) are empty.
    for (int32_t i = 0; i < m_list->capacity; ++i)
        if (std::strncmp(m_list->records[size_t(i)].name, name, sizeof m_list->records[0].name) == 0 &&
            std::strlen(name) < sizeof m_list->records[0].name)
            return i;
    return -1;
}

int32_t game_EffectAnimData::GetCount() const { return m_list->count; }

int32_t game_EffectAnimData::GetPaletteItemOffset() const { return m_list->paletteItemOffset; }

const char* GetEffectAnimFileName(int32_t gameType)
{
    return gameType == kGameTypeKivtan ? "sv_effect_anim.json" : "effect_anim.json";
}
