#pragma once
// What the out-game stage tests share: file buffer slots filled and freed again, the game
// state's stage words and scene kept, packages of named entries.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/GameState/GameState.h"
#include "content/PackageWriter.h"
#include "support/ReportFolder.h"

namespace outgame_test {

// A package whose entries hold four bytes each.
inline std::vector<uint8_t> Package(const std::vector<std::string>& names)
{
    std::vector<content_tools::PackageEntry> entries;
    for (const std::string& name : names)
        entries.push_back({name, {1, 2, 3, 4}});
    std::vector<uint8_t> bytes;
    content_tools::BuildPackage(entries, {}, bytes, nullptr);
    return bytes;
}

class SlotFixture : public ::testing::Test {
protected:
    void Fill(uint32_t slot, const std::vector<uint8_t>& bytes)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Alloc(slot, static_cast<int32_t>(bytes.size()));
        std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
        slots_.push_back(slot);
    }
    void Fill(uint32_t slot, const std::string& text) { Fill(slot, std::vector<uint8_t>(text.begin(), text.end())); }
    void Free(uint32_t slot) { FileBufferTable::GetInstance().Free(slot); }
    // The title's stage words: stage 33, variant 0, object variant 0.
    void TitleStage(int32_t scene = 5)
    {
        GetGameState()->match.stageId = 33;
        GetGameState()->match.stageIndex = 0;
        GetGameState()->match.nextStageIndex = 0;
        GetGameState()->sceneId = scene;
    }
    void TearDown() override
    {
        for (uint32_t slot : slots_)
            FileBufferTable::GetInstance().Free(slot);
        GetGameState()->match = savedMatch_;
        GetGameState()->sceneId = savedScene_;
    }
    test_support::ReportFolder report;

private:
    std::vector<uint32_t> slots_;
    GameMatchWords savedMatch_ = GetGameState()->match;
    int32_t savedScene_ = GetGameState()->sceneId;
};

}  // namespace outgame_test
