#pragma once
// The draw parameters of one 3D object: the record every material event of its model writes
// while it plays (colour, factors, angles, flags, texture entries; the EVT0 set-up commands
// 28-42), read by the renderer and by the object's owner. The event player writes through
// the TZ_EventTarget base; this block adds the defaults and owns the entries' word arrays.
#include "QXLib/Event/TZ_CEventInstance.h"

struct Object3DDrawParam : TZ_EventTarget {
    static constexpr uint32_t kDefaultFlags = 0x30;
    static constexpr uint16_t kFirstEntryWord = 2000;

    Object3DDrawParam() { SetDefaults(); }
    ~Object3DDrawParam() { FreeEntryArrays(); }
    Object3DDrawParam(const Object3DDrawParam&) = delete;
    Object3DDrawParam& operator=(const Object3DDrawParam&) = delete;

    // Frees the entries' arrays and writes every field's default: flags 0x30, factors 0.5,
    // 3, 1, 0, 0, 0.7, colour 0xFFFFFFFF, factors 0.5 and 1, level 127, angles 0, second
    // colour 0, count 1, entries zero but for the first entry's first word (2000), switch 0.
    void SetDefaults();
    // Gives entry i an owned array of n zeroed words (replacing any it had): what the
    // texture-entry event command writes into. False for an entry outside 0-7 or n <= 0.
    bool AllocEntryArray(int32_t entry, int32_t n);

private:
    void FreeEntryArrays();
};
