#pragma once
// The menu frame's tests: the widget tests' surroundings (recorded requests, images by
// name) plus a private working folder for "assert.txt", the language setting, the text
// table and the guide character's two file buffers, all put back after.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/UI/game_GuideCharacter.h"
#include "UIWidgetSupport.h"
#include "content/ConsumerContent.h"
#include "content/PackageWriter.h"
#include "support/TestFolders.h"

namespace menutest {

class MenuFrameTest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        uitest::WidgetTest::SetUp();
        QX_ResetReportLogForTests();
        m_language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        SetLanguage(0);
        cons_LocalizeText::GetInstance().ResetForTests();
        // Handle 0 names no image to the frame (as to the older drawing calls): the first
        // list goes to an image nobody draws.
        AddImage(nullptr, 1, 1, false);
    }
    void TearDown() override
    {
        using Scene::Common::UI::game_GuideCharacter;
        FileBufferTable::GetInstance().Free(game_GuideCharacter::kDataBuffer);
        FileBufferTable::GetInstance().Free(game_GuideCharacter::kVoiceBuffer);
        cons_LocalizeText::GetInstance().ResetForTests();
        SetLanguage(m_language);
        QX_ResetReportLogForTests();
        uitest::WidgetTest::TearDown();
    }

    static void SetLanguage(int32_t language) { SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language); }

    // The text table from "id\ntext\n" lines (UTF-8).
    static void LoadTexts(const std::string& lines)
    {
        const std::vector<uint8_t> bytes = content_tools::IdListFromUtf8(lines);
        ASSERT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(bytes.data(), bytes.size()));
    }

    // A package of named entries, put into a file buffer as a screen's load list would.
    static std::vector<uint8_t> Package(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        std::vector<content_tools::PackageEntry> list;
        for (const auto& [name, text] : entries)
            list.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_TRUE(content_tools::BuildPackage(list, content_tools::PackageOptions{}, out, &error)) << error;
        return out;
    }
    static void PutBuffer(uint32_t slot, const std::vector<uint8_t>& bytes)
    {
        ASSERT_EQ(FileBufferTable::GetInstance().Alloc(slot, int32_t(bytes.size())), 1);
        std::memcpy(FileBufferTable::GetInstance().GetBuffer(slot), bytes.data(), bytes.size());
    }

    std::string Log() const
    {
        std::ifstream in(m_folder.Path() / "assert.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    test_support::TempDir m_folder;
    test_support::ScopedCwd m_cwd{m_folder.Path()};
    int32_t m_language = 0;
};

} // namespace menutest
