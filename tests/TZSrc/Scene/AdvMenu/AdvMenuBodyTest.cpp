// The story menu's scene body: no class commands, and the footer object drawing the
// story menu's footer before itself.
#include <gtest/gtest.h>

#include "TZSrc/Scene/AdvMenu/AdvMenu_CBase.h"

namespace {

class ExposedBody : public AdvMenu_CBase {
public:
    using AdvMenu_CBase::ExecClassCommand;
};

TEST(AdvMenuBody, EveryClassCommandAnswersNothing)
{
    ExposedBody body;
    const int32_t operands[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int32_t slot : {0, 1, 7, 293, 10294, -1})
        EXPECT_EQ(body.ExecClassCommand(slot, operands), 0) << slot;
    body.DrawObject();   // no current object: nothing happens
}

} // namespace
