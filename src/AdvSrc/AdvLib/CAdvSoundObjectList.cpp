/*
 * Steps a fixed pool of sounds and sends their volume changes to the game's sound services.
 * Objects hang in a free or an active list through their own next and prev links. Alloc moves the
 * first free object to the end of the active list, and Update hands expired ones back. Clear
 * leaves both lists empty, so Init must run before Alloc can succeed again.
 */
#include "AdvSrc/AdvLib/CAdvSoundObjectList.h"

#include <algorithm>

#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "QXLib/Core/QX_Util.h"

namespace advlib {

namespace {

constexpr int32_t kParamVolume = 0;
// The first of three parameters, x, y and z in turn, which is why the angle comes at 4.
constexpr int32_t kParamPosition = 1;
constexpr int32_t kParamAngle = 4;

float Sum(const AdvSoundObject& object, int32_t n) { return object.tracks[n].value + object.channels[n].value; }

// Wraps into 0..359 on both sides of zero: -1 gives 359, -360 gives 0 and -361 gives 359. The
// 64-bit negation keeps the smallest int32_t from overflowing.
int32_t WrapAngle(int32_t value)
{
    if (value >= 0)
        return value % 360;
    return int32_t(359 - (-int64_t(value) - 1) % 360);
}

}  // namespace

CAdvSoundObjectList::CAdvSoundObjectList() { Init(); }

// Leaves the links alone: callers take the object out of its list before and append it afterwards.
void CAdvSoundObjectList::ResetObject(AdvSoundObject& object)
{
    object.name[0] = '\0';
    object.flags = 0;
    object.frameCount = 0;
    object.lifetime = -1;
    for (int32_t n = 0; n < AdvSoundObject::kParamCount; ++n) {
        object.channels[n].Reset(n == kParamVolume ? 100.0f : 0.0f);
        // A sound's sums are plain additions: every track starts at 0.
        object.tracks[n].Reset(0.0f);
    }
    object.soundHandle[0] = object.soundHandle[1] = -1;
    std::fill(std::begin(object.position), std::end(object.position), 0.0f);
    object.angle = 0;
    // Set to the starting sum of 100 before Apply, which then finds no change and sends nothing
    // for the emptied handles.
    object.volume = 100;
    Apply(object);
}

void CAdvSoundObjectList::Apply(AdvSoundObject& object)
{
    // The fraction is cut before the clamp: 99.9 becomes 99. Only a changed whole value reaches
    // the sound services.
    const int32_t volume = std::clamp(int32_t(Sum(object, kParamVolume)), 0, 100);
    if (volume != object.volume) {
        object.volume = volume;
        GetAdvGameServices().SetCueVolume(object.soundHandle[0], object.soundHandle[1], volume, 0);
    }
    for (int32_t i = 0; i < 3; ++i)
        object.position[i] = Sum(object, kParamPosition + i);
    object.angle = WrapAngle(int32_t(Sum(object, kParamAngle)));
}

// Channels and tracks move first, so Apply works with this step's values. A lifetime of -1 is not
// touched; a positive one stops at 0, where Update frees the object.
void CAdvSoundObjectList::Step(AdvSoundObject& object)
{
    for (int32_t n = 0; n < AdvSoundObject::kParamCount; ++n) {
        object.channels[n].Step();
        object.tracks[n].Evaluate();
    }
    Apply(object);
    ++object.frameCount;
    if (object.lifetime > 0)
        --object.lifetime;
}

void CAdvSoundObjectList::Append(AdvSoundObject*& head, AdvSoundObject*& tail, AdvSoundObject* object)
{
    object->next = nullptr;
    object->prev = tail;
    if (tail != nullptr)
        tail->next = object;
    else
        head = object;
    tail = object;
}

// The object must be in the list whose ends are passed; otherwise the other list's head or tail
// would be overwritten.
void CAdvSoundObjectList::Unlink(AdvSoundObject*& head, AdvSoundObject*& tail, AdvSoundObject* object)
{
    if (object->prev != nullptr)
        object->prev->next = object->next;
    else
        head = object->next;
    if (object->next != nullptr)
        object->next->prev = object->prev;
    else
        tail = object->prev;
    object->next = object->prev = nullptr;
}

// Builds the free list from nothing, so objects that Alloc handed out earlier are free again and
// must no longer be used.
void CAdvSoundObjectList::Init()
{
    freeHead_ = freeTail_ = activeHead_ = activeTail_ = nullptr;
    for (AdvSoundObject& object : objects_) {
        ResetObject(object);
        Append(freeHead_, freeTail_, &object);
    }
}

void CAdvSoundObjectList::Clear()
{
    for (AdvSoundObject& object : objects_) {
        ResetObject(object);
        object.next = object.prev = nullptr;
    }
    freeHead_ = freeTail_ = activeHead_ = activeTail_ = nullptr;
}

AdvSoundObject* CAdvSoundObjectList::Alloc(const char* name, int32_t bankHandle, int32_t cueSlot)
{
    AdvSoundObject* object = freeHead_;
    if (object == nullptr)
        return nullptr;
    Unlink(freeHead_, freeTail_, object);
    ResetObject(*object);
    CopyString32(object->name, name);
    object->soundHandle[0] = bankHandle;
    object->soundHandle[1] = cueSlot;
    Append(activeHead_, activeTail_, object);
    return object;
}

int32_t CAdvSoundObjectList::ActiveCount() const
{
    int32_t count = 0;
    for (const AdvSoundObject* object = activeHead_; object != nullptr; object = object->next)
        ++count;
    return count;
}

void CAdvSoundObjectList::Update()
{
    // With extraPasses 2 an object is stepped three times, or once when flagged, and its lifetime
    // counts down in each step.
    for (int32_t pass = 0; pass <= extraPasses; ++pass) {
        for (AdvSoundObject* object = activeHead_; object != nullptr; object = object->next) {
            if (pass > 0 && (object->flags & AdvSoundObject::kFlagNoExtraPass) != 0)
                continue;
            Step(*object);
        }
    }
    for (AdvSoundObject* object = activeHead_; object != nullptr;) {
        // Read before Append, which clears the object's own link.
        AdvSoundObject* next = object->next;
        if (object->lifetime == 0) {
            Unlink(activeHead_, activeTail_, object);
            ResetObject(*object);
            Append(freeHead_, freeTail_, object);
        }
        object = next;
    }
    extraPasses = 0;
}

}  // namespace advlib
