#pragma once
// The body the made-up test scenes' objects run on in the tests: the common commands and
// one class command that the scenes' script names with "command AddQuadEntry 10293"
// (content/test/src/scene/fltest_a.fls). AddQuadEntry (kind, slot) appends a drawing entry
// of kind 1 (free quad) or 2 (scaled quad) on texture slot `slot`; the script then sets its
// points with SetEntryPoint and SetEntrySource. No common command makes these two kinds;
// the scenes' bodies do.
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/Scene/SceneIds.h"

namespace scene_test {

class FlTestBody : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kAddQuadEntry = 10293;

    FlTestBody() : GAME_CETCObjectBase(kNumbering) {}

    // Makes this the body of every scene without a body of its own (the title's place);
    // ResetSceneRegistry takes it back.
    void Install() { RegisterScene(kSceneTitleLoop, nullptr, this); }

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* a) override
    {
        if (slot != kFirstClassSlot)
            return 0;
        GAME_CETCObjParam& o = *current;
        const bool quad = a[0] == 1 || a[0] == 2;
        if (quad && a[1] >= 0 && a[1] < GAME_CETCObjParam::kTextureSlots && o.entryCount >= 0 &&
            o.entryCount < GAME_CETCObjParam::kDrawEntries) {
            GAME_CETCObjParam::DrawEntry& e = o.entries[o.entryCount++];
            e.kind = a[0];
            e.textureSlot = a[1];
        }
        return 1;
    }

private:
    static constexpr ClassRange kRanges[] = {{kAddQuadEntry, kAddQuadEntry, kFirstClassSlot}};
    static constexpr Numbering kNumbering = {"FlTest_CBase", kCommon292, kRanges, 1, 0};
};

} // namespace scene_test
