#pragma once
// The lobby avatars' characters and poses. The 46 characters are known by short codes that
// name their palettes ("pal_<code>00.hpl") and pose images ("lobbyav_<code>_<pose>.hip");
// the codes come with the game's data (the game tables' "lobby_avatar_codes") and are empty
// until those are loaded.
#include <cstdint>

constexpr int32_t kLegacyAvatarCodeCount = 46;
constexpr int32_t kLegacyAvatarCodeLength = 15;
constexpr int32_t kLobbyAvatarPoseCount = 12;

int32_t GetLegacyAvatarCodeCount();
// The code of character `index`; "" outside 0..45 or before the tables are loaded.
const char* GetLegacyAvatarCode(int32_t index);
// Replaces the 46 codes (the game tables' loader, after checking each).
void SetLegacyAvatarCodes(const char (&codes)[kLegacyAvatarCodeCount][kLegacyAvatarCodeLength + 1]);
// A code fit for a file name: 1..15 characters of a-z, 0-9 and '_'.
bool IsValidLegacyAvatarCode(const char* code);

// The same table under the older lobby's names.
inline int32_t GetLobbyAvatarCharaCount() { return GetLegacyAvatarCodeCount(); }
inline const char* GetLobbyAvatarCharaCode(int32_t c) { return GetLegacyAvatarCode(c); }

// Pose i's name: "battle00", "def00", "def01", "lose00", "sad00", "sit00", "sleep00",
// "smile00", "walk00", "walk01", "walk02", "win00"; "def00" for any other index.
const char* GetLobbyAvatarPoseName(int32_t i);
// The same name, null for a pose outside 0..11.
const char* FindLobbyAvatarPoseName(int32_t i);
