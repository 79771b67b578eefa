#pragma once
// The resident image set built from the test content set's own archives (the content tool
// draws them), without a file reader: what the frames, panels and bitmap font look up. The
// textures come from the class generator the caller installs (plain lists for the recorded
// requests, the GL device's for screenshots).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsumerDrawSupport.h"

#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "content/ConsumerContent.h"
#include "support/SourcePaths.h"

namespace consdraw {

class ResidentImages {
public:
    // English (language 1), as the test content set's default. The archives are drawn once
    // per test binary; each build makes fresh textures from them.
    bool Build(std::string* error)
    {
        static std::vector<uint8_t> common, language;
        static std::string drawError;
        if (common.empty() && drawError.empty()) {
            const std::string sources = test_support::SourceDir() + "/content/test/src";
            if (!content_tools::BuildResidentArchives(sources, 1, common, language, &drawError) && drawError.empty())
                drawError = "the resident archives could not be drawn";
        }
        if (!drawError.empty()) {
            if (error)
                *error = drawError;
            return false;
        }
        common_ = common;
        language_ = language;
        return GetResidentImageSet().BuildFromArchives(common_.data(), uint32_t(common_.size()), language_.data(),
                                                       uint32_t(language_.size()), error);
    }
    ~ResidentImages() { GetResidentImageSet().ResetLoadState(); }

    static int32_t Handle(const char* name)
    {
        int32_t handle = -1, found = 0;
        GetResidentImageSet().FindResidentImage(&handle, name, &found);
        EXPECT_EQ(found, 1) << name;
        return handle;
    }

private:
    std::vector<uint8_t> common_, language_;
};

// The drawing fixture with textures made from image bytes (the resident set's), and the
// resident set emptied again afterwards.
class ResidentDrawTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        TextureListManager::GetInstance()->Init(200);
        // Another suite may have left the process-wide set built; these tests start unbuilt.
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
    }
    void TearDown() override
    {
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        DrawTest::TearDown();
    }
    texture_test::ListGenerator generator_;
};

// The resident set built on plain texture lists for a test's life (what the message windows
// need to run): the texture table, the class generator and the set, undone in reverse.
class ResidentImagesOnLists {
public:
    ::testing::AssertionResult Install()
    {
        TextureListManager::GetInstance()->Init(200);
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        installed_ = true;
        std::string error;
        if (!images_.Build(&error))
            return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
    ~ResidentImagesOnLists()
    {
        if (!installed_)
            return;
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        TextureListManager::GetInstance()->Clear();
    }

private:
    ResidentImages images_;
    texture_test::ListGenerator generator_;
    bool installed_ = false;
};

} // namespace consdraw
