/*
 * Holds the state of one pooled scene object: resetting it for reuse, pointing it at a script
 * entry, filling its texture slots and building its world matrix. The object reaches scripts,
 * layouts, images and other objects through the GAME_CETCManager singleton, mostly with its own
 * group number, so a child and its parent are looked up in the same group. Script entry and
 * resource handles are plain values copied into the object, and a reset overwrites them without
 * giving anything back. Matrix building pulls from parent to child: an attached object makes its
 * parent build first, then takes over the parent's transform and, by flag, its alpha and colour.
 */
#include "TZSrc/Scene/GAME_CETCObjParam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <numbers>

#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"
#include "platform/Math.h"

namespace {

// A layout image that no archive holds is said once per name: the layouts are set again
// whenever a screen changes state.
void NameMissingLayoutImage(const char* name)
{
    // Lives until the process ends, so a name is reported once per run and not once per object. A
    // null name is kept as the empty string and is likewise reported once.
    static std::set<std::string> named;
    const std::string text = name != nullptr ? name : "";
    if (named.insert(text).second)
        std::fprintf(stderr, "scene objects: the layout's image \"%s\" is in no loaded archive; its sprites draw nothing\n",
                     text.c_str());
}

namespace pm = plat::math;

// The two vertical screen offsets of the save record that flags 0x00100000 and 0x00200000 add.
constexpr int32_t kRecordOffsetY44 = 44;
constexpr int32_t kRecordOffsetY48 = 48;

// Rotations are kept in degrees and converted only when the matrix is built: 90 degrees becomes
// about 1.5708.
constexpr float kDegreesToRadians = 2.0f * std::numbers::pi_v<float> / 360.0f;

// Channel-by-channel product of two ARGB colours (channel x channel / 255).
uint32_t Modulate(uint32_t a, uint32_t b)
{
    // The quotient is at most 255 * 255 / 255 = 255, so a channel cannot spill into its neighbour.
    // White leaves the other colour unchanged, and 0x80 with 0x80 gives 16384 / 255 = 64 (0x40),
    // the fraction dropped.
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        out |= (x * y / 255) << shift;
    }
    return out;
}

pm::Matrix ToMatrix(const float (&m)[16])
{
    pm::Matrix out;
    std::memcpy(out.data(), m, sizeof m);
    return out;
}

} // namespace

// Both calls are needed: Reset leaves alone the fields that ForgetKeptValues sets, so either one
// by itself would leave members without a starting value.
GAME_CETCObjParam::GAME_CETCObjParam()
{
    ForgetKeptValues();
    Reset();
}

// Sets the values that survive Reset and therefore carry over when a record is reused. A field
// moved from here into Reset would lose that persistence.
void GAME_CETCObjParam::ForgetKeptValues()
{
    modelRenderFlags = 0x30000000;
    alphaMode = 0;
    secondAlpha = 1.0f;
    lastStartedSlot = -1;
    for (int32_t& slot : scriptSlots)
        slot = 0;
    workWords[1] = workWords[2] = 0;
}

// Returns the record to its starting state but does not touch the id, which the manager advances
// when the record is freed. Models, effects and other held resources have to be released
// beforehand, because their handles are simply overwritten with -1 here.
void GAME_CETCObjParam::Reset()
{
    stateWord = 0;
    parentId = 0;
    childCount = 0;
    std::memset(children, 0, sizeof children);
    group = 0;
    frameCounter = 0;
    flags = kFlagVisible;
    // The layout refers to file bytes that it does not own, so the binding is dropped with the
    // rest of the state.
    layout.Bind(nullptr, 0);
    for (DrawEntry& e : entries) {
        // Cleared as raw bytes, so DrawEntry has to stay plain data; a member with a constructor,
        // such as a std::string, would be corrupted. The non-zero defaults must follow the
        // clearing.
        std::memset(&e, 0, sizeof e);
        e.colorMode = 1;
        e.color = 0xFFFFFFFFu;
        e.stripCount = 1;
        e.blend = -1;
        e.stageCount = -1;
        e.shaderParam = 5;
    }
    entryCount = 0;
    std::memset(textBuffer, 0, sizeof textBuffer);
    for (ValueTrack& track : valueTracks)
        ResetValueTrack(track);
    for (TextEntry& t : texts)
        ResetTextEntry(t);
    textCount = 0;
    std::memset(sourceMargins, 0, sizeof sourceMargins);
    partLimit = 0;
    legacy = LegacySprite{};
    // Clearing the mark makes the next UpdateMatrix compute the transform; the identity below
    // stands in until then.
    matrixBuilt = 0;
    std::memcpy(world, pm::Identity().data(), sizeof world);
    position[0] = position[1] = positionVelocity[0] = positionVelocity[1] = 0.0f;
    offset[0] = offset[1] = offsetVelocity[0] = offsetVelocity[1] = 0.0f;
    scale[0] = scale[1] = 1.0f;
    scaleVelocity[0] = scaleVelocity[1] = 0.0f;
    pivot[0] = pivot[1] = 0.0f;
    position3D[0] = position3D[1] = position3D[2] = 0.0f;
    rotationZ = rotationZVelocity = rotationX = rotationXVelocity = rotationY = rotationYVelocity = 0.0f;
    depth = depthVelocity = 0.0f;
    alpha = 1.0f;
    alphaVelocity = 0.0f;
    color = 0xFFFFFFFFu;
    colorFrom = colorTo = 0xFFFFFFFFu;
    colorParam = colorParamVelocity = 0.0f;
    addColor = addColorFrom = addColorTo = 0;
    addParam = addParamVelocity = 0.0f;
    priority1 = priority2 = 0.0f;
    mirrorX = mirrorY = 0;
    variable = 0;
    renderBits = 0;
    blend = 1;
    renderLayer = 30;
    distortion = Distortion{};
    distortion.scales[0] = 1.0f;
    distortion.value = 1.0f;
    distortion.overrides[2] = distortion.overrides[3] = 1.0f;
    maskTargetId = -1;
    stageCount = 0;
    for (Stage& s : stages) {
        s = Stage{};
        s.colorFrom = s.colorTo = 0xFFFFFFFFu;
        s.mode = 1;
    }
    stageSelector = 0;
    runningEntry = nullptr;
    firstCommand = nullptr;
    commandCount = 0;
    entryIndex = 0;
    programCounter = 0;
    waitCounter = 0;
    finished = 0;
    suspended = 0;
    std::memset(labels, 0, sizeof labels);
    // Script flags start at 1, unlike the labels, loop counters and registers around them, which
    // start at 0.
    for (int32_t& f : scriptFlags)
        f = 1;
    std::memset(loopCounters, 0, sizeof loopCounters);
    std::memset(registers, 0, sizeof registers);
    std::memset(paramWords, 0, sizeof paramWords);
    std::memset(paramBytes, 0, sizeof paramBytes);
    commandLimitReported = 0;
    // -1 means nothing is held; 0 cannot serve for that, as it can be a valid index.
    textEffect = modelHandle = modelInstance = modelFile = -1;
    modelTakesSlotTexture = false;
    effectId = -1;
    for (int32_t i = 0; i < kTextureSlots; ++i) {
        textures[i] = TextureSlot{};
        // Empty: no list. Handle 0 is a real list (the first post effect's render target),
        // which a slot nobody filled then drew.
        textures[i].handle = -1;
        textures[i].companionHandle = -1;
        textures[i].width = textures[i].height = 1024;
        textureScales[i] = 1.0f;
    }
    workByte = 0xFF;
    shaderId = -1;
    positionScale = pivotScale = partScale = 1.0f;
    overlayHandle = -1;
    overlayValue = 0;
    // Only the first work word is cleared; the other two belong to the values kept across a reset.
    workWords[0] = 0;
    stencilSetReference = stencilReference = 0;
    std::memset(stencilShape, 0, sizeof stencilShape);
    stencilVertexCount = 0;
    savedColor = 0xFFFFFFFFu;
    playerByte = -1;
    drawCallback = nullptr;
    auxValue = auxStep = 0.0f;
    latchWords[0] = latchWords[1] = latchWords[2] = 0;
    workFloats[0] = workFloats[1] = 0.0f;
    survivalLink = survivalLinkKind = 0;
    userIdValue = 0;
}

// Zeroes the track, then writes its eight tail words, which do not all start at zero. Swapping the
// two steps would wipe the tail.
void ResetValueTrack(GAME_CETCObjParam::ValueTrack& track)
{
    std::memset(&track, 0, sizeof track);
    static constexpr int32_t kTail[8] = {1, -1, 0, 1, 0, -1, -1, 5};
    std::copy(std::begin(kTail), std::end(kTail), track.tail);
}

void GAME_CETCObjParam::ResetTextEntry(TextEntry& t)
{
    std::memset(&t, 0, sizeof t);
    t.text = nullptr;
    t.fontSelector = 0xffff;
    t.scale = 1.0f;
    t.lineWidth = 1.0f;
    t.color = 0xFFFFFFFFu;
    t.params[3] = -1;
    t.shaderSelector = -1;
    t.backgroundScale = 1.0f;
    t.backgroundColor = 0xFF000000u;
}

// Advances the scale by one step of velocity per call and derives the pivot from the new scale, so
// any pivot set elsewhere is overwritten. With scale 1.0, velocity 0.5 and factor 32, the scale
// becomes 1.5 and the pivot 48.
void GAME_CETCObjParam::IntegrateLegacySprite()
{
    for (int i = 0; i < 2; ++i) {
        legacy.scale[i] += legacy.scaleVelocity[i];
        pivot[i] = legacy.scale[i] * legacy.factor[i];
    }
}

std::string GAME_CETCObjParam::GetEntryName() const
{
    if (!runningEntry)
        return std::string();
    // The entry record begins with its name. The length is capped at 31 characters, so a name that
    // fills its field without a terminator is not read past.
    const char* name = reinterpret_cast<const char*>(runningEntry);
    return std::string(name, strnlen(name, 31));
}

// Switches the object to another entry of its group's script. An unknown index returns 0 before
// anything is changed, so the current entry keeps running. Labels, loop counters, registers and
// script flags are not reset and carry over into the new entry.
int32_t GAME_CETCObjParam::JumpToEntry(int32_t index)
{
    const GAME_CETCScriptTable& table = GAME_CETCManager::GetInstance().GetScriptTable(group);
    const uint8_t* record = table.GetEntryRecord(index);
    if (!record)
        return 0;
    runningEntry = record;
    firstCommand = table.GetEntryCode(index);
    commandCount = GAME_CETCScriptTable::ReadCommandCount(record);
    entryIndex = index;
    // A wait still pending from the previous entry must not delay the new one.
    waitCounter = 0;
    programCounter = -1;
    return 1;
}

// Starts the entry whose index is stored in a script slot. A slot nobody filled holds 0 and
// therefore starts entry 0. Returns 0, with lastStartedSlot unchanged, for a bad slot or an
// unknown entry.
int32_t GAME_CETCObjParam::StartScript(int32_t slot, int32_t fromCommand)
{
    if (slot < 0 || slot >= kScriptSlots)
        return 0;
    if (!JumpToEntry(scriptSlots[slot]))
        return 0;
    // Has to come after JumpToEntry, which always leaves the counter at -1; a zero fromCommand
    // moves it to 0.
    programCounter = fromCommand ? -1 : 0;
    lastStartedSlot = slot;
    return 1;
}

GAME_CETCObjParam* GAME_CETCObjParam::CreateChildByID(int32_t entry)
{
    GAME_CETCObjParam* child = GAME_CETCManager::GetInstance().CreateObjectByID(entry, id, group);
    if (!child)
        return nullptr;
    // The count rises even when the children array has no empty place; in that case the child is
    // linked only through its parent id.
    ++childCount;
    for (GAME_CETCObjParam*& slot : children)
        if (!slot) {
            slot = child;
            break;
        }
    return child;
}

GAME_CETCObjParam* GAME_CETCObjParam::CreateChildByName(const char* name)
{
    const int32_t entry = GAME_CETCManager::GetInstance().GetScriptTable(group).FindEntry(name);
    return entry < 0 ? nullptr : CreateChildByID(entry);
}

GAME_CETCObjParam* GAME_CETCObjParam::GetParent() const
{
    // Id 0 means no parent, so no search is made. The result may be null for a non-zero id too,
    // and callers have to check it.
    return parentId == 0 ? nullptr : GAME_CETCManager::GetInstance().FindObjectByID(parentId, group);
}

void GAME_CETCObjParam::SetTextureSlot(int32_t slot, int32_t handle, int32_t image, int32_t companionHandle,
                                       int32_t companionValue)
{
    if (slot < 0 || slot >= kTextureSlots)
        return;
    TextureSlot& t = textures[slot];
    t.handle = handle;
    t.image = image;
    t.companionHandle = companionHandle;
    t.companionValue = companionValue;
    if (const QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle)) {
        // The size of the image drawn from the list (the list's own for a list without it).
        const QX_CTexture* texture = list->GetTexture(image);
        // Image 0 of the list is tried before falling back to the size of the list itself.
        if (!texture)
            texture = list->GetTexture(0);
        t.width = texture ? texture->GetWidth() : list->GetWidth();
        t.height = texture ? texture->GetHeight() : list->GetHeight();
        // Only the scale factor reflects a high-resolution list; the stored width and height stay
        // the texture's real size.
        textureScales[slot] = list->IsHighResolution() ? kTwoThirds : 1.0f;
    }
}

// Source 0 looks in the manager's texture tables and source 1 among the resident images; any other
// source leaves the slot as it was. A name that is not found empties the slot with handle -1, so
// the previous image does not linger.
void GAME_CETCObjParam::SetImageFrom(int32_t slot, const char* name, int32_t source)
{
    if (source == 0) {
        int32_t handle = -1, image = 0, companion = -1, value = 0;
        if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, &image, &companion, &value)) {
            handle = -1;
            image = 0;
            companion = -1;
            value = 0;
        }
        SetTextureSlot(slot, handle, image, companion, value);
    } else if (source == 1) {
        SetTextureSlot(slot, GAME_CETCManager::FindResidentImage(name), 0, -1, 0);
    }
}

void GAME_CETCObjParam::SetImageWithValue(int32_t slot, const char* name, int32_t value)
{
    SetImageFrom(slot, name, 0);
    // Must follow the lookup, which writes its own companion value. The range is checked again
    // because SetImageFrom rejects a bad slot silently.
    if (slot >= 0 && slot < kTextureSlots)
        textures[slot].companionValue = value;
}

// Binds a layout of the object's group and fills slot i with the layout's image i. Names beyond
// the number of slots are ignored, and slots beyond the layout's name count keep the texture they
// had.
void GAME_CETCObjParam::SetSpriteLayout(int32_t layoutIndex)
{
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    const GAME_CETCManager::LayoutData data = manager.GetCollision(layoutIndex, group);
    {
        // The block limits this scope to the Bind call, so the layout's source name, or its index
        // when the source is empty, applies to that read alone.
        const QX_ReadingScope place(data.source.empty() ? "sprite layout " + std::to_string(layoutIndex) : data.source);
        layout.Bind(data.bytes, data.size);
    }
    const int32_t n = layout.GetNameCount();
    for (int32_t i = 0; i < n && i < kTextureSlots; ++i) {
        int32_t handle = -1, image = 0, companion = -1, value = 0;
        // An image no archive holds leaves the slot without a texture, as SetImageFrom
        // does, so its sprites draw nothing. Handle 0 is a real list (the first post
        // effect's render target): drawing that instead sampled a screen-sized texture
        // nobody wrote, behind every sprite of the layout.
        if (!manager.FindLayoutTexture(layout, i, &handle, &image, &companion, &value)) {
            handle = -1;
            image = 0;
            companion = -1;
            value = 0;
            NameMissingLayoutImage(layout.GetName(i));
        }
        SetTextureSlot(i, handle, image, companion, value);
    }
}

// Builds the world matrix once and then returns early until matrixBuilt is cleared. The guard also
// matters for the colour: a second pass would multiply the parent's colour in again.
void GAME_CETCObjParam::UpdateMatrix()
{
    if (matrixBuilt)
        return;
    stencilReference = stencilSetReference;
    // Factors apply from left to right: pivot to the origin, mirror, scale, rotate, then move into
    // place. With pivot 10, scale 2, position 100 and no rotation, local x 15 goes to 5, then 10,
    // then 110, while the pivot itself lands on 100.
    pm::Matrix m = pm::Translation(-pivot[0] * pivotScale, -pivot[1] * pivotScale, 0.0f);
    if (mirrorX)
        m = m * pm::Scaling(-1.0f, 1.0f, 1.0f);
    if (mirrorY)
        m = m * pm::Scaling(1.0f, -1.0f, 1.0f);
    m = m * pm::Scaling(scale[0], scale[1], 1.0f) * pm::RotationZ(rotationZ * kDegreesToRadians);
    if (flags & kFlagRotateXY)
        m = m * pm::RotationY(rotationY * kDegreesToRadians) * pm::RotationX(rotationX * kDegreesToRadians);
    float tx = position[0] + offset[0];
    float ty = position[1] + offset[1];
    // If both flags are set, only the first offset is added. It goes in before positionScale, so
    // it is scaled along with the position.
    if (flags & kFlagOffsetY44)
        ty += float(GetRecordWord(*GetSystemData(), kRecordOffsetY44));
    else if (flags & kFlagOffsetY48)
        ty += float(GetRecordWord(*GetSystemData(), kRecordOffsetY48));
    m = m * pm::Translation(tx * positionScale, ty * positionScale, depth);
    if (flags & kFlagAttachToParent) {
        if (GAME_CETCObjParam* parent = GetParent()) {
            // Builds the parent on demand, and its own attached ancestors through the same call,
            // so the result does not depend on which object is visited first.
            parent->UpdateMatrix();
            // The parent's world matrix starts by subtracting its pivot. Adding that pivot first
            // cancels it, so the child's position counts from the parent's pivot point and not
            // from its top-left corner.
            m = m * pm::Translation(parent->pivot[0] * parent->pivotScale, parent->pivot[1] * parent->pivotScale, 0.0f) *
                ToMatrix(parent->world);
            // Replaces just the bits in the mask with the parent's and keeps the child's other
            // flags. It comes before the test below, which can then still hide the child.
            flags = (flags & ~kFlagsFromParent) | (parent->flags & kFlagsFromParent);
            if (flags & kFlagHiddenUnderParent)
                flags &= ~kFlagVisible;
            if (flags & kFlagInheritAlpha) {
                // In alpha mode 1 the parent's alpha goes into the second alpha and the object's
                // own stays intact; otherwise the object's alpha is overwritten.
                if (alphaMode == 1)
                    secondAlpha = parent->GetDrawAlpha();
                else
                    alpha = parent->GetDrawAlpha();
            }
            if (flags & kFlagInheritColor) {
                // Keeps the object's own colour, since the next line replaces it with the product.
                savedColor = color;
                color = Modulate(color, parent->color);
            }
        }
    }
    std::memcpy(world, m.data(), sizeof world);
    matrixBuilt = 1;
}
