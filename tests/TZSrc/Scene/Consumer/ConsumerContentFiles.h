#pragma once
// The content tool's resident archives, glyph sets and id list of the Japanese texts (which
// hold ASCII too), written once per test binary, for the screenshot tests that draw texts.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "content/ConsumerContent.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace consdraw {

struct ContentFiles {
    static constexpr int32_t kLanguage = 0;   // Japanese

    std::vector<uint8_t> common, language, images[2], tables[2], idList;
    std::string error;

    static const ContentFiles& Get()
    {
        static const ContentFiles files = [] {
            ContentFiles f;
            const std::string sources = test_support::SourceDir() + "/content/test/src";
            test_support::TempDir out;
            if (!content_tools::BuildResidentArchives(sources, kLanguage, f.common, f.language, &f.error) ||
                !content_tools::WriteConsumerTestSources(out.Str(), sources, &f.error)) {
                if (f.error.empty())
                    f.error = "the content tool failed";
                return f;
            }
            const std::filesystem::path base = out.Path() / "gen/localize";
            auto read = [&](const char* name, std::vector<uint8_t>& into) {
                std::ifstream in(base / name, std::ios::binary);
                into.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                if (into.empty() && f.error.empty())
                    f.error = std::string("the content tool wrote no ") + name;
            };
            read("jpn_glyph_0.hip", f.images[0]);
            read("jpn_glyph_0.abc", f.tables[0]);
            read("jpn_glyph_1.hip", f.images[1]);
            read("jpn_glyph_1.abc", f.tables[1]);
            read("jpn_idlist.txt", f.idList);
            return f;
        }();
        return files;
    }
};

// The resident image set built from copies of the archives (the set keeps pointers into
// them: `common` and `language` must live as long as it is used) and the glyph sets and id
// list loaded as a finished text load would. Undo with ResetLoadState and ResetForTests.
inline ::testing::AssertionResult InstallTextLayer(std::vector<uint8_t>& common, std::vector<uint8_t>& language)
{
    const ContentFiles& files = ContentFiles::Get();
    if (!files.error.empty())
        return ::testing::AssertionFailure() << files.error;
    common = files.common;
    language = files.language;
    std::string error;
    if (!GetResidentImageSet().BuildFromArchives(common.data(), uint32_t(common.size()), language.data(),
                                                 uint32_t(language.size()), &error))
        return ::testing::AssertionFailure() << error;
    cons_LocalizeText::MemoryFile images[2], tables[2];
    for (int j = 0; j < 2; ++j) {
        images[j] = {files.images[j].data(), files.images[j].size()};
        tables[j] = {files.tables[j].data(), files.tables[j].size()};
    }
    if (!cons_LocalizeText::GetInstance().LoadFromMemory(ContentFiles::kLanguage, images, tables,
                                                         {files.idList.data(), files.idList.size()}))
        return ::testing::AssertionFailure() << cons_LocalizeText::GetInstance().GetLoadError();
    return ::testing::AssertionSuccess();
}

} // namespace consdraw
