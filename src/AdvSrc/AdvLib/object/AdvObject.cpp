/*
 * Turns a story picture's animated parameters into the position, scale, colour and texture values
 * that drawing reads. The setters resolve a keyword through one table and write only into base or
 * effect channels, so the derived values follow when ComputeDerived next runs. Update steps
 * channels and tracks first and derives afterwards, which lets a frame show its own step. Each
 * ComputeDerived call also shifts the position history, so an extra call ages it by one entry.
 * Scales and texture edges are held in thousandths, colours as 0 to 255 and angles in degrees
 * until they are derived.
 */
#include "AdvSrc/AdvLib/object/AdvObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace advlib {

namespace {

constexpr float kDegreesToRadians = 6.2831855f / 360.0f;
// How far the camera's zoom moves it along z, per unit away from 1000.
constexpr float kZoomDepth = 0.36f;

struct ParamKeyword {
    const char* keyword;
    int32_t number;
};

// Searched in this order: the first entry of a number is its keyword for the by-index setters.
constexpr ParamKeyword kKeywords[] = {
    {"posx", 0},       {"posy", 1},       {"posz", 2},          {"scalex", 3},      {"scaley", 4},
    {"scalez", 5},     {"rot", 8},        {"rotx", 6},          {"roty", 7},        {"colora", 9},
    {"colorr", 10},    {"colorg", 11},    {"colorb", 12},       {"addcolora", 13},  {"addcolorr", 14},
    {"addcolorg", 15}, {"addcolorb", 16}, {"centerx", 17},      {"centery", 18},    {"centerz", 19},
    {"priority", 20},  {"maskx", 21},     {"masky", 22},        {"filter", 23},     {"tex_uv_l", 24},
    {"tex_uv_r", 25},  {"tex_uv_t", 26},  {"tex_uv_b", 27},     {"amplitude", 29},  {"frequency", 30},
    {"phase", 31},     {"zoom", 20},
};

// A null ends each group, and ForEachNamed walks up to it. The alpha colora is not a member, so
// setting "color" leaves the opacity alone.
constexpr const char* kColorGroup[] = {"colorr", "colorg", "colorb", nullptr};
constexpr const char* kScaleGroup[] = {"scalex", "scaley", "scalez", nullptr};
// The effect layer's "scale" leaves z alone.
constexpr const char* kScaleEffectGroup[] = {"scalex", "scaley", nullptr};

// The match is exact and case-sensitive. Group names such as "color" are not in the table and give
// -1, as null does.
int32_t FindNumber(const char* keyword)
{
    if (keyword == nullptr)
        return -1;
    for (const ParamKeyword& entry : kKeywords)
        if (std::strcmp(entry.keyword, keyword) == 0)
            return entry.number;
    return -1;
}

// Number 20 gives "priority", never "zoom"; 28 and numbers outside the table give null, which
// turns the by-index setters into no-ops.
const char* FirstKeyword(int32_t number)
{
    for (const ParamKeyword& entry : kKeywords)
        if (entry.number == number)
            return entry.keyword;
    return nullptr;
}

// The keywords a setter's name stands for: a group's members, or the name itself.
template <typename Apply>
void ForEachNamed(const char* name, const char* const* scaleGroup, Apply apply)
{
    if (name == nullptr)
        return;
    const char* const* group = nullptr;
    if (std::strcmp(name, "color") == 0)
        group = kColorGroup;
    else if (std::strcmp(name, "scale") == 0)
        group = scaleGroup;
    // No group matched, so the name must be a single keyword; an unknown one ends here without
    // calling apply.
    if (group == nullptr) {
        const int32_t number = FindNumber(name);
        if (number >= 0)
            apply(number);
        return;
    }
    for (; *group != nullptr; ++group)
        apply(FindNumber(*group));
}

// Rest values in script units: 1000 is scale 1 and 255 is full colour. Right and bottom edges at
// 1000, with left and top at 0, span the whole texture.
float BaseAfterReset(int32_t number)
{
    if (number >= kParamScaleX && number <= kParamScaleZ)
        return 1000.0f;
    if (number >= kParamColorA && number <= kParamColorB)
        return 255.0f;
    if (number == kParamTexRight || number == kParamTexBottom)
        return 1000.0f;
    return 0.0f;
}

// The value at which a track changes nothing. Scale and colour tracks are multiplied in, so
// resting them at 0 would make the picture vanish; the others are added.
float TrackNeutral(int32_t number)
{
    if (number >= kParamScaleX && number <= kParamScaleZ)
        return 1000.0f;
    if (number >= kParamColorA && number <= kParamColorB)
        return 255.0f;
    return 0.0f;
}

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// Clamps before the cast because converting a double outside the int32 range is undefined. The
// fraction is dropped towards zero: 10.9 gives 10.
int32_t TruncToFrame(double x) { return int32_t(std::clamp(std::trunc(x), -2147483648.0, 2147483647.0)); }

}  // namespace

void AdvObject::Reset()
{
    std::memset(name, 0, sizeof(name));
    std::memset(resourceName, 0, sizeof(resourceName));
    alive = 0;
    kind = kObjectImage3D;
    flags = 0;
    lifetime = -1;
    layerNumber = 0;
    blendMode = -1;
    subType = 0;
    for (int32_t n = 0; n < kParamCount; ++n) {
        base[n].Reset(BaseAfterReset(n));
        effect[n].Reset(0.0f);
        tracks[n].Reset(TrackNeutral(n));
    }
    std::fill(std::begin(history), std::end(history), plat::math::Vec3{});
    ComputeDerived();
    slotA = AdvImageSlot{};
    slotB = AdvImageSlot{};
}

void AdvObject::Update()
{
    for (int32_t n = 0; n < kParamCount; ++n) {
        base[n].Step();
        effect[n].Step();
        tracks[n].Evaluate();
    }
    ComputeDerived();
    if (slotA.shown < slotA.fadeLength)
        ++slotA.shown;
    if (slotB.shown > 0)
        --slotB.shown;
    // Counting only above 0 keeps -1 as unlimited and lets a finished lifetime rest at 0.
    if (lifetime > 0)
        --lifetime;
}

// Slot B's mirror is not touched, so a picture already fading out does not flip.
int32_t AdvObject::SetReverse(int32_t on)
{
    const int32_t state = on != 0 ? 1 : 0;
    flags = state != 0 ? flags | kObjectReverse : flags & ~uint32_t(kObjectReverse);
    slotA.mirror = state;
    return state;
}

// The force flags override the kind, and 2D wins when both are set.
bool AdvObject::Is3D() const
{
    if ((flags & kObjectForce2D) != 0)
        return false;
    if ((flags & kObjectForce3D) != 0)
        return true;
    return kind == kObjectImage3D;
}

// Chosen by kind, not by Is3D, so the force flags do not move an object to another layer. The
// front flag counts only for kind 1 and the back flag only for the other kinds; either one
// overrides the layer number.
uint32_t AdvObject::GetRenderLayer() const
{
    if (kind == kObjectImage3D) {
        if ((flags & kObjectRenderFront) != 0)
            return 101;
        return layerNumber == 1 ? 73 : layerNumber == 2 ? 67 : 84;
    }
    if ((flags & kObjectRenderBack) != 0)
        return 81;
    return layerNumber == 1 ? 74 : layerNumber == 2 ? 68 : 86;
}

void AdvObject::ComputeDerived()
{
    // Runs from the oldest entry down so that no entry is overwritten before it is copied. It must
    // come before position is reassigned below, or entry 0 would hold the new position.
    for (int32_t i = kHistoryCount - 1; i > 0; --i)
        history[i] = history[i - 1];
    history[0] = position;

    const auto sum = [this](int32_t n) { return base[n].value + effect[n].value + tracks[n].value; };
    // Base and effect add up before the track multiplies: base 500, effect 250 and track 2000 give
    // 0.75 * 2 = 1.5.
    const auto scaled = [this](int32_t n) { return (base[n].value + effect[n].value) / 1000.0f * tracks[n].value / 1000.0f; };
    // The inner clamp stops an overshoot from cancelling a track's dimming: base 255 plus effect
    // 100 is cut to 1, and a track of 127.5 then gives 0.5, not about 0.7.
    const auto colour = [this](int32_t n) {
        return Clamp01(Clamp01((base[n].value + effect[n].value) / 255.0f) * tracks[n].value / 255.0f);
    };

    position = {sum(kParamPosX), sum(kParamPosY), sum(kParamPosZ)};
    // Only the base channel counts here, so an effect or track on the zoom does not move the
    // camera. 1000 adds nothing; 1500 adds 500 * 0.36 = 180 to z.
    if (isCamera != 0)
        position.z += (base[kParamPriority].value - 1000.0f) * kZoomDepth;
    scale = {scaled(kParamScaleX), scaled(kParamScaleY), scaled(kParamScaleZ)};
    // The z rotation comes from "rot", number 8, which follows rotx and roty in the numbering.
    rotation = {sum(kParamRotX) * kDegreesToRadians, sum(kParamRotY) * kDegreesToRadians,
                sum(kParamRot) * kDegreesToRadians};
    colorA = colour(kParamColorA);
    colorR = colour(kParamColorR);
    colorG = colour(kParamColorG);
    colorB = colour(kParamColorB);
    // The four entries are in the order alpha, red, green, blue.
    for (int32_t i = 0; i < 4; ++i)
        addColor[i] = Clamp01(sum(kParamAddColorA + i) / 255.0f);
    centre = {sum(kParamCenterX), sum(kParamCenterX + 1), sum(kParamCenterX + 2)};
    priority = sum(kParamPriority);
    texLeft = sum(kParamTexLeft) / 1000.0f;
    texRight = sum(kParamTexRight) / 1000.0f;
    // The negative divisor flips v to the renderer's direction: a bottom edge of 1000 becomes -1.
    texTop = sum(kParamTexTop) / -1000.0f;
    texBottom = sum(kParamTexBottom) / -1000.0f;
}

void AdvObject::SetParam(const char* keyword, int32_t value, int32_t frames, int32_t curve)
{
    ForEachNamed(keyword, kScaleGroup, [&](int32_t n) {
        AdvParamChannel& channel = base[n];
        // Drops whatever tween was running, so the latest call wins. A duration left at 0 also
        // makes IsParamUpdate report the base channel as at rest.
        channel.frame = channel.duration = channel.period = channel.type = 0;
        channel.loop = channel.envelope = 0;
        channel.target = float(value);
        if (frames > 0) {
            // Starting from the present value keeps a tween that interrupts another from jumping.
            channel.start = channel.value;
            channel.duration = frames;
            channel.type = curve;
        } else {
            channel.value = channel.start = channel.target;
        }
    });
}

// Going through the keyword always reaches a single channel, since no group name is in the table;
// scaling by index takes one call per axis.
void AdvObject::SetParamByIndex(int32_t number, int32_t value, int32_t frames, int32_t curve)
{
    if (const char* keyword = FirstKeyword(number))
        SetParam(keyword, value, frames, curve);
}

void AdvObject::SetParamEffect(const char* keyword, const char* mode, int32_t a, int32_t frames, int32_t period,
                               int32_t e, int32_t f)
{
    if (mode == nullptr || keyword == nullptr)
        return;
    // Handled before the lookup because "all" is no table keyword. With any mode but "clear" it
    // does nothing.
    if (std::strcmp(keyword, "all") == 0) {
        if (std::strcmp(mode, "clear") == 0)
            for (AdvParamChannel& channel : effect)
                channel = AdvParamChannel{};
        return;
    }
    // The fields a mode sets; keepValue leaves the value as it is.
    struct Fields {
        bool keepValue;
        float value, start, target;
        int32_t duration, period, type;
        uint8_t loop, envelope;
    };
    // The meaning of e and f depends on the mode: "set" takes e as the curve type, "wave" takes
    // e's low byte as the envelope and f as the type, and "random" takes e as the target. An
    // unknown mode returns before the channel is written.
    ForEachNamed(keyword, kScaleEffectGroup, [&](int32_t n) {
        AdvParamChannel& channel = effect[n];
        // Read before the channel is changed, because "set" over frames, "stop" and the "loop_ex"
        // phase all need the old value.
        const float now = channel.value;
        Fields set{};
        if (std::strcmp(mode, "set") == 0 && frames == 0)
            set = {false, float(a), float(a), float(a), 0, 0, 0, 0, 0};
        else if (std::strcmp(mode, "set") == 0)
            set = {true, 0.0f, now, float(a), frames, 0, e, 0, 0};
        else if (std::strcmp(mode, "wave") == 0)
            set = {false, 0.0f, float(a), 0.0f, frames, period, f, uint8_t(frames <= 0 ? 1 : 0), uint8_t(e & 0xff)};
        else if (std::strcmp(mode, "random") == 0)
            set = {false, 0.0f, float(a), float(e), frames, period, AdvParamChannel::kTypeRandom, 0, 0};
        else if (std::strcmp(mode, "loop") == 0)
            set = {false, 0.0f, 0.0f, float(a), frames, 0, AdvParamChannel::kTypeLinear, 1, 0};
        else if (std::strcmp(mode, "loop_ex") == 0)
            set = {true, 0.0f, 0.0f, float(a), frames, 0, AdvParamChannel::kTypeLinear, 1, 0};
        else if (std::strcmp(mode, "stop") == 0)
            set = {true, 0.0f, now, now, 0, 0, 0, 0, 0};
        else
            return;
        if (!set.keepValue)
            channel.value = set.value;
        channel.start = set.start;
        channel.target = set.target;
        channel.duration = set.duration;
        channel.period = set.period;
        channel.type = set.type;
        channel.loop = set.loop;
        channel.envelope = set.envelope;
        // Every mode restarts its count here, and "loop_ex" then overrides it: a present value of
        // 30 towards 120 over 40 frames resumes at frame 10.
        channel.frame = 0;
        // The repeating ramp goes on from the phase of the present value; towards a target
        // of 0 there is no phase to find and the ramp starts at frame 0.
        if (std::strcmp(mode, "loop_ex") == 0 && a != 0)
            channel.frame = TruncToFrame(double(now) / double(a) * double(frames));
    });
}

void AdvObject::SetParamEffectByIndex(int32_t number, const char* mode, int32_t a, int32_t frames, int32_t period,
                                      int32_t e, int32_t f)
{
    if (const char* keyword = FirstKeyword(number))
        SetParamEffect(keyword, mode, a, frames, period, e, f);
}

// Key tracks are not considered. "color" and "scale" answer 0 even while their members run, so ask
// for a single member such as "colorr".
int32_t AdvObject::IsParamUpdate(const char* keyword) const
{
    const int32_t n = FindNumber(keyword);
    if (n < 0)
        return 0;
    return base[n].duration != 0 || effect[n].duration != 0 ? 1 : 0;
}

int32_t AdvObject::IsAnyParamUpdate() const
{
    for (int32_t n = 0; n < kParamCount; ++n)
        if (base[n].duration != 0 || effect[n].duration != 0)
            return 1;
    return 0;
}

// Reads the base layer only, without effect or track. During a tween it already gives the end
// value, not the present one.
float AdvObject::GetParamTarget(const char* keyword) const
{
    const int32_t n = FindNumber(keyword);
    return n < 0 ? 0.0f : base[n].target;
}

// Entry 0 is the position before the latest derivation, so after Update, position minus entry 0 is
// that frame's movement.
plat::math::Vec3 AdvObject::GetPrevPos(int32_t index) const
{
    if (index > kHistoryCount - 1) {
        std::fprintf(stderr, "GetPrevPos() _idx Over %d\n", index);
        return history[kHistoryCount - 1];
    }
    return history[std::max(index, 0)];
}

}  // namespace advlib
