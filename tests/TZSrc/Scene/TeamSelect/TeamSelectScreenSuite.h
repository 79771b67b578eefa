#pragma once
// The team select's OpenGL suites: the consumer layer (the localized fonts), the suite's
// texts, the test content's static archive and the set-up packages registered as the
// start-up and the screen register them, all kept for the whole suite.
#include <cstdint>
#include <utility>
#include <vector>

#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TeamSelectTestSupport.h"
#include "support/GameScreenSuite.h"

namespace teamselect_test {

class TeamSelectScreenSuite : public test_support::GameTextSuite {
protected:
    using Packages = std::vector<std::pair<const char*, const char*>>;

    // From the derived suite's SetUpTestSuite: `texts` an id list ("id\ntext\n" pairs), or
    // null for the test content's English texts.
    static void StartSuite(const char* texts, const Packages& packages)
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        InstallConsumerLayer();
        if (texts) {
            LoadTexts(texts);
        } else {
            const std::vector<uint8_t> english = menutest::Content().Read("data/localize/eng_idlist.txt");
            EXPECT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(english.data(), english.size()));
        }
        RegisterStaticArchiveImages();
        s_packages.Register(packages);
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    static void TearDownTestSuite()
    {
        s_packages.RestoreListFactory();
        UninstallConsumerLayer();
        GameTextSuite::TearDownTestSuite();
    }

private:
    static inline SetupPackages s_packages;
};

} // namespace teamselect_test
