// The gallery's scene body: the older numbering of the common commands and its one class
// command.
#include <gtest/gtest.h>

#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Gallery/Gallery_CBase.h"

namespace {

TEST(GalleryBody, NumbersMapToTheOlderCommonCommandsAndTheirOwnCommand)
{
    Gallery_CBase& body = GetGalleryBody();
    GAME_CETCObjParam object;
    object.Reset();
    object.renderLayer = 3;
    body.current = &object;
    // Gallery number 22 is the flag word (common 25), where common 22 would be a jump.
    const int32_t flag[7] = {2, 77, 0, 0, 0, 0, 0};
    EXPECT_EQ(body.ExecCommand(22, flag), 1);
    EXPECT_EQ(object.scriptFlags[2], 77);
    EXPECT_EQ(object.programCounter, 0);
    // 263 puts the object on draw layer 14; 264 and above are no command and change nothing.
    const int32_t none[7] = {};
    EXPECT_EQ(body.ExecCommand(264, none), 0);
    EXPECT_EQ(body.ExecCommand(10263, none), 0);
    EXPECT_EQ(object.renderLayer, 3);
    EXPECT_EQ(body.ExecCommand(263, none), 1);
    EXPECT_EQ(object.renderLayer, Gallery_CBase::kDrawLayer);
    // The common commands without a gallery number: 22..24, 90, 116, 205, 207, 246, 271 on.
    for (int32_t common : {22, 23, 24, 90, 116, 205, 207, 246, 271, 292})
        for (int32_t number = 0; number <= 263; ++number)
            EXPECT_NE(GAME_CETCObjectBase::CommonCommandOf(GAME_CETCObjectBase::kFirstOlder, number), common) << number;
    body.current = nullptr;
}

} // namespace
