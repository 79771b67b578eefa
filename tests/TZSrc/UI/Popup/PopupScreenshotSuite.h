#pragma once
// The OpenGL device with what a popup window needs to draw as the static body draws it: an
// empty window pool and scene-object manager, the text layer, the test content set's UI
// sources written into a private folder, and the full-HD images a test picks registered by
// name. Every change is undone in TearDown.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../UIContentImages.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "TZSrc/Scene/Consumer/ConsumerContentFiles.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "content/UIContent.h"
#include "support/MemoryImage.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace uitest {

class PopupScreenshotSuite : public test_support::GameScreenshotSuite {
protected:
    // Whether the test draws the content set's image of this name.
    virtual bool Draws(const std::string& name) const = 0;

    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        if (!Started())
            return;
        Scene::Common::UI::ResetPopupWindowPool();
        GAME_CETCManager::GetInstance().Clear();
        savedLine_ = GetMainFontDrawParameter().LineHeight();
        savedGap_ = GetMainFontDrawParameter().LineGap();
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        ASSERT_TRUE(consdraw::InstallTextLayer(common_, language_));
        std::string error;
        ASSERT_TRUE(content_tools::WriteUITestSources(folder_.Str(), test_support::SourceDir() + "/content/test/src",
                                                      &error))
            << error;
        RegisterImages();
    }
    void TearDown() override
    {
        Scene::Common::UI::ResetPopupWindowPool();
        GAME_CETCManager::GetInstance().Clear();
        cons_LocalizeText::GetInstance().ResetForTests();
        GetMainFontDrawParameter().SetLineMetrics(savedLine_, savedGap_);
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        ScreenshotSuite::TearDown();
    }

    test_support::TempDir folder_;

private:
    // The full-HD images the test draws, uploaded and registered by name.
    void RegisterImages()
    {
        const std::string path = folder_.Str() + "/gen/ui/fhd_ads.pac";
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QX_CPackage package;
        std::string error;
        ASSERT_TRUE(package.Open(bytes.data(), bytes.size(), "fhd_ads.pac", &error)) << error;
        for (uint32_t i = 0; i < package.GetFileNum(); ++i) {
            const char* name = package.GetFileName(i);
            if (!Draws(name))
                continue;
            const DecodedImage image = DecodePackageImage(path, name);
            if (image.width == 0)
                continue;
            auto* texture = new test_support::MemoryImage(image.width, image.height, 32);
            for (int32_t y = 0; y < image.height; ++y)
                for (int32_t x = 0; x < image.width; ++x)
                    texture->SetArgb(x, y, image.At(x, y));
            const int32_t handle = AddImage(texture);
            TextureListManager::GetInstance()->GetTextureList(handle)->SetHighResolution(1);
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        }
    }

    texture_test::ImageGenerator<QXDX_CStaticTextureListFactory> generator_;
    std::vector<uint8_t> common_, language_;
    float savedLine_ = 0, savedGap_ = 0;
};

} // namespace uitest
