/*
 * Answers which keys of a clip matter at a given frame and turns the names used in files into ids.
 * The value and next-key collectors share one selection pass that keeps a single key per path and
 * property, while events are gathered by exact frame. Results are pointers into the clip's own key
 * array, so they last only as long as that array.
 */
#include "TZSrc/UI/UIClip.h"

#include <cstring>

namespace Scene::Common::UI {

namespace {

// The index is the property id, so the order must match UIProperty; the null holds place 15, which
// the search skips.
const char* const kPropertyNames[] = {
    "position_x", "position_y", "scale_x", "scale_y", "rotation", "anchor_x", "anchor_y", "pivot_x", "pivot_y",
    "color_a",    "color_r",    "color_g", "color_b", "width",    "height",   nullptr,    "active",   "extra",
};

const char* const kValueTypeNames[] = {"normal", "relative", "percent"};

// An unknown property (-1) and 15 also count as value keys here; only the two event properties are
// kept out.
bool IsValueKey(const UIClipKey& key) { return key.property != kPropActive && key.property != kPropExtra; }

// Equal pointers settle it without reading the text, which helps where keys share one stored path.
bool SamePath(const char* a, const char* b) { return a == b || std::strcmp(a, b) == 0; }

// Per pair, the key that `wanted` admits and `better` prefers to the one held so far.
template <typename Wanted, typename Better>
void Select(const UIClipDef* clip, UIClipKeyList& out, Wanted wanted, Better better)
{
    out.clear();
    if (!clip || !clip->keys)
        return;
    for (uint32_t i = 0; i < clip->keyCount; ++i) {
        const UIClipKey& key = clip->keys[i];
        if (!key.path || !IsValueKey(key) || !wanted(key))
            continue;
        // A better key takes the held key's slot, so pairs stay in order of first admission. For
        // values at frame 15, keys of one pair at 0, 10, 10 and 20 leave the second 10.
        const int32_t found = FindUIClipKey(out, key.path, key.property);
        if (found < 0)
            out.push_back(&key);
        else if (better(key, out[size_t(found)]))
            out[size_t(found)] = &key;
    }
}

} // namespace

bool EqualAsciiNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        const unsigned char lx = x >= 'A' && x <= 'Z' ? x + 32 : x, ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
        if (lx != ly)
            return false;
        // Both bytes are equal here, so a zero means both texts ended together.
        if (!x)
            return true;
    }
}

uint32_t GetUIAnimationLength(const UIClipDef* clip)
{
    uint32_t length = 0;
    if (!clip || !clip->keys)
        return 0;
    for (uint32_t i = 0; i < clip->keyCount; ++i)
        if (clip->keys[i].frame > length)
            length = clip->keys[i].frame;
    return length;
}

void CollectUIClipValues(const UIClipDef* clip, uint32_t frame, UIClipKeyList& out)
{
    // The later key wins a tie: ">=" lets it replace an earlier one of the same frame.
    Select(
        clip, out, [frame](const UIClipKey& key) { return key.frame <= frame; },
        [](const UIClipKey& key, const UIClipKey* held) { return key.frame >= held->frame; });
}

void CollectUIClipNextKeys(const UIClipDef* clip, uint32_t frame, UIClipKeyList& out)
{
    Select(
        clip, out, [frame](const UIClipKey& key) { return key.frame > frame; },
        [](const UIClipKey& key, const UIClipKey* held) { return key.frame < held->frame; });
}

void CollectUIClipEvents(const UIClipDef* clip, uint32_t frame, UIClipKeyList& out)
{
    out.clear();
    if (!clip || !clip->keys)
        return;
    for (uint32_t i = 0; i < clip->keyCount; ++i) {
        const UIClipKey& key = clip->keys[i];
        // Nothing is merged: two events of one target both go out. The match is exact, so a frame
        // that is never asked for loses its events.
        if (key.path && !IsValueKey(key) && key.frame == frame)
            out.push_back(&key);
    }
}

int32_t FindUIClipKey(const UIClipKeyList& list, const char* path, int32_t property)
{
    if (!path)
        return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->property == property && list[i]->path && SamePath(list[i]->path, path))
            return int32_t(i);
    return -1;
}

int32_t FindUIPropertyByName(const char* name)
{
    if (!name)
        return kPropUnknown;
    for (int32_t i = 0; i < int32_t(sizeof kPropertyNames / sizeof kPropertyNames[0]); ++i)
        if (kPropertyNames[i] && EqualAsciiNoCase(kPropertyNames[i], name))
            return i;
    return kPropUnknown;
}

int32_t FindUIValueTypeByName(const char* name)
{
    if (!name)
        return kValueUnknown;
    for (int32_t i = 0; i < 3; ++i)
        if (EqualAsciiNoCase(kValueTypeNames[i], name))
            return i;
    return kValueUnknown;
}

} // namespace Scene::Common::UI
