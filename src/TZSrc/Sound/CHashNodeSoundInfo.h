#pragma once
// A sound-information entry: the priority of a cue, keyed by its file name without the
// extension (at most 31 characters).
#include <cstdint>

#include "QXLib/Core/CHashTable.h"

class CHashNodeSoundInfo : public CHashNodeC32BYTE {
public:
    int32_t priority = 0;
};

class CHashNodeFactorySoundInfo : public CHashNodeFactory {
public:
    CHashNode* Create() override { return new CHashNodeSoundInfo(); }
};
