// The title's scene body: the two class commands without an effect (10300, 10306) are taken
// and leave the object as it was; the numbers next to the class range (293, 10307) are no
// commands of this body and are refused, the object again untouched.
#include <gtest/gtest.h>

#include <memory>

#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Title/TitleLoop_CBase.h"

namespace {

struct Snapshot {
    int32_t renderLayer, stateWord, waitCounter;
    uint32_t flags;
    bool hasCallback;
    int32_t textureHandle;
    float position[2];

    static Snapshot Of(const GAME_CETCObjParam& o)
    {
        return {o.renderLayer,
                o.stateWord,
                o.waitCounter,
                o.flags,
                o.drawCallback != nullptr,
                o.textures[0].handle,
                {o.position[0], o.position[1]}};
    }
    bool operator==(const Snapshot& b) const
    {
        return renderLayer == b.renderLayer && stateWord == b.stateWord && waitCounter == b.waitCounter &&
               flags == b.flags && hasCallback == b.hasCallback && textureHandle == b.textureHandle &&
               position[0] == b.position[0] && position[1] == b.position[1];
    }
};

TEST(TitleBody, CommandsWithoutEffectAreTakenAndNumbersOutsideItsRangeAreRefused)
{
    TitleLoop_CBase& body = GetTitleBody();
    auto object = std::make_unique<GAME_CETCObjParam>();
    object->renderLayer = 12;
    object->stateWord = 3;
    object->waitCounter = 4;
    object->position[0] = 1.5f;
    GAME_CETCObjParam* saved = body.current;
    body.current = object.get();
    const Snapshot before = Snapshot::Of(*object);
    const struct {
        int32_t opcode;
        int32_t result;
    } cases[] = {{10300, 1}, {10306, 1}, {293, 0}, {10292, 0}, {10307, 0}};
    for (const auto& c : cases) {
        const int32_t operands[7] = {138, 5, 5, 5, 5, 5, 5};
        EXPECT_EQ(body.ExecCommand(c.opcode, operands), c.result) << c.opcode;
        EXPECT_TRUE(Snapshot::Of(*object) == before) << c.opcode << " changed the object";
    }
    // A neighbouring class command does act, so the object above was reachable.
    const int32_t none[7] = {};
    EXPECT_EQ(body.ExecCommand(10293, none), 1);
    EXPECT_EQ(object->renderLayer, 138);
    body.current = saved;
}

}  // namespace
