// The common commands that set and animate an object's appearance values: position,
// offset, alpha, scale, rotations, depth, pivot, colours, distortion, extra texture stages,
// drawing entries and the legacy sprite. A value and its velocity are set together; the
// script step adds the velocity once a frame.
//
// A move "over n frames" with n below 1 takes 1 frame: content may carry a 0 there, and a
// division by 0 would give infinite velocities.
#include "TZSrc/Scene/GAME_CETCObjectBase.h"

#include <cmath>

#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

namespace {

using Obj = GAME_CETCObjParam;
using Entry = GAME_CETCObjParam::DrawEntry;

// Both back-and-forth commands count in this one word of the object, so an object can run just one
// such motion at a time, and a script that keeps something else in word 6 would disturb its
// rhythm.
constexpr int32_t kPingPongCounter = 6;   // the parameter word a back-and-forth motion counts in
// Raised on the object by Cmd_AddScrollImageEntry, together with kFlagSkipFirst, once its entry
// has been appended.
constexpr uint32_t kFlagScrollEntry = 0x00080000;

// The m switch: thousandths when m is non-zero.
float Milli(int32_t v, int32_t m) { return m ? float(v) / 1000.0f : float(v); }
// For commands whose operands carry no m switch and are thousandths by definition: 1500 gives 1.5.
float Thousandths(int32_t v) { return float(v) / 1000.0f; }
// Keeps the divisor of a velocity at 1 or more: -3 and 0 both give 1, while 12 stays 12.
int32_t Frames(int32_t frames) { return frames < 1 ? 1 : frames; }
// Applied to the alpha value only. Alpha velocities stay unclamped, since a fade-out needs a
// negative one.
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// to - from without overflowing the operand words.
float Span(int32_t from, int32_t to) { return float(int64_t(to) - int64_t(from)); }

// value = from, velocity = (to - from) / frames, both through the m switch.
void Move(float& value, float& velocity, int32_t from, int32_t to, int32_t frames, int32_t m)
{
    // The start takes effect at once, so the value jumps to `from` before the first step. The
    // frame count serves for the division and is then dropped: nothing stored here ends the move,
    // and a later command has to set the velocity again.
    value = Milli(from, m);
    // From 0 to 500 over 20 frames gives 25 a frame, or 0.025 with m set, and twenty steps then
    // add up to 0.5. Equal ends give a velocity of 0, which also cancels an earlier move of the
    // same value.
    velocity = Span(from, to) / float(Frames(frames));
    if (m)
        velocity /= 1000.0f;
}

// The same in thousandths.
void MoveMilli(float& value, float& velocity, int32_t from, int32_t to, int32_t frames)
{
    // Passing 1 for m scales both the start and the velocity, so from 1000 to 2000 over 10 frames
    // starts at 1.0 and adds 0.1 a frame.
    Move(value, velocity, from, to, frames, 1);
}

// Packs red, green and blue below an empty top byte: 56, 36, 0 gives 0x00382400. The components
// are not masked, so each has to lie between 0 and 255; 256 for green would appear as 1 in the red
// byte.
uint32_t Rgb(int32_t r, int32_t g, int32_t b)
{
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// One byte of a colour replaced: the byte is cleared and the value, shifted into place, is
// or-ed in (so bits above the byte reach the next one).
void SetColorByte(uint32_t& color, int32_t shift, int32_t v)
{
    // With colour 0x00112233, shift 8 and value 0xAA the mask leaves 0x00110033 and the result is
    // 0x0011AA33. The other three bytes, including the top one, keep their content as long as the
    // value fits a byte.
    color = (color & ~(0xFFu << shift)) | (uint32_t(v) << shift);
}

// Stage, point and entry numbers come straight from script operands. The commands below test them
// before indexing and skip the write when they are out of range, yet still return 1 as they do
// after a successful write.
bool ValidStage(int32_t s) { return s >= 0 && s < Obj::kStages; }
// The entry arrays hold eight floats as four x/y pairs: point p lies at 2p and 2p + 1, so point 3
// ends at index 7, the last one.
bool ValidPoint(int32_t p) { return p >= 0 && p < 4; }
// Tests against the capacity and not against the number of entries in use, so a script may also
// address an entry that has not been appended yet.
bool ValidEntry(int32_t e) { return e >= 0 && e < Obj::kDrawEntries; }

// Maps a player index to a colour through that player's character. An index outside 0 to 3 is
// caught before the game state is asked and gets the colour of id -1, which is opaque black.
uint32_t CharacterColorOf(int32_t player)
{
    // This has to stay ahead of GetPlayerCharaId, because callers pass script operands and object
    // variables that can hold any number.
    if (player < 0 || player > 3)
        return GAME_CETCObjectBase::GetCharacterColor(-1);
    return GAME_CETCObjectBase::GetCharacterColor(GetGameState()->GetPlayerCharaId(player));
}

} // namespace

// Picks the colour by the id range the character falls in. Ids outside the ranges, such as -1 or
// 40, match no branch and keep the initial black, so callers need no check of their own.
uint32_t GAME_CETCObjectBase::GetCharacterColor(int32_t id)
{
    uint32_t rgb = 0;
    if (id >= 0 && id <= 15)
        rgb = Rgb(0, 25, 75);
    else if (id >= 16 && id <= 25)
        rgb = Rgb(56, 36, 0);
    else if (id >= 26 && id <= 35)
        rgb = Rgb(40, 0, 42);
    else if (id >= 36 && id <= 39)
        rgb = Rgb(54, 0, 37);
    // The top byte is set here because Rgb leaves it 0. Id 20 lies in the range 16 to 25, gets
    // 0x00382400 from Rgb and returns as 0xFF382400.
    return 0xFF000000u | rgb;
}

// Gives the class access to the file-local lookup, so that the colour commands share its range
// check on the player index.
uint32_t GAME_CETCObjectBase::GetPlayerCharacterColor(int32_t player) { return CharacterColorOf(player); }

// ---- Position ------------------------------------------------------------------------------------

#define FL_PAIR_COMMANDS(Prefix, value, velocity)                                                         \
    int32_t GAME_CETCObjectBase::Cmd_Set##Prefix##X(const int32_t* a)                                     \
    {                                                                                                     \
        current->value[0] = Milli(a[0], a[1]);                                                            \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_Add##Prefix##X(const int32_t* a)                                     \
    {                                                                                                     \
        current->value[0] += Milli(a[0], a[1]);                                                           \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_Set##Prefix##Y(const int32_t* a)                                     \
    {                                                                                                     \
        current->value[1] = Milli(a[0], a[1]);                                                            \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_Add##Prefix##Y(const int32_t* a)                                     \
    {                                                                                                     \
        current->value[1] += Milli(a[0], a[1]);                                                           \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_Set##Prefix##XY(const int32_t* a)                                    \
    {                                                                                                     \
        current->value[0] = Milli(a[0], a[2]);                                                            \
        current->value[1] = Milli(a[1], a[2]);                                                            \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_Add##Prefix##XY(const int32_t* a)                                    \
    {                                                                                                     \
        current->value[0] += Milli(a[0], a[2]);                                                           \
        current->value[1] += Milli(a[1], a[2]);                                                           \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_SetV##Prefix##X(const int32_t* a)                                    \
    {                                                                                                     \
        current->velocity[0] = Milli(a[0], a[1]);                                                         \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_AddV##Prefix##X(const int32_t* a)                                    \
    {                                                                                                     \
        current->velocity[0] += Milli(a[0], a[1]);                                                        \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_SetV##Prefix##Y(const int32_t* a)                                    \
    {                                                                                                     \
        current->velocity[1] = Milli(a[0], a[1]);                                                         \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_AddV##Prefix##Y(const int32_t* a)                                    \
    {                                                                                                     \
        current->velocity[1] += Milli(a[0], a[1]);                                                        \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_SetV##Prefix##XY(const int32_t* a)                                   \
    {                                                                                                     \
        current->velocity[0] = Milli(a[0], a[2]);                                                         \
        current->velocity[1] = Milli(a[1], a[2]);                                                         \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_AddV##Prefix##XY(const int32_t* a)                                   \
    {                                                                                                     \
        current->velocity[0] += Milli(a[0], a[2]);                                                        \
        current->velocity[1] += Milli(a[1], a[2]);                                                        \
        return 1;                                                                                         \
    }

// The empty prefix yields names such as Cmd_SetX and Cmd_AddVXY for the position; the second
// expansion yields Cmd_SetOffsetX and its siblings. One-axis commands read the value and then m,
// two-axis commands read x, y and one m for both. Cmd_SetXY with 1500, -250, 1 sets 1.5 and -0.25.
// The value commands leave the velocity alone, so a running move continues from the new place.
FL_PAIR_COMMANDS(, position, positionVelocity)
FL_PAIR_COMMANDS(Offset, offset, offsetVelocity)
#undef FL_PAIR_COMMANDS

int32_t GAME_CETCObjectBase::Cmd_SetVXOver(const int32_t* a)
{
    // Operands are distance, frames and m. Unlike Cmd_MoveX this leaves the position as it is, so
    // the object travels the distance from wherever it stands: 300 over 60 frames gives 5 a frame.
    current->positionVelocity[0] = Milli(a[0], a[2]) / float(Frames(a[1]));
    return 1;
}

// The y twin of Cmd_SetVXOver, with the same operand order; the x velocity stays as it was.
int32_t GAME_CETCObjectBase::Cmd_SetVYOver(const int32_t* a)
{
    // Frames keeps the divisor at 1 or more, so a frame count of 0 makes the whole distance the
    // velocity of one frame.
    current->positionVelocity[1] = Milli(a[0], a[2]) / float(Frames(a[1]));
    return 1;
}

// Operands are the x distance, the y distance, the frames and m. Both axes share the frame count,
// so they cover their distances in the same time and the path is a straight line.
int32_t GAME_CETCObjectBase::Cmd_SetVXYOver(const int32_t* a)
{
    current->positionVelocity[0] = Milli(a[0], a[3]) / float(Frames(a[2]));
    current->positionVelocity[1] = Milli(a[1], a[3]) / float(Frames(a[2]));
    return 1;
}

// Operands are from, to, frames and m. The position is overwritten with `from`, so this suits a
// move with a fixed start; Cmd_SetVXOver is the one that continues from the present place.
int32_t GAME_CETCObjectBase::Cmd_MoveX(const int32_t* a)
{
    Move(current->position[0], current->positionVelocity[0], a[0], a[1], a[2], a[3]);
    return 1;
}

// Works like Cmd_MoveX on index 1, leaving x and its velocity untouched, so separate x and y moves
// can overlap with different lengths.
int32_t GAME_CETCObjectBase::Cmd_MoveY(const int32_t* a)
{
    Move(current->position[1], current->positionVelocity[1], a[0], a[1], a[2], a[3]);
    return 1;
}

// Operands are x0, y0, x1, y1, frames and m, so each axis picks every second word: 0 and 2 for x,
// 1 and 3 for y. With 0, 100, 60, 40, 30, 0 the object starts at (0, 100) and moves by (2, -2) a
// frame.
int32_t GAME_CETCObjectBase::Cmd_MoveXY(const int32_t* a)
{
    Move(current->position[0], current->positionVelocity[0], a[0], a[2], a[4], a[5]);
    Move(current->position[1], current->positionVelocity[1], a[1], a[3], a[4], a[5]);
    return 1;
}

// ---- Offset --------------------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_MoveOffsetX(const int32_t* a)
{
    // The offset is added to the position in GetAbsolutePosition, so this shifts the object
    // without changing the position that other commands set. The operand order matches Cmd_MoveX.
    Move(current->offset[0], current->offsetVelocity[0], a[0], a[1], a[2], a[3]);
    return 1;
}

// Operands are from, to, frames and m, as for the x offset; only index 1 of the offset and of its
// velocity changes.
int32_t GAME_CETCObjectBase::Cmd_MoveOffsetY(const int32_t* a)
{
    Move(current->offset[1], current->offsetVelocity[1], a[0], a[1], a[2], a[3]);
    return 1;
}

// Reads x0, y0, x1, y1, frames and m. Cmd_PingPongOffsetXY also calls it with operands it builds
// itself, so a change to this order has to be made there too.
int32_t GAME_CETCObjectBase::Cmd_MoveOffsetXY(const int32_t* a)
{
    Move(current->offset[0], current->offsetVelocity[0], a[0], a[2], a[4], a[5]);
    Move(current->offset[1], current->offsetVelocity[1], a[1], a[3], a[4], a[5]);
    return 1;
}

// Back and forth between two points: parameter word 6 counts the runs; at every multiple
// of `frames` the motion starts again, towards the second point on even periods and back on
// odd ones. Fewer than 1 frame moves nothing (the counter would be taken modulo 0).
template <class StartMove>
void PingPong(GAME_CETCObjParam& o, const int32_t* a, int32_t frames, StartMove start)
{
    // The test comes before the counter is touched, so a call that does nothing also leaves the
    // rhythm unchanged.
    if (frames < 1)
        return;
    // A reference into the object's own parameter words: the count has to survive from one call to
    // the next, and each object keeps its own pace.
    int32_t& c = o.paramWords[kPingPongCounter];
    // With 10 frames and a counter starting at 0, the first call starts the way out, the call that
    // finds 10 starts the way back, and the call that finds 20 starts the way out again. The calls
    // in between only count, so the command has to be run once a frame for `frames` to mean
    // frames.
    if (c % frames == 0) {
        if ((c / frames) % 2 == 1) {
            // The two points trade places, words 2 and 3 before words 0 and 1, while words 4 and 5
            // pass through unchanged. The return therefore starts exactly on the second point,
            // which also removes rounding left over from the way out.
            const int32_t back[6] = {a[2], a[3], a[0], a[1], a[4], a[5]};
            start(back);
        } else {
            // Restarting on the first point with a counter of 0 closes the cycle, so the count
            // stays within two periods however long the motion runs.
            start(a);
            c = 0;
        }
    }
    // Counting after the start makes the starting call number one of its period; the next start
    // follows exactly `frames` calls later.
    ++c;
}

// Operands are those of Cmd_MoveOffsetXY: two points, the frames in word 4 and m in word 5. A
// script has to repeat this command every frame, since a single call starts only the first run.
int32_t GAME_CETCObjectBase::Cmd_PingPongOffsetXY(const int32_t* a)
{
    PingPong(*current, a, a[4], [this](const int32_t* ops) {
        // The words are copied into an array of their own so that the move gets either the
        // original or the swapped points in the order it expects.
        const int32_t move[7] = {ops[0], ops[1], ops[2], ops[3], ops[4], ops[5], 0};
        Cmd_MoveOffsetXY(move);
    });
    return 1;
}

// Mirrors the x offset when the object's variable equals the operand, so one script can serve
// objects that enter from opposite sides. The y offset is not affected.
int32_t GAME_CETCObjectBase::Cmd_FlipOffsetIfVar(const int32_t* a)
{
    if (current->variable == a[0]) {
        // Value and velocity have to change sign together, otherwise a running move would head the
        // wrong way: offset 40 with velocity -2 becomes -40 with 2 and still approaches 0. Running
        // the command twice restores the first state.
        current->offset[0] = -current->offset[0];
        current->offsetVelocity[0] = -current->offsetVelocity[0];
    }
    return 1;
}

// ---- Alpha ---------------------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_SetAlpha255(const int32_t* a)
{
    // The operand counts in 255ths while the stored alpha runs from 0 to 1. With m set it is in
    // thousandths of a 255th, so 127500 becomes 127.5 and then 0.5. Anything beyond 0 to 255 ends
    // at the nearer limit.
    current->alpha = Clamp01(Milli(a[0], a[1]) / 255.0f);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddAlpha255(const int32_t* a)
{
    // The sum is clamped and not the operand, so adding 100 to an alpha of 0.9 stops at 1 and the
    // excess is lost; subtracting 100 afterwards starts from 1.
    current->alpha = Clamp01(current->alpha + Milli(a[0], a[1]) / 255.0f);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetVAlpha255(const int32_t* a)
{
    // Shares the 255 scale of the value commands but has no clamp: -51 gives -0.2 a frame, which
    // takes an alpha of 1 to 0 in five frames.
    current->alphaVelocity = Milli(a[0], a[1]) / 255.0f;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddVAlpha255(const int32_t* a)
{
    // Changes the speed of a running fade without touching the alpha reached so far; adding the
    // exact opposite of the velocity halts the fade.
    current->alphaVelocity += Milli(a[0], a[1]) / 255.0f;
    return 1;
}

// Operands are from, to, frames and m, with both ends on the 255 scale.
int32_t GAME_CETCObjectBase::Cmd_FadeAlpha255(const int32_t* a)
{
    // Move works in 255ths first and both results are then brought to the 0 to 1 scale, so value
    // and velocity have to be divided alike. From 255 to 0 over 30 frames gives -8.5, stored as
    // about -0.033, with alpha starting at 1.
    Move(current->alpha, current->alphaVelocity, a[0], a[1], a[2], a[3]);
    // Only the start is clamped. The velocity comes from the operands as given, so a start above
    // 255 would still fade at the speed of the full distance.
    current->alpha = Clamp01(current->alpha / 255.0f);
    current->alphaVelocity /= 255.0f;
    return 1;
}

// From here on the alpha commands take thousandths of the full 0 to 1 range and have no m switch:
// 500 is half, where the 255 variants would need 127.5.
int32_t GAME_CETCObjectBase::Cmd_SetAlpha(const int32_t* a)
{
    current->alpha = Clamp01(Thousandths(a[0]));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddAlpha(const int32_t* a)
{
    // As with the 255 variant, the clamp follows the addition, so repeated calls settle at 0 or 1
    // and do not build up an excess.
    current->alpha = Clamp01(current->alpha + Thousandths(a[0]));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetVAlpha(const int32_t* a)
{
    // In thousandths a frame: 50 takes an alpha of 0 to 1 in twenty frames.
    current->alphaVelocity = Thousandths(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddVAlpha(const int32_t* a)
{
    // Adds to the velocity only. The alpha itself changes when the script step next applies it.
    current->alphaVelocity += Thousandths(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_FadeAlpha(const int32_t* a)
{
    // Operands are from, to and frames. From 0 to 1000 over 20 frames starts at 0 and adds 0.05 a
    // frame; the clamp that follows concerns the start value alone.
    MoveMilli(current->alpha, current->alphaVelocity, a[0], a[1], a[2]);
    current->alpha = Clamp01(current->alpha);
    return 1;
}

// ---- Scale (thousandths) -------------------------------------------------------------------------

#define FL_MILLI_PAIR(Name, field, index)                                                                 \
    int32_t GAME_CETCObjectBase::Cmd_Set##Name(const int32_t* a)                                          \
    {                                                                                                     \
        current->field[index] = Thousandths(a[0]);                                                        \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_Add##Name(const int32_t* a)                                          \
    {                                                                                                     \
        current->field[index] += Thousandths(a[0]);                                                       \
        return 1;                                                                                         \
    }

// Each expansion makes a Set and an Add command for one float, with a single operand in which 1000
// means 1.0. The last two aim the same macro at the velocities, which is how Cmd_SetVScaleX and
// Cmd_AddVScaleX arise.
FL_MILLI_PAIR(ScaleX, scale, 0)
FL_MILLI_PAIR(ScaleY, scale, 1)
FL_MILLI_PAIR(VScaleX, scaleVelocity, 0)
FL_MILLI_PAIR(VScaleY, scaleVelocity, 1)
#undef FL_MILLI_PAIR

int32_t GAME_CETCObjectBase::Cmd_SetScaleXY(const int32_t* a)
{
    // The axes have separate operands, so 1000, 500 keeps the width and halves the height. A
    // running scale velocity is kept and goes on from the new values.
    current->scale[0] = Thousandths(a[0]);
    current->scale[1] = Thousandths(a[1]);
    return 1;
}

// Adds a fixed amount and does not multiply: 100 takes a scale of 1.0 to 1.1 and a scale of 2.0 to
// 2.1.
int32_t GAME_CETCObjectBase::Cmd_AddScaleXY(const int32_t* a)
{
    current->scale[0] += Thousandths(a[0]);
    current->scale[1] += Thousandths(a[1]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetVScaleXY(const int32_t* a)
{
    // Velocities are added once a frame like the others, so the growth is linear: 20 gives 0.02 a
    // frame and raises 1.0 to 2.0 in fifty frames.
    current->scaleVelocity[0] = Thousandths(a[0]);
    current->scaleVelocity[1] = Thousandths(a[1]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddVScaleXY(const int32_t* a)
{
    // Alters the growth rate of each axis on its own; the scale already reached is not touched.
    current->scaleVelocity[0] += Thousandths(a[0]);
    current->scaleVelocity[1] += Thousandths(a[1]);
    return 1;
}

// Operands are from, to and frames. There is no fourth word, because scale operands are in
// thousandths in any case.
int32_t GAME_CETCObjectBase::Cmd_ScaleX(const int32_t* a)
{
    MoveMilli(current->scale[0], current->scaleVelocity[0], a[0], a[1], a[2]);
    return 1;
}

// Same operands as Cmd_ScaleX, applied to the height; the two can run side by side with different
// frame counts.
int32_t GAME_CETCObjectBase::Cmd_ScaleY(const int32_t* a)
{
    MoveMilli(current->scale[1], current->scaleVelocity[1], a[0], a[1], a[2]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_ScaleXY(const int32_t* a)
{
    // Operands are x0, y0, x1, y1 and frames, in the interleaved order of Cmd_MoveXY. With 1000,
    // 1000, 1500, 500, 10 the width grows by 0.05 a frame while the height shrinks by 0.05.
    MoveMilli(current->scale[0], current->scaleVelocity[0], a[0], a[2], a[4]);
    MoveMilli(current->scale[1], current->scaleVelocity[1], a[1], a[3], a[4]);
    return 1;
}

// Shares PingPong and its counter word with the offset variant, and like it has to be run every
// frame. Word 4 holds the length of one run, so a full cycle takes twice as many frames.
int32_t GAME_CETCObjectBase::Cmd_PingPongScaleXY(const int32_t* a)
{
    PingPong(*current, a, a[4], [this](const int32_t* ops) {
        // Word 5 is filled with 0 because the scale move has no m switch and reads only the first
        // five words.
        const int32_t move[7] = {ops[0], ops[1], ops[2], ops[3], ops[4], 0, 0};
        Cmd_ScaleXY(move);
    });
    return 1;
}

// ---- Rotations and depth -------------------------------------------------------------------------

#define FL_CHANNEL_COMMANDS(Set, Add, SetV, AddV, MoveName, value, velocity)                             \
    int32_t GAME_CETCObjectBase::Cmd_##Set(const int32_t* a)                                              \
    {                                                                                                     \
        current->value = Milli(a[0], a[1]);                                                               \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##Add(const int32_t* a)                                              \
    {                                                                                                     \
        current->value += Milli(a[0], a[1]);                                                              \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##SetV(const int32_t* a)                                             \
    {                                                                                                     \
        current->velocity = Milli(a[0], a[1]);                                                            \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##AddV(const int32_t* a)                                             \
    {                                                                                                     \
        current->velocity += Milli(a[0], a[1]);                                                           \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##MoveName(const int32_t* a)                                         \
    {                                                                                                     \
        Move(current->value, current->velocity, a[0], a[1], a[2], a[3]);                                  \
        return 1;                                                                                         \
    }

// Each expansion makes five commands for one float and its velocity. Set and add commands read a
// value and m, the move reads from, to, frames and m. The text painter treats rotationZ as
// degrees, so for text Cmd_Rotate with 0, 360, 60, 0 turns 6 degrees a frame. Angles are not
// wrapped and keep growing past 360. Cmd_SetDepth writes `depth`, whereas the text painter takes
// its depth from priority1.
FL_CHANNEL_COMMANDS(SetRotation, AddRotation, SetVRotation, AddVRotation, Rotate, rotationZ, rotationZVelocity)
FL_CHANNEL_COMMANDS(SetRotationX, AddRotationX, SetVRotationX, AddVRotationX, RotateX, rotationX, rotationXVelocity)
FL_CHANNEL_COMMANDS(SetRotationY, AddRotationY, SetVRotationY, AddVRotationY, RotateY, rotationY, rotationYVelocity)
FL_CHANNEL_COMMANDS(SetDepth, AddDepth, SetVDepth, AddVDepth, MoveDepth, depth, depthVelocity)
#undef FL_CHANNEL_COMMANDS

// ---- Pivot ---------------------------------------------------------------------------------------

namespace {

// The pivot commands go through here so that the pivot, the entry-mode flag and the legacy share
// stay in step. A pivot of 64 at a legacy scale of 2 stores a share of 32; a later scale of 3 then
// moves the pivot to 96 in SetLegacyScaleOf.
void SetPivotOf(GAME_CETCObjParam& o, int32_t axis, float v)
{
    o.pivot[axis] = v;
    o.flags |= Obj::kFlagEntryMode;
    // A legacy sprite keeps its pivot as a share of its scale; a scale of 0 keeps the share.
    if ((o.flags & Obj::kFlagLegacySprite) && o.legacy.scale[axis] != 0.0f)
        o.legacy.factor[axis] = o.pivot[axis] / o.legacy.scale[axis];
}

} // namespace

// Takes whole units without an m switch; Cmd_SetPivotXYMilli is the variant for fractions.
int32_t GAME_CETCObjectBase::Cmd_SetPivotX(const int32_t* a)
{
    SetPivotOf(*current, 0, float(a[0]));
    return 1;
}

// Axis 1 has its own share and its own test for a scale of 0, so it can be set independently of x.
int32_t GAME_CETCObjectBase::Cmd_SetPivotY(const int32_t* a)
{
    SetPivotOf(*current, 1, float(a[0]));
    return 1;
}

// One call for each axis, because the legacy share is worked out for one axis at a time from that
// axis's scale.
int32_t GAME_CETCObjectBase::Cmd_SetPivotXY(const int32_t* a)
{
    SetPivotOf(*current, 0, float(a[0]));
    SetPivotOf(*current, 1, float(a[1]));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetPivotXYAlt(const int32_t* a)
{
    // Same effect as Cmd_SetPivotXY, but the pivot sits in words 2 and 3. Words 0 and 1 belong to
    // the operand list and are not used here.
    SetPivotOf(*current, 0, float(a[2]));
    SetPivotOf(*current, 1, float(a[3]));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetPivotXYMilli(const int32_t* a)
{
    // Keeps the operand places of Cmd_SetPivotXYAlt and adds m in word 4, one switch for both
    // axes: 12500 with m set gives a pivot of 12.5.
    SetPivotOf(*current, 0, Milli(a[2], a[4]));
    SetPivotOf(*current, 1, Milli(a[3], a[4]));
    return 1;
}

// ---- Colour and add colour -----------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_SetColorFrom(const int32_t* a)
{
    // The whole word is replaced, so the top byte becomes 0. The single-byte commands below keep
    // the top byte, and the player colour commands set it to 0xFF.
    current->colorFrom = Rgb(a[0], a[1], a[2]);
    return 1;
}

// Sets the second colour only; colorFrom and the colour parameter keep their values, so the three
// can be set in any order.
int32_t GAME_CETCObjectBase::Cmd_SetColorTo(const int32_t* a)
{
    current->colorTo = Rgb(a[0], a[1], a[2]);
    return 1;
}

// Makes a command that replaces one byte and leaves the rest of the word alone, which lets a
// script alter red without knowing green and blue.
#define FL_COLOR_BYTE(Name, field, shift)                                                                 \
    int32_t GAME_CETCObjectBase::Cmd_##Name(const int32_t* a)                                             \
    {                                                                                                     \
        SetColorByte(current->field, shift, a[0]);                                                        \
        return 1;                                                                                         \
    }

// The shift picks the component in the layout that Rgb builds: 16 for red, 8 for green, 0 for
// blue. A wrong shift here would silently swap components between these commands and the ones that
// set a whole colour.
FL_COLOR_BYTE(SetColorFromR, colorFrom, 16)
FL_COLOR_BYTE(SetColorFromG, colorFrom, 8)
FL_COLOR_BYTE(SetColorFromB, colorFrom, 0)
FL_COLOR_BYTE(SetColorToR, colorTo, 16)
FL_COLOR_BYTE(SetColorToG, colorTo, 8)
FL_COLOR_BYTE(SetColorToB, colorTo, 0)
FL_COLOR_BYTE(SetAddColorFromR, addColorFrom, 16)
FL_COLOR_BYTE(SetAddColorFromG, addColorFrom, 8)
FL_COLOR_BYTE(SetAddColorFromB, addColorFrom, 0)
FL_COLOR_BYTE(SetAddColorToR, addColorTo, 16)
FL_COLOR_BYTE(SetAddColorToG, addColorTo, 8)
FL_COLOR_BYTE(SetAddColorToB, addColorTo, 0)
#undef FL_COLOR_BYTE

#define FL_PARAM_COMMANDS(Set, Add, SetV, AddV, Fade, value, velocity)                                   \
    int32_t GAME_CETCObjectBase::Cmd_##Set(const int32_t* a)                                              \
    {                                                                                                     \
        current->value = Thousandths(a[0]);                                                               \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##Add(const int32_t* a)                                              \
    {                                                                                                     \
        current->value += Thousandths(a[0]);                                                              \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##SetV(const int32_t* a)                                             \
    {                                                                                                     \
        current->velocity = Thousandths(a[0]);                                                            \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##AddV(const int32_t* a)                                             \
    {                                                                                                     \
        current->velocity += Thousandths(a[0]);                                                           \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##Fade(const int32_t* a)                                             \
    {                                                                                                     \
        MoveMilli(current->value, current->velocity, a[0], a[1], a[2]);                                   \
        return 1;                                                                                         \
    }

FL_PARAM_COMMANDS(SetColorParam, AddColorParam, SetVColorParam, AddVColorParam, ColorFade, colorParam,
                  colorParamVelocity)
FL_PARAM_COMMANDS(SetAddParam, AddAddParam, SetVAddParam, AddVAddParam, AddColorFade, addParam, addParamVelocity)
FL_PARAM_COMMANDS(SetDistortionStrength, AddDistortionStrength, SetVDistortionStrength, AddVDistortionStrength,
                  DistortionStrengthFade, distortion.strength, distortion.strengthVelocity)
FL_PARAM_COMMANDS(SetDistortionPhase, AddDistortionPhase, SetVDistortionPhase, AddVDistortionPhase,
                  DistortionPhaseFade, distortion.phase, distortion.phaseVelocity)
#undef FL_PARAM_COMMANDS

int32_t GAME_CETCObjectBase::Cmd_SetAddColorFrom(const int32_t* a)
{
    // The add colours are a separate pair with their own parameter, addParam, so they can be
    // animated independently of colorFrom and colorTo.
    current->addColorFrom = Rgb(a[0], a[1], a[2]);
    return 1;
}

// Operands are red, green and blue, each from 0 to 255; the top byte ends up 0 as it does for the
// other whole-colour commands.
int32_t GAME_CETCObjectBase::Cmd_SetAddColorTo(const int32_t* a)
{
    current->addColorTo = Rgb(a[0], a[1], a[2]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetColorFromPlayer(const int32_t* a)
{
    // The operand is a player index and not a character id. One outside 0 to 3 yields opaque black
    // and does not leave the earlier colour in place.
    current->colorFrom = GetPlayerCharacterColor(a[0]);
    return 1;
}

// Takes no operands: the player is looked up when the command runs, so the colour does not follow
// a later change of main player unless the script runs it again.
int32_t GAME_CETCObjectBase::Cmd_SetColorFromMainPlayer(const int32_t*)
{
    current->colorFrom = GetPlayerCharacterColor(GetGameState()->GetMainPlayer());
    return 1;
}

// ---- Distortion ----------------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_SetDistortionTexture(const int32_t* a)
{
    // The name comes from the script strings of the object's own group, so the same operand can
    // name different textures in different groups.
    int32_t handle = 0;
    const char* name = GAME_CETCManager::GetInstance().GetScriptString(a[0], current->group);
    // The handle is put back to 0 on failure, so whatever the search left in it is not stored. A
    // name that is not found therefore replaces the earlier texture with 0 and does not keep it.
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        handle = 0;
    current->distortion.texture = handle;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetDistortionScales(const int32_t* a)
{
    // The first two operands are thousandths and the third is a whole number: 500, 250, 8 stores
    // 0.5, 0.25 and 8.0.
    current->distortion.scales[0] = Thousandths(a[0]);
    current->distortion.scales[1] = Thousandths(a[1]);
    current->distortion.value = float(a[2]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetDistortionRect(const int32_t* a)
{
    // The flag marks the four values as set. It goes up even when all four are 0, so zeros count
    // as an explicit choice.
    current->distortion.overrideFlag = 1;
    for (int32_t i = 0; i < 4; ++i)
        current->distortion.overrides[i] = Thousandths(a[i]);
    return 1;
}

// ---- Extra texture stages ------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_SetStageCount(const int32_t* a)
{
    // Counts above kStages are cut to kStages, since a larger count would reach past the stage
    // array. Stages beyond the count keep their settings, and the other stage commands can fill
    // them before the count is raised.
    current->stageCount = a[0] >= Obj::kStages + 1 ? Obj::kStages : a[0];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetStageTexture(const int32_t* a)
{
    // Operand 1 is the stage. Testing it first avoids the string and texture lookups for a stage
    // that does not exist.
    if (!ValidStage(a[1]))
        return 1;
    int32_t handle = 0;
    const char* name = GAME_CETCManager::GetInstance().GetScriptString(a[0], current->group);
    // As with the distortion texture, a failed search stores 0 and thereby clears the texture the
    // stage had before.
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        handle = 0;
    current->stages[a[1]].texture = handle;
    return 1;
}

// The mode is fixed for each command, so the only operand is the stage number; the stage's
// texture, colours and motion are left as they are.
#define FL_STAGE_MODE(Name, value)                                                                        \
    int32_t GAME_CETCObjectBase::Cmd_##Name(const int32_t* a)                                             \
    {                                                                                                     \
        if (ValidStage(a[0]))                                                                             \
            current->stages[a[0]].mode = value;                                                           \
        return 1;                                                                                         \
    }

// One command for each mode number, since scripts choose the mode by command and not by operand. A
// further mode needs a line here and a matching declaration in the class.
FL_STAGE_MODE(SetStageMode1, 1)
FL_STAGE_MODE(SetStageMode2, 2)
FL_STAGE_MODE(SetStageMode5, 5)
FL_STAGE_MODE(SetStageMode15, 15)
#undef FL_STAGE_MODE

int32_t GAME_CETCObjectBase::Cmd_SetStageColorFrom(const int32_t* a)
{
    // Operands are alpha, red, green, blue and the stage. Unlike the object's own colours, a stage
    // colour carries a top byte from the script: 255, 16, 32, 48, 1 stores 0xFF102030 in stage 1.
    if (ValidStage(a[4]))
        current->stages[a[4]].colorFrom = (uint32_t(a[0]) << 24) | Rgb(a[1], a[2], a[3]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetStageColorTo(const int32_t* a)
{
    // Same operand order as Cmd_SetStageColorFrom. All components should lie between 0 and 255, as
    // Rgb does not mask them and would let larger ones reach the neighbouring byte.
    if (ValidStage(a[4]))
        current->stages[a[4]].colorTo = (uint32_t(a[0]) << 24) | Rgb(a[1], a[2], a[3]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetStageParam(const int32_t* a)
{
    // Operands are the value in thousandths and then the stage. The parameter is not clamped here,
    // so 1500 is stored as 1.5.
    if (ValidStage(a[1]))
        current->stages[a[1]].param = Thousandths(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetVStageParam(const int32_t* a)
{
    // Sets how much the stage's parameter changes a frame: 25 gives 0.025, so forty frames take it
    // from 0 to 1.
    if (ValidStage(a[1]))
        current->stages[a[1]].paramVelocity = Thousandths(a[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_StageFade(const int32_t* a)
{
    // Operands are from, to, frames and the stage. The stage comes last, as in the other stage
    // commands, which is why word 3 is tested before any of the others is used.
    if (ValidStage(a[3]))
        MoveMilli(current->stages[a[3]].param, current->stages[a[3]].paramVelocity, a[0], a[1], a[2]);
    return 1;
}

// The stage rectangle's x/y (or w/h) pairs: one value (v, s), both (x, y, s), a move of one
// (from, to, frames, s) or of both (x0, y0, x1, y1, frames, s); all in thousandths.
#define FL_STAGE_RECT(A, B, AB, a_, va_, b_, vb_)                                                         \
    int32_t GAME_CETCObjectBase::Cmd_SetStage##A(const int32_t* a)                                        \
    {                                                                                                     \
        if (ValidStage(a[1]))                                                                             \
            current->stages[a[1]].a_ = Thousandths(a[0]);                                                 \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_SetStage##B(const int32_t* a)                                        \
    {                                                                                                     \
        if (ValidStage(a[1]))                                                                             \
            current->stages[a[1]].b_ = Thousandths(a[0]);                                                 \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_SetStage##AB(const int32_t* a)                                       \
    {                                                                                                     \
        if (ValidStage(a[2])) {                                                                           \
            current->stages[a[2]].a_ = Thousandths(a[0]);                                                 \
            current->stages[a[2]].b_ = Thousandths(a[1]);                                                 \
        }                                                                                                 \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_SetVStage##A(const int32_t* a)                                       \
    {                                                                                                     \
        if (ValidStage(a[1]))                                                                             \
            current->stages[a[1]].va_ = Thousandths(a[0]);                                                \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_SetVStage##B(const int32_t* a)                                       \
    {                                                                                                     \
        if (ValidStage(a[1]))                                                                             \
            current->stages[a[1]].vb_ = Thousandths(a[0]);                                                \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_SetVStage##AB(const int32_t* a)                                      \
    {                                                                                                     \
        if (ValidStage(a[2])) {                                                                           \
            current->stages[a[2]].va_ = Thousandths(a[0]);                                                \
            current->stages[a[2]].vb_ = Thousandths(a[1]);                                                \
        }                                                                                                 \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_MoveStage##A(const int32_t* a)                                       \
    {                                                                                                     \
        if (ValidStage(a[3]))                                                                             \
            MoveMilli(current->stages[a[3]].a_, current->stages[a[3]].va_, a[0], a[1], a[2]);             \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_MoveStage##B(const int32_t* a)                                       \
    {                                                                                                     \
        if (ValidStage(a[3]))                                                                             \
            MoveMilli(current->stages[a[3]].b_, current->stages[a[3]].vb_, a[0], a[1], a[2]);             \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_MoveStage##AB(const int32_t* a)                                      \
    {                                                                                                     \
        if (ValidStage(a[5])) {                                                                           \
            MoveMilli(current->stages[a[5]].a_, current->stages[a[5]].va_, a[0], a[2], a[4]);             \
            MoveMilli(current->stages[a[5]].b_, current->stages[a[5]].vb_, a[1], a[3], a[4]);             \
        }                                                                                                 \
        return 1;                                                                                         \
    }

// The macro arguments pair each field with its velocity, so vx has to stand beside x and vw beside
// w. Cmd_MoveStageXY with 0, 0, 1000, 500, 50, 2 starts stage 2 at (0, 0) and moves it by 0.02 and
// 0.01 a frame. Setting a value does not stop a velocity that is already running.
FL_STAGE_RECT(X, Y, XY, x, vx, y, vy)
FL_STAGE_RECT(W, H, WH, w, vw, h, vh)
#undef FL_STAGE_RECT

int32_t GAME_CETCObjectBase::Cmd_SetStageSelector(const int32_t* a)
{
    // Reduced to 0 or 1, so a script may pass any non-zero number to switch it on.
    current->stageSelector = a[0] != 0 ? 1 : 0;
    return 1;
}

// The object's variable serves as the player index and the only operand is the stage. The variable
// has to be set before this runs, because the colour is looked up once.
int32_t GAME_CETCObjectBase::Cmd_SetStageColorFromVarPlayer(const int32_t* a)
{
    // A variable outside 0 to 3 gives opaque black through the check in CharacterColorOf. The top
    // byte is 0xFF in either case.
    if (ValidStage(a[0]))
        current->stages[a[0]].colorFrom = GetPlayerCharacterColor(current->variable);
    return 1;
}

// ---- Drawing entries -----------------------------------------------------------------------------

namespace {

// The next drawing entry, of that kind; null when twelve exist.
Entry* AppendEntry(GAME_CETCObjParam& o, int32_t kind)
{
    // The count is tested for both limits because it becomes an array index right after. On null
    // the callers skip their writes, so a full list drops the new entry without any sign to the
    // script.
    if (o.entryCount < 0 || o.entryCount >= Obj::kDrawEntries)
        return nullptr;
    // The entry is the one at the old count, and the count then grows by one. Only the kind is
    // written: geometry, source, colour and velocities keep what the slot held, so callers must
    // fill whatever they depend on.
    Entry& e = o.entries[o.entryCount++];
    e.kind = kind;
    return &e;
}

// trunc(alpha x 255 / 1000) in the alpha byte, kept to a byte.
uint32_t AlphaByte(int32_t alpha)
{
    // The product is taken in 64 bits, since an operand above about 8.4 million times 255 would
    // overflow 32. 500 gives 127.5, cut to 127, or 0x7F000000 after the shift; 2000 gives 510 and
    // is held at 255.
    int64_t a = int64_t(alpha) * 255 / 1000;
    a = a < 0 ? 0 : (a > 255 ? 255 : a);
    return uint32_t(a) << 24;
}

// Fills the first four of eight floats, the same storage the point commands address as pairs. For
// a rectangle, point 0 is therefore x and y and point 1 is width and height, so Cmd_MoveEntryPoint
// on point 1 animates the size. Values 4 to 7 stay as they were.
void SetRect(float (&values)[8], float x, float y, float w, float h)
{
    values[0] = x;
    values[1] = y;
    values[2] = w;
    values[3] = h;
}

} // namespace

int32_t GAME_CETCObjectBase::Cmd_AddColorRect(const int32_t* a)
{
    // Operands are x, y, width, height and alpha in thousandths. AlphaByte leaves the lower three
    // bytes 0, so the rectangle is black with the given alpha.
    if (Entry* e = AppendEntry(*current, 3)) {
        SetRect(e->geometry, float(a[0]), float(a[1]), float(a[2]), float(a[3]));
        e->color = AlphaByte(a[4]);
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddWhiteRect(const int32_t* a)
{
    if (Entry* e = AppendEntry(*current, 3)) {
        SetRect(e->geometry, float(a[0]), float(a[1]), float(a[2]), float(a[3]));
        // Differs from Cmd_AddColorRect only in the colour: alpha 1000 gives 0xFFFFFFFF here and
        // 0xFF000000 there.
        e->color = AlphaByte(a[4]) | 0xFFFFFFu;
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddLine(const int32_t* a)
{
    // Entries of kind 4 use the same first four geometry values as rectangles, stored in operand
    // order, and are white. SetRect serves here as a plain store of four numbers.
    if (Entry* e = AppendEntry(*current, 4)) {
        SetRect(e->geometry, float(a[0]), float(a[1]), float(a[2]), float(a[3]));
        e->color = AlphaByte(a[4]) | 0xFFFFFFu;
    }
    return 1;
}

// Operands are the texture slot, the source x and y, and a width and height that serve for both
// the source and the drawn size, so the image starts out unscaled.
int32_t GAME_CETCObjectBase::Cmd_AddImageEntry(const int32_t* a)
{
    // The slot is tested before AppendEntry, so a bad slot does not use up one of the limited
    // entries.
    if (a[0] < 0 || a[0] >= Obj::kTextureSlots)
        return 1;
    if (Entry* e = AppendEntry(*current, 0)) {
        e->textureSlot = a[0];
        // The rectangle is centred on the object's origin. The halving is done on integers, so a
        // width of 65 starts at -32 and leaves one more unit on the right than on the left.
        SetRect(e->geometry, float(-(a[3] / 2)), float(-(a[4] / 2)), float(a[3]), float(a[4]));
        SetRect(e->source, float(a[1]), float(a[2]), float(a[3]), float(a[4]));
    }
    return 1;
}

// Builds an image entry from texture slot 0 with Cmd_AddImageEntry, then changes its origin and
// source so that the image can repeat. Operands are the width and height of the area to cover,
// before scaling.
int32_t GAME_CETCObjectBase::Cmd_AddScrollImageEntry(const int32_t* a)
{
    GAME_CETCObjParam& o = *current;
    const float s = o.positionScale;
    // Cmd_AddImageEntry returns 1 whether or not it appended anything, so comparing the count is
    // the way to tell.
    const int32_t before = o.entryCount;
    // The drawn size is multiplied by the object's position scale and cut to whole units: 1280 at
    // a scale of 1.5 gives 1920. Slot and source position are 0.
    const int32_t image[7] = {0, 0, 0, int32_t(float(a[0]) * s), int32_t(float(a[1]) * s), 0, 0};
    Cmd_AddImageEntry(image);
    if (o.entryCount == before)
        return 1;
    // The flags go up only after the entry exists, so a full list leaves the object as it was.
    o.flags |= kFlagScrollEntry | Obj::kFlagSkipFirst;
    Entry& e = o.entries[o.entryCount - 1];
    // Undoes the centring done by Cmd_AddImageEntry, so the area begins at the object's origin.
    // The scaled width and height stay in place.
    e.geometry[0] = e.geometry[1] = 0.0f;
    if (TextureListManager::GetInstance()->GetTextureList(o.textures[0].handle)) {
        // The image repeats vertically; a texture of no height starts at the top.
        const int32_t h = o.textures[0].height;
        // Places the start of the source so that its end falls on a whole number of repeats. With
        // a height of 720 and a texture 256 high the remainder is 208, so y is -208 and the source
        // ends at 512, two full textures. The test on h also prevents a division by 0.
        const int32_t y = h > 0 ? -(a[1] % h) : 0;
        // The source takes the unscaled operands while the geometry keeps the scaled ones, so the
        // position scale enlarges the picture and does not show more of it.
        SetRect(e.source, 0.0f, float(y), float(a[0]), float(a[1]));
    }
    return 1;
}

// The last three arguments say which operand words hold the value, the point and the entry, so
// commands with different operand layouts share one body. Component 0 is x and 1 is y. Both
// indices are tested before the write.
#define FL_ENTRY_VALUE(Name, field, component, valueIndex, pointIndex, entryIndex)                        \
    int32_t GAME_CETCObjectBase::Cmd_##Name(const int32_t* a)                                             \
    {                                                                                                     \
        if (ValidPoint(a[pointIndex]) && ValidEntry(a[entryIndex]))                                       \
            current->entries[a[entryIndex]].field[a[pointIndex] * 2 + component] = float(a[valueIndex]);  \
        return 1;                                                                                         \
    }
// The two-axis form has a fixed layout of x, y, point and entry, and one test covers both writes,
// so a point is changed either completely or not at all.
#define FL_ENTRY_PAIR(Name, field)                                                                        \
    int32_t GAME_CETCObjectBase::Cmd_##Name(const int32_t* a)                                             \
    {                                                                                                     \
        if (ValidPoint(a[2]) && ValidEntry(a[3])) {                                                       \
            current->entries[a[3]].field[a[2] * 2] = float(a[0]);                                         \
            current->entries[a[3]].field[a[2] * 2 + 1] = float(a[1]);                                     \
        }                                                                                                 \
        return 1;                                                                                         \
    }

// The plain forms read value, point and entry; the Alt forms skip word 1 and read the point and
// entry one word later. Cmd_SetEntryPointY with 50, 2, 0 writes geometry[5] of entry 0. Values are
// whole units without an m switch, velocities included, so the slowest motion these commands can
// give is one unit a frame.
FL_ENTRY_VALUE(SetEntryPointX, geometry, 0, 0, 1, 2)
FL_ENTRY_VALUE(SetEntryPointXAlt, geometry, 0, 0, 2, 3)
FL_ENTRY_VALUE(SetEntryPointY, geometry, 1, 0, 1, 2)
FL_ENTRY_VALUE(SetEntryPointYAlt, geometry, 1, 0, 2, 3)
FL_ENTRY_PAIR(SetEntryPoint, geometry)
FL_ENTRY_VALUE(SetEntrySourceX, source, 0, 0, 1, 2)
FL_ENTRY_VALUE(SetEntrySourceY, source, 1, 0, 1, 2)
FL_ENTRY_PAIR(SetEntrySource, source)
FL_ENTRY_VALUE(SetEntryPointVX, geometryVelocity, 0, 0, 1, 2)
FL_ENTRY_VALUE(SetEntryPointVY, geometryVelocity, 1, 0, 1, 2)
FL_ENTRY_PAIR(SetEntryPointV, geometryVelocity)
FL_ENTRY_VALUE(SetEntrySourceVX, sourceVelocity, 0, 0, 1, 2)
FL_ENTRY_VALUE(SetEntrySourceVY, sourceVelocity, 1, 0, 1, 2)
FL_ENTRY_PAIR(SetEntrySourceV, sourceVelocity)
#undef FL_ENTRY_VALUE
#undef FL_ENTRY_PAIR

int32_t GAME_CETCObjectBase::Cmd_SetEntrySourceVXMilli(const int32_t* a)
{
    // Operands are the velocity, the point, the entry and m, which allows fractions: 250 with m
    // set scrolls the source by a quarter of a unit a frame.
    if (ValidPoint(a[1]) && ValidEntry(a[2])) {
        current->entries[a[2]].sourceVelocity[a[1] * 2] = Milli(a[0], a[3]);
        // The flag belongs to the object and not to the entry, and it is raised only when both
        // indices were valid. Cmd_AddScrollImageEntry raises the same one.
        current->flags |= Obj::kFlagSkipFirst;
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetEntrySourceVYMilli(const int32_t* a)
{
    // Same operands as the x variant, written to the odd index of the pair; the object's flags are
    // not changed here.
    if (ValidPoint(a[1]) && ValidEntry(a[2]))
        current->entries[a[2]].sourceVelocity[a[1] * 2 + 1] = Milli(a[0], a[3]);
    return 1;
}

// Makes moves for x, y and both. One axis reads from, to, frames, point and entry; both read x0,
// y0, x1, y1, frames, point and entry. m is fixed at 0, so the ends are whole units, though the
// velocity may be a fraction.
#define FL_ENTRY_MOVES(X, Y, XY, field, velocity)                                                         \
    int32_t GAME_CETCObjectBase::Cmd_##X(const int32_t* a)                                                \
    {                                                                                                     \
        if (ValidPoint(a[3]) && ValidEntry(a[4])) {                                                       \
            Entry& e = current->entries[a[4]];                                                            \
            Move(e.field[a[3] * 2], e.velocity[a[3] * 2], a[0], a[1], a[2], 0);                           \
        }                                                                                                 \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##Y(const int32_t* a)                                                \
    {                                                                                                     \
        if (ValidPoint(a[3]) && ValidEntry(a[4])) {                                                       \
            Entry& e = current->entries[a[4]];                                                            \
            Move(e.field[a[3] * 2 + 1], e.velocity[a[3] * 2 + 1], a[0], a[1], a[2], 0);                   \
        }                                                                                                 \
        return 1;                                                                                         \
    }                                                                                                     \
    int32_t GAME_CETCObjectBase::Cmd_##XY(const int32_t* a)                                               \
    {                                                                                                     \
        if (ValidPoint(a[5]) && ValidEntry(a[6])) {                                                       \
            Entry& e = current->entries[a[6]];                                                            \
            Move(e.field[a[5] * 2], e.velocity[a[5] * 2], a[0], a[2], a[4], 0);                           \
            Move(e.field[a[5] * 2 + 1], e.velocity[a[5] * 2 + 1], a[1], a[3], a[4], 0);                   \
        }                                                                                                 \
        return 1;                                                                                         \
    }

// Each value array is paired with its own velocity array, and both are indexed alike, so a point's
// speed sits at the same index as the point. Cmd_MoveEntrySource with 0, 0, 128, 64, 32, 0, 2
// moves point 0 of entry 2's source by (4, 2) a frame.
FL_ENTRY_MOVES(MoveEntryPointX, MoveEntryPointY, MoveEntryPoint, geometry, geometryVelocity)
FL_ENTRY_MOVES(MoveEntrySourceX, MoveEntrySourceY, MoveEntrySource, source, sourceVelocity)
#undef FL_ENTRY_MOVES

// ---- Legacy sprite -------------------------------------------------------------------------------

namespace {

// The legacy scale of one axis; the pivot follows it.
void SetLegacyScaleOf(GAME_CETCObjParam& o, int32_t axis, float v)
{
    // The reverse of SetPivotOf: there the share follows the pivot, here the pivot follows the
    // share. At a scale of 0 the pivot becomes 0 but the share survives, so the next non-zero
    // scale brings the pivot back.
    o.legacy.scale[axis] = v;
    o.pivot[axis] = o.legacy.scale[axis] * o.legacy.factor[axis];
}

// The legacy commands ask this first, so on an object without the flag they change nothing.
// Cmd_SetLegacySprite therefore has to run before them.
bool IsLegacy(const GAME_CETCObjParam& o) { return (o.flags & Obj::kFlagLegacySprite) != 0; }

} // namespace

// Turns the object into a legacy sprite. Operands are three x/y pairs, scale, centre and extra,
// read through FloatOperand and not converted from integers as most other commands do.
int32_t GAME_CETCObjectBase::Cmd_SetLegacySprite(const int32_t* a)
{
    GAME_CETCObjParam& o = *current;
    o.flags |= Obj::kFlagLegacySprite;
    o.legacy.kind = 1;
    // The pivot itself does not move. Its share is worked out from the new scale, so a pivot of 50
    // with a scale of 2 stores 25. A pivot set earlier is thus taken over, and one set later
    // updates the share in SetPivotOf.
    for (int32_t i = 0; i < 2; ++i) {
        o.legacy.scale[i] = FloatOperand(a, i);
        o.legacy.centre[i] = FloatOperand(a, 2 + i);
        o.legacy.extra[i] = FloatOperand(a, 4 + i);
        // A scale of 0 leaves the share of the pivot as it was.
        if (o.legacy.scale[i] != 0.0f)
            o.legacy.factor[i] = o.pivot[i] / o.legacy.scale[i];
    }
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetLegacyScaleX(const int32_t* a)
{
    // The value is read with FloatOperand and m only decides on the division by 1000.
    // SetLegacyScaleOf is used and not a direct write, because the pivot has to follow the scale.
    if (IsLegacy(*current))
        SetLegacyScaleOf(*current, 0, a[1] ? FloatOperand(a, 0) / 1000.0f : FloatOperand(a, 0));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetLegacyScaleY(const int32_t* a)
{
    // As for x, with the value still in word 0 and m in word 1; only the axis passed on differs.
    if (IsLegacy(*current))
        SetLegacyScaleOf(*current, 1, a[1] ? FloatOperand(a, 0) / 1000.0f : FloatOperand(a, 0));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddLegacyScaleX(const int32_t* a)
{
    // Here the amount is an integer operand through Milli, unlike the set command, which uses
    // FloatOperand. The sum passes through SetLegacyScaleOf so that the pivot moves with it.
    if (IsLegacy(*current))
        SetLegacyScaleOf(*current, 0, current->legacy.scale[0] + Milli(a[0], a[1]));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddLegacyScaleY(const int32_t* a)
{
    // Adding 500 with m set to a scale of 2 gives 2.5, and a share of 20 then moves the y pivot
    // from 40 to 50.
    if (IsLegacy(*current))
        SetLegacyScaleOf(*current, 1, current->legacy.scale[1] + Milli(a[0], a[1]));
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetLegacyVScaleX(const int32_t* a)
{
    // Only the velocity is stored, so neither the scale nor the pivot changes at this point and a
    // direct write is enough.
    if (IsLegacy(*current))
        current->legacy.scaleVelocity[0] = a[1] ? FloatOperand(a, 0) / 1000.0f : FloatOperand(a, 0);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetLegacyVScaleY(const int32_t* a)
{
    // The y velocity, read the same way as the x one; setting 0 halts the growth of this axis
    // alone.
    if (IsLegacy(*current))
        current->legacy.scaleVelocity[1] = a[1] ? FloatOperand(a, 0) / 1000.0f : FloatOperand(a, 0);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddLegacyVScaleX(const int32_t* a)
{
    // Like the other legacy add commands this takes an integer operand with the m switch, and it
    // leaves the pivot alone.
    if (IsLegacy(*current))
        current->legacy.scaleVelocity[0] += Milli(a[0], a[1]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_AddLegacyVScaleY(const int32_t* a)
{
    // Speeds up or slows down the growth of the y axis from whatever velocity it has now.
    if (IsLegacy(*current))
        current->legacy.scaleVelocity[1] += Milli(a[0], a[1]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_LegacyScaleX(const int32_t* a)
{
    if (IsLegacy(*current)) {
        // Move writes its start through a plain reference, which would leave the pivot behind. The
        // start is therefore caught in a local and handed to SetLegacyScaleOf, while the velocity
        // can go straight to its field.
        float value = 0.0f;
        Move(value, current->legacy.scaleVelocity[0], a[0], a[1], a[2], a[3]);
        SetLegacyScaleOf(*current, 0, value);
    }
    return 1;
}

// Operands are from, to, frames and m, read as integers. From 1000 to 2000 over 20 frames with m
// set starts the y scale at 1.0 and adds 0.05 a frame.
int32_t GAME_CETCObjectBase::Cmd_LegacyScaleY(const int32_t* a)
{
    if (IsLegacy(*current)) {
        float value = 0.0f;
        Move(value, current->legacy.scaleVelocity[1], a[0], a[1], a[2], a[3]);
        SetLegacyScaleOf(*current, 1, value);
    }
    return 1;
}

// ---- Stopping ------------------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_StopAllMotion(const int32_t*)
{
    // Clears velocities and nothing else: each value stays where the motion had brought it, and
    // the back-and-forth counter keeps its count. A script that goes on running a ping-pong
    // command will set the velocities again at the next turn.
    GAME_CETCObjParam& o = *current;
    o.positionVelocity[0] = o.positionVelocity[1] = 0.0f;
    o.offsetVelocity[0] = o.offsetVelocity[1] = 0.0f;
    o.scaleVelocity[0] = o.scaleVelocity[1] = 0.0f;
    o.rotationZVelocity = o.rotationXVelocity = o.rotationYVelocity = 0.0f;
    o.depthVelocity = o.alphaVelocity = o.colorParamVelocity = o.addParamVelocity = 0.0f;
    o.distortion.strengthVelocity = o.distortion.phaseVelocity = 0.0f;
    // Covers the whole stage array whatever stageCount says, so a stage that is switched on later
    // does not resume an old motion.
    for (Obj::Stage& s : o.stages)
        s.vx = s.vy = s.vw = s.vh = s.paramVelocity = 0.0f;
    // Cleared without asking for the legacy flag, since setting these to 0 does no harm on other
    // objects.
    o.legacy.scaleVelocity[0] = o.legacy.scaleVelocity[1] = 0.0f;
    // Only point 0 of each entry stops; the other points keep their motion.
    for (Entry& e : o.entries) {
        // The first pair is x and y of point 0. The loop runs over the full array and not just the
        // entries in use.
        e.geometryVelocity[0] = e.geometryVelocity[1] = 0.0f;
        e.sourceVelocity[0] = e.sourceVelocity[1] = 0.0f;
    }
    return 1;
}
