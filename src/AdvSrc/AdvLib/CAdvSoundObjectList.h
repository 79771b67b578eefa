#pragma once
// The story's animated sounds: a pool of eight sound objects whose volume, position and
// angle follow parameter channels and key tracks as the picture objects' parameters do.
// The engine resets, updates and clears the pool; the scripts play their music and sound
// effects through the sound front end directly, so nothing of the game places a sound here
// yet. Fixed pool: nothing is allocated while running.
#include <cstdint>

#include "AdvSrc/AdvLib/object/AdvParam.h"

namespace advlib {

struct AdvSoundObject {
    static constexpr int32_t kParamCount = 32;
    static constexpr int32_t kFlagNoExtraPass = 1;

    char name[32] = {};
    int32_t flags = 0;
    int32_t frameCount = 0;
    int32_t lifetime = -1;   // -1 unlimited; counts down, freed after the step that sees 0
    AdvParamChannel channels[kParamCount];
    AdvKeyTrack tracks[kParamCount];
    int32_t soundHandle[2] = {-1, -1};   // bank handle, cue slot
    int32_t volume = 100;
    float position[3] = {};
    int32_t angle = 0;
    AdvSoundObject* next = nullptr;
    AdvSoundObject* prev = nullptr;
};

class CAdvSoundObjectList {
public:
    static constexpr int32_t kObjectCount = 8;

    CAdvSoundObjectList();
    virtual ~CAdvSoundObjectList() = default;
    CAdvSoundObjectList(const CAdvSoundObjectList&) = delete;
    CAdvSoundObjectList& operator=(const CAdvSoundObjectList&) = delete;

    // Steps every active object (then once more per extra pass, leaving out the objects
    // flagged so), frees the objects whose lifetime ran out and sets the extra passes to 0.
    virtual void Update();
    // Every object reset and free, in order; nothing active.
    void Init();
    // Every object reset and unlinked from both lists.
    void Clear();
    // Takes the first free object for a playing cue; null when all eight are in use.
    AdvSoundObject* Alloc(const char* name, int32_t bankHandle, int32_t cueSlot);

    int32_t ActiveCount() const;
    AdvSoundObject* FirstActive() const { return activeHead_; }
    AdvSoundObject* FirstFree() const { return freeHead_; }

    int32_t extraPasses = 0;

private:
    struct List {
        AdvSoundObject* head = nullptr;
        AdvSoundObject* tail = nullptr;
    };
    static void ResetObject(AdvSoundObject& object);
    static void Step(AdvSoundObject& object);
    static void Apply(AdvSoundObject& object);
    static void Append(AdvSoundObject*& head, AdvSoundObject*& tail, AdvSoundObject* object);
    static void Unlink(AdvSoundObject*& head, AdvSoundObject*& tail, AdvSoundObject* object);

    AdvSoundObject objects_[kObjectCount];
    AdvSoundObject* freeHead_ = nullptr;
    AdvSoundObject* freeTail_ = nullptr;
    AdvSoundObject* activeHead_ = nullptr;
    AdvSoundObject* activeTail_ = nullptr;
};

}  // namespace advlib
