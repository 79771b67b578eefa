#pragma once
// The skill parameters of a match for the two game types whose skills are data: the race
// (8 Run skills) and basketball (6 Basket skills). The match loader hands Load the text of
// "RunSkillData.json" or "BasketSkillData.json" from "SkillData/SkillData.pac"; the
// character logic then reads records by skill number. Also the builders of the skills' text
// ids. See docs/characters.md for the files' keys and units.
#include <cstdint>
#include <memory>

#include "TZSrc/Common/gameManager.h"

enum SkillType : uint8_t { kSkillTypeBuff = 0, kSkillTypeDebuff = 1, kSkillTypeAttack = 2 };

struct RunSkillRecord {
    uint8_t skillNumber;
    uint8_t skillType;
    int16_t coolTime;          // the gauge is full at coolTime × 1000
    int16_t startFrame;
    int16_t attackStartFrame;
    int16_t attackFrame;
    int8_t attackLevel;
    int16_t persistenceFrame;
    float colSize[3];          // world units
    float magnification1st;
    float magnificationRate1st;
    float magnification2nd;
    float magnificationRate2nd;
    float magnification;
    float magnificationRate;
    int16_t data16;
    int8_t data8;
};

struct BasketSkillRecord {
    uint8_t skillNumber;
    uint8_t skillType;
    int16_t coolTime;
    int16_t startFrame;
    int16_t attackStartFrame;
    int16_t attackFrame;
    int8_t attackLevel;
    int16_t persistenceFrame;
    float colSize;             // all three axes
    float magnification;
    int16_t data16;
    int8_t data8;
};

class game_SkillManager : public gameManager {
public:
    static constexpr int32_t kRunSkillRecords = 8;
    static constexpr int32_t kBasketSkillRecords = 6;

    game_SkillManager();
    ~game_SkillManager() override;

    int Init() override { return 1; }
    int Update() override { return 0; }
    // Empties both tables and frees them.
    int Release() override;
    void Draw() override {}

    // Reads the skill file of the current game type (Run: Run skills, Basket: Basket
    // skills; others read nothing). 0, also when the text is absent. A data error in the
    // file goes to the fatal reporter with the file's name (and answers -1).
    int Load(const char* text);
    // The same reading without the report: data errors leave as the JSON library's
    // exceptions. For tools and tests.
    int ReadSkillFile(const char* text, int32_t gameType);

    // The record of a skill number, or null when the number (taken as a byte) is not below
    // the table's length.
    const RunSkillRecord* GetRunSkill(int32_t number) const;
    const BasketSkillRecord* GetBasketSkill(int32_t number) const;
    int32_t GetRunSkillCount() const;
    int32_t GetBasketSkillCount() const;

    // Magnifications of a Run skill; 1.0 for a number outside the table.
    float GetRunMagnification1st(int32_t number) const;
    float GetRunMagnificationRate1st(int32_t number) const;
    float GetRunMagnification2nd(int32_t number) const;
    float GetRunMagnificationRate2nd(int32_t number) const;
    float GetRunMagnification(int32_t number) const;
    float GetRunMagnificationRate(int32_t number) const;
    // In Run the Run record's magnification, in Basket the Basket record's, otherwise 1.0
    // (also for a number outside the table).
    float GetSkillMagnification(int32_t number) const;

private:
    struct Tables;
    Tables& Block();
    std::unique_ptr<Tables> tables;
};

// Text ids of the skills: prefix + name part into the caller's 32-byte buffer (at most 31
// characters, zero-filled to the end); each returns the buffer. The name part is the
// character's code from the character table (`chara` its record), or for MakeSpShootTextID
// the special-shot name of `shot` (1 "Buff" .. 18 "Expansion"; other numbers give the
// prefix alone).
char* MakeRunSkillTextID(char* buffer, int32_t chara);
char* MakeBasketSkillTextID(char* buffer, int32_t chara);
char* MakeSpShootTextID(char* buffer, int32_t shot);
char* MakeULTShootTextID(char* buffer, int32_t chara);
char* MakeServerSkillTextID(char* buffer, int32_t chara);
char* MakeEaterSkillTextID(char* buffer, int32_t chara);
