#pragma once
// The screenshot fixture of the game's 2D screens with texts, on top of the one with the
// game's shaders (GameScreenshotSuite; header only: the game layer's test program alone
// uses it). GameTextSuite adds what every screen with texts needs: the static texture lists
// with the tests' image generator, the resident images (icons, guide bars), a made-up glyph
// set of solid white cells (a glyph shows as a block of its text's colour) and the English
// texts; a suite loads its own text ids with LoadTexts and, when it draws content images,
// registers the test content's static archive with RegisterStaticArchiveImages:
//
//   class MyScreenshot : public test_support::GameTextSuite {
//   protected:
//       static void SetUpTestSuite()
//       {
//           GameTextSuite::SetUpTestSuite();
//           if (!Started())
//               return;
//           LoadTexts("TEST_Hello\nHello\n");
//           RegisterStaticArchiveImages();
//           TextureListManager::GetInstance()->MarkLevel(2);   // these too outlive each test
//       }
//   };
//
// The suite's own images sit below the tests' release mark, which it sets last; a suite
// that adds images in its set-up marks again after them. Each set-up step is checked with
// EXPECT_*; the tear-down puts back the texts, the line metrics, the generator and (after a
// registration) the scene-object manager's images.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/Consumer/TestGlyphSet.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "content/ConsumerContent.h"

namespace test_support {

class GameTextSuite : public GameScreenshotSuite {
protected:
    static void SetUpTestSuite()
    {
        GameScreenshotSuite::SetUpTestSuite();
        if (!Started())
            return;
        TextureListManager::GetInstance()->Init(1000);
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
        // The glyphs and resident images are the whole suite's: each test's tear-down
        // releases down to this mark, and a released glyph list's handle would be taken by
        // the next test's images, its texts drawn from them.
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    static void TearDownTestSuite()
    {
        if (Started()) {
            cons_LocalizeText::GetInstance().ResetForTests();
            GetMainFontDrawParameter().SetLineMetrics(s_line, s_gap);
        }
        if (s_registered)
            GAME_CETCManager::GetInstance().Clear();
        s_registered = false;
        delete s_resident;
        s_resident = nullptr;
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        delete s_generator;
        s_generator = nullptr;
        s_archives.clear();
        ScreenshotSuite::TearDownTestSuite();
    }

    // The texts of an id list written as "id\ntext\n" pairs, in the current language.
    static void LoadTexts(const char* idList)
    {
        const std::vector<uint8_t> texts = content_tools::IdListFromUtf8(idList);
        EXPECT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(texts.data(), texts.size()));
    }

    // One image of the static archive, decoded.
    struct StaticImage {
        const char* name;
        int32_t width, height;
        bool fullHd;
        const std::vector<uint32_t>& argb;
    };
    // Every image of the test content's static archive (its plain and full-HD archives) as a
    // static texture list under its name, as the start-up registers them; `seen` is shown
    // each decoded image.
    static void RegisterStaticArchiveImages(const std::function<void(const StaticImage&)>& seen = {})
    {
        RegisterArchiveImages("data/ETC/static_simg.pac", seen);
    }
    // The same for any image archive of the test content ("data/ETC/x_simg.pac"): its
    // "fullimg.pac" and its full-HD "fhd_ads.pac" or "fhd_hds.pac", whichever it holds, or
    // the full-HD entry it names otherwise (the team window's "teamwindow.pac").
    static void RegisterArchiveImages(const char* path, const std::function<void(const StaticImage&)>& seen = {},
                                      const char* fullHdEntry = "fhd_hds.pac")
    {
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        s_archives.push_back(menutest::Content().Read(path));
        const std::vector<uint8_t>& bytes = s_archives.back();
        s_registered = true;
        QX_CPackage archive;
        ASSERT_TRUE(archive.Open(bytes.data(), bytes.size(), path, nullptr));
        int32_t opened = 0;
        for (const auto& [inner, fullHd] :
             {std::pair{"fullimg.pac", 0}, std::pair{"fhd_ads.pac", 1}, std::pair{fullHdEntry, 1}}) {
            QX_CPackage images;
            if (Scene::Common::ResourceManagement::OpenPackageEntry(archive, inner, &images, nullptr) !=
                Scene::Common::ResourceManagement::EntryOpen::kOpened)
                continue;   // an archive without this kind of images
            ++opened;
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
                if (seen)
                    seen(StaticImage{name, w, h, fullHd != 0, argb});
            }
        }
        EXPECT_GT(opened, 0) << path << " holds no image archive";
    }

    // The movie texture lists (class kind 4) the generator hands out: null, as set up, makes
    // none; a test that plays movies sets its factory and puts back null.
    static void SetMovieLists(QX_CTextureListFactory* movies)
    {
        if (s_generator)
            s_generator->movies = movies;
    }

private:
    static inline texture_test::ImageGenerator<QXDX_CStaticTextureListFactory>* s_generator = nullptr;
    static inline consdraw::ResidentImages* s_resident = nullptr;
    static inline std::vector<uint8_t> s_table;
    static inline std::vector<std::vector<uint8_t>> s_archives;   // the registered images bind to these bytes
    static inline int32_t s_glyphs = -1;
    static inline float s_line = 0, s_gap = 0;
    static inline bool s_registered = false;
};

} // namespace test_support
