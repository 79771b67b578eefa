#pragma once
// What the lobby's object routines share: the work words, the object's placed origin and
// depths, the draw parts they build, image lookups by name, the checks of the lobby data's
// fields, and the display names cached per user.
#include <cstdint>
#include <string>

#include "QXLib/Core/QX_UserID.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

struct LobbyMemberRecord;

namespace lobby_draw {

using Obj = GAME_CETCObjParam;

constexpr uint32_t kFlagHidden = Obj::kFlagHiddenUnderParent;   // 0x40
constexpr uint32_t kFlagPartsOnly = Obj::kFlagSkipFirst;        // 0x10
constexpr int32_t kPartSampling = 61;
constexpr int32_t kEmoteCount = 18;
constexpr int32_t kRankCount = 8;
constexpr int32_t kColourVariants = 4;

inline int32_t& W(Obj& o, int32_t i) { return o.paramWords[i]; }
inline int32_t& L(Obj& o, int32_t i) { return o.latchWords[i]; }
inline void Hide(Obj& o) { o.flags |= kFlagHidden; }
inline void Show(Obj& o) { o.flags &= ~kFlagHidden; }

// The object's origin through its world matrix (the 1280 x 720 screen space).
void Origin(Obj& o, float p[2]);
// (first + second draw priority + k + 20000) / 40000.
float Depth(const Obj& o, float k);
// White at the object's alpha.
uint32_t White(const Obj& o);
// Appends a draw part (an image rectangle of the layer); nothing past twelve.
void AddPart(Obj& o, int32_t layer, float dx, float dy, float dw, float dh, float sx, float sy, float sw, float sh,
             uint32_t colour, float depthOffset, int32_t sampling = -1);
// The texture registered under the name; -1 when there is none.
int32_t FindImage(const char* name);
// The lobby's offset: minus the lobby work's camera.
void FollowCamera(Obj& o);

// The lobby data's member `k` when it is present and fit to be shown, else null.
const LobbyMemberRecord* SoundMember(int32_t k);
// "net_col_def.hip", "net_col_A.hip" ... "net_col_G.hip"; null for a rank outside 0..7.
const char* RankImage(int32_t rank);

// What a member's chat message shows: a preset phrase ("^t:" and three characters read as
// a decimal number, as the preset-phrase window writes "^t:%03d"; only phrases 0..101), free
// text (its units before the first NUL, at most 32), or nothing (a phrase mark without a
// phrase number in range).
enum class ChatForm { kPhrase, kFreeText, kNothing };
constexpr int32_t kLastPhrase = 101;
ChatForm ReadChatMessage(const char16_t (&message)[32], int32_t* phrase, int32_t* units);
// The free text balloon's width: 20 a unit in English (language 1), 25 in the others, + 2.
int32_t FreeTextBalloonWidth(int32_t units, int32_t language);

// The display name of a user as UTF-8, asked of the online service at most once a second
// per user while it has not arrived, and kept once it has.
class NameCache {
public:
    static constexpr int32_t kEntries = 64;
    static constexpr uint32_t kRetryFrames = 60;
    // The lookup of a name (tests install their own); null restores QX_UserID::GetName.
    using Lookup = const char16_t* (*)(const QX_UserID& user);
    void SetLookup(Lookup lookup) { m_lookup = lookup; }
    const std::string& Get(const QX_UserID& user);
    // One frame on (the retry clock).
    void Tick() { ++m_frame; }
    void Clear();
    int32_t AskCount() const { return m_asks; }

private:
    struct Entry {
        uint64_t user = 0;
        bool used = false;
        uint32_t askedAt = 0;
        std::string name;
    };
    Entry m_entries[kEntries];
    int32_t m_next = 0;
    uint32_t m_frame = 0;
    int32_t m_asks = 0;
    Lookup m_lookup = nullptr;
};
NameCache& GetNameCache();

} // namespace lobby_draw
