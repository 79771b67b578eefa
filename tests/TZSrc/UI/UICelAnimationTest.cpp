// Cell animations played on the slots of the UI animation manager: play types, frame
// counts, destinations, and documents that hold no usable list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/UI/game_UIAnimationManager.h"
#include "fixtures/UIAnimationFileWriter.h"
#include "UITestSupport.h"

namespace {

using namespace Scene::Common::UI;
using namespace ui_fixtures;

class UICelAnimationTest : public uitest::ReportFolderTest {
protected:
    void Load(const std::string& text) { manager.Load(text.data(), text.size(), "anim_list.json"); }
    // The image names a slot shows over n updates ("-" for none).
    std::vector<std::string> Run(int slot, int n)
    {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            manager.Update();
            const char* image = manager.GetSlot(slot)->GetImageName();
            out.push_back(image ? image : "-");
        }
        return out;
    }

    game_UIAnimationManager manager{2};
};

using Images = std::vector<std::string>;

TEST_F(UICelAnimationTest, PlayTypesAreCaseSensitiveAndLoopHoldAndOnceDiffer)
{
    Load(WriteCelList({
        {"once", "Loop", {{"a", 1}, {"b", 0}}},
        {"loop", "LOOP", {{"a", 1}, {"b", 0}}},
        {"hold", "HOLD", {{"a", 0}, {"b", 1}}},
    }));
    UICelPlayer* slot = manager.GetSlot(0);
    slot->Play("once");
    EXPECT_STREQ(slot->GetImageName(), "a");
    // A cell of count N is shown for N + 1 steps after the one that made it current.
    EXPECT_EQ(Run(0, 5), (Images{"a", "a", "b", "b", "-"}));
    slot->Play("loop");
    EXPECT_EQ(Run(0, 6), (Images{"a", "a", "b", "b", "a", "a"}));
    slot->Play("hold");
    EXPECT_EQ(Run(0, 6), (Images{"a", "b", "b", "b", "b", "b"}));
}

TEST_F(UICelAnimationTest, ACountOfMinusOneMovesOnAtTheFirstStep)
{
    Load(WriteCelList({{"skip", "HOLD", {{"a", -1}, {"b", 0}}}, {"wrap", "HOLD", {{"a", 65535}, {"b", 0}}}}));
    manager.GetSlot(0)->Play("skip");
    EXPECT_EQ(Run(0, 1), (Images{"b"}));
    // 65535 is cut to 16 bits: -1 as well.
    manager.GetSlot(0)->Play("wrap");
    EXPECT_EQ(Run(0, 1), (Images{"b"}));
}

TEST_F(UICelAnimationTest, AFinishedAnimationHandsOverToItsDestination)
{
    Load(WriteCelList({
        {"jump", "", {{"j1", 0}, {"j2", 0}}, "idle"},
        {"idle", "LOOP", {{"i1", 1}}},
        {"lost", "", {{"x", 0}}, "nowhere"},
    }));
    manager.GetSlot(1)->Play("jump");
    EXPECT_EQ(Run(1, 5), (Images{"j1", "j2", "j2", "i1", "i1"}));
    EXPECT_STREQ(manager.GetSlot(1)->GetCurrent()->GetName(), "idle");
    // A destination nobody has: the once animation simply ends.
    manager.GetSlot(1)->Play("lost");
    EXPECT_EQ(Run(1, 3), (Images{"x", "-", "-"}));
    // The other slot played nothing meanwhile.
    EXPECT_EQ(manager.GetSlot(0)->GetImageName(), nullptr);
}

TEST_F(UICelAnimationTest, SlotsOutsideTheRangeAndUnknownNames)
{
    EXPECT_EQ(manager.GetSlot(-1), nullptr);
    EXPECT_EQ(manager.GetSlot(2), nullptr);
    EXPECT_NE(manager.GetSlot(1), nullptr);
    Load(WriteCelList({{"a", "LOOP", {{"img", 0}}}}));
    manager.GetSlot(0)->Play("b");
    manager.GetSlot(0)->Play(nullptr);
    EXPECT_EQ(manager.GetSlot(0)->GetImageName(), nullptr);
}

TEST_F(UICelAnimationTest, ADocumentWithoutAListKeepsThePreviousOne)
{
    Load(WriteCelList({{"kept", "LOOP", {{"img", 0}}}}));
    ASSERT_EQ(manager.GetAnimationCount(), 1u);
    for (const std::string text : {R"({})", R"({"UIAnimationList": {"a": 1}})", R"({"UIAnimationList": 3})", ""}) {
        Load(text);
        EXPECT_EQ(manager.GetAnimationCount(), 1u) << text;
    }
    manager.GetSlot(0)->Play("kept");
    EXPECT_STREQ(manager.GetSlot(0)->GetImageName(), "img");
    EXPECT_FALSE(QX_HadFatalReport());
}

TEST_F(UICelAnimationTest, AMalformedAnimationIsAFatalDataErrorNamingTheDocument)
{
    Load(WriteCelList({{"kept", "LOOP", {{"img", 0}}}}));
    Load(WriteCelList({{"bad", "LOOP", {{"img", "three"}}}}));
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_EQ(manager.GetAnimationCount(), 1u);
    EXPECT_NE(Log().find("anim_list.json"), std::string::npos) << Log();
}

} // namespace
