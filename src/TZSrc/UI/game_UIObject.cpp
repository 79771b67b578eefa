/*
 * Keeps a tree of UI nodes whose properties sit in two blocks of floats: current values, used for
 * drawing, and saved values, which clips start from. Starting a clip restores the saved block;
 * each UpdateTree then steps the clip, which finds its targets by path from the playing node and
 * writes their current values. DrawTree turns current values into a matrix and colour on the way
 * down. The layout functions place nodes in a line and save them; values set by other means need
 * SaveState to survive the next clip start.
 */
#include "TZSrc/UI/game_UIObject.h"

#include <algorithm>
#include <cstring>
#include <numbers>

#include "platform/Math.h"

namespace Scene::Common::UI {

namespace {

namespace m = plat::math;

// The initial property block: centred on the parent, unscaled, opaque white, no size.
constexpr float kInitialProperties[kUIPropertyCount] = {0, 0, 1, 1, 0, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1, 1, 1, 0, 0};


// Cuts the fraction off instead of rounding: 0.5 gives 127.5 and so 127. The range tests come
// first because converting a NaN or an out-of-range float to an integer is undefined.
uint32_t ChannelByte(float value)
{
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f))   // also NaN
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return uint32_t(scaled);
}

// Null, empty and "false" in any letter case hide the target; any other text shows it, even "0".
bool ShowsTarget(const char* text) { return text && *text && !EqualAsciiNoCase(text, "false"); }

// Selections reused every frame: the tree runs on the main thread only, and a step never
// calls back into another step before it has finished with them.
UIClipKeyList& ValueScratch()
{
    static UIClipKeyList list;
    return list;
}
// Separate from ValueScratch because StepAnimation holds both selections at the same time.
UIClipKeyList& NextScratch()
{
    static UIClipKeyList list;
    return list;
}
UIClipKeyList& EventScratch()
{
    static UIClipKeyList list;
    return list;
}

// Axis 0 is x and 1 is y. Adding the axis to an X property relies on the Y property following it
// directly, as the layout code below also does for size, position and pivot.
float Scaled(float value, const game_UIObject* node, int32_t axis, bool useScale)
{
    return useScale ? value * node->GetPropertyValue(kPropScaleX + axis) : value;
}

} // namespace

uint32_t PackUIColour(float a, float r, float g, float b)
{
    return ChannelByte(a) << 24 | ChannelByte(r) << 16 | ChannelByte(g) << 8 | ChannelByte(b);
}

game_UIObject::game_UIObject() { Initialize(true); }

game_UIObject::~game_UIObject() = default;

// With clearName false the node keeps its name and id, so paths still find it after a reset.
void game_UIObject::Initialize(bool clearName)
{
    if (clearName) {
        std::memset(m_name, 0, sizeof m_name);
        m_id = 0;
    }
    m_parent = nullptr;
    std::fill(std::begin(m_children), std::end(m_children), nullptr);
    m_childCount = 0;
    m_active = true;
    std::copy(std::begin(kInitialProperties), std::end(kInitialProperties), m_current);
    SetColour(0xFFFFFFFFu);
    std::fill(std::begin(m_saved), std::end(m_saved), 0.0f);
    // Makes the saved block equal to the initial values, so it has to follow the property copy and
    // SetColour. The qualified call stays with this class's own version.
    game_UIObject::SaveState(false);
    m_depth = 0.0f;
    m_layer = 0;
    m_flags = 0;
    m_currentClip = nullptr;
    m_clipTable = nullptr;
    m_clipCount = 0;
}

void game_UIObject::Update() {}

void game_UIObject::Draw(const plat::math::Matrix&, uint32_t) {}

void game_UIObject::OnAnimationEvent(float, const char*) {}

void game_UIObject::SetDepth(float depth, int32_t layer, bool recursive)
{
    m_depth = depth;
    m_layer = layer;
    if (recursive)
        for (uint32_t i = 0; i < m_childCount; ++i)
            m_children[i]->SetDepth(depth, layer, true);
}

void game_UIObject::SaveState(bool recursive)
{
    std::copy(std::begin(m_current), std::end(m_current), m_saved);
    if (recursive)
        for (uint32_t i = 0; i < m_childCount; ++i)
            m_children[i]->SaveState(true);
}

// Children flagged kFlagNoPath are skipped with everything below them. FindByPath skips them too,
// so a clip on this node cannot reach them, and starting one leaves their current values alone.
// SaveState makes no such exception.
void game_UIObject::RestoreState(bool recursive)
{
    std::copy(std::begin(m_saved), std::end(m_saved), m_current);
    if (recursive)
        for (uint32_t i = 0; i < m_childCount; ++i)
            if (!(m_children[i]->m_flags & kFlagNoPath))
                m_children[i]->RestoreState(true);
}

// A null child, or one beyond kMaxChildren, is dropped without any report. Child order matters: it
// is the order of updating, drawing and path search.
void game_UIObject::AddChild(game_UIObject* child)
{
    if (!child || m_childCount >= kMaxChildren)
        return;
    m_children[m_childCount++] = child;
    child->m_parent = this;
}

void game_UIObject::RemoveAllChildren()
{
    for (uint32_t i = 0; i < m_childCount; ++i)
        m_children[i]->m_parent = nullptr;
    std::fill(std::begin(m_children), std::end(m_children), nullptr);
    m_childCount = 0;
}

void game_UIObject::SetName(const char* name, int32_t id)
{
    // Clearing the whole buffer and copying at most its size less one keeps the name terminated.
    // Longer names are cut, and a null name becomes an empty one.
    std::memset(m_name, 0, sizeof m_name);
    if (name)
        std::memcpy(m_name, name, strnlen(name, sizeof m_name - 1));
    m_id = id;
}

void game_UIObject::SetFlags(uint32_t flags, bool recursive)
{
    m_flags = flags;
    if (recursive)
        for (uint32_t i = 0; i < m_childCount; ++i)
            m_children[i]->SetFlags(flags, true);
}

void game_UIObject::GetChildren(UIObjectList& out) const
{
    // Appends to the list without clearing it, as GetChildrenIf does.
    out.insert(out.end(), m_children, m_children + m_childCount);
}

void game_UIObject::GetChildrenIf(UIObjectList& out, bool (*predicate)(game_UIObject*)) const
{
    if (!predicate)
        return;
    for (uint32_t i = 0; i < m_childCount; ++i)
        if (predicate(m_children[i]))
            out.push_back(m_children[i]);
}

// Each level strips one name from the path. For "a/b/c", node "a" passes "b/c" to its children,
// child "b" passes on "c", and a node named "c" returns itself. Children are tried in order, so a
// branch that leads nowhere gives way to a later sibling of the same name. allowRoot holds for the
// starting node only, which lets clip keys say "root" whatever that node is called.
game_UIObject* game_UIObject::FindByPath(const char* path, bool allowRoot)
{
    if (!path)
        return nullptr;
    if (std::strcmp(path, m_name) == 0)
        return this;
    if (allowRoot && std::strcmp(path, "root") == 0)
        return this;
    // The node's name and "/" as the name buffer holds it: a 31-character name has no room
    // for the separator.
    char prefix[32] = {};
    std::memcpy(prefix, m_name, sizeof prefix - 1);
    const size_t nameLength = std::strlen(prefix);
    if (nameLength < sizeof prefix - 1)
        prefix[nameLength] = '/';
    const char* rest = nullptr;
    if (std::strncmp(path, prefix, std::strlen(prefix)) == 0)
        rest = path + std::strlen(prefix);
    else if (allowRoot && std::strncmp(path, "root/", 5) == 0)
        rest = path + 5;
    // A path that ends in the separator, such as "a/", names no child and finds nothing.
    if (!rest || !*rest)
        return nullptr;
    for (uint32_t i = 0; i < m_childCount; ++i)
        if (!(m_children[i]->m_flags & kFlagNoPath))
            if (game_UIObject* found = m_children[i]->FindByPath(rest, false))
                return found;
    return nullptr;
}

float game_UIObject::GetPropertyValue(int32_t index) const
{
    return index >= 0 && index < kUIPropertyCount ? m_current[index] : 0.0f;
}

// Changes the current value only; the next RestoreState, and with it the next clip start, puts the
// saved one back unless SaveProperty or SaveState is called. The setters below behave the same
// way. An index outside the block is ignored.
void game_UIObject::SetPropertyValue(int32_t index, float value)
{
    if (index >= 0 && index < kUIPropertyCount)
        m_current[index] = value;
}

float game_UIObject::GetSavedValue(int32_t index) const
{
    return index >= 0 && index < kUIPropertyCount ? m_saved[index] : 0.0f;
}

void game_UIObject::SaveProperty(int32_t index)
{
    if (index >= 0 && index < kUIPropertyCount)
        m_saved[index] = m_current[index];
}

void game_UIObject::SetPosition(float x, float y)
{
    m_current[kPropPositionX] = x;
    m_current[kPropPositionY] = y;
}

void game_UIObject::SetSize(float width, float height)
{
    m_current[kPropWidth] = width;
    m_current[kPropHeight] = height;
}

void game_UIObject::SetScale(float x, float y)
{
    m_current[kPropScaleX] = x;
    m_current[kPropScaleY] = y;
}

void game_UIObject::SetAnchor(float x, float y)
{
    m_current[kPropAnchorX] = x;
    m_current[kPropAnchorY] = y;
}

void game_UIObject::SetPivot(float x, float y)
{
    m_current[kPropPivotX] = x;
    m_current[kPropPivotY] = y;
}

void game_UIObject::SetColour(uint32_t argb)
{
    m_current[kPropColorA] = float(argb >> 24) / 255.0f;
    m_current[kPropColorR] = float((argb >> 16) & 0xFF) / 255.0f;
    m_current[kPropColorG] = float((argb >> 8) & 0xFF) / 255.0f;
    m_current[kPropColorB] = float(argb & 0xFF) / 255.0f;
}

// The rectangle before scale and rotation, measured from the anchor point in the parent. With
// position 100, width 40 and pivot 0.5 the left edge is 100 - 0.5 * 40 = 80.
game_UIObject::Rect game_UIObject::GetRect() const
{
    const float* c = m_current;
    return {c[kPropPositionX] - c[kPropPivotX] * c[kPropWidth], c[kPropPositionY] - c[kPropPivotY] * c[kPropHeight],
            c[kPropWidth], c[kPropHeight]};
}

// u and v are fractions of the node's size, from the same edge as GetRect. With position 100,
// width 40 and pivot 0.5, u = 0 gives 80 and u = 1 gives 120.
UIPoint GetUIObjectPoint(const game_UIObject& node, float u, float v)
{
    const float w = node.GetPropertyValue(kPropWidth), h = node.GetPropertyValue(kPropHeight);
    return {node.GetPropertyValue(kPropPositionX) - w * node.GetPropertyValue(kPropPivotX) + w * u,
            node.GetPropertyValue(kPropPositionY) - h * node.GetPropertyValue(kPropPivotY) + h * v};
}

// A rectangle of no size still counts as a point: joining x 10, width 20 with x 50, width 0 gives
// x 10, width 40.
game_UIObject::Rect UnionRect(const game_UIObject::Rect& a, const game_UIObject::Rect& b)
{
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// A parent steps before its children, so when a parent's clip and a child's own clip write the
// same property, the child's value stands for that frame. An inactive node holds up its whole
// subtree, clips included.
void game_UIObject::UpdateTree()
{
    if (!m_active)
        return;
    StepAnimation();
    Update();
    // Checked again because a clip event or Update may have switched this node off, in which case
    // its children are not updated.
    if (!m_active)
        return;
    for (uint32_t i = 0; i < m_childCount; ++i)
        m_children[i]->UpdateTree();
}

void game_UIObject::DrawTree(const plat::math::Matrix* parentWorld, float alpha)
{
    if (!m_active)
        return;
    const float* c = m_current;
    m::Matrix base = parentWorld ? *parentWorld : m::Identity();
    // The child's position counts from the anchor point inside the parent: a parent 200 wide and
    // an anchor of 0.5 put x = 0 at 100. The parent's matrix already includes its pivot shift, so
    // its origin is the corner of its box, not its pivot.
    if (m_parent)
        base = m::Translation(m_parent->m_current[kPropWidth] * c[kPropAnchorX],
                              m_parent->m_current[kPropHeight] * c[kPropAnchorY], 0.0f) *
               base;
    // The product applies from left to right: the pivot moves to the origin first, so that scale
    // and rotation turn about it, and only then does the node move to its position. Another order
    // would make it scale or swing about a corner.
    const m::Matrix world = m::Translation(-c[kPropWidth] * c[kPropPivotX], -c[kPropHeight] * c[kPropPivotY], 0.0f) *
                            m::Scaling(c[kPropScaleX], c[kPropScaleY], 1.0f) *
                            m::RotationZ(c[kPropRotation] * (2.0f * std::numbers::pi_v<float>) / 360.0f) *
                            m::Translation(c[kPropPositionX], c[kPropPositionY], 0.0f) * base;
    // Alpha multiplies down the tree, so 0.5 on a parent and 0.5 on its child draw the child at
    // 0.25. Red, green and blue are the node's own and are not passed on.
    const float a = c[kPropColorA] * alpha;
    Draw(world, PackUIColour(a, c[kPropColorR], c[kPropColorG], c[kPropColorB]));
    if (!m_active)
        return;
    for (uint32_t i = 0; i < m_childCount; ++i)
        m_children[i]->DrawTree(&world, a);
}

void game_UIObject::DrawTreeAt(const plat::math::Vec2* position, const plat::math::Vec2* scale,
                               float rotationDegrees, float alpha)
{
    // A null scale means 1 and a null position means 0. The matrix stands in for the parent's
    // world, but a node that has a parent still gets its anchor offset from that parent in
    // DrawTree.
    const float sx = scale ? scale->x : 1.0f, sy = scale ? scale->y : 1.0f;
    const float px = position ? position->x : 0.0f, py = position ? position->y : 0.0f;
    const m::Matrix root =
        m::Scaling(sx, sy, 1.0f) * m::RotationZ(rotationDegrees * (2.0f * std::numbers::pi_v<float>) / 360.0f) * m::Translation(px, py, 0.0f);
    DrawTree(&root, alpha);
}

void game_UIObject::DrawAtWithDepth(const plat::math::Vec2* position, const plat::math::Vec2* scale,
                                    float rotationDegrees, float depth, int32_t layer, float alpha)
{
    // The depth and layer stay on the whole subtree after the draw.
    SetDepth(depth, layer, true);
    DrawTreeAt(position, scale, rotationDegrees, alpha);
}

// ---- Clips -------------------------------------------------------------------------------

void game_UIObject::SetAnimationTable(const UIClipDef* first, uint32_t count)
{
    // Only the pointer is kept, so the table must outlive its use here. A clip already playing
    // carries on from its own pointer.
    m_clipTable = first;
    m_clipCount = first ? count : 0;
}

const UIClipDef* game_UIObject::FindAnimation(const char* name) const
{
    if (!name || !m_clipTable)
        return nullptr;
    // The first match wins and case counts. strncmp stops at the end of the field, so the length
    // test is needed to refuse a longer name that merely begins with the same characters.
    for (uint32_t i = 0; i < m_clipCount; ++i)
        if (std::strncmp(m_clipTable[i].name, name, sizeof m_clipTable[i].name) == 0 &&
            std::strlen(name) < sizeof m_clipTable[i].name)
            return &m_clipTable[i];
    return nullptr;
}

bool game_UIObject::PlayAnimation(const char* name)
{
    const UIClipDef* entry = FindAnimation(name);
    // An unknown name leaves the running clip untouched.
    if (!entry)
        return false;
    StartClip(entry);
    return true;
}

bool game_UIObject::PlayAnimationEntry(const UIClipDef* entry)
{
    if (!entry)
        return false;
    StartClip(entry);
    return true;
}

void game_UIObject::StartClip(const UIClipDef* clip)
{
    // Without this, properties moved by the previous clip but not keyed in the new one would stay
    // where they were.
    RestoreState(true);
    m_currentClip = clip;
    m_length = int32_t(std::min<uint32_t>(GetUIAnimationLength(clip), uint32_t(INT32_MAX)));
    m_frame = 0;
    // Comes last because a frame 0 event may start another clip from here; its clip, length and
    // frame must not be overwritten afterwards.
    ApplyAnimationFrame(clip, 0);
}

// Works from the saved value, never the current one, so applying a key frame after frame does not
// add up. With a saved value of 100, a relative key of 10 gives 110 and a percent key of 0.5 gives
// 50; other types give the key's value itself.
float game_UIObject::KeyValueFor(const UIClipKey& key, const game_UIObject& target) const
{
    const float base = target.GetSavedValue(key.property);
    switch (key.valueType) {
    case kValueRelative:
        return base + key.value;
    case kValuePercent:
        return base * key.value;
    default:
        return key.value;
    }
}

// Writes the key values as they are, without blending towards the next key, and then fires that
// frame's events. A frame past the end is held to the clip's length. The clip being played and its
// frame counter do not change.
void game_UIObject::ApplyAnimationFrame(const UIClipDef* clip, uint32_t frame)
{
    if (!clip)
        return;
    const uint32_t f = std::min(frame, GetUIAnimationLength(clip));
    UIClipKeyList& values = ValueScratch();
    CollectUIClipValues(clip, f, values);
    for (const UIClipKey* key : values) {
        game_UIObject* target = FindByPath(key->path, true);
        if (target && key->property >= 0 && key->property < kUIPropertyCount)
            target->m_current[key->property] = KeyValueFor(*key, *target);
    }
    FireEvents(clip, f);
}

void game_UIObject::ApplyAnimationFrameByName(const char* name, uint32_t frame)
{
    if (const UIClipDef* clip = FindAnimation(name))
        ApplyAnimationFrame(clip, frame);
}

void game_UIObject::FireEvents(const UIClipDef* clip, uint32_t frame)
{
    // Copied: an event handler may play clips of its own, which reuse the scratch lists.
    UIClipKeyList& scratch = EventScratch();
    CollectUIClipEvents(clip, frame, scratch);
    if (scratch.empty())
        return;
    const UIClipKeyList events = scratch;
    for (const UIClipKey* key : events) {
        game_UIObject* target = FindByPath(key->path, true);
        if (!target)
            continue;
        // Active keys are handled as events, since on and off cannot be blended. They set the flag
        // directly and do not reach OnAnimationEvent.
        if (key->property == kPropActive)
            target->m_active = ShowsTarget(key->stringValue);
        else
            target->OnAnimationEvent(key->value, key->stringValue);
    }
}

void game_UIObject::StepAnimation()
{
    const UIClipDef* clip = m_currentClip;
    // A clip of length 0 stops here at once: StartClip has applied its frame 0, and it neither
    // loops nor goes on to a next clip.
    if (!clip || m_frame >= m_length)
        return;
    ++m_frame;
    const uint32_t frame = uint32_t(m_frame);
    UIClipKeyList& values = ValueScratch();
    UIClipKeyList& nexts = NextScratch();
    CollectUIClipValues(clip, frame, values);
    CollectUIClipNextKeys(clip, frame, nexts);
    for (const UIClipKey* a : values) {
        game_UIObject* target = FindByPath(a->path, true);
        if (!target || a->property < 0 || a->property >= kUIPropertyCount)
            continue;
        const float va = KeyValueFor(*a, *target);
        float result = va;
        const int32_t b = FindUIClipKey(nexts, a->path, a->property);
        if (b >= 0) {
            const UIClipKey& next = *nexts[size_t(b)];
            // The share of the way from this key to the next. With keys of 0 at frame 10 and 100
            // at frame 20, frame 15 gives t = 0.5 and a value of 50. Without a next key the value
            // holds.
            const float t = float(frame - a->frame) / float(next.frame - a->frame);
            result = (1.0f - t) * va + t * KeyValueFor(next, *target);
        }
        target->m_current[a->property] = result;
    }
    // Events wait until the value loop is done, because a handler may start a clip that refills
    // the scratch lists the loop reads.
    FireEvents(clip, frame);
    for (int32_t i = kPropColorA; i <= kPropColorB; ++i)
        m_current[i] = std::clamp(m_current[i], 0.0f, 1.0f);
    if (m_currentClip != clip || m_frame < m_length)
        return;   // an event started another clip, or frames remain
    if (clip->loop) {
        // Restarting within this step replaces the last frame's values with those of frame 0
        // before anything is drawn, though events of both frames fire.
        StartClip(clip);
        return;
    }
    if (clip->next[0]) {
        // The extra byte ends the string even when the name fills the whole field. If no clip has
        // that name, the finished clip stays current at its last frame, and later steps return
        // early.
        char next[33] = {};
        std::memcpy(next, clip->next, sizeof clip->next);
        if (const UIClipDef* following = FindAnimation(next))
            StartClip(following);
        return;
    }
    m_currentClip = nullptr;
    m_frame = 0;
    m_length = 0;
}

// The values reached so far stay; nothing is restored.
void game_UIObject::StopAnimation()
{
    m_currentClip = nullptr;
    m_frame = 0;
    m_length = 0;
}

// ---- Layouts ---------------------------------------------------------------------------

namespace {

struct Extent {
    float along = 0, across = 0;   // sum of sizes along the line, largest size across it
    size_t entries = 0;            // every entry, null ones included
};

Extent MeasureLine(const UIObjectList& list, int32_t alongAxis, bool useScale)
{
    Extent e;
    e.entries = list.size();
    const int32_t acrossAxis = 1 - alongAxis;
    for (game_UIObject* node : list) {
        if (!node)
            continue;
        e.along += Scaled(node->GetPropertyValue(kPropWidth + alongAxis), node, alongAxis, useScale);
        e.across = std::max(e.across, Scaled(node->GetPropertyValue(kPropWidth + acrossAxis), node, acrossAxis, useScale));
    }
    return e;
}

// Gaps lie only between entries: sizes 10, 20 and 30 with spacing 5 give 60 + 2 * 5 = 70. The
// empty case is split off because entries - 1 would wrap around in size_t.
float Total(const Extent& e, float spacing)
{
    return e.entries ? e.along + spacing * float(e.entries - 1) : 0.0f;
}

// origin is the fraction of the line that lies before zero. For sizes 10, 20 and 30 with spacing 5
// and origin 0.5, the line runs from -35 to 35, and nodes with pivot 0.5 land at -30, -10 and 20.
// crossAlign shares out the space left across the line: 0 keeps a node at the start edge, 1 moves
// it to the far one.
void LayoutLine(const UIObjectList& list, float spacing, UIPoint origin, float crossAlign, bool useScale,
                int32_t alongAxis)
{
    if (list.empty())
        return;
    const int32_t acrossAxis = 1 - alongAxis;
    const Extent e = MeasureLine(list, alongAxis, useScale);
    const float originAlong = alongAxis == 0 ? origin.x : origin.y;
    const float originAcross = alongAxis == 0 ? origin.y : origin.x;
    float cursor = -Total(e, spacing) * originAlong;
    const float start = -e.across * originAcross;
    for (game_UIObject* node : list) {
        if (!node)
            continue;
        const float size = Scaled(node->GetPropertyValue(kPropWidth + alongAxis), node, alongAxis, useScale);
        // Across the line the node's own (unscaled) size places it.
        const float across = node->GetPropertyValue(kPropWidth + acrossAxis);
        node->SetPropertyValue(kPropPositionX + alongAxis, cursor + node->GetPropertyValue(kPropPivotX + alongAxis) * size);
        node->SetPropertyValue(kPropPositionX + acrossAxis, start + node->GetPropertyValue(kPropPivotX + acrossAxis) * across +
                                                                crossAlign * (e.across - across));
        // Makes the new place the base for clips. The whole block is saved, so other unsaved
        // changes to the node become permanent too.
        node->SaveState(false);
        cursor += size + spacing;
    }
}

} // namespace

void LayoutUIObjectsInRow(const UIObjectList& list, float spacing, UIPoint origin, float crossAlign, bool useScale)
{
    LayoutLine(list, spacing, origin, crossAlign, useScale, 0);
}

void LayoutUIObjectsInColumn(const UIObjectList& list, float spacing, UIPoint origin, float crossAlign, bool useScale)
{
    LayoutLine(list, spacing, origin, crossAlign, useScale, 1);
}

UIPoint MeasureUIObjectsRow(const UIObjectList& list, float spacing, bool useScale)
{
    const Extent e = MeasureLine(list, 0, useScale);
    return {Total(e, spacing), e.across};
}

UIPoint MeasureUIObjectsColumn(const UIObjectList& list, float spacing, bool useScale)
{
    const Extent e = MeasureLine(list, 1, useScale);
    return {e.across, Total(e, spacing)};
}

// Breaks the list into lines. With a limit of 100, spacing 10 and three nodes 40 wide, the first
// line holds two (90), as a third would reach 140; the total width is 90. Counts and sizes are
// appended to the caller's vectors.
void MeasureUIObjectsFlow(UIPoint* size, const UIObjectList& list, float maxLineWidth, UIPoint spacing,
                          std::vector<int32_t>* lineCounts, std::vector<UIPoint>* lineSizes, bool useScale)
{
    int32_t count = 0;
    float lineWidth = 0, lineHeight = 0, width = 0, height = 0;
    int32_t lines = 0;
    auto close = [&] {
        if (lineCounts)
            lineCounts->push_back(count);
        if (lineSizes)
            lineSizes->push_back({lineWidth, lineHeight});
        width = std::max(width, lineWidth);
        height += (lines > 0 ? spacing.y : 0.0f) + lineHeight;
        ++lines;
        count = 0;
        lineWidth = lineHeight = 0;
    };
    for (game_UIObject* node : list) {
        if (!node)
            continue;
        const float w = Scaled(node->GetWidth(), node, 0, useScale);
        const float h = Scaled(node->GetHeight(), node, 1, useScale);
        const float gap = count > 0 ? spacing.x : 0.0f;
        // The count test lets a node wider than the limit have a line to itself instead of closing
        // an empty one before it.
        if (count > 0 && lineWidth + gap + w > maxLineWidth)
            close();
        // The gap is worked out afresh because close() may just have reset count, and the first
        // node of a line has none.
        lineWidth += (count > 0 ? spacing.x : 0.0f) + w;
        lineHeight = std::max(lineHeight, h);
        ++count;
    }
    // The last line is still open here. An empty list therefore reports one line with no nodes and
    // no size.
    close();
    if (size)
        *size = {width, height};
}

} // namespace Scene::Common::UI
