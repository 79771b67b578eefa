// The menu-key popup on the OpenGL device, drawn by the engine's canvas with the test content
// set's images (the resident archive's and the match archive's, registered by name as the
// start-up and the match register them), its English texts and the made-up glyph set (a
// glyph is a block of its text's colour): open, the focus on OK, whose long description has
// waited and scrolled. Compared with a reviewed reference.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/KeyConfigText.h"
#include "TZSrc/Profile/Options/MenuKeyConfigPopup.h"
#include "TZSrc/Profile/Options/KeyConfigTestSupport.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using namespace Scene::Options;
using keyconfig_test::g_script;

const fs::path kReferences = fs::path(test_support::SourceDir()) / "tests/TZSrc/Profile/Options/reference";

class KeyConfigScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        std::ifstream in(fs::path(test_support::SourceDir()) / "content/test/src/localize/eng.txt", std::ios::binary);
        std::string texts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file's comment lines go; the rest is its id and text pairs.
        std::string pairs;
        for (size_t at = 0; at < texts.size();) {
            size_t end = texts.find('\n', at);
            if (end == std::string::npos)
                end = texts.size();
            const std::string line = texts.substr(at, end - at);
            if (!line.empty() && line[0] != '#')
                pairs += line + "\n";
            at = end + 1;
        }
        LoadTexts(pairs.c_str());
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/maingame_simg.pac");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        SystemData& record = *GetSystemData();
        language_ = GetRecordWord(record, SaveOption::kLanguage);
        SetRecordWord(record, SaveOption::kLanguage, 1);
        std::memcpy(keys_, record.menuKeySet, sizeof keys_);
        std::memcpy(record.menuKeySet, CSaveDataManager::GetDefaultMenuKeySet(), sizeof keys_);
        g_script = keyconfig_test::ScriptedInput{};
        SetKeyConfigInput(&keyconfig_test::kScriptedInput);
        Scene::Common::UI::SetElementListInput(&keyconfig_test::kScriptedListInput);
        Scene::Common::UI::InstallInputGuideGlyphs();   // the key glyphs, as the start-up installs them
    }
    void TearDown() override
    {
        Scene::Common::UI::UninstallInputGuideGlyphs();
        Scene::Common::UI::SetElementListInput(nullptr);
        SetKeyConfigInput(nullptr);
        g_script = keyconfig_test::ScriptedInput{};
        SystemData& record = *GetSystemData();
        std::memcpy(record.menuKeySet, keys_, sizeof keys_);
        SetRecordWord(record, SaveOption::kLanguage, language_);
        ScreenshotSuite::TearDown();
    }

    int32_t language_ = 0;
    uint8_t keys_[32] = {};
};

TEST_F(KeyConfigScreenshot, TheMenuKeyPopupScrollsTheDescriptionOfOk)
{
    MenuKeyConfigPopup popup;
    popup.Build();
    popup.Open();
    // The opening's frames, then the description's 120-frame wait and 80 frames of scrolling.
    for (int i = 0; i < 210; ++i) {
        g_script.ClearFrame();
        ASSERT_EQ(popup.Update(), 1) << "frame " << i;
    }
    const MenuKeyConfigPanel& panel = *popup.GetPanel();
    ASSERT_TRUE(panel.IsOnButtons());
    ASSERT_STREQ(panel.GetDescription().GetText(), kDescriptionSave);
    ASSERT_TRUE(panel.GetDescription().IsScrolling());
    EXPECT_GT(panel.GetDescription().GetOffset(), 40.0f) << "scrolled some way";
    popup.Draw(66.67f, 32.67f, 0.3f, 142);
    const plat::gpu::Image frame = DrawFrame();
    plat::gpu::WritePng((test_support::ArtifactFolder() / "menukey-popup.png").string(), frame);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), kReferences / "menukey-popup.png", 6));
}

} // namespace
