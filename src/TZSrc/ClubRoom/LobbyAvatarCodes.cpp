/*
 * Keeps the table of character codes in one static array beside the fixed pose names. The setter
 * replaces the whole table without checking the codes, so validation has to come before it. The
 * lookups test their index and return pointers into static storage, which callers must not free; a
 * later load changes the text behind a code pointer already handed out.
 */
#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"

#include <cstring>

namespace {

char g_codes[kLegacyAvatarCodeCount][kLegacyAvatarCodeLength + 1] = {};

constexpr const char* kPoseNames[kLobbyAvatarPoseCount] = {"battle00", "def00",   "def01",  "lose00",
                                                           "sad00",    "sit00",   "sleep00", "smile00",
                                                           "walk00",   "walk01",  "walk02", "win00"};

} // namespace

int32_t GetLegacyAvatarCodeCount() { return kLegacyAvatarCodeCount; }

const char* GetLegacyAvatarCode(int32_t index)
{
    return index >= 0 && index < kLegacyAvatarCodeCount ? g_codes[index] : "";
}

void SetLegacyAvatarCodes(const char (&codes)[kLegacyAvatarCodeCount][kLegacyAvatarCodeLength + 1])
{
    std::memcpy(g_codes, codes, sizeof g_codes);
    // The last byte is forced to zero, so even a code that fills all 15 characters ends inside its
    // row.
    for (auto& code : g_codes)
        code[kLegacyAvatarCodeLength] = '\0';
}

bool IsValidLegacyAvatarCode(const char* code)
{
    if (code == nullptr)
        return false;
    const size_t n = std::strlen(code);
    // An empty code is refused too, since "" is what the lookup gives for no code.
    if (n == 0 || n > size_t(kLegacyAvatarCodeLength))
        return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = code[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

const char* FindLobbyAvatarPoseName(int32_t i) { return i >= 0 && i < kLobbyAvatarPoseCount ? kPoseNames[i] : nullptr; }

const char* GetLobbyAvatarPoseName(int32_t i)
{
    const char* name = FindLobbyAvatarPoseName(i);
    return name ? name : "def00";
}
