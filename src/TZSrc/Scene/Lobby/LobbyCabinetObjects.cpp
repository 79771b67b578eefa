// The arcade cabinets' number plates (kind 9), each side's result plate with its text
// (10) and the prize machines (19).
#include <cstdio>

#include "QXLib/Online/CNetworkLobbyData.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Lobby/LobbyDrawing.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"
#include "TZSrc/Scene/Lobby/Lobby_CBase.h"

using namespace lobby_draw;

namespace {

constexpr int32_t kBlinkFrames = 120;
constexpr int32_t kPopInFrames = 10;
constexpr float kTextOffsetX = 85.0f, kTextOffsetY = 85.0f, kArrowOffsetY = 111.0f;

bool ValidCabinet(int32_t c) { return c >= 0 && c < LobbyWork::kCabinets; }

// A side's text: the "_1P" image for side 0, the "_2P" one for side 1.
void DrawSideText(const Obj& o, const float P[2], int32_t side, const char* stem, float y, float scaleX)
{
    char name[48];
    // The stem "lobby_txt_win" with side 1 gives "lobby_txt_win_2P.hip".
    std::snprintf(name, sizeof name, "%s_%dP.hip", stem, side + 1);
    const float x = side == 0 ? P[0] - kTextOffsetX : P[0] + kTextOffsetX;
    DrawImageScaled(FindImage(name), x, y, Depth(o, 0.0f), White(o), 1, o.renderLayer, 1, scaleX, 1.0f, nullptr, 0, 0,
                    0);
}

} // namespace

// Rebuilds the two digits of the cabinet's number each frame, while the object scrolls with the
// lobby camera.
void Lobby_CBase::UpdateCabinet()
{
    Obj& o = *current;
    o.entryCount = 0;
    FollowCamera(o);
    Show(o);
    o.SetImage(1, "lobbybg_cmn_arcadetxt.hip");
    // An index out of range leaves the cabinet on screen without a number, as the object has been
    // shown by now.
    if (!ValidCabinet(W(o, 0)))
        return;
    // Numbers count from 1 and keep their leading zero: cabinet 0 reads 01. Cabinet 11 reads 12,
    // cut from the strip at x 32 and 64.
    const int32_t n = W(o, 0) + 1;
    AddPart(o, 1, 224.0f, 48.0f, 32.0f, 64.0f, float(n / 10 * 32), 0.0f, 32.0f, 64.0f, 0xFFFFFFFFu, 0.0f);
    AddPart(o, 1, 256.0f, 48.0f, 32.0f, 64.0f, float(n % 10 * 32), 0.0f, 32.0f, 64.0f, 0xFFFFFFFFu, 0.0f);
}

// Chooses the plate's picture from the cabinet's state and its two seats. W0 is the cabinet, W1
// the side, W2 the blink counter and W3 the pop-in countdown.
void Lobby_CBase::UpdateResultPlate()
{
    Obj& o = *current;
    const int32_t c = W(o, 0), side = W(o, 1);
    if (!ValidCabinet(c) || (side != 0 && side != 1)) {
        Hide(o);
        return;
    }
    CDummyNetworkLobbyData* data = CDummyNetworkLobbyData::GetInstance();
    const LobbyMemberRecord* p = data->GetSeatedMember(c, side);
    const LobbyMemberRecord* q = data->GetSeatedMember(c, 1 - side);
    // 1. The first frame starts the pop-in.
    if (L(o, 0) == 0) {
        W(o, 3) = kPopInFrames;
        L(o, 0) = 1;
        o.scale[1] = 1.0f;
    }
    // 2.
    if (const Obj* parent = GAME_CETCManager::GetInstance().FindObjectByID(o.parentId, o.group))
        o.priority1 = parent->priority1 + 3.0f;
    Show(o);
    // 3.
    W(o, 2) = (W(o, 2) + 1) % kBlinkFrames;
    // The counter runs from 0 to 119: the first picture shows for 0 to 60, the second for the
    // other 59 frames.
    const bool first = W(o, 2) <= 60;
    const char* battle = first ? "lobby_disp_battle00.hip" : "lobby_disp_battle01.hip";
    // Null means no change: the plate keeps its last picture, as it does when both seats are
    // empty.
    const char* image = nullptr;
    // 4. An empty seat waits for a challenger while the other side is taken.
    if (!p) {
        // Reloaded for as long as the seat is empty, so that the next member to sit down gets the
        // whole pop-in.
        W(o, 3) = kPopInFrames;
        if (q)
            image = "lobby_disp_standby.hip";
    } else {
        // 5.
        switch (data->GetCabinet(c)->state) {
        case LobbyCabinetRecord::kIdle:
            if (p->flags & LobbyMemberRecord::kFlagPlaying) {
                image = battle;
                o.scale[1] = 1.0f;
            } else {
                image = "lobby_disp_standby.hip";
                if (W(o, 3) > 0) {
                    // The countdown from 10 to 1 gives frames 1 to 10. The height grows from 0 to
                    // full by frame 7 and then holds.
                    o.scale[1] = InterpolateThreePhase(11 - W(o, 3), 0.0f, 7, 1.0f, 10, 1.0f, -1, -1.0f, -1, -1.0f);
                    --W(o, 3);
                }
            }
            break;
        case LobbyCabinetRecord::kBattle:
            image = battle;
            o.scale[1] = 1.0f;
            break;
        case LobbyCabinetRecord::kResult:
            switch (p->result) {
            case 0: image = "lobby_disp_draw00.hip"; break;
            case 1: image = first ? "lobby_disp_win00.hip" : "lobby_disp_win01.hip"; break;
            case 2: image = "lobby_disp_lose00.hip"; break;
            case 3: image = battle; break;
            default: break;   // a result the plates do not know keeps the image
            }
            o.scale[1] = 1.0f;
            // Ends a pop-in that was still running, so a return to idle with the same member does
            // not resume it.
            W(o, 3) = 0;
            break;
        default: break;
        }
    }
    // 6.
    if (image)
        o.SetImageWithValue(0, image, 0);
    o.InvalidateMatrix();
}

// Draws the text over the picture chosen by UpdateResultPlate, under the same check of cabinet and
// side. During a battle no branch applies and there is no text.
void Lobby_CBase::DrawResultPlate()
{
    Obj& o = *current;
    const int32_t c = W(o, 0), side = W(o, 1);
    if (!ValidCabinet(c) || (side != 0 && side != 1))
        return;
    CDummyNetworkLobbyData* data = CDummyNetworkLobbyData::GetInstance();
    const LobbyMemberRecord* p = data->GetSeatedMember(c, side);
    const LobbyMemberRecord* q = data->GetSeatedMember(c, 1 - side);
    const int32_t state = data->GetCabinet(c)->state;
    float P[2];
    Origin(o, P);
    if (state == LobbyCabinetRecord::kResult && p) {
        static constexpr const char* kStems[3] = {"lobby_txt_draw", "lobby_txt_win", "lobby_txt_lose00"};
        // The bounds keep the index inside the three stems. Result 3, which shows the battle
        // picture, has no text.
        if (p->result >= 0 && p->result <= 2)
            DrawSideText(o, P, side, kStems[p->result], P[1] + kTextOffsetY, 1.0f);
    } else if (state == LobbyCabinetRecord::kIdle && p) {
        if (!(p->flags & LobbyMemberRecord::kFlagPlaying) && (p->flags & LobbyMemberRecord::kFlagSeated))
            DrawSideText(o, P, side, "lobby_txt_standby", P[1] + kTextOffsetY, 1.0f);
    } else if (state == LobbyCabinetRecord::kIdle && q) {
        // The branch before took the case of a seated member, so this seat is empty and the other
        // one is taken. The invitation and its arrow stand on the empty side, the arrow flipped
        // for side 1.
        DrawSideText(o, P, side, "lobby_txt_challenger", P[1] + kTextOffsetY, 1.0f);
        const float x = side == 0 ? P[0] - kTextOffsetX : P[0] + kTextOffsetX;
        DrawImageScaled(FindImage("lobby_txt_arrow.hip"), x, P[1] + kArrowOffsetY, Depth(o, 0.0f), White(o), 1,
                        o.renderLayer, 1, side == 1 ? -1.0f : 1.0f, 1.0f, nullptr, 0, 0, 0);
    }
}

// Machines 0 to 2 are mirrored, and the three pictures repeat: machine 4 shows the same one as
// machine 1.
void Lobby_CBase::UpdatePrizeMachine()
{
    static constexpr const char* kImages[3] = {"lobby_gacha_avatar.hip", "lobby_gacha_icon.hip",
                                               "lobby_gacha_myroom.hip"};
    Obj& o = *current;
    const int32_t m = W(o, 0);
    if (m < 0 || m >= LobbyWork::kPrizeMachines) {
        Hide(o);
        return;
    }
    FollowCamera(o);
    if (m < 3)
        o.mirrorX = 1;
    o.SetImage(0, kImages[m % 3]);
}
