#pragma once
// UI clips: named lists of keys that set node properties at given frames, addressed by
// object paths relative to the node that plays the clip ("root/frame"). Built-in tables of
// the common widgets and the clips read from UI animation files share this form; both are
// plain data that must outlive the nodes playing them.
//
// A key's property is 0..14 (the node's property block), 16 "active" (shows or hides the
// target), 17 "extra" (an event handed to the target's OnAnimationEvent) or -1 (unknown:
// no effect). 15 has no name and only stretches a clip. The value type says how a value
// key meets the target's saved value: normal (absolute), relative (added), percent
// (multiplied); an unknown type counts as normal.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Scene::Common::UI {

// UI space is 1280 x 720; content authored for 1920 x 1080 is scaled by this single-
// precision constant (slightly above 2/3), never by an exact 2/3.
constexpr float kUIScale = 0.666667f;

enum UIProperty : int32_t {
    kPropUnknown = -1,
    kPropPositionX = 0,
    kPropPositionY = 1,
    kPropScaleX = 2,
    kPropScaleY = 3,
    kPropRotation = 4,
    kPropAnchorX = 5,
    kPropAnchorY = 6,
    kPropPivotX = 7,
    kPropPivotY = 8,
    kPropColorA = 9,
    kPropColorR = 10,
    kPropColorG = 11,
    kPropColorB = 12,
    kPropWidth = 13,
    kPropHeight = 14,
    kPropNoName = 15,
    kPropActive = 16,
    kPropExtra = 17,
};
constexpr int32_t kUIPropertyCount = 15;   // the property block: 0..14

enum UIValueType : int32_t { kValueUnknown = -1, kValueNormal = 0, kValueRelative = 1, kValuePercent = 2 };

struct UIClipKey {
    const char* path;          // null: the key is ignored
    int32_t property;
    uint32_t frame;
    int32_t valueType;
    float value;
    const char* stringValue;   // "active" and "extra" keys; may be null
};

// A value key of a built-in table.
constexpr UIClipKey UIValueKey(const char* path, int32_t property, uint32_t frame, float value,
                               int32_t valueType = kValueNormal)
{
    return {path, property, frame, valueType, value, nullptr};
}

// An "extra" key of a built-in table: at that frame the text goes to the target's
// OnAnimationEvent.
constexpr UIClipKey UIEventKey(const char* path, uint32_t frame, const char* text)
{
    return {path, kPropExtra, frame, kValueNormal, 0.0f, text};
}

struct UIClipDef {
    char name[32];
    char next[32];             // the clip that follows; empty: none
    bool loop;
    const UIClipKey* keys;
    uint32_t keyCount;
};

// A clip of a built-in table over a static key array (a C array, or a std::array computed
// at compile time).
template <size_t NameSize>
constexpr UIClipDef MakeUIClipOver(const char (&name)[NameSize], const char* next, bool loop, const UIClipKey* keys,
                                   size_t keyCount)
{
    static_assert(NameSize <= 32, "clip names fit 31 characters");
    UIClipDef clip{};
    for (size_t i = 0; i < NameSize; ++i) clip.name[i] = name[i];
    for (size_t i = 0; next[i] && i < 31; ++i) clip.next[i] = next[i];
    clip.loop = loop;
    clip.keys = keys;
    clip.keyCount = uint32_t(keyCount);
    return clip;
}

template <size_t NameSize, size_t KeyCount>
constexpr UIClipDef MakeUIClip(const char (&name)[NameSize], const char* next, bool loop,
                               const UIClipKey (&keys)[KeyCount])
{
    return MakeUIClipOver(name, next, loop, keys, KeyCount);
}

template <size_t NameSize, size_t KeyCount>
constexpr UIClipDef MakeUIClip(const char (&name)[NameSize], const char* next, bool loop,
                               const std::array<UIClipKey, KeyCount>& keys)
{
    return MakeUIClipOver(name, next, loop, keys.data(), KeyCount);
}

// What widgets receive: the first clip and the number of clips.
struct UIClipTable {
    const UIClipDef* clips = nullptr;
    uint32_t count = 0;
};

using UIClipKeyList = std::vector<const UIClipKey*>;

// The largest key frame of the clip (every key counts); 0 without keys or for null.
uint32_t GetUIAnimationLength(const UIClipDef* clip);

// Key selections; each clears `out` first. Keys with a null path never take part.
// Values: per (path text, property) pair of value keys, the key with the largest frame
// not above `frame` (a tie goes to the later key).
void CollectUIClipValues(const UIClipDef* clip, uint32_t frame, UIClipKeyList& out);
// Per pair, the value key with the smallest frame above `frame` (a tie to the earlier key).
void CollectUIClipNextKeys(const UIClipDef* clip, uint32_t frame, UIClipKeyList& out);
// The "active" and "extra" keys of exactly that frame, in list order.
void CollectUIClipEvents(const UIClipDef* clip, uint32_t frame, UIClipKeyList& out);
// Index of the first key of the list with equal path text and property, or -1.
int32_t FindUIClipKey(const UIClipKeyList& list, const char* path, int32_t property);

// The property of a name as files spell it ("position_x" ... "extra"), compared without
// regard to ASCII case; -1 when nothing matches. Null gives -1.
int32_t FindUIPropertyByName(const char* name);
// Whether two texts are equal without regard to ASCII case, whatever the locale says.
bool EqualAsciiNoCase(const char* a, const char* b);
// "normal", "relative", "percent" without regard to ASCII case; -1 otherwise.
int32_t FindUIValueTypeByName(const char* name);

} // namespace Scene::Common::UI
