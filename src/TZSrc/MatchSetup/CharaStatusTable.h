#pragma once
// The out-game status of the 25 playable characters: five status values and the skill each
// brings to every game type, read from "char_outgame_status.json" (a JSON array of
// {"charid": code, "CharaStatus": {...}}), which the calling screen loaded into file-buffer
// slot 2415. The menus (team select, character select, tutorial, story, character menu)
// read it; the matches read their own character files.
//
// Reading rules (ReadCharacterOutgameStatus):
// - an element counts for every playable character whose code (character table, first
//   field) equals its "charid" without regard to letter case; later elements overwrite
//   the fields earlier ones set;
// - "Speed", "Stamina", "Power", "Konjo", "Kashikosa": numbers cut toward zero (clamped to
//   32 bits);
// - "RunSkill", "BasketSkill", "DBG_CharacterType" as a string: the name's index compared
//   without letter case, an unknown name leaves the field;
// - "ServerSkill", "EaterSkill", "DodgeSpShot", "DodgeNormalSpShot", "DodgeAirNormalSpShot":
//   the index of the exactly equal name, anything else 0 (the table's first entry);
// - the two pattern numbers: numbers stored in a byte (clamped to 0..255);
// - "DBG_CharacterType" as an array of at least four numbers: the last position 0..3 whose
//   number is above the one before it (-1 before position 0); a shorter array leaves it.
// A document that does not parse, or a value of the wrong type where a number, string or
// object is required, goes to the fatal reporter with the file and the key. An element
// without "charid" or "CharaStatus", or whose "CharaStatus" lacks a status key, is
// reported (assert.txt) and read as far as it goes. A root that is no array reads nothing.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "QXLib/File/FileBufferSlots.h"

struct CharaStatusRecord {
    int32_t Speed;
    int32_t Stamina;
    int32_t Power;
    int32_t Konjo;
    int32_t Kashikosa;
    uint8_t characterType;   // 0 "FRONT_RUNNER", 1 "LATER_RUNNER", 2 "STAY_OFF", 3 "SAVE_RUNNER"
    uint8_t runSkill;        // 0..7
    uint8_t basketSkill;     // 0..5
    uint8_t serverSkill;     // 0..7 ("None" last)
    uint8_t eaterSkill;      // 0..4 ("None" last)
    uint8_t dodgeSpShot;     // 0..9
    uint8_t dodgeNormalSpShot;          // 0..18
    uint8_t dodgeNormalSpShotPattern;
    uint8_t dodgeAirNormalSpShot;       // 0..18
    uint8_t dodgeAirNormalSpShotPattern;
};

// The playable characters in record order of the out-game tables (12 comes before 10).
constexpr int32_t kPlayableCharacterCount = 25;
// The i-th playable character id (0..24), -1 outside.
int32_t GetPlayableCharacterId(int32_t index);
// The position of a character id in that list, -1 when it is not playable.
int32_t FindPlayableCharacter(int32_t characterId);

class CharaStatusTable {
public:
    static constexpr uint32_t kFileSlot = kSlotOutGameStatus;
    static constexpr const char* kFileName = "char_outgame_status.json";

    CharaStatusTable() = default;
    ~CharaStatusTable();
    CharaStatusTable(const CharaStatusTable&) = delete;
    CharaStatusTable& operator=(const CharaStatusTable&) = delete;

    // Allocates the 25 records (zero).
    void Create();
    // Frees them; safe when already freed.
    void Destroy();
    // Zeroes the records and reads the document of file-buffer slot 2415 (nothing when the
    // slot is empty). Creates the records first when needed.
    void Load();
    // The same from a text of `size` bytes; `fileName` names it in reports.
    void LoadText(const char* text, size_t size, const char* fileName = kFileName);
    // The record of that id; for an id outside the list the first record (id 0's), and a
    // zero record while the table is not created: never null.
    const CharaStatusRecord* Find(int32_t characterId) const;

private:
    std::unique_ptr<CharaStatusRecord[]> m_records;
};
