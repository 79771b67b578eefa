/*
 * Runs the script commands special to the match HUD and draws the objects they act on.
 * ExecClassCommand looks a slot up in a table and calls its handler on `current`, the object whose
 * script is running, and the handlers share that pointer and the object's parameter words. Motion
 * commands mostly set a start value and a velocity per frame, and a later command or beat has to
 * end the motion. Draw commands leave parameters in the words and install a callback, which
 * DrawObject runs after the object itself has been drawn. Commands from the common set are reached
 * through Common.
 */
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/Hud/HudDrawCallbacks.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

using Handler = int32_t (MainGame_CBase::*)(const int32_t*);

// One row per class command. Scripts reach a row by its position, so the order of the command list
// fixes the slot numbers.
struct ClassSlot {
    int32_t opcode;
    int32_t operandCount;
    Handler handler;
};

// The table is generated from the same list that the macros at the end of this source expand, so a
// command added there gets its row without a second edit.
#define FL_MAINGAME_SLOT(op, nm, count, kd) {op, count, &MainGame_CBase::Cmd_##nm},
const ClassSlot kClassSlots[] = {MAINGAME_CLASS_COMMANDS(FL_MAINGAME_SLOT)};
#undef FL_MAINGAME_SLOT
static_assert(sizeof kClassSlots / sizeof kClassSlots[0] == MainGame_CBase::kClassCommandCount);


// A value that goes from `from` to `to` over `frames` frames by its velocity; no frames
// leave it as it is.
void Animate(float& value, float& velocity, float from, float to, int32_t frames)
{
    // Only the start is set here. The velocity goes on acting until it is cleared, so the caller
    // must stop it on the right frame. From 0 to 0.4 in 24 frames gives about 0.0167 a frame.
    if (frames <= 0)
        return;
    value = from;
    velocity = (to - from) / static_cast<float>(frames);
}

// A beat of a glide: the value a glide reaches at a frame.
struct GlideBeat {
    int32_t frame;
    float value;
};

// On each beat but the last, a glide starts towards the next beat's value, reaching it on
// the next beat's frame; on the last beat it stops.
template <size_t N, typename Move, typename Stop>
void RunGlide(const GlideBeat (&beats)[N], int32_t f, Move move, Stop stop)
{
    // Call this on every frame with the current frame number: beats are matched exactly, so a
    // skipped frame loses its beat and the previous glide runs on. With kWordShrink, frame 12
    // starts a move from 0.3 to 1.3 over 12 frames. Each move sets its start value anew, which
    // removes rounding left over from the last one.
    for (size_t i = 0; i + 1 < N; ++i)
        if (f == beats[i].frame)
            move(beats[i].value, beats[i + 1].value, beats[i + 1].frame - beats[i].frame);
    if (f == beats[N - 1].frame)
        stop();
}

// The introduction's pieces: two rings that widen and fade in (turning either way), the title
// that drops in and bobs, the word that shrinks in and settles, the number that pops in with
// its sound, and the flash that widens and fades.
constexpr int32_t kRingStart = 12, kRingFrames = 24;
// Frames must rise from beat to beat, since their difference is the length of a glide. The values
// are for full size; the timeline multiplies them by its size factor.
constexpr GlideBeat kTitleDrop[] = {{0, 128.0f}, {9, -54.0f}, {13, -64.0f}, {21, -15.0f}, {27, 0.0f},
                                    {33, -3.0f}, {39, 0.0f},  {45, -3.0f},  {51, 0.0f}};
constexpr GlideBeat kWordShrink[] = {{0, 3.0f}, {12, 0.3f}, {24, 1.3f}, {30, 1.0f}};
constexpr GlideBeat kNumberPop[] = {{0, 5.0f}, {12, 0.4f}, {18, 1.2f}, {30, 1.0f}};
// The beat of kNumberPop where the number is at its smallest, just before it springs back, so the
// two have to be changed together.
constexpr int32_t kNumberSound = 12;
constexpr int32_t kFlashStart = 12, kFlashFadeFrames = 18, kFlashWidenFrames = 12;

} // namespace

// The lookup result is dereferenced at once, so a numbering under this exact name must exist
// before an object of this class is built.
MainGame_CBase::MainGame_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("MainGame_CBase")) {}

MainGame_CBase::~MainGame_CBase() = default;

bool MainGame_CBase::DescribeClassSlot(int32_t index, int32_t* opcode, int32_t* operandCount)
{
    // The index counts from 0 here, while ExecClassCommand takes slots that start at
    // kFirstClassSlot. Either output pointer may be null if the caller doesn't need that value.
    if (index < 0 || index >= kClassCommandCount)
        return false;
    if (opcode != nullptr)
        *opcode = kClassSlots[index].opcode;
    if (operandCount != nullptr)
        *operandCount = kClassSlots[index].operandCount;
    return true;
}

int32_t MainGame_CBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    // The check for an object here lets the handlers use `current` without testing it themselves.
    // The result tells whether a handler was called; what the handler itself returns is dropped.
    const int32_t index = slot - kFirstClassSlot;
    if (index < 0 || index >= kClassCommandCount || current == nullptr)
        return 0;
    // Each handler sees only the operands it declares; the rest of the record reads 0.
    int32_t given[7] = {};
    const ClassSlot& s = kClassSlots[index];
    // Null operands are allowed and give the handler zeros throughout. A command may declare no
    // more than the seven operands that fit in the buffer.
    for (int32_t i = 0; i < s.operandCount && operands != nullptr; ++i)
        given[i] = operands[i];
    (this->*s.handler)(given);
    return 1;
}

void MainGame_CBase::MainGameHudSetup() { MainGameHud::GetInstance().Reset(); }

void MainGame_CBase::SetResultDisplay(int32_t on) { MainGameHud::GetInstance().SetResultDisplay(on); }

void MainGame_CBase::Common(int32_t opcode, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    // Handlers read up to seven operands, so the two that can't be passed here are filled with 0.
    const int32_t operands[7] = {a, b, c, d, e, 0, 0};
    RunCommon(CommonCommandOf(kCommon292, opcode), operands);
}

void MainGame_CBase::SetDrawCallback(HudDrawCallback callback)
{
    if (current != nullptr)
        current->drawCallback = callback;
}

int32_t MainGame_CBase::GetPlayerOfObject() const
{
    if (current == nullptr)
        return -1;
    // A player byte of -1 means that none is set, and parameter word 0 is read as the player. That
    // word can hold any number, so callers check the range before using it as an index.
    return current->playerByte != -1 ? current->playerByte : current->paramWords[0];
}

int32_t MainGame_CBase::PlayerAtPosition(int32_t pos) const
{
    return pos >= 0 && pos < GameState::kPlayerCount ? displayOrder[pos] : -1;
}

HudAnchor* MainGame_CBase::FindAnchor(int32_t id)
{
    // The first entry with the id wins; registering the same id again doesn't replace it.
    for (HudAnchor& a : anchors)
        if (a.id == id)
            return &a;
    return nullptr;
}

// ---- The body's operations ----------------------------------------------------------------

void MainGame_CBase::UpdateState()
{
    if (current == nullptr)
        return;
    // The match's objects are placed in the 1920 x 1080 design space of the HUD and drawn
    // on the 1280 x 720 screen.
    current->positionScale = GAME_CETCObjParam::kTwoThirds;
    // The rest concerns only Kivtan objects that are linked to the survival display.
    if (GetGameType() != kGameTypeKivtan || current->survivalLink != 1)
        return;
    // Link kind 0 follows the survival text animation's word 0 (scripts 1..7); the held-slot
    // kinds follow the survival UI controller, which the survival HUD brings.
    if (current->survivalLinkKind == 0) {
        GAME_CETCObjParam* text = MainGameHud::GetInstance().textAnimation.Live();
        if (text == nullptr)
            return;
        const int32_t script = text->paramWords[0];
        // Starting only on a change lets the script play on; without the comparison it would be
        // started again from the beginning on every update.
        if (script >= 1 && script <= 7 && current->lastStartedSlot != script)
            current->StartScript(script, 1);
    }
}

void MainGame_CBase::DrawObject()
{
    if (current == nullptr)
        return;
    // Kept in a local because the callback gets the whole body and may point `current` at another
    // object.
    GAME_CETCObjParam* object = current;
    const int32_t player = GetPlayerOfObject();
    bool drawn = false;
    if ((object->flags & kFlagOwnerDepth) != 0 && player >= 0 && player < GameState::kPlayerCount) {
        gameCharacter* c = CharacterOf(player);
        const CharacterVec3* at = c != nullptr ? c->GetPosition() : nullptr;
        if (at != nullptr) {
            // The depth is taken from a point 1 above the character's position. The two priorities
            // nudge it so that objects of one character stack in order: a sum of 1010 gives no
            // shift, a sum of 1110 shifts z by 0.001.
            const float position[3] = {at->x, at->y + 1.0f,
                                       at->z + (object->priority2 + object->priority1 - 1010.0f) / 1000.0f / 100.0f};
            float half[2];
            SpriteAnchor anchor;
            // Only the anchor's depth is used from this result. If the point can't be worked out,
            // the object falls through to the plain draw below.
            if (CalcSpriteWorldHalfSize(64.0f, 64.0f, position,
                                        game_MainGameCommon::GetInstance()->GetMainCameraManager(), 1.0f, half,
                                        &anchor)) {
                object->Draw(1, anchor.depth);
                drawn = true;
            }
        }
    }
    if (!drawn)
        object->Draw(0, 0.0f);
    if (object->drawCallback != nullptr) {
        // Set before the call so that the callback works on this object, and again after it so
        // that the caller finds `current` as it was.
        current = object;
        object->drawCallback(*this);
        current = object;
    }
}

// ---- Layers and depth -----------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_SetLayer141(const int32_t*)
{
    current->renderLayer = 141;
    return 1;
}

int32_t MainGame_CBase::Cmd_SetLayer140(const int32_t*)
{
    current->renderLayer = 140;
    return 1;
}

int32_t MainGame_CBase::Cmd_SetLayer142(const int32_t*)
{
    current->renderLayer = 142;
    return 1;
}

int32_t MainGame_CBase::Cmd_DepthFromOwner(const int32_t*)
{
    // The flag is what makes DrawObject look up the character's depth; the layer alone wouldn't do
    // it.
    current->renderLayer = kLayerOwnerDepth;
    current->flags |= kFlagOwnerDepth;
    return 1;
}

int32_t MainGame_CBase::Cmd_DepthLayer(const int32_t* a)
{
    // Clamped as a signed sum: a large negative offset gives the lowest layer, not the top.
    const int64_t layer = static_cast<int64_t>(kLayerOwnerDepth) + a[0];
    current->renderLayer = static_cast<int32_t>(layer < kLayerSceneLow    ? kLayerSceneLow
                                                : layer > kLayerSceneHigh ? kLayerSceneHigh
                                                                          : layer);
    // An offset of 0 has the same effect as Cmd_DepthFromOwner. Other offsets set a fixed layer
    // but don't clear a flag set earlier.
    if (a[0] == 0)
        current->flags |= kFlagOwnerDepth;
    return 1;
}

// ---- Motion and appearance ------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_ScrollTextureV(const int32_t* a)
{
    current->flags |= kFlagScrollTexture;
    // A window of the whole texture in thousandths, its top moved on by speed a frame.
    const int32_t top = a[0] * static_cast<int32_t>(current->frameCounter);
    hud_display::SetTextureWindow(*current, 0, top, 1000, top + 1000);
    return 1;
}

int32_t MainGame_CBase::Cmd_BlinkAlpha(const int32_t*)
{
    // A triangle wave of 60 frames that peaks at 178 of 255 in the middle: frame 15 gives 178 * 15
    // / 30 = 89, or an alpha of about 0.35, and frame 30 gives 178, about 0.7.
    const int32_t f = static_cast<int32_t>(current->frameCounter % 60u);
    const int32_t b = f < 30 ? 178 * f : 10680 - 178 * f;
    float alpha = static_cast<float>(b / 30) / 255.0f;
    current->alpha = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
    return 1;
}

int32_t MainGame_CBase::Cmd_SetAuxRamp(const int32_t* a)
{
    // No frames leave the value as it is (no division by zero).
    if (a[2] == 0)
        return 1;
    // Operands are the start, the end and the number of frames: 10, 40 and 60 start at 10 and step
    // by 0.5.
    current->auxValue = static_cast<float>(a[0]);
    current->auxStep = static_cast<float>(a[1] - a[0]) / static_cast<float>(a[2]);
    return 1;
}

int32_t MainGame_CBase::Cmd_CutInBand(const int32_t* a)
{
    const char* image = a[0] == 1 ? "UI_CutIn_Frame.hip" : "UI_CutIn_Base.hip";
    // Eight pieces side by side make up the band, 72 apart, with the third value running from -168
    // for piece 0 to 336 for piece 7.
    for (int32_t i = 0; i < 8; ++i) {
        Common(203, i, (i - 4) * 72 + 120, 180, 1024, 1024);
        current->SetImage(i, image);
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_CreateChildCopy(const int32_t* a)
{
    GAME_CETCObjParam* child = current->CreateChildByID(a[0]);
    if (child == nullptr)
        return 1;
    // Operand 1 is the first word to hand over and operand 2 how many. Indexes outside the eight
    // words are skipped, so a start of 6 with a count of 4 copies words 6 and 7.
    for (int32_t i = a[1]; i < a[1] + a[2]; ++i)
        if (i >= 0 && i < 8)
            child->paramWords[i] = current->paramWords[i];
    // The placing is copied once, so the child doesn't follow if this object moves later.
    child->position[0] = current->position[0];
    child->position[1] = current->position[1];
    child->offset[0] = current->offset[0];
    child->offset[1] = current->offset[1];
    child->scale[0] = current->scale[0];
    child->scale[1] = current->scale[1];
    return 1;
}

int32_t MainGame_CBase::Cmd_PlayEffect(const int32_t* a)
{
    // The name is looked up within the object's own script group; if there is none, the command
    // ends without an effect.
    const char* name = GAME_CETCManager::GetInstance().GetScriptString(a[0], current->group);
    if (name == nullptr || name[0] == '\0')
        return 1;
    // Scripts give the place in the 1920 x 1080 design space and the effect wants screen units, so
    // (960, 540) becomes (640, 360).
    const float k = 1280.0f / 1920.0f;
    const float at[3] = {static_cast<float>(a[1]) * k, static_cast<float>(a[2]) * k, 0.0f};
    // Operand 4 is in thousandths, so 1500 passes 1.5. It is set only if an effect was really
    // created.
    if (EffectObjectBase* effect = PlayEffect(name, at, a[3] != 0 ? 1 : 0, 0, -1, 0, 1, 1.0f, -1))
        SetEffectFloatParam(effect, static_cast<float>(a[4]) / 1000.0f);
    return 1;
}

int32_t MainGame_CBase::Cmd_ResultSound(const int32_t* a)
{
    // Values outside 0 to 3 play nothing.
    if (a[0] == 0)
        PlaySe(166, 0);
    else if (a[0] >= 1 && a[0] <= 3)
        PlaySe(165, 0);
    return 1;
}

void MainGame_CBase::SlideIn(const int32_t* a, int32_t k)
{
    // The piece moves along a line tilted by 6 degrees, and k gives the side: 1 for the left, -1
    // for the right. For k = 1 the far point is x - 1018 and y + 107, for k = -1 it is x + 1018
    // and y + 107, so both sides come in from the same height.
    const float angle = static_cast<float>(6 * -k) * std::numbers::pi_v<float> / 180.0f;
    current->rotationZ = static_cast<float>(6 * -k);
    const float c = std::cos(6.0f * std::numbers::pi_v<float> / 180.0f);
    const float s = std::sin(angle);
    const float fk = static_cast<float>(k);
    const float x = static_cast<float>(a[0]), y = static_cast<float>(a[1]);
    const int32_t frames = a[3];
    GAME_CETCObjParam& o = *current;
    // Operand 2 is the phase: wait at the far point, slide in to (x, y), drift on by 16, then
    // leave. Each phase starts where the one before should have ended, so rounding in the
    // velocities doesn't carry over.
    switch (a[2]) {
    case 0:
        o.position[0] = x - static_cast<float>(static_cast<int32_t>(1024.0f * fk * c));
        o.position[1] = y - static_cast<float>(static_cast<int32_t>(1024.0f * fk * s));
        break;
    case 1:
        Animate(o.position[0], o.positionVelocity[0], x - static_cast<float>(static_cast<int32_t>(1024.0f * fk * c)), x,
                frames);
        Animate(o.position[1], o.positionVelocity[1], y - static_cast<float>(static_cast<int32_t>(1024.0f * fk * s)), y,
                frames);
        break;
    case 2:
        Animate(o.position[0], o.positionVelocity[0], x, x + static_cast<float>(static_cast<int32_t>(16.0f * fk * c)),
                frames);
        Animate(o.position[1], o.positionVelocity[1], y, y + static_cast<float>(static_cast<int32_t>(16.0f * fk * s)),
                frames);
        break;
    case 3:
        Animate(o.position[0], o.positionVelocity[0], x + static_cast<float>(static_cast<int32_t>(16.0f * fk * c)),
                x + static_cast<float>(static_cast<int32_t>(512.0f * fk * c)), frames);
        Animate(o.position[1], o.positionVelocity[1], y + static_cast<float>(static_cast<int32_t>(16.0f * fk * s)),
                y + static_cast<float>(static_cast<int32_t>(512.0f * fk * s)), frames);
        // The fade takes 7/10 of the way out, so 20 frames fade in 14. With a single frame the
        // division gives 0, and Animate then leaves the alpha alone.
        Animate(o.alpha, o.alphaVelocity, 1.0f, 0.0f, frames * 7 / 10);
        break;
    default: break;
    }
}

int32_t MainGame_CBase::Cmd_SlideInLeft(const int32_t* a)
{
    SlideIn(a, 1);
    return 1;
}

int32_t MainGame_CBase::Cmd_SlideInRight(const int32_t* a)
{
    SlideIn(a, -1);
    return 1;
}

int32_t MainGame_CBase::Cmd_PlaceOnArc(const int32_t* a)
{
    const int32_t side = a[0];
    const float degrees = static_cast<float>(a[1]);
    current->rotationZ = degrees;
    const float r = degrees * 2.0f * std::numbers::pi_v<float> / 360.0f;
    float ox = 0.0f, oy = 0.0f;
    // The offset moves the pivot away from the screen centre at (960, 540). Sides -2 to 0 turn
    // about (423, 145), sides 2 to 7 about (960, 844) before their own shifts, and other values
    // about the centre itself.
    if (side >= -2 && side <= 0) {
        ox = -537.0f;
        oy = 395.0f;
    } else if (side >= 2 && side <= 7) {
        oy = -304.0f;
    }
    float scale = 1.0f;
    switch (side) {
    case 2: {
        const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
        // The height of this piece depends on the language setting. Languages not listed keep the
        // height and enlarge the piece to 1.8 instead.
        switch (language) {
        case 0: oy += 24.0f; break;
        case 2: oy += 33.0f; break;
        case 4: oy = static_cast<float>(static_cast<int32_t>(oy + 13.5f)); break;
        case 3: oy += 60.0f; break;
        default: scale = 1.8f; break;
        }
        break;
    }
    case 3: ox -= 192.0f; break;
    case 4: ox += 320.0f; break;
    case 5: ox -= 236.0f; break;
    case 6: ox += 364.0f; break;
    default: break;
    }
    // A scale of 1 means that no case asked for one, and the object then keeps whatever scale it
    // has.
    if (scale != 1.0f)
        current->scale[0] = current->scale[1] = scale;
    const float x = static_cast<float>(a[2]), y = static_cast<float>(a[3]);
    // Turns (x, y) about the pivot and cuts the result to whole units. Side 0 at 90 degrees with
    // (100, 0) gives (423, 145 - 100) = (423, 45).
    const float X = ox + 960.0f + static_cast<float>(static_cast<int32_t>(x * std::cos(r) + y * std::sin(r)));
    const float Y = static_cast<float>(static_cast<int32_t>(y * std::cos(r) - x * std::sin(r))) - oy + 540.0f;
    // Without the move flag or with no frames the object jumps to the point. Otherwise it heads
    // there from its present position, and this command doesn't stop it on arrival.
    if (a[4] == 0 || a[5] <= 0) {
        current->position[0] = X;
        current->position[1] = Y;
    } else {
        current->positionVelocity[0] = (X - current->position[0]) / static_cast<float>(a[5]);
        current->positionVelocity[1] = (Y - current->position[1]) / static_cast<float>(a[5]);
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_IntroTimeline(const int32_t* a)
{
    GAME_CETCObjParam& o = *current;
    // Has to run on every frame from 0 on, since each step below waits for an exact frame number.
    const int32_t f = static_cast<int32_t>(o.frameCounter);
    // The size factor for the whole piece. Parameter word 0 picks it, and results 3 and 4 make it
    // smaller still: word 2 with result 3 gives 0.75 - 0.11 = 0.64.
    float u = o.paramWords[0] == 1 ? 0.85f : o.paramWords[0] == 2 ? 0.75f : (o.paramWords[0] == 3 || o.paramWords[0] == 4) ? 0.5f : 1.0f;
    if (MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager()) {
        const int32_t result = sequence->GetResultValue();
        if (result == 3 || result == 4)
            u -= 0.11f;
    }
    // Gives pieces without a scale glide, such as the title, their size from the start.
    if (f == 0)
        o.scale[0] = o.scale[1] = u;
    auto scaleTo = [&](float from, float to, int32_t frames) {
        Animate(o.scale[0], o.scaleVelocity[0], from * u, to * u, frames);
        Animate(o.scale[1], o.scaleVelocity[1], from * u, to * u, frames);
    };
    auto offsetTo = [&](float from, float to, int32_t frames) {
        Animate(o.offset[1], o.offsetVelocity[1], from * u, to * u, frames);
    };
    const auto stopScale = [&] { o.scaleVelocity[0] = o.scaleVelocity[1] = 0.0f; };
    switch (a[0]) {
    // Both rings share one course and differ only in how they turn. They stay hidden until frame
    // 12, then grow and fade in until frame 36. The turning isn't stopped there, so they keep
    // rotating.
    case 0:
    case 1:
        if (f == 0) {
            o.alpha = 0.0f;
        } else if (f == kRingStart) {
            o.rotationZVelocity = a[0] == 0 ? 0.25f : -0.5f;
            Animate(o.alpha, o.alphaVelocity, 0.0f, 0.4f, kRingFrames);
            scaleTo(1.0f, 2.0f, kRingFrames);
        } else if (f == kRingStart + kRingFrames) {
            stopScale();
            o.alphaVelocity = 0.0f;
            // Written out so that rounding in 24 small steps doesn't leave the alpha slightly off.
            o.alpha = 0.4f;
        }
        break;
    case 2:
        // The shift is added to the position, so it must happen on frame 0 alone. At a size of
        // 0.85 it is -183.6, cut to -183.
        if (f == 0)
            o.position[1] += static_cast<float>(static_cast<int32_t>(-216.0f * u));
        RunGlide(kTitleDrop, f, offsetTo, [&] { o.offsetVelocity[1] = 0.0f; });
        break;
    case 3:
        RunGlide(kWordShrink, f, scaleTo, stopScale);
        break;
    case 4:
        if (f == 0) {
            o.position[1] += static_cast<float>(static_cast<int32_t>(-24.0f * u));
            o.alpha = 1.0f;
        }
        RunGlide(kNumberPop, f, scaleTo, stopScale);
        if (f == kNumberSound) {
            MainGameHud& hud = MainGameHud::GetInstance();
            bool deco1 = false;
            for (const HudObjectSlot& s : hud.decoNumber1)
                deco1 = deco1 || s.request != 0;
            // A request in any slot of the first decoration wins and plays 67. Otherwise the
            // second decoration decides between 68 with a request and 69 without.
            PlaySe(deco1 ? 67 : hud.decoNumber2.request == 0 ? 69 : 68, 0);
        }
        break;
    case 5:
        if (f == 0) {
            o.alpha = 0.0f;
        } else if (f == kFlashStart) {
            // The flash appears at 0.6 in one step instead of fading in, then loses about 0.033 a
            // frame.
            Animate(o.alpha, o.alphaVelocity, 0.6f, 0.0f, kFlashFadeFrames);
            scaleTo(1.0f, 2.0f, kFlashWidenFrames);
        }
        break;
    default: break;
    }
    return 1;
}

// ---- Script flow ------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_Wait180(const int32_t*)
{
    // The first call loads 180 and each further call takes one off. A call that finds 0 loads it
    // again, so a full round takes 181 calls.
    if (current->waitCounter != 0)
        --current->waitCounter;
    else
        current->waitCounter = 180;
    return 1;
}

int32_t MainGame_CBase::Cmd_WaitWord1(const int32_t*)
{
    // A length of 0 skips the wait command altogether.
    if (current->paramWords[1] != 0)
        Common(13, current->paramWords[1]);
    return 1;
}

int32_t MainGame_CBase::Cmd_CountWord2(const int32_t*)
{
    // Word 2 counts the calls and word 3 holds the target. The flag is cleared only when the two
    // are equal, so a count already past the target doesn't trigger it.
    ++current->paramWords[2];
    if (current->paramWords[3] == current->paramWords[2])
        current->scriptFlags[2] = 0;
    return 1;
}

int32_t MainGame_CBase::Cmd_SetCounterIfWord1(const int32_t* a)
{
    // Operand 0 picks one of the eight loop counters and operand 1 is its new value; an index
    // outside 0 to 7 is ignored.
    if (current->paramWords[1] == 1 && a[0] >= 0 && a[0] < 8)
        current->loopCounters[a[0]] = a[1];
    return 1;
}

int32_t MainGame_CBase::Cmd_SetCounterIfWord2(const int32_t* a)
{
    if (current->paramWords[2] == 1 && a[0] >= 0 && a[0] < 8)
        current->loopCounters[a[0]] = a[1];
    return 1;
}

// These three accept their command and leave the object as it is.
int32_t MainGame_CBase::Cmd_Nop10295(const int32_t*) { return 1; }
int32_t MainGame_CBase::Cmd_Nop10400(const int32_t*) { return 1; }
int32_t MainGame_CBase::Cmd_Nop10478(const int32_t*) { return 1; }

// ---- Draw callbacks ---------------------------------------------------------------------------

#define FL_INSTALL(name, callback)                       \
    int32_t MainGame_CBase::Cmd_##name(const int32_t*)   \
    {                                                     \
        SetDrawCallback(callback);                        \
        return 1;                                         \
    }
// Each of these only stores a painter. Nothing is drawn until DrawObject reaches the object, and
// since an object holds one callback, a later install replaces the earlier one.
FL_INSTALL(DrawHeldItemIcon, DrawHeldItemIconCallback)
FL_INSTALL(DrawLiveComment, DrawLiveCommentCallback)
FL_INSTALL(DrawEaterDish0, DrawEaterDishCallback0)
FL_INSTALL(DrawEaterDish1, DrawEaterDishCallback1)
FL_INSTALL(DrawObjectName, DrawObjectNameCallback)
FL_INSTALL(DrawHeldItemSpriteOnStatus, DrawHeldItemSpriteOnStatusCallback)
FL_INSTALL(DrawSurvivalPanelA, DrawSurvivalPanelCallbackA)
FL_INSTALL(DrawSurvivalPanelB, DrawSurvivalPanelCallbackB)
FL_INSTALL(DrawSurvivalPanelC, DrawSurvivalPanelCallbackC)
FL_INSTALL(DrawHeldItemSprite, DrawHeldItemSpriteCallback)
FL_INSTALL(DrawResultBoardText, DrawResultBoardTextCallback)
FL_INSTALL(DrawBossDistance, DrawBossDistanceCallback)
FL_INSTALL(DrawEventText, DrawEventTextCallback)
#undef FL_INSTALL

int32_t MainGame_CBase::Cmd_ClearDrawCallback(const int32_t*)
{
    SetDrawCallback(nullptr);
    return 1;
}

int32_t MainGame_CBase::Cmd_DrawCharacterName(const int32_t* a)
{
    // The operands are parked in the object because the callback gets only the body when it runs.
    // Whatever the script kept in these words is overwritten, and the last operand keeps just its
    // low 8 bits.
    current->paramWords[7] = a[0];
    current->paramWords[6] = a[1];
    current->paramWords[4] = a[2];
    current->paramBytes[7] = static_cast<uint8_t>(a[3]);
    SetDrawCallback(DrawCharacterNameCallback);
    return 1;
}

int32_t MainGame_CBase::Cmd_DrawPlayerName(const int32_t* a)
{
    // Word 0 is also where GetPlayerOfObject looks when no player byte is set, so this can change
    // which player the object belongs to.
    current->paramWords[0] = a[0];
    current->paramWords[3] = a[1] == 1 ? 257 : a[1] == 2 ? 258 : 256;
    SetDrawCallback(DrawPlayerNameCallback);
    return 1;
}

int32_t MainGame_CBase::Cmd_DrawOnlineName(const int32_t* a)
{
    // Outside an online battle the name is drawn only if word 1 is 1. Otherwise the command
    // returns early and a callback installed before stays in place.
    if (!GetGameState()->IsOnlineBattle() && current->paramWords[1] != 1)
        return 1;
    current->paramWords[7] = a[1];
    SetDrawCallback(DrawOnlineNameCallback);
    return 1;
}

int32_t MainGame_CBase::Cmd_DrawSkillName(const int32_t* a)
{
    current->paramWords[7] = a[0];
    SetDrawCallback(DrawSkillNameCallback);
    return 1;
}

// The pad icon's action in word 7, the painter, and grey while word 5 is 1.
void MainGame_CBase::InstallPadIcon(int32_t action, HudDrawCallback callback)
{
    current->paramWords[7] = action;
    SetDrawCallback(callback);
    // The colour is chosen when the command runs, so a later change of word 5 shows only after the
    // command has run again.
    const int32_t v = current->paramWords[5] == 1 ? 128 : 255;
    Common(125, v, v, v);
}

int32_t MainGame_CBase::Cmd_DrawPadButtonIcon(const int32_t* a)
{
    InstallPadIcon(a[0], DrawPadButtonIconCallback);
    return 1;
}

int32_t MainGame_CBase::Cmd_DrawPadButtonIconActive(const int32_t* a)
{
    InstallPadIcon(a[0], DrawPadButtonIconActiveCallback);
    return 1;
}

int32_t MainGame_CBase::Cmd_DrawStagePoint(const int32_t* a)
{
    current->paramWords[7] = a[0];
    SetDrawCallback(DrawStageObjectPointCallback);
    return 1;
}

int32_t MainGame_CBase::Cmd_DrawRankText(const int32_t* a)
{
    current->paramWords[7] = a[0];
    SetDrawCallback(DrawRankTextCallback);
    return 1;
}

int32_t MainGame_CBase::Cmd_DrawResultRankDigit(const int32_t* a)
{
    // The first operand goes to word 6 and the second to word 7, the reverse of
    // Cmd_DrawUltimateShotName, so the two can't share a helper as they stand.
    current->paramWords[6] = a[0];
    current->paramWords[7] = a[1];
    SetDrawCallback(DrawResultRankDigitCallback);
    return 1;
}

int32_t MainGame_CBase::Cmd_DrawUltimateShotName(const int32_t* a)
{
    current->paramWords[7] = a[0];
    current->paramWords[6] = a[1];
    SetDrawCallback(DrawUltimateShotNameCallback);
    return 1;
}

// ---- Object text ------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_DrawObjectText(const int32_t*)
{
    // Called right here while the command runs, not installed as a callback like the painters
    // above.
    DrawObjectTextOf(*this);
    return 1;
}

// ---- Display commands: dispatched, built with the HUD displays ---------------------------------

#define FL_NEUTRAL_Own(nm)
// Kinds with an empty macro produce nothing in the expansion below, because a second definition of
// their handlers would clash with the real one.
#define FL_NEUTRAL_Gauges(nm)
#define FL_NEUTRAL_Progress(nm)
#define FL_NEUTRAL_Eater(nm)
#define FL_NEUTRAL_Plate(nm)
#define FL_NEUTRAL_Board(nm)
#define FL_NEUTRAL_Popup(nm)
// Display commands get a body that leaves the object alone. The table takes the address of every
// listed handler, so each needs a definition to link.
#define FL_NEUTRAL_Display(nm) \
    int32_t MainGame_CBase::Cmd_##nm(const int32_t*) { return 0; }
// The kind from the command list is pasted into the macro name. A new kind therefore needs its own
// FL_NEUTRAL_ macro here, or the expansion won't compile.
#define FL_NEUTRAL(op, nm, count, kd) FL_NEUTRAL_##kd(nm)
MAINGAME_CLASS_COMMANDS(FL_NEUTRAL)
#undef FL_NEUTRAL
#undef FL_NEUTRAL_Display
#undef FL_NEUTRAL_Own
#undef FL_NEUTRAL_Gauges
#undef FL_NEUTRAL_Progress
#undef FL_NEUTRAL_Eater
#undef FL_NEUTRAL_Plate
#undef FL_NEUTRAL_Board
#undef FL_NEUTRAL_Popup
