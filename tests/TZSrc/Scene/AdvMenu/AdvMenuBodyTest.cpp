// The story menu's scene body: no class commands, and, over the objects of the test
// content's "advmenu_obj.pac", the footer object drawing the story menu's footer at its
// depth on its layer before itself while the other objects draw no footer; recorded from
// the render command buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../UI/MenuFrameTestSupport.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Scene/AdvMenu/AdvMenu_CBase.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuScreens.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/BuiltTestContent.h"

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

// The menu's objects from the content's object archive, the screens built (their footer
// finds the registered footer bar).
class AdvMenuBodyObjects : public menutest::MenuFrameTest {
protected:
    void SetUp() override
    {
        MenuFrameTest::SetUp();
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        m_footerBar = AddImage("Common_Footer.hip", 64, 32, false);
        const std::vector<uint8_t> archive = menutest::Content().Read("data/ETC/advmenu_obj.pac");
        QX_CPackage package;
        ASSERT_TRUE(package.Open(archive.data(), archive.size(), "advmenu_obj.pac", nullptr));
        ASSERT_TRUE(package.SearchFile("coldata.pac").found);
        const QX_CPackage::SearchResult script = package.SearchFile("Script.bin");
        ASSERT_TRUE(script.found);
        const uint8_t* bytes = package.GetFileData(script.index);
        m_script.assign(bytes, bytes + package.GetFileSize(script.index));
        std::string why;
        ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(0).SetData(m_script.data(),
                                                                            uint32_t(m_script.size()), &why))
            << why;
        GetStoryMenuScreens().Initialize();
    }
    void TearDown() override
    {
        GetStoryMenuScreens().Release();
        MenuFrameTest::TearDown();
    }
    // The live objects of group 0 by draw kind (state word).
    static GAME_CETCObjParam* ObjectOfKind(int32_t kind)
    {
        for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next) {
            auto* o = static_cast<GAME_CETCObjParam*>(n);
            if (!o->finished && o->stateWord == kind)
                return o;
        }
        return nullptr;
    }
    // The footer bar's sprite commands of the object's draw.
    std::vector<RC_SpriteListHead> FooterBarsDrawnBy(GAME_CETCObjParam* o)
    {
        uitest::TakeCommands();
        m_body.current = o;
        m_body.DrawObject();
        m_body.current = nullptr;
        std::vector<RC_SpriteListHead> bars;
        for (const uitest::Command& c : uitest::TakeCommands())
            if ((c.id == uint32_t(QX_RC_SPRITE_LIST3D) || c.id == uint32_t(QX_RC_SPRITE_LIST)) &&
                c.Head().texture == uint32_t(m_footerBar))
                bars.push_back(c.Head());
        return bars;
    }

    AdvMenu_CBase m_body;
    int32_t m_footerBar = -1;
    std::vector<uint8_t> m_script;
};

TEST_F(AdvMenuBodyObjects, TheFooterObjectDrawsTheMenusFooterAtItsDepthOnItsLayer)
{
    ASSERT_NE(GAME_CETCManager::GetInstance().CreateObjectByName("AdvMenu", -1, 0), nullptr);
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_EQ(GAME_CETCManager::GetInstance().GetLiveList(0).GetCount(), 4) << "the root and its three objects";

    GAME_CETCObjParam* footer = ObjectOfKind(AdvMenu_CBase::kDrawFooter);
    ASSERT_NE(footer, nullptr);
    const std::vector<RC_SpriteListHead> bars = FooterBarsDrawnBy(footer);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].layer, uint32_t(footer->renderLayer));
    EXPECT_EQ(footer->renderLayer, 141);
    EXPECT_FLOAT_EQ(bars[0].depth, footer->GetDepth());

    for (int32_t kind : {1, 2}) {
        GAME_CETCObjParam* o = ObjectOfKind(kind);
        ASSERT_NE(o, nullptr) << kind;
        EXPECT_TRUE(FooterBarsDrawnBy(o).empty()) << kind;
    }

    // Without the screens' widgets the footer object draws only itself.
    GetStoryMenuScreens().Release();
    EXPECT_TRUE(FooterBarsDrawnBy(footer).empty());
}

} // namespace
