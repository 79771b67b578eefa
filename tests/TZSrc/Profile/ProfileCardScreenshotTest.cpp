// Another player's card on the OpenGL device, compared with reviewed references: a name too
// wide for its window mid-scroll, clipped to the window by the object's mask, with its
// ellipsis past the window's end inside the card's clip; and the card's three tag plates
// from a received block whose first tag is unset, the next two closed up to the left (the
// plates drawn as panels at their parents' places and alphas, the tag texts by their ids).
// The suite's glyphs are solid blocks.
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "ProfileOnlineFakes.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Profile/OtherPlayerProfileView.h"
#include "TZSrc/Profile/ScrollingNameText.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneTestSupport.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/game_ElementList.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineTest.h"
#include "support/GameScreenSuite.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;
using Obj = GAME_CETCObjParam;
using Scene::Profile::OtherPlayerProfileView;
using Scene::Profile::ScrollingNameText;

const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Profile/reference";
constexpr uint32_t kBackground = 0xFF283040u;
constexpr int32_t kLayer = 140;

// The marquee's own drawing with the suite's glyphs (its names use the second font, which
// the suite has not got): the text through the first font, the masks as the engine's.
float SuiteText(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, float depth, uint32_t colour,
                float scale, uint32_t stencil)
{
    return DrawFontTextEx(text, x, y, layer, flags, depth, colour, scale, 0, int32_t(stencil), nullptr, 0,
                          QX_TEXT_NO_LIMIT);
}
void SuiteMask(float x, float y, float w, float h, uint32_t stencilWord, int32_t layer)
{
    Scene::Common::UI::DrawListMask(x, y, w, h, stencilWord & 0xFFu, 0xFFFFFFFFu, layer);
}
float SuiteMeasure(const char16_t*, int32_t) { return 0.0f; }
const Scene::Profile::ScrollingNameDraws kSuiteDraws = {&SuiteText, &SuiteMask, &SuiteMeasure};

class ProfileCardScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        InstallConsumerLayer();
        LoadTexts("Profile_Card_tag_005\nCalm\nProfile_Card_tag_136\nOwl\n");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    static void TearDownTestSuite()
    {
        UninstallConsumerLayer();
        GameTextSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        GameTextSuite::SetUp();
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    static gpu::Image Crop(const gpu::Image& frame, float x, float y, float w, float h)
    {
        return test_support::CropImage(frame, uint32_t(x * 1.5f), uint32_t(y * 1.5f), uint32_t(w * 1.5f),
                                       uint32_t(h * 1.5f));
    }
};

TEST_F(ProfileCardScreenshot, ANameTooWideForItsWindowMidScrollWithItsEllipsis)
{
    Obj object;
    object.Reset();
    object.position[0] = 300.0f;
    object.position[1] = 300.0f;
    object.priority1 = object.priority2 = 0.0f;
    object.renderLayer = kLayer;
    object.alpha = 1.0f;
    Scene::Profile::SetScrollingNameDraws(&kSuiteDraws);
    ScrollingNameText name(360.0f);
    // Past the rest at the start and some way into the scroll.
    name.phase = ScrollingNameText::kScrolling;
    name.offset = 60.0f;
    DrawRectangle(196.0f, 185.0f, 320.0f, 40.0f, 0.9f, 0xFF506070u, 0, 1, 0, kLayer, nullptr);
    // The card's own clip (a higher stencil value than the name's window): the ellipsis,
    // drawn past the window's end, shows inside it.
    SuiteMask(196.0f, 185.0f, 320.0f, 40.0f, 0x30700u | 7u, kLayer);
    name.DrawForObject(object, u"AVeryLongPlayerNameThatDoesNotFit", 0xFFFFE0A0u);
    EXPECT_EQ(name.phase, ScrollingNameText::kScrolling);
    EXPECT_GT(name.offset, 60.0f) << "still scrolling";
    Scene::Profile::SetScrollingNameDraws(nullptr);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(Crop(frame, 180, 180, 350, 50), kReferences / "name-marquee.png", 6));
}

// The profile's fakes and the "test" back end for one test, taken away however it ends.
struct OnlineCard {
    OnlineCard()
    {
        fakes.Install();
        started = profile_test::StartTestBackend();
    }
    ~OnlineCard()
    {
        GAME_CETCManager::GetInstance().Clear();
        profile_test::StopTestBackend();
        fakes.Remove();
    }
    profile_test::OnlineFakes fakes;
    bool started = false;
    // The scene scripts the test attached: they outlive the manager's clear.
    std::vector<std::vector<uint8_t>> scripts;
};

TEST_F(ProfileCardScreenshot, ACardsThreeTagsWithTheFirstUnsetClosedUpToTheLeft)
{
    OnlineCard online;
    ASSERT_TRUE(online.started);
    profile_test::OnlineFakes& fakes = online.fakes;
    GAME_CETCManager::GetInstance().Clear();
    std::vector<std::vector<uint8_t>>& scripts = online.scripts;
    {
        scene_tools::Script script;
        script.entries.push_back({"Hold", {scene_tools::Command(13, {1000})}});
        scripts.push_back(scene_tools::WriteScript(script));
        std::string why;
        ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(0).SetData(
            scripts.back().data(), uint32_t(scripts.back().size()), &why))
            << why;
    }
    Scene::Common::Online::ProfileFields f = profile_test::Profile(99, u"P");
    f.tags[0] = 0;
    f.tags[1] = 5;
    f.tags[2] = 136;
    profile_test::Write(fakes.session.peerConnections[0].profile, f);
    fakes.session.peerConnections[0].profileParts = NetSession::kAllProfileParts;
    fakes.flow.online = true;
    OtherPlayerProfileView view;
    view.Start(plat::online::test::UserIdOf(1));
    for (int i = 0; i < 10 && !view.Update(); ++i)
        plat::online::RunCallbacks();
    ASSERT_TRUE(view.IsReceived());

    Obj* plates[3];
    Obj* texts[3];
    for (int32_t i = 0; i < 3; ++i) {
        plates[i] = GAME_CETCManager::GetInstance().CreateObjectByID(0, 0, 0);
        plates[i]->position[0] = 300.0f + 220.0f * float(i);
        plates[i]->position[1] = 600.0f;
        texts[i] = GAME_CETCManager::GetInstance().CreateObjectByID(0, plates[i]->id, 0);
        view.FillCardField(*texts[i], OtherPlayerProfileView::kFieldTag1 + i);
    }
    for (int32_t i = 0; i < 3; ++i) {
        const float x = plates[i]->position[0] * kObjectToScreen, y = plates[i]->position[1] * kObjectToScreen;
        const uint32_t alpha = uint32_t(plates[i]->alpha * 255.0f) << 24;
        DrawRectangle(x, y, 140.0f, 30.0f, 0.5f, alpha | 0x00A05030u, 0, 1, 0, kLayer, nullptr);
        if (plates[i]->alpha > 0.0f && texts[i]->texts[0].text != nullptr) {
            const float half[2] = {0.5f, 0.5f};
            cons_LocalizeText::DrawTextEx(x + 70.0f, y + 15.0f, 0.4f, kLayer, texts[i]->texts[0].text, 0, 30.0f,
                                          0xFFFFFFFFu, 1, 1, 0, 0, 0, 0, nullptr, 0, half);
        }
    }
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(test_support::MatchesReference(Crop(frame, 180, 380, 520, 60), kReferences / "card-tags.png", 6));
}

} // namespace
