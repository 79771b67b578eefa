#pragma once
// The story scene's sound packages: music, voices and a third list, each package read once
// per scene and bound, after every loading pass, to sound slots 5, 21 and 22. It is the
// final result's manager (the two behave the same) with the story loaders' bookkeeping: a
// path is registered before its read starts and takes its buffer slot once read.
#include <cstdint>

#include "TZSrc/Result/ResultSoundResourceManager.h"

namespace Scene::Adv {

class AdvSoundResourceManager : public ResultSoundResourceManager {
public:
    enum Kind : int32_t { kMusic = 1, kVoice = 2, kThird = 3 };

    // Appends the path, without a slot, to the kind's list unless it is there. True when
    // appended; false for a known path, an unknown kind or a path of 256 characters or more.
    bool Register(int32_t kind, const char* path);
    // The registered path takes the slot when it has none yet; true then.
    bool SetSlot(int32_t kind, const char* path, int32_t slot);
    // Every list with entries rebuilds its sound slot from the packages read so far.
    void Commit() { SetUp(); }
    void ClearList(int32_t kind) { ReleaseList(kind - 1); }

    static constexpr int32_t kPathBytes = 256;
};

} // namespace Scene::Adv
