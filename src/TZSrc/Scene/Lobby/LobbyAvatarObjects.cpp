// The members' objects: each member's avatar (kind 6), the chat cell over it with its name,
// emote, chat message and win count (7), the marker under the own avatar (8) and the emote
// grid the player picks emotes from (17).
#include <algorithm>
#include <cstdio>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Online/CNetworkLobbyData.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/Lobby/LobbyDrawing.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"
#include "TZSrc/Scene/Lobby/Lobby_CBase.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"

using namespace lobby_draw;

namespace {

constexpr int32_t kShowFrames = 180;
constexpr int32_t kLungeFrames = 75;
constexpr int32_t kWinFrames = 30;
constexpr int32_t kLoseFrames = 4;
constexpr int32_t kTierIconBase = 48;
constexpr int32_t kMaxWins = 99999;
constexpr float kEmoteSheet = 512.0f, kEmoteCell = 64.0f;
constexpr int32_t kEmoteColumns = 6;

// Gives null for a slot outside the array, negative ones included, so callers can pass an
// unchecked index and test the result.
const LobbyAvatar* AvatarOf(int32_t slot)
{
    return slot >= 0 && slot < LobbyWork::kAvatars ? &GetLobbyWork().avatars[slot] : nullptr;
}

uint32_t MarkedColour() { return FloatToColor(1.0f, 0.89f, 0.058f, 0.85f); }
uint32_t OwnColour(const Obj& o) { return FloatToColor(o.GetDrawAlpha(), 0.0f, 1.0f, 0.0f); }

int32_t Language() { return CSaveDataManager::GetInstance()->GetLanguage(); }

} // namespace

// Places the avatar from its member record and its lobby state. W0 is the member slot, W3 and W4
// the character and pose last drawn, W2 the lunge countdown and W5 the win or lose countdown. The
// latches L0, L1 and L2 mark the flash, the lunge and the win or lose motion as started.
void Lobby_CBase::UpdateAvatar()
{
    Obj& o = *current;
    const int32_t s = W(o, 0);
    const LobbyMemberRecord* r = SoundMember(s);
    const LobbyAvatar* a = AvatarOf(s);
    if (!r || !a || !a->active) {
        Hide(o);
        return;
    }
    Show(o);
    // 2. The body image: character and colour from the look word; a look the avatars do not
    // have, or a pose outside the twelve, shows no body.
    const int32_t c = r->look / 100, k = r->look % 100;
    // The look word holds character times 100 plus colour: 203 is character 2, colour 3. The sign
    // is tested on the whole word because -5 / 100 is 0 and would pass as character 0.
    const bool lookValid = r->look >= 0 && c < kLegacyAvatarCodeCount && k < kColourVariants;
    // The words still hold the last frame's character and pose here, so the name is built and the
    // image set only when one of them changes. They must be stored after this test.
    if (c != W(o, 3) || a->pose != W(o, 4)) {
        const char* pose = LobbyAvatar::GetPoseName(a->pose);
        if (lookValid && pose) {
            char name[64];
            std::snprintf(name, sizeof name, "lobbyav_%s_%s.hip", GetLobbyAvatarCharaCode(c), pose);
            o.SetImageWithValue(0, name, k);
        } else {
            o.SetTextureSlot(0, -1, 0, -1, 0);
        }
    }
    // 3.
    o.position[0] = float(a->x);
    o.position[1] = float(a->y);
    o.priority1 = float(a->depth);
    // The parts are rebuilt each frame. Without this reset the list would fill up and AddPart
    // would drop the later ones.
    o.entryCount = 0;
    o.mirrorX = a->direction == 0 ? 1 : 0;
    W(o, 3) = c;
    W(o, 4) = a->pose;
    // 4. The accessories (drawn only where their offsets are known).
    const LobbyWork& work = GetLobbyWork();
    const int32_t accessories[2] = {r->accessoryA, r->accessoryB};
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t id = accessories[i];
        int32_t ox = 0, oy = 0, front = 0;
        // Id 0 is an empty accessory place. An invalid look is stopped here too, before its
        // character number reaches the offset lookup.
        if (id == 0 || !lookValid || !work.GetAccessoryOffset(id, c, a->pose, &ox, &oy, &front))
            continue;
        const bool alternate = IsAlternateAccessory(id) && o.mirrorX;
        char name[32];
        // The file number is the id plus 1000: id 23 loads "1023_avtacc.hip", or
        // "1023_avtacc_2.hip" for an alternate accessory on a mirrored avatar.
        std::snprintf(name, sizeof name, alternate ? "%04d_avtacc_2.hip" : "%04d_avtacc.hip", id + 1000);
        const int32_t layer = 5 + i;
        // The image goes into layer 5 or 6 first, because its width and height are read from that
        // layer below.
        o.SetImage(layer, name);
        const float w = float(o.textures[layer].width), h = float(o.textures[layer].height);
        // The offset is scaled by 1.5 and counted from the point (128, 128), and half the size is
        // taken off to centre the picture: ox 10 with a width of 64 gives 15 + 128 - 32 = 111. An
        // alternate picture is read from its right edge with a negative width, which flips it.
        AddPart(o, layer, 1.5f * float(ox) + 128.0f - w / 2.0f, 1.5f * float(oy) + 128.0f - h / 2.0f, w, h,
                alternate ? w : 0.0f, 0.0f, alternate ? -w : w, h, 0xFFFFFFFFu, front ? 1.0f : -1.0f);
    }
    // 5. The shadow.
    if (a->visible)
        AddPart(o, 1, 64.0f, 192.0f, 128.0f, 16.0f, 0.0f, 0.0f, 128.0f, 16.0f, 0xBBFFFFFFu, 1.0f);
    // 6. The cabinet's flash, once per arrival in a match.
    const bool inMatch = (r->flags & LobbyMemberRecord::kFlagInMatch) != 0;
    // The latch is set even when the child could not be created, so a failed flash is not tried
    // again until the member has left the match and entered another.
    if (inMatch && L(o, 0) == 0) {
        if (Obj* flash = o.CreateChildByName("LobbyArcadeMachineFlash"))
            flash->priority1 = o.priority1 - 1.0f;
        L(o, 0) = 1;
    } else if (!inMatch) {
        L(o, 0) = 0;
    }
    // 7. The battle lunge toward the opponent while the cabinet's battle runs.
    o.offset[0] = o.offset[1] = 0.0f;
    CDummyNetworkLobbyData* data = CDummyNetworkLobbyData::GetInstance();
    const bool seated = (r->flags & LobbyMemberRecord::kFlagSeated) != 0;
    // The opponent is whoever sits on side 1 - side of the same cabinet. The lunge needs both
    // members in the match, so it stays off while one of them is still missing.
    const LobbyMemberRecord* other = seated ? data->GetSeatedMember(r->cabinet, 1 - r->side) : nullptr;
    const LobbyCabinetRecord* cabinet = seated ? data->GetCabinet(r->cabinet) : nullptr;
    if (inMatch && other && (other->flags & LobbyMemberRecord::kFlagInMatch) && cabinet &&
        cabinet->state == LobbyCabinetRecord::kBattle) {
        if (L(o, 1) == 0) {
            W(o, 2) = kLungeFrames;
            L(o, 1) = 1;
        }
        if (W(o, 2) >= 1) {
            --W(o, 2);
            // The countdown is lowered first, so f runs from 1 to 75. The avatar stands still up
            // to frame 60, is 60 out at frame 65, 30 out at 70 and back at 75.
            const int32_t f = kLungeFrames - W(o, 2);
            const float x = InterpolateThreePhase(f, 0.0f, 60, 0.0f, 65, 60.0f, 70, 30.0f, 75, 0.0f);
            // Side 0 moves right and side 1 left, so that the two meet.
            o.offset[0] = r->side == 1 ? -x : x;
            o.offset[1] = InterpolateThreePhase(f, 0.0f, 60, 0.0f, 65, 0.0f, 70, -20.0f, 75, 0.0f);
        } else {
            // One frame without any shift reloads the countdown, so the lunge repeats every 76
            // frames while the battle lasts.
            W(o, 2) = kLungeFrames;
        }
    } else {
        L(o, 1) = 0;
        W(o, 2) = 0;
    }
    // 8. The win hop and the lose shake.
    if (a->pose == 11 || a->pose == 3) {
        const bool win = a->pose == 11;
        const int32_t frames = win ? kWinFrames : kLoseFrames;
        if (L(o, 2) == 0) {
            W(o, 5) = frames;
            L(o, 2) = 1;
        }
        if (W(o, 5) >= 1) {
            // Here f is taken before the countdown is lowered and runs from 0 to frames - 1. The
            // reload below follows in the same frame, so the hop repeats every 30 frames and the
            // shake every 4, without a pause.
            const int32_t f = frames - W(o, 5);
            if (win)
                o.offset[1] = InterpolateThreePhase(f, 0.0f, 5, -20.0f, 10, 0.0f, 30, 0.0f, -1, -1.0f);
            else
                o.offset[0] = InterpolateThreePhase(f, 0.0f, 2, -2.0f, 4, 0.0f, -1, -1.0f, -1, -1.0f);
            if (--W(o, 5) == 0)
                W(o, 5) = frames;
        }
    } else {
        W(o, 5) = 0;
        L(o, 2) = 0;
    }
    // Position, offset and mirroring were written straight into the fields, so the matrix has to
    // be marked as out of date.
    o.InvalidateMatrix();
}

// Runs the timers that DrawChatCell reads: W3 counts down the emote balloon and W1 the chat
// balloon. W4 keeps the last emote seen and L1 marks that it has been filled once. The win digits
// are added here as parts.
void Lobby_CBase::UpdateChatCell()
{
    Obj& o = *current;
    o.entryCount = 0;
    const int32_t s = W(o, 0);
    const LobbyMemberRecord* r = SoundMember(s);
    LobbyAvatar* a = s >= 0 && s < LobbyWork::kAvatars ? &GetLobbyWork().avatars[s] : nullptr;
    if (!r || !a || !a->active) {
        Hide(o);
        return;
    }
    Show(o);
    o.priority1 = float(a->depth - 10);
    // The own emote comes from the local lobby work and the others' from their records. For the
    // own one bit 7 counts in this comparison, but DrawChatCell masks it off: a change from 0x05
    // to 0x85 shows picture 5 again.
    const int32_t e = a->own ? (GetLobbyWork().emoteCode & 0xFF) : r->Emote();
    // 2. A new emote shows for three seconds.
    if (L(o, 1) == 0) {
        W(o, 4) = e;
        L(o, 1) = 1;
    }
    // The countdown is lowered before a new emote reloads it, so a new balloon starts from the
    // full 180.
    if (W(o, 3) > 0)
        --W(o, 3);
    if (e != W(o, 4))
        W(o, 3) = kShowFrames;
    // 3. So does a new message.
    if (W(o, 1) > 0)
        --W(o, 1);
    // The flag is cleared here once the message is taken. While the text is still empty the flag
    // stays set and is looked at again next frame.
    if (a->newMessage && a->message[0] != 0) {
        W(o, 1) = kShowFrames;
        a->newMessage = 0;
    }
    // 4. The win count of a seated member, five digits at most, no leading zeros.
    if ((r->flags & LobbyMemberRecord::kFlagSeated) && r->winCount > 0) {
        o.mirrorX = r->side == 1 ? 1 : 0;
        const int32_t n = std::min(r->winCount, kMaxWins);
        static constexpr int32_t kPlaces[5] = {10000, 1000, 100, 10, 1};
        static constexpr float kX[5] = {-60.0f, -44.0f, -28.0f, -12.0f, 4.0f};
        bool started = false;
        for (int32_t i = 0; i < 5; ++i) {
            // A count of 1205 splits into 0, 1, 2, 0, 5. The leading 0 is skipped, the inner one
            // is drawn, and the digits stay in their fixed places from x -44 on. Digit 5 is cut
            // from the strip at x 190 and drawn at half its size.
            const int32_t digit = n / kPlaces[i] % 10;
            started = started || digit != 0 || i == 4;
            if (started)
                AddPart(o, 1, kX[i], -48.0f, 19.0f, 30.0f, float(digit) * 38.0f, 0.0f, 38.0f, 60.0f, 0xFFFFFFFFu, 0.0f);
        }
    }
    // Stored last, since the test for a new emote above needs the previous value.
    W(o, 4) = e;
    o.InvalidateMatrix();
}

// Draws from the timers set in UpdateChatCell. An avatar that is not visible draws nothing here,
// but its timers go on running, so a balloon can expire unseen.
void Lobby_CBase::DrawChatCell()
{
    Obj& o = *current;
    const int32_t s = W(o, 0);
    const LobbyMemberRecord* r = SoundMember(s);
    const LobbyAvatar* a = AvatarOf(s);
    if (!r || !a || !a->active || !a->visible)
        return;
    const LobbyWork& work = GetLobbyWork();
    float P[2];
    Origin(o, P);
    const float depth = Depth(o, 0.0f);
    const uint32_t base = White(o);
    const int32_t layer = o.renderLayer;
    const bool seated = (r->flags & LobbyMemberRecord::kFlagSeated) != 0;
    // 1. The name, aside of the cabinet while seated.
    if (work.nameDisplay) {
        float x = P[0];
        int32_t align = 1;
        if (seated) {
            x = r->side == 0 ? P[0] + 72.0f : P[0] - 72.0f;
            align = r->side == 0 ? 2 : 0;
        }
        uint32_t colour = a->marked ? MarkedColour() : base;
        // The own colour is applied after the marked one and wins when both hold.
        if (r->own)
            colour = OwnColour(o);
        // The reference points into a cache entry that a later Get for another user may take over,
        // so it is used at once and not kept.
        const std::string& name = GetNameCache().Get(a->user);
        DrawTextAt(x, P[1] + 52.0f, depth, layer, name.c_str(), colour, align, 0, 1, 0.75f, 0.75f, 0);
    }
    // 2. The emote balloon.
    if (W(o, 3) > 0) {
        // The mask leaves 0 to 127, so the value cannot be negative, and 18 or more draws no
        // balloon.
        const int32_t e = (a->own ? work.emoteCode : r->Emote()) & 0x7F;
        if (e < kEmoteCount) {
            DrawSprite2DCentered(o.textures[3].handle, P[0], P[1] - 48.0f, 4.0f, 8.0f, depth, layer, base, 1, 1,
                                 nullptr, 0, 0, 0, 1.0f, 1.0f);
            DrawImageScaled(o.textures[4].handle, P[0], P[1] - 28.0f, depth, base, 1, layer, 1, 1.0f, 1.0f, nullptr, 0,
                            0, 0);
            // The sheet holds six 64-pixel cells a row. Emote 8 is column 2, row 1, which gives u
            // 0.25 and v 0.125.
            const float u = float(e % kEmoteColumns) * kEmoteCell / kEmoteSheet;
            const float v = float(e / kEmoteColumns) * kEmoteCell / kEmoteSheet;
            DrawImageRect(o.textures[5].handle, 0, P[0], P[1] - 52.0f, depth, u, v, u + kEmoteCell / kEmoteSheet,
                          v + kEmoteCell / kEmoteSheet, base, 1, layer, 1, Obj::kTwoThirds, Obj::kTwoThirds, 0, 0);
        }
    }
    // 3. The chat message: a preset phrase or free text of at most 32 characters.
    if (W(o, 1) > 0) {
        // The elapsed frames drive a short hop: 8 up at frame 3 and back at frame 5. Balloon, tail
        // and text all add b, so they move as one.
        const float b = InterpolateThreePhase(kShowFrames - W(o, 1), 0.0f, 3, -8.0f, 5, 0.0f, 180, 0.0f, -1, -1.0f);
        int32_t phrase = -1, units = 0;
        const ChatForm form = ReadChatMessage(a->message, &phrase, &units);
        const bool isPhrase = form == ChatForm::kPhrase, show = form != ChatForm::kNothing;
        float width = 0.0f;
        char id[32] = {};
        // The extra zeroed unit ends a message that fills the whole array without a NUL of its
        // own.
        char16_t text[LobbyAvatar::kMessageUnits + 1] = {};
        if (isPhrase) {
            std::snprintf(id, sizeof id, "PMML_Message%03d", phrase);
            TextDrawParam measure;
            measure.textId = id;
            width = float(cons_LocalizeText::MeasureText(&measure));
        } else if (show) {
            for (int32_t i = 0; i < units; ++i)
                text[i] = a->message[i];
            // The balloon is drawn at width + 2 for both forms, so the 2 already in the free text
            // width is taken off first. Ten units in English give 202 - 2 = 200.
            width = float(FreeTextBalloonWidth(units, Language()) - 2);
        }
        if (show) {
            DrawSprite2DCentered(o.textures[3].handle, P[0], P[1] - 48.0f + b, width + 2.0f, 0.0f, depth, layer, base,
                                 1, 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
            DrawImageScaled(o.textures[4].handle, P[0], P[1] - 32.0f + b, depth, base, 1, layer, 1, 1.0f, 1.0f, nullptr,
                            0, 0, 0);
            if (isPhrase) {
                DrawTextAt(P[0], P[1] - 68.0f + b, depth, layer, id, base, 1, 0, 0, 1.0f, 1.0f, 0);
            } else {
                const int32_t language = Language();
                const float d = language == 0 || language == 1 ? 0.0f : 7.0f;
                DrawFontTextEx(text, P[0], P[1] - 48.0f + b + d, layer, QX_TEXTFLAG_CENTRE | QX_TEXTFLAG_AT_ONCE, depth,
                               base, Obj::kTwoThirds, 0, 0, nullptr, 0, QX_TEXT_NO_LIMIT);
            }
        }
    }
    // 4. The wins label.
    if (seated && r->winCount > 0)
        DrawImageScaled(o.textures[2].handle, P[0] + 64.0f, P[1] - 32.0f, depth, base, 1, layer, 1, 1.0f, 1.0f,
                        nullptr, 0, 0, 0);
    // 5. Rank letter and tier while named and seated.
    if (a->nameShown && work.nameDisplay && seated) {
        if (const char* rank = RankImage(r->rank))
            DrawImageScaled(FindImage(rank), P[0] + 10.0f, P[1] + 72.0f, depth, base, 1, layer, 1, 1.0f, 1.0f, nullptr,
                            0, 0, 0);
        if (r->tier != -1) {
            const int32_t tier = NetworkFlow::GetTierIndex(r->tier);
            // A negative index means no icon; tier index 3 draws glyph 51.
            if (tier >= 0)
                DrawIconGlyph(nullptr, tier + kTierIconBase, P[0] - 26.0f, P[1] + 76.0f, depth, layer, base, 1, nullptr,
                              1, 0, 0);
        }
    }
}

// Keeps the marker 64 below the own avatar. It hides when no own member is found, because both the
// record and the avatar slot are checked.
void Lobby_CBase::UpdateOwnMarker()
{
    Obj& o = *current;
    const int32_t own = CDummyNetworkLobbyData::GetInstance()->FindOwnMember();
    const LobbyAvatar* a = AvatarOf(own);
    if (!SoundMember(own) || !a || !a->active) {
        Hide(o);
        return;
    }
    Show(o);
    o.position[0] = float(a->x);
    o.position[1] = float(a->y + 64);
    o.priority1 = float(a->depth + 2);
    o.InvalidateMatrix();
}

// Arms the pop-in once per opening: hiding clears the latch, so the next opening plays it again.
// The countdown in W0 is lowered by DrawEmoteGrid, not here.
void Lobby_CBase::UpdateEmoteGridObject()
{
    Obj& o = *current;
    const int32_t own = CDummyNetworkLobbyData::GetInstance()->FindOwnMember();
    const LobbyAvatar* a = AvatarOf(own);
    if (!SoundMember(own) || !a || !a->active || !GetLobbyWork().emoteMode) {
        Hide(o);
        L(o, 0) = 0;
        return;
    }
    Show(o);
    if (L(o, 0) == 0) {
        W(o, 0) = 5;
        L(o, 0) = 1;
    }
}

void Lobby_CBase::DrawEmoteGrid()
{
    Obj& o = *current;
    const LobbyWork& work = GetLobbyWork();
    if ((o.flags & kFlagHidden) || !work.emoteMode)
        return;
    float P[2];
    Origin(o, P);
    const float depth = Depth(o, 0.0f);
    // 1. The pop-in.
    float s = 1.0f, dy = -15.0f;
    if (W(o, 0) >= 1) {
        // W0 runs from 5 to 1, so f runs from 1 to 5. At f 5 the scale is 1 and dy is -15, the
        // same as the resting values above, so the grid does not jump when the countdown ends.
        const int32_t f = 6 - W(o, 0);
        s = InterpolateThreePhase(f, 0.0f, 5, 1.0f, -1, -1.0f, -1, -1.0f, -1, -1.0f);
        dy = InterpolateThreePhase(f, 0.0f, 5, -15.0f, -1, -1.0f, -1, -1.0f, -1, -1.0f);
        --W(o, 0);
    }
    // 2. The cursor's pulse.
    const int32_t frame = EngineFrameCounter() % 60;
    const float p = InterpolateThreePhase(frame, 0.3f, 30, 1.0f, 60, 0.3f, -1, -1.0f, -1, -1.0f);
    const float alpha = o.GetDrawAlpha();
    const int32_t layer = o.renderLayer;
    const int32_t window = FindImage("lobbyav_cmn_icon_win.hip"), sheet = FindImage("lobbyav_cmn_icon.hip"),
                  cursor = FindImage("lobbyav_cmn_icon_cursor.hip");
    // Each image is drawn on its own condition, so a missing one leaves the others on screen.
    if (window >= 0)
        DrawImageScaled(window, P[0], P[1] + dy - 128.0f, depth, FloatToColor(alpha * 0.75f * s, 1, 1, 1), 1, layer, 1,
                        2.2f, 1.2f, nullptr, 0, 0, 0);
    if (sheet >= 0)
        DrawImageScaled(sheet, P[0] + 42.0f, P[1] + dy - 22.0f, depth, FloatToColor(alpha * s, 1, 1, 1), 1, layer, 1,
                        1.0f, 1.0f, nullptr, 0, 0, 0);
    if (cursor >= 0) {
        // Cells are 42 apart: column 2 puts the cursor at P[0] - 25, and row 1 puts it 42 lower
        // than row 0.
        const float x = P[0] - 109.0f + 42.0f * float(work.emoteColumn);
        const float y = P[1] + dy - 173.0f + 42.0f * float(work.emoteRow);
        DrawImageScaled(cursor, x, y, depth, FloatToColor(alpha * s, 1, 1, 1), 1, layer, 1, 1.0f, 1.0f, nullptr, 0, 0,
                        0);
        // The steady cursor above keeps its full alpha, and this second pass at the same spot adds
        // the pulse, between 0.3 and 1.0 of that alpha.
        DrawImageScaled(cursor, x, y, depth, FloatToColor(alpha * s * p, 1, 1, 1), 2, layer, 1, 1.0f, 1.0f, nullptr, 0,
                        0, 0);
    }
}
