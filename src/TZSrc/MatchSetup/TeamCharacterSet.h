#pragma once
// The twenty menu figures of four teams of five (team-major), each with its own action
// player loaded from "char_outgame_anim.json" (file-buffer slot 159), drawing from a
// CharaImageSet and answering status look-ups from a CharaStatusTable (neither owned).
// Which character a figure shows is set by its owner (SetCostume).
#include <cstdint>
#include <memory>

#include "QXLib/File/FileBufferSlots.h"

class CharaImageSet;
class CharaStatusTable;
struct CharaStatusRecord;

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}

class TeamCharacterSet {
public:
    static constexpr uint32_t kActionSlot = kSlotOutGameActions;
    static constexpr const char* kActionFileName = "char_outgame_anim.json";
    static constexpr int32_t kTeams = 4;
    static constexpr int32_t kMembers = 5;

    TeamCharacterSet();
    ~TeamCharacterSet();
    TeamCharacterSet(const TeamCharacterSet&) = delete;
    TeamCharacterSet& operator=(const TeamCharacterSet&) = delete;

    void Create();
    // Releases the figures first when they were built.
    void Destroy();
    // Remembers both and makes the twenty figures, each with its own action manager loaded
    // from slot 159, showing the image set's lists and playing action 0. A document that
    // does not load goes to the fatal reporter (the figures then play nothing).
    void Build(CharaImageSet* imageSet, const CharaStatusTable* statusTable);
    // One update of every figure, team 0 member 0 first.
    void UpdateAll();
    // Every figure's drawer and action manager released and deleted.
    void ReleaseCharacters();

    // The figure of team t (0..3), member m (0..4); null outside or before Build.
    Scene::Common::Object::Character::UICharacterCosplayable* GetCharacter(int32_t t, int32_t m) const;
    // The status of the character the figure shows (the last SetCostume id); character 0's
    // record for an id that is not playable or a figure that does not exist.
    const CharaStatusRecord* GetStatusAt(int32_t t, int32_t m) const;
    const CharaStatusRecord* FindStatus(int32_t characterId) const;

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
