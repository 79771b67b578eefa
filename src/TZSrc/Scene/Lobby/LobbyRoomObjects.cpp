// The room around the members: the floor with the sky, fence and pillars behind it (kind
// 4), the exit door (15), the wall plates (16), the boards (18) and a star icon (21). The
// layer roots (3, 5) and the empty kind (11) are the body's switch.
#include <cstdio>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Lobby/LobbyDrawing.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"
#include "TZSrc/Scene/Lobby/Lobby_CBase.h"

using namespace lobby_draw;

namespace {

constexpr int32_t kBoardCycle = 130;
// Offsets from the room's origin: two rows of three, 912 pixels apart.
constexpr float kPillars[6][2] = {{-400, 480}, {512, 480}, {1424, 480}, {-400, 1340}, {512, 1340}, {1424, 1340}};

// An image that is not found has a negative index and is left out. A negative scaleX mirrors the
// picture.
void DrawAt(const Obj& o, const char* name, float x, float y, float depth, float scaleX = 1.0f)
{
    const int32_t image = FindImage(name);
    if (image >= 0)
        DrawImageScaled(image, x, y, depth, White(o), 1, o.renderLayer, 1, scaleX, 1.0f, nullptr, 0, 0, 0);
}

} // namespace

// The parts are built anew on every update, so the count is cleared first; otherwise they would
// pile up. SetImage and AddPart share the image slot numbers 1 and 2.
void Lobby_CBase::UpdateFloor()
{
    Obj& o = *current;
    o.entryCount = 0;
    o.SetImage(1, "lobbybg_floor00.hip");
    o.SetImage(2, "lobbybg_floor01.hip");
    AddPart(o, 1, -1024.0f, -136.0f, 3072.0f, 2816.0f, 0.0f, 0.0f, 3072.0f, 2816.0f, 0xFFFFFFFFu, 0.0f, kPartSampling);
    // The strip runs from y -152 to -136, where the floor begins.
    AddPart(o, 2, -1024.0f, -152.0f, 3072.0f, 16.0f, 0.0f, 0.0f, 3072.0f, 16.0f, 0xFFFFFFFFu, -200.0f, kPartSampling);
    o.flags |= kFlagPartsOnly;
}

// Three depths separate the layers: sky and symbol at 100, the fence at 0, the floor's gradient
// and the pillars at -300. Each is taken relative to the object.
void Lobby_CBase::DrawRoomBackground()
{
    Obj& o = *current;
    float P[2];
    Origin(o, P);
    const float back = Depth(o, 100.0f), fence = Depth(o, 0.0f), front = Depth(o, -300.0f);
    // Seven sky tiles, 512 pixels apart: the first starts at -650, the last at 2422.
    for (int32_t i = 0; i < 7; ++i)
        DrawAt(o, "lobbybg_sky.hip", P[0] - 650.0f + 512.0f * float(i), P[1] - 240.0f, back);
    DrawAt(o, "lobbybg_symbol.hip", P[0] + 1536.0f, P[1] - 240.0f, back);
    for (int32_t i = 0; i < 10; ++i)
        DrawAt(o, "lobbybg_fence.hip", P[0] - 650.0f + 256.0f * float(i), P[1] - 208.0f, fence);
    DrawSprite2DCentered(FindImage("lobbybg_floorgrad.hip"), P[0] + 512.0f, P[1] - 91.0f, 3072.0f, 0.0f, front,
                         o.renderLayer, White(o), 1, 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
    for (const auto& pillar : kPillars)
        DrawAt(o, "lobbybg_obj_a00.hip", P[0] + pillar[0], P[1] + pillar[1], front);
}

void Lobby_CBase::UpdateExitDoor()
{
    Obj& o = *current;
    const LobbyWork& work = GetLobbyWork();
    FollowCamera(o);
    o.position[0] = float(work.doorX);
    o.position[1] = float(work.doorY);
    // The priority falls as the door moves down: y 200 gives -3200.
    o.priority1 = float(-3000 - work.doorY);
}

void Lobby_CBase::DrawWallPlate()
{
    Obj& o = *current;
    const int32_t plate = W(o, 0);
    // A number outside the table or a plate whose flag is clear draws nothing.
    if (plate < 0 || plate >= LobbyWork::kWallPlates || !GetLobbyWork().wallPlates[plate].flag)
        return;
    float P[2];
    Origin(o, P);
    DrawAt(o, "lobbybg_obj_b00.hip", P[0], P[1], Depth(o, 0.0f));
}

void Lobby_CBase::UpdateBoard()
{
    Obj& o = *current;
    FollowCamera(o);
    // 79 frames still, then images 1, 2, 1, 2, 1 for 7, 15, 7, 15 and 7 frames.
    const int32_t f = ++W(o, 1);
    if (f >= kBoardCycle) {
        // This frame, the 130th, shows image 0 too; with frames 1 to 78 it makes the 79 still
        // ones.
        W(o, 1) = 0;
        W(o, 2) = 0;
    } else {
        W(o, 2) = f < 79 ? 0 : f <= 85 ? 1 : f <= 100 ? 2 : f <= 107 ? 1 : f <= 122 ? 2 : 1;
    }
}

void Lobby_CBase::DrawBoard()
{
    Obj& o = *current;
    char name[32];
    // An image number outside 0 to 2 falls back to 0.
    std::snprintf(name, sizeof name, "lobbybg_obj_d%02d.hip", W(o, 2) >= 0 && W(o, 2) <= 2 ? W(o, 2) : 0);
    float P[2];
    Origin(o, P);
    // Boards with an odd work value 0 are mirrored.
    DrawAt(o, name, P[0], P[1], Depth(o, 0.0f), (W(o, 0) & 1) ? -1.0f : 1.0f);
}

void Lobby_CBase::DrawStar()
{
    Obj& o = *current;
    // The position is read straight from the world matrix below, so it has to be brought up to
    // date first.
    o.UpdateMatrix();
    const int32_t star = GetIconIndexByName(MakeName32("Star"));
    // Work value 0 counts steps of 32 pixels: 3 puts the star 76 pixels right of the origin. Work
    // value 1 is a plain pixel offset in y.
    DrawIconGlyph(nullptr, star, o.world[12] + 32.0f * float(W(o, 0)) - 20.0f, o.world[13] + float(W(o, 1)) - 88.0f,
                  Depth(o, 0.0f), o.renderLayer, White(o), 1, nullptr, 1, 0, 0);
}
