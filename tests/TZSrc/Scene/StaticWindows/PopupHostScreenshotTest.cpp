// A notice popup and a yes/no popup shown through the static window host on the OpenGL
// device: the common popups open their windows, the static body's spawner makes each
// window's object from a made-up static script, the frame painter fits the window's
// background image to the size the popup asked for, and the extra-UI painter draws the
// popup's message and buttons into it. The frames' places are derived from the windows'
// requests; the message and the buttons are checked to show inside them.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/Consumer/TestGlyphSet.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/Scene/StaticWindows/ETCObjectStatic_CBase.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "content/ConsumerContent.h"
#include "scene/ScriptCompiler.h"
#include "scene/ScriptWriter.h"
#include "support/ImageCheck.h"
#include "support/ScreenshotSuite.h"

namespace {

namespace gpu = plat::gpu;
using namespace Scene::Common::UI;

constexpr uint32_t kClear = 0xFF182028u;
constexpr uint32_t kFrameColour = 0xFF2E6F8Eu;   // the made-up popup background
constexpr int32_t kFrameSize = 96;              // its pixels (a full-HD image: 64 units)
constexpr float kNoticeX = 640.0f, kNoticeY = 200.0f, kQuestionX = 640.0f, kQuestionY = 500.0f;

// Both popups' objects: the window root at its place, with a frame painter (kind 102, the
// background image, centred by its pivot) and the extra-UI painter (kind 100) attached.
const char* const kStaticScript = R"(
command CreatePopupSpawner 10306
command CreateWindowPainter 10307
command SetPopupBackground00 10319
entry Root
  CreatePopupSpawner @Spawner
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Spawner
  SetLabel 0
  Wait 60
  GotoLabel 0
entry NoticePopup
  SetXY 640 200
  CreateWindowPainter @Frame 1
  CreateWindowPainter @Extra 1
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Common
  SetXY 640 500
  CreateWindowPainter @Frame 1
  CreateWindowPainter @Extra 1
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Frame
  SetAttachToParent 1
  CopyAncestorParams 1 1 1
  SetParamWord 0 102
  SetPopupBackground00 0
  SetPivotX 32
  SetPivotY 32
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Extra
  SetAttachToParent 1
  CopyAncestorParams 1 1 1
  SetParamWord 0 100
  SetLabel 0
  Wait 60
  GotoLabel 0
)";

class PopupHostScreenshot : public test_support::ScreenshotSuite {
protected:
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (!Started())
            return;
        EXPECT_EQ(RegisterGameShaders(1280.0f, 720.0f), 1) << "the game shaders did not register";
        TextureListManager::GetInstance()->Init(400);
        s_generator = new texture_test::ImageGenerator<QXDX_CStaticTextureListFactory>;
        texture_test::GeneratorFactory install(s_generator);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        s_resident = new consdraw::ResidentImages;
        std::string error;
        EXPECT_TRUE(s_resident->Build(&error)) << error;
        s_glyphs = AddImage(512, 1024, [](int32_t, int32_t) { return 0xFFFFFFFFu; });
        s_line = GetMainFontDrawParameter().LineHeight();
        s_gap = GetMainFontDrawParameter().LineGap();
        cons_LocalizeText::GetInstance().ResetForTests();
        cons_LocalizeText::GetInstance().SetLanguageForTests(1);
        GetMainFontDrawParameter().SetLanguage(1);
        EXPECT_TRUE(consdraw::InstallTestGlyphSet(s_glyphs, &s_table));
        const std::vector<uint8_t> texts = content_tools::IdListFromUtf8(
            "TEST_Notice\nSaved.\nTEST_Question\nSave now?\nMSGW_OK\nOK\nMSGW_NG\nNo\n");
        EXPECT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(texts.data(), texts.size()));
        RegisterStaticImages();
        const int32_t frame = AddImage(kFrameSize, kFrameSize, [](int32_t, int32_t) { return kFrameColour; });
        TextureListManager::GetInstance()->GetTextureList(frame)->SetHighResolution(1);
        GAME_CETCManager::GetInstance().RegistStaticTexture("Common_PopBg_00.hip", frame, 0, -1, 0);
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    static void TearDownTestSuite()
    {
        if (Started()) {
            cons_LocalizeText::GetInstance().ResetForTests();
            GetMainFontDrawParameter().SetLineMetrics(s_line, s_gap);
        }
        GAME_CETCManager::GetInstance().Clear();
        delete s_resident;
        s_resident = nullptr;
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        delete s_generator;
        s_generator = nullptr;
        s_archive.clear();
        ScreenshotSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        m_language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
        InstallStaticWindows(true);
        ResetPopupWindowPool();
        scene_tools::Script script;
        std::string why;
        ASSERT_TRUE(scene_tools::CompileScript(kStaticScript, "static.fls", script, &why)) << why;
        m_script = scene_tools::WriteScript(script);
        ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(1).SetData(m_script.data(),
                                                                              uint32_t(m_script.size()), &why))
            << why;
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().DeleteAllObjects();
        GAME_CETCManager::GetInstance().GetScriptTable(1).Clear();
        ResetPopupWindowPool();
        InstallStaticWindows(false);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, m_language);
        ScreenshotSuite::TearDown();
    }

    // The static archive's images under their names, as the start-up registers them.
    static void RegisterStaticImages()
    {
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        s_archive = menutest::Content().Read("data/ETC/static_simg.pac");
        QX_CPackage archive;
        ASSERT_TRUE(archive.Open(s_archive.data(), s_archive.size(), "static_simg.pac", nullptr));
        for (const auto& [inner, fullHd] : {std::pair{"fullimg.pac", 0}, std::pair{"fhd_ads.pac", 1}}) {
            QX_CPackage images;
            ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(archive, inner, &images, nullptr),
                      Scene::Common::ResourceManagement::EntryOpen::kOpened);
            for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
                const char* name = images.GetFileName(i);
                QX_CTexture_HIP hip;
                hip.m_dataSize = images.GetFileSize(i);
                ASSERT_EQ(hip.Bind(images.GetFileData(i)), 1) << name;
                const int32_t w = hip.GetWidth(), h = hip.GetHeight();
                std::vector<uint32_t> argb(size_t(w) * size_t(h));
                ASSERT_EQ(hip.Decode(argb.data(), w, h, w * 4, 0), 1) << name;
                const int32_t handle =
                    AddImage(w, h, [&](int32_t x, int32_t y) { return argb[size_t(y) * size_t(w) + size_t(x)]; });
                ASSERT_GE(handle, 0) << name;
                TextureListManager::GetInstance()->GetTextureList(handle)->SetHighResolution(fullHd);
                GAME_CETCManager::GetInstance().RegistStaticTexture(name, handle, 0, -1, 0);
            }
        }
    }

    static inline texture_test::ImageGenerator<QXDX_CStaticTextureListFactory>* s_generator = nullptr;
    static inline consdraw::ResidentImages* s_resident = nullptr;
    static inline std::vector<uint8_t> s_table;
    static inline std::vector<uint8_t> s_archive;
    static inline int32_t s_glyphs = -1;
    static inline float s_line = 0, s_gap = 0;
    int32_t m_language = 0;
    std::vector<uint8_t> m_script;
};

// Pixels of the box (layout units, 1.5 target pixels each) within 8 of `colour` per channel.
int32_t CountNear(const gpu::Image& frame, float x0, float y0, float x1, float y1, uint32_t colour)
{
    int32_t n = 0;
    for (int32_t y = int32_t(y0 * 1.5f); y < int32_t(y1 * 1.5f); ++y)
        for (int32_t x = int32_t(x0 * 1.5f); x < int32_t(x1 * 1.5f); ++x) {
            if (x < 0 || y < 0 || x >= int32_t(frame.width) || y >= int32_t(frame.height))
                continue;
            const uint32_t p = frame.Pixel(uint32_t(x), uint32_t(y));
            bool near = true;
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(int32_t((p >> shift) & 0xFF) - int32_t((colour >> shift) & 0xFF)) <= 8;
            n += near;
        }
    return n;
}

int32_t Area(float x0, float y0, float x1, float y1)
{
    return (int32_t(x1 * 1.5f) - int32_t(x0 * 1.5f)) * (int32_t(y1 * 1.5f) - int32_t(y0 * 1.5f));
}

TEST_F(PopupHostScreenshot, ANoticeAndAYesNoPopupInTheirFittedFrames)
{
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    ASSERT_NE(manager.CreateObjectByName("Root", 0, 1), nullptr);
    NoticePopupController notice;
    notice.SetMessage("TEST_Notice", nullptr, 0);
    notice.Open();
    YesNoPopupController question;
    question.SetMessage("TEST_Question", nullptr, nullptr, 0);
    question.Open();
    ASSERT_GE(notice.GetWindowIndex(), 0);
    ASSERT_GE(question.GetWindowIndex(), 0);
    for (int32_t frame = 0; frame < 30; ++frame) {
        notice.Update();
        question.Update();
        manager.UpdateObjects(1);
    }
    ClearScreen(0, 0, kClear, 0);
    manager.DrawObjects(1);
    const gpu::Image shot = DrawFrame();
    gpu::WritePng((test_support::ArtifactFolder() / "popups.png").string(), shot);

    const struct {
        const char* what;
        const CmnPopupController& popup;
        float x, y;
    } popups[] = {{"notice", notice, kNoticeX, kNoticeY}, {"yes/no", question, kQuestionX, kQuestionY}};
    for (const auto& p : popups) {
        CmnPopupWindow* window = p.popup.GetWindow();
        ASSERT_NE(window, nullptr) << p.what;
        EXPECT_TRUE(window->IsOpen()) << p.what;
        const CCmnPopupInfo& info = window->PopupInfo();
        // The fitted frame: the request (now in layout units) centred on the window object.
        const float w = info.requestedWidth, h = info.requestedHeight;
        ASSERT_GT(w, 100.0f) << p.what;
        ASSERT_GT(h, 60.0f) << p.what;
        const float left = p.x - w / 2, top = p.y - h / 2, right = p.x + w / 2, bottom = p.y + h / 2;
        // Strips just inside the frame's left and right edges show the background, strips
        // just outside the clear colour.
        for (const float x : {left + 2.0f, right - 6.0f})
            EXPECT_EQ(CountNear(shot, x, top + 4.0f, x + 4.0f, bottom - 4.0f, kFrameColour),
                      Area(x, top + 4.0f, x + 4.0f, bottom - 4.0f))
                << p.what << " inside at x " << x;
        for (const float x : {left - 6.0f, right + 2.0f})
            EXPECT_EQ(CountNear(shot, x, top, x + 4.0f, bottom, kClear), Area(x, top, x + 4.0f, bottom))
                << p.what << " outside at x " << x;
        EXPECT_EQ(CountNear(shot, left, top - 6.0f, right, top - 2.0f, kClear), Area(left, top - 6.0f, right, top - 2.0f))
            << p.what << " above";
        EXPECT_EQ(CountNear(shot, left, bottom + 2.0f, right, bottom + 6.0f, kClear),
                  Area(left, bottom + 2.0f, right, bottom + 6.0f))
            << p.what << " below";
        // What the popup attached to its extra-UI root shows inside the frame: the message
        // and the button labels (the glyph cells are solid white blocks) and the button
        // plates over most of the lower half.
        EXPECT_GT(CountNear(shot, left, top, right, bottom, 0xFFFFFFFFu), 400) << p.what << " texts";
        const int32_t lower = Area(left + 8.0f, p.y + 4.0f, right - 8.0f, bottom - 4.0f);
        EXPECT_LT(CountNear(shot, left + 8.0f, p.y + 4.0f, right - 8.0f, bottom - 4.0f, kFrameColour), lower * 9 / 10)
            << p.what << " buttons";
    }
}

} // namespace
