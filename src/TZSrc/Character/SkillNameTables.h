#pragma once
// The skill and shot name tables of the characters' skills, by the numbers the character
// data stores: what the menus show as icons ("<name>.hip") and build text ids from. Each
// answers null for a number outside its table.
#include <cstdint>

// Run skills 0..7 and Basket skills 0..5 are the tables of CharacterParams.h
// (GetRunSkillName, GetBasketSkillName); the ultimate shots 0..9 are GetDodgeSpShotName.
// The eating-race skills as their icons name them: server 0..6, eater 0..3 (the data's last
// value of each, "None", has no icon).
const char* GetServerSkillIconName(int32_t number);
const char* GetEaterSkillIconName(int32_t number);
// The ball's shot kinds 0..50 ("NormalShot" .. "BasketSp_WarpGoal"); the charge shots a
// character carries are the first 19.
const char* GetShotKindName(int32_t number);
constexpr int32_t kShotKindCount = 51;
