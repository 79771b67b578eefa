#pragma once
// A character of a small document of its own on the fakes, for the tests of movement,
// input, buffs and the public interface: every action it reaches waits long, so an action
// change stays where it was set, and the tuning values a test needs are set in place.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "CharacterFakes.h"
#include "CharacterTestSupport.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"

namespace chara_test {

class CharacterMoveTest : public CharacterMatchTest {
protected:
    void SetUp() override
    {
        CharacterMatchTest::SetUp();
        std::strcpy(record_.code, "amber");
        // Status values are the document's own: a growth level outside the status table adds
        // nothing, whatever table and entries other tests left.
        for (int32_t second = 0; second < 2; ++second) {
            GameCharaEntry* entry = PlayerEntry(second);
            savedEntries_[second] = *entry;
            entry->settings[0] = -1;  // growth level
            entry->settings[1] = 0;  // growth bonus
        }
    }
    void TearDown() override
    {
        for (int32_t second = 0; second < 2; ++second)
            *PlayerEntry(second) = savedEntries_[second];
        CharacterMatchTest::TearDown();
    }
    static GameCharaEntry* PlayerEntry(int32_t second)
    {
        return second != 0 ? GetGameState()->GetPlayerSecondChara(0) : GetGameState()->GetPlayerChara(0);
    }

    // `status` the five status values (speed, stamina, power, konjo, kashikosa).
    void Make(std::initializer_list<int32_t> waiting = {}, const json& extra = json::array(),
              const int32_t status[5] = nullptr)
    {
        json entries = json::array();
        for (int32_t n : {0, 1, 2, 3, 5, 10, 11, 13, 17, 19, 21, 25, 29, 82, 84, 85, 86, 87, 91, 93})
            entries.push_back(Waiting(n));
        for (int32_t n : waiting)
            entries.push_back(Waiting(n));
        for (const json& entry : extra)
            entries.push_back(entry);
        static const int32_t kPlain[5] = {80, 50, 80, 80, 80};
        const int32_t* s = status != nullptr ? status : kPlain;
        text_ = Document(entries, json{{"Speed", s[0]}, {"Stamina", s[1]}, {"Power", s[2]}, {"Konjo", s[3]},
                                       {"Kashikosa", s[4]}, {"DBG_CharacterType", {0, 0, 0, 0}},
                                       {"RunSkill", "x"}, {"BasketSkill", "x"}, {"ServerSkill", "None"},
                                       {"EaterSkill", "None"}});
        MatchCharacterDocuments documents;
        documents.character = text_.c_str();
        ASSERT_TRUE(character_.Initialise(&record_, 0, documents, nullptr, 0, 0));
    }

    static json Nop(int frames) { return {{"Action", "Nop"}, {"Frame", frames}}; }
    static json Waiting(int32_t number) { return Entry(GetActionName(number), json::array({Nop(500)})); }

    CharacterWork& Work() { return *character_.GetWork(); }
    gameCharacterData& Data() { return *character_.GetData(); }
    CharacterParams& Params() { return *character_.GetData()->GetParams(); }
    CharacterLogic& Logic() { return *character_.GetLogic(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            character_.Update();
    }
    // Keys of this frame: held, pressed and released normalised bits.
    void Keys(uint32_t held, uint32_t pressed = 0, uint32_t released = 0)
    {
        hub_.keys.view = MainGameKeyView{held, pressed, released};
    }

    HubScope hub_;
    gameCharacter character_;
    CharaRecord record_{};
    std::string text_;

private:
    GameCharaEntry savedEntries_[2]{};
};

// Key bits as the key manager normalises them.
constexpr uint32_t kUp = 0x1, kRight = 0x2, kDown = 0x4, kLeft = 0x8;
constexpr uint32_t kButton1 = 0x1000, kButton2 = 0x2000, kButton3 = 0x4000, kButton5 = 0x10000, kButton6 = 0x20000;

}  // namespace chara_test
