#pragma once
// The final result's twenty characters as the tests cast them, put back when the scope
// ends: character records 0..3 carry the four codes given ("amber", "basil", "cobalt" and
// "dune" unless told), player p's member s plays record (p + s) % 4 and player 3's last
// member is character 55 (which has no entry in the result packages). With `withFiles`
// the result character files of the built test content stand in the slots the result
// scene loads them into; slots filled through `Put` or `Fill` are freed with the cast.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/ResultCharacter.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/ResultSceneFiles.h"

namespace test_support {

class ResultCast {
public:
    using Manager = game_ResultCharacterManager;

    static constexpr const char* kCodes[4] = {"amber", "basil", "cobalt", "dune"};

    explicit ResultCast(const char* const (&codes)[4] = kCodes, bool withFiles = true)
    {
        for (int i = 0; i < 4; ++i) {
            saved_codes_[i] = GetCharaDataTable()->records[i];
            std::memset(GetCharaDataTable()->records[i].code, 0, 32);
            std::strcpy(GetCharaDataTable()->records[i].code, codes[i]);
        }
        GameState* state = GetGameState();
        std::memcpy(saved_members_, state->charaEntries, sizeof saved_members_);
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            for (int32_t s = 0; s < Manager::kMembers; ++s)
                state->GetTeamMember(p, s)->chara = (p + s) % 4;
        state->GetTeamMember(3, 4)->chara = Manager::kSuffixCharacter;
        if (!withFiles)
            return;
        EXPECT_TRUE(menutest::Content().built) << menutest::Content().error;
        Fill(Manager::kImageSlot, "data/char/char_result_img.pac");
        Fill(Manager::kPaletteSlot, "data/char/char_result_pal.pac");
        Fill(Manager::kSharedActionSlot, "data/char/default_anim.json");
        Fill(Manager::kResultActionSlot, "data/char/char_result_anim.json");
    }
    ~ResultCast()
    {
        for (uint32_t slot : filled_)
            FileBufferTable::GetInstance().Free(slot);
        std::memcpy(GetGameState()->charaEntries, saved_members_, sizeof saved_members_);
        for (int i = 0; i < 4; ++i)
            GetCharaDataTable()->records[i] = saved_codes_[i];
    }
    ResultCast(const ResultCast&) = delete;
    ResultCast& operator=(const ResultCast&) = delete;

    // A file of the built test content into a file-buffer slot.
    void Fill(uint32_t slot, const char* path)
    {
        const std::vector<uint8_t> bytes = menutest::Content().Read(path);
        ASSERT_FALSE(bytes.empty()) << path;
        Put(slot, bytes);
    }
    // Every other file of the final result scene (support/ResultSceneFiles.h) in its slot.
    void FillResultScene()
    {
        for (const auto& [slot, path] : ResultSceneFiles())
            Fill(slot, path);
    }
    void Put(uint32_t slot, const std::vector<uint8_t>& bytes)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        ASSERT_TRUE(buffers.Alloc(slot, int32_t(bytes.size())));
        std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
        filled_.push_back(slot);
    }

private:
    CharaRecord saved_codes_[4]{};
    GameCharaEntry saved_members_[sizeof(GameState::charaEntries) / sizeof(GameCharaEntry)]{};
    std::vector<uint32_t> filled_;
};

}  // namespace test_support
