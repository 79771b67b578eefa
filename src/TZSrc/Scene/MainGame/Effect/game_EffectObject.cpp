/*
 * Plays effect records as a timed walk over their frames. Start fills a bound state block without
 * showing anything, ApplyFrames moves to the first picture frame, and Step adds speed to a timer
 * and walks on when the frame's duration is used up. Command frames met on the way spawn another
 * effect or note a chain, which Restart carries out in the same state block. Setters raise Fixed
 * flags that stop later frames from overwriting their values. GetPosition works out the place from
 * the stored offset and the attach kind at every call, so nothing followed is cached.
 */
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"

namespace {

constexpr const char* kModelPack = "MainGameRes";
// The guard-dash effects end at the start of the play phase (main phase 2, sub-phase 5).
constexpr const char* kGuardDashNames[] = {"guarddash_pre",  "guarddash_loop",  "guarddash_end",
                                           "guarddash_back", "guarddash_back2", "guarddash_back3"};
// Particle creation flag: the owner drives the particle each step; the draw layers of the
// court's front and back.
constexpr uint32_t kParticleOwnerDriven = 0x1u;
constexpr int32_t kParticleLayerFront = 45;
constexpr int32_t kParticleLayerBack = 47;
// A screen-attached effect's x stays within a tenth of the screen outside either edge.
constexpr float kScreenMinX = -128.0f, kScreenMaxX = 1408.0f;
constexpr float kRequestScaleEpsilon = 0.00001f;

// Effects whose frames ran out without a picture, reported once each by name.
char g_reported[32][16];
// Only the first g_reportedCount entries of the table are filled.
int32_t g_reportedCount = 0;

// Names match on their first 15 characters, the length the table stores. Once 32 names are held no
// more are added, so a further new name is logged each time it comes up.
void ReportNoPicture(const char* name)
{
    for (int32_t i = 0; i < g_reportedCount; ++i)
        if (std::strncmp(g_reported[i], name, 15) == 0)
            return;
    if (g_reportedCount < 32) {
        std::snprintf(g_reported[g_reportedCount], 16, "%.15s", name);
        ++g_reportedCount;
    }
    WriteAssertLog("effect %s: no picture frame left to show; the effect ends\n", name);
}

// Keeps at most 15 characters plus the terminator, and null gives an empty name. Longer names that
// share their first 15 characters become the same name.
void CopyName(char out[16], const char* in)
{
    std::snprintf(out, 16, "%.15s", in != nullptr ? in : "");
}

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

// On false, out is left untouched, so callers must test the result before using the array.
bool PositionOf(const gameCharacter* c, float out[3])
{
    const CharacterVec3* p = c != nullptr ? c->GetPosition() : nullptr;
    if (p == nullptr)
        return false;
    out[0] = p->x, out[1] = p->y, out[2] = p->z;
    return true;
}

bool CharacterPosition(int32_t player, float out[3]) { return PositionOf(CharacterOf(player), out); }

// The eating race's eater of the player (its second character).
bool SecondCharacterPosition(int32_t player, float out[3])
{
    gameCharacterManager* characters = Hub()->GetCharacterManager();
    return characters != nullptr && player >= 0 && player < GameState::kPlayerCount &&
           PositionOf(characters->GetSecondCharacter(player), out);
}

// A range test, so it relies on the player kinds having consecutive values: a new kind numbered
// between the first and last would count as a player kind.
bool IsAttachedToPlayer(int32_t kind) { return kind >= kAttachPlayerFirst && kind <= kAttachPlayerLast; }

} // namespace

// Callable only while the main game hub exists; the eating race's manager may be absent.
bool EffectDishPosition(int32_t dishId, float out[3])
{
    const game_DidazInherentManager* eating = Hub()->GetDidazManager();
    return eating != nullptr && eating->GetDishPosition(dishId, out);
}

// Frees the model alone. The state block is only pointed to, so it stays with its owner and must
// still be valid here if it was ever bound.
game_EffectObject::~game_EffectObject() { ReleaseModel(); }

// Without a record the count is 0, which makes ApplyFrame's range test reject every index before
// the record is read.
int32_t game_EffectObject::GetFrameCount() const
{
    return m_record != nullptr ? static_cast<int32_t>(m_record->frames.size()) : 0;
}

// The model belongs to this effect. It is released before it is deleted, and the pointer is
// cleared, so a repeated call does nothing. The state may still be unbound here, as the destructor
// also calls this.
void game_EffectObject::ReleaseModel()
{
    if (m_state == nullptr || m_state->model3D == nullptr)
        return;
    m_state->model3D->Release();
    delete m_state->model3D;
    m_state->model3D = nullptr;
}

void game_EffectObject::Start(const EffectAnimRecord* record, const TextureHandleList* images, int32_t attachKind,
                              int32_t attachIndex)
{
    // Must come before the memset below, which would wipe the only pointer to the old model.
    ReleaseModel();
    m_record = record;
    m_images = images;
    m_particle = false;
    std::memset(m_state, 0, sizeof *m_state);
    CopyName(m_state->name, record->name);
    m_state->flags = kEffectFlagActive;
    m_state->attachKind = static_cast<uint8_t>(attachKind);
    // A negative index is stored as 0, so the stored value alone cannot tell "no player" from
    // player 0; GetAttachIndex decides that by kind.
    m_state->attachIndex = static_cast<int8_t>(attachIndex < 0 ? 0 : attachIndex);
    // Points into the record's own frame storage, so the record must outlive the effect and its
    // frame list must not be resized meanwhile.
    m_state->frames = record->frames.data();
    m_state->colour = 0xFFFFFFFFu;
    m_state->scale = 1.0f;
    m_state->speed = 1.0f;
    m_state->blend = kEffectBlendNormal;
    // The value -1 stands for no image, since the zeroed state would otherwise hold 0, which the
    // texture lookup uses for a miss.
    m_state->imageHandle = -1;
    ApplyPalette();
}

void game_EffectObject::ApplyPalette()
{
    // Both are reset first, so a record without a palette, a missing list or a failed lookup
    // (handle 0) leaves -1 rather than the previous record's palette.
    m_state->paletteHandle = m_state->paletteSub = -1;
    if (m_record->hasPalette && m_record->paletteId >= 0 && m_images != nullptr) {
        int32_t sub = 0;
        const int32_t handle = m_images->GetHandleByIndex(m_record->paletteId, &sub);
        if (handle != 0) {
            m_state->paletteHandle = handle;
            m_state->paletteSub = sub;
        }
    }
}

// The name is not written here: for a chain, ApplyFrame has already stored the target's name. The
// old model, if there is one, goes when the first picture frame is applied.
void game_EffectObject::Restart(const EffectAnimRecord* record, bool keepScale)
{
    m_record = record;
    m_state->frames = record->frames.data();
    m_state->frameIndex = 0;
    m_state->timer = 0.0f;
    if (!keepScale)
        m_state->scale = 1.0f;
    m_state->speed = 1.0f;
    m_state->blend = kEffectBlendNormal;
    m_state->centralAxis = 0;
    m_state->drawWidth = m_state->drawHeight = 0;
    m_state->drawBits &= static_cast<uint8_t>(~kEffectDrawClamp);
    m_state->lightBits &= static_cast<uint8_t>(~kEffectLightSpot);
    // Cleared before ApplyFrames, because the new record may itself run into a chain frame and
    // raise the change request again; clearing afterwards would lose it.
    ClearFlags(kEffectFlagChangeRequested | kEffectFlagEnded);
    SetFlags(kEffectFlagActive);
    if (!ApplyFrames())
        Stop();
    ApplyPalette();
}

void game_EffectObject::StartParticle(const EffectAnimFrame&)
{
    // Particle ids start at 0, and before the first start attachId may hold the caller's
    // word: only a particle this object started is stopped.
    StopParticle();
    float at[3];
    // Takes the world position, so the followed character or point is already included and only
    // the draw offset remains to be added.
    GetPosition(at, true);
    float offset = m_state->drawOffset[0];
    // A flipped effect mirrors its offset in x only: an offset of 30 becomes -30, while y and z
    // stay as they are.
    if (TestFlags(kEffectFlagFlip))
        offset = -offset;
    at[0] += offset;
    at[1] += m_state->drawOffset[1];
    at[2] += m_state->drawOffset[2];
    ParticleStartParam block;
    switch (m_state->attachKind) {
    case 1: case kAttachPlayerFirst: case kAttachPlayerShown: case kAttachPlayerFacing: case kAttachTarget:
        block.flags |= kParticleOwnerDriven;
        break;
    case kAttachPlayerLast:
        block.flags |= kParticleOwnerDriven;
        // The layer depends on the sign of the effect's own z offset, not on the world z computed
        // above; exactly 0 goes to the back layer.
        block.frontLayer = block.backLayer = m_state->position[2] > 0.0f ? kParticleLayerFront : kParticleLayerBack;
        break;
    case 4:
        block.frontLayer = block.backLayer = kParticleLayerBack;
        break;
    default: break;
    }
    // Starts at -1 so that a creation that writes no id reads as a failure; 0 is a valid id, so
    // m_particle, not attachId, tells whether one runs.
    int32_t id = -1;
    block.outId = &id;
    CreateParticleEffect(m_state->imageName, at[0], at[1], at[2], TestFlags(kEffectFlagFlip) ? 1 : 0, 0, &block);
    m_particle = id >= 0;
    m_state->attachId = m_particle ? id : 0;
}

void game_EffectObject::StopParticle()
{
    if (!m_particle)
        return;
    ParticleManager::GetInstance()->StopEffect(m_state->attachId);
    m_particle = false;
}

// Command frames return before any picture value is touched, so the image, scale and colour of the
// last picture frame stay in place while the walk passes over them.
int32_t game_EffectObject::ApplyFrame()
{
    if (m_state->frameIndex < 0 || m_state->frameIndex >= GetFrameCount())
        return 0;
    const EffectAnimFrame& frame = m_record->frames[static_cast<size_t>(m_state->frameIndex)];
    if (frame.flags & kEffectFrameEffect) {
        if (frame.flags & kEffectFrameChain) {
            // The name now holds the chain's target while m_record still points to the old record.
            // The flag keeps the request pending until Restart clears it.
            CopyName(m_state->name, frame.image);
            SetFlags(kEffectFlagChangeRequested);
            return 0;
        }
        if (m_manager != nullptr) {
            const bool screen = TestFlags(kEffectFlagScreenFixed) && (m_state->drawBits & kEffectDrawScreen);
            // The spawn inherits place, flip and attachment, but scale, colour and speed only if
            // they were fixed on this effect. A scale of 2 that came from a frame is passed on as
            // 1; a scale of 2 set through SetScale is passed on as 2.
            m_manager->RequestPlay(frame.image, m_state->position, TestFlags(kEffectFlagFlip) ? 1 : 0,
                                   m_state->attachKind, m_state->attachIndex, m_state->attachTarget,
                                   TestFlags(kEffectFlagScaleFixed) ? m_state->scale : 1.0f,
                                   TestFlags(kEffectFlagColourFixed) ? m_state->colour : 0xFFFFFFFFu,
                                   TestFlags(kEffectFlagSpeedFixed) ? m_state->speed : 1.0f, screen ? 1 : 0,
                                   m_state->serial);
        } else if (m_frameSink != nullptr) {
            m_frameSink->OnEffectFrame(*this, frame.image);
        }
        return 0;
    }
    CopyName(m_state->imageName, frame.image);
    // Done for each picture frame, whatever the record's type, so a 3D record builds a fresh model
    // per picture frame and never holds two.
    ReleaseModel();
    if (m_record->is3D) {
        m_state->paletteHandle = m_state->paletteSub = -1;
        SetFlags(kEffectFlagModel3D);
        game_3DObjectResourceManager* resources = m_manager != nullptr ? m_manager->GetModel3DResources() : nullptr;
        m_state->model3DResources = resources;
        // The 3D flag is set even when no resources are available, so code that sees the flag must
        // still allow for a null model.
        if (resources != nullptr) {
            m_state->model3D = new game_3DObject;
            int32_t id = -1;
            resources->FindResourceID(&id, kModelPack);
            m_state->model3D->Init(&id);
            m_state->model3D->CreateModel(resources, m_state->imageName);
        }
    } else if (m_record->isParticle) {
        StartParticle(frame);
    } else if (m_state->imageName[0] != '\0' && m_images != nullptr) {
        char file[24];
        // The image name has at most 15 characters, so with the four-character extension and the
        // terminator it needs 20 of the 24 bytes.
        std::snprintf(file, sizeof file, "%s.hip", m_state->imageName);
        int32_t sub = 0;
        const int32_t handle = m_images->GetTextureHandle(file, &sub);
        m_state->imageHandle = handle != 0 ? handle : -1;
        m_state->imageSub = handle != 0 ? sub : 0;
    } else {
        m_state->imageHandle = -1;
        m_state->imageSub = 0;
    }
    // From here the frame's values are taken over, except those whose Fixed flag is set; blend,
    // size, offset and priority have no such flag and follow every picture frame.
    if (!TestFlags(kEffectFlagScaleFixed))
        m_state->scale = frame.scale;
    if (!TestFlags(kEffectFlagColourFixed))
        m_state->colour = frame.colour;
    if (!TestFlags(kEffectFlagSpeedFixed))
        m_state->speed = frame.speed;
    m_state->blend = frame.blend;
    if (!TestFlags(kEffectFlagAxisFixed))
        m_state->centralAxis = frame.centralAxis;
    if (!TestFlags(kEffectFlagDrawSizeFixed)) {
        m_state->drawWidth = frame.drawWidth;
        m_state->drawHeight = frame.drawHeight;
    }
    auto setBit = [](uint8_t& bits, uint8_t bit, bool on) { bits = on ? uint8_t(bits | bit) : uint8_t(bits & ~bit); };
    setBit(m_state->drawBits, kEffectDrawClamp, frame.flags & kEffectFrameClamp);
    setBit(m_state->lightBits, kEffectLightSpot, frame.flags & kEffectFrameSpotLight);
    if (!TestFlags(kEffectFlagScreenFixed))
        setBit(m_state->drawBits, kEffectDrawScreen, frame.flags & kEffectFrameScreenTex);
    setBit(m_state->drawBits, kEffectDrawWrapRepeat, frame.flags & kEffectFrameWrapRepeat);
    if (!TestFlags(kEffectFlagRotationFixed)) {
        m_state->rotateFrom = frame.rotateFrom;
        m_state->rotateTo = frame.rotateTo;
    }
    auto setFlag = [this](uint32_t bit, bool on) { on ? SetFlags(bit) : ClearFlags(bit); };
    setFlag(kEffectFlagDisableZTest, frame.flags & kEffectFrameDisableZTest);
    setFlag(kEffectFlagRotateGiven, frame.flags & kEffectFrameRotate);
    setFlag(kEffectFlagBond, frame.flags2 & kEffectFrameBond);
    setFlag(kEffectFlagSizeGiven, frame.flags2 & kEffectFrameSize);
    m_state->sizeX = frame.sizeX;
    m_state->sizeY = frame.sizeY;
    std::memcpy(m_state->drawOffset, frame.offset, sizeof m_state->drawOffset);
    m_state->priority = frame.priority;
    return 1;
}

// Steps over leading command frames, running each one as it passes. A true result can also mean
// that only a chain is pending, with no picture applied.
bool game_EffectObject::ApplyFrames()
{
    const int32_t count = GetFrameCount();
    while (m_state->frameIndex < count) {
        if (ApplyFrame() == 1)
            return true;
        ++m_state->frameIndex;
    }
    // A chain frame at the very end hands over to its target; anything else has nothing
    // left to show.
    if (TestFlags(kEffectFlagChangeRequested))
        return true;
    ReportNoPicture(m_state->name);
    return false;
}

// Only marks the effect as ended; the model and any particle are left for the separate release
// calls.
void game_EffectObject::Stop()
{
    ClearFlags(kEffectFlagActive);
    SetFlags(kEffectFlagEnded);
}

// The order matters: forced endings come first, then the world stop, which returns before the
// timer and the hit countdown so that both freeze, then the frame walk, and last the hit
// countdown.
int32_t game_EffectObject::Step()
{
    if (TestFlags(kEffectFlagEnded))
        return 1;
    game_MainGameCommon* hub = Hub();
    // A stage outside the match has no play phase and no world stop.
    if (!m_standalone && m_state->attachKind == kAttachGuardDash) {
        const MainGameSequenceManager* sequence = hub->GetSequenceManager();
        // A missing sequence manager counts as the play phase here. Other effects of this attach
        // kind whose names are not in the list play on.
        if (sequence == nullptr || (sequence->GetMainPhase() == kMainRunning && sequence->GetSubPhase() == kSubPlay)) {
            for (const char* name : kGuardDashNames) {
                if (std::strcmp(m_state->name, name) == 0) {
                    SetFlags(kEffectFlagEnded);
                    return 1;
                }
            }
        }
    }
    if (!m_standalone && !m_record->ignoreWorldStop) {
        // The particle runs on its own advance switch, so it must be told of the stop before the
        // early return, and told to go on again once the stop is over.
        const bool stopped = hub->IsFocusActive();
        if (m_particle)
            ParticleManager::GetInstance()->SetEffectAdvance(m_state->attachId, stopped ? 0 : 1);
        if (stopped)
            return 0;
    }
    m_state->timer += m_state->speed;
    const int32_t count = GetFrameCount();
    if (count <= 0 || m_state->frameIndex >= count) {
        Stop();
        return 1;
    }
    // The timer is cut to whole units. With a duration of 3, speed 1 moves on at the third step
    // and speed 0.5 at the sixth.
    if (static_cast<int32_t>(m_state->timer) >= m_record->frames[static_cast<size_t>(m_state->frameIndex)].duration) {
        // Any excess is dropped: with duration 3 and speed 2 the timer reaches 4 at the second
        // step, and the next frame still starts from 0.
        m_state->timer = 0.0f;
        // At most one pass over the frames: a loop whose frames are all commands ends.
        for (int32_t walked = 0;; ++walked) {
            // Command frames take no time, so the walk runs on through them within this step. A
            // chain frame does not stop it either: if it is the last frame of a record that does
            // not loop, the effect ends with the change request still set.
            ++m_state->frameIndex;
            if (m_state->frameIndex >= count) {
                if (!TestFlags(kEffectFlagLoop)) {
                    Stop();
                    return 1;
                }
                m_state->frameIndex = 0;
            }
            // With 3 frames, walked values 0 to 3 may each apply a frame; at 4 the walk gives up,
            // which keeps a looping record of commands alone from hanging the game.
            if (walked > count) {
                ReportNoPicture(m_state->name);
                Stop();
                return 1;
            }
            if (ApplyFrame() == 1)
                break;
        }
    }
    if (TestFlags(kEffectFlagHit)) {
        // Counts down once per step that gets this far: a hit set for 3 frames is cleared in the
        // third such step, and one set for 0 in the first.
        if (--m_state->hitFrames <= 0)
            ClearHit();
    }
    return 0;
}

void game_EffectObject::GetPosition(float out[3], bool world) const
{
    // Starting from the stored position means that whenever the followed thing is missing, the
    // caller still gets that plain position.
    std::memcpy(out, m_state->position, sizeof(float) * 3);
    const int32_t kind = m_state->attachKind;
    const int32_t index = m_state->attachIndex;
    if (m_standalone) {
        // Only a followed point moves a stage effect; z follows it in world space only.
        if ((kind == kAttachTarget || kind == kAttachTargetTilted) && m_state->attachTarget != nullptr)
            for (int i = 0; i < (world ? 3 : 2); ++i)
                out[i] += m_state->attachTarget[i];
        return;
    }
    if (world) {
        // Mirrors the offset before the character's position is added, so the effect swaps sides
        // around the character and not around the world's origin. The zero test avoids producing
        // -0.
        if (kind == kAttachPlayerFacing && out[0] != 0.0f) {
            gameCharacter* c = CharacterOf(index);
            if (c != nullptr && !c->IsFlipped())
                out[0] = -out[0];
        }
        if (IsAttachedToPlayer(kind) || kind == kAttachSecondCharacter) {
            float at[3];
            const bool found = kind == kAttachSecondCharacter ? SecondCharacterPosition(index, at)
                                                              : CharacterPosition(index, at);
            // Returns the offset alone, without the tilt below, when there is no character to
            // follow.
            if (index > 3 || !found)
                return;
            out[0] += at[0], out[1] += at[1], out[2] += at[2];
        } else if (kind == kAttachTarget || kind == kAttachTargetTilted) {
            if (m_state->attachTarget != nullptr)
                for (int i = 0; i < 3; ++i)
                    out[i] += m_state->attachTarget[i];
            // The two target kinds differ only here: this one skips the side-view tilt, the other
            // goes on to it.
            if (kind == kAttachTarget)
                return;
        } else if (kind == kAttachDish) {
            // Follows its dish, untilted like the sprite the dish is drawn as.
            float at[3];
            if (EffectDishPosition(m_state->attachId, at))
                out[0] += at[0], out[1] += at[1], out[2] += at[2];
            return;
        } else if (kind == kAttachLinkedHit) {
            // The other effect is looked up by serial at each call and no pointer to it is kept,
            // so once it is no longer found the position falls back to the plain offset.
            const game_EffectObject* linked =
                m_manager != nullptr && m_state->attachTarget != nullptr ? m_manager->FindHitEffectOf(m_state->linkedSerial)
                                                                          : nullptr;
            if (linked != nullptr && linked->m_state->attachTarget != nullptr)
                for (int i = 0; i < std::ssize(m_state->position); ++i)
                    out[i] = linked->m_state->attachTarget[i] + m_state->position[i];
            return;
        } else if (kind != kAttachTilted) {
            return;
        }
        ApplySideViewTilt(out);
        return;
    }
    // Screen space from here on. Kinds without a branch below, such as the dish and the second
    // character, get the plain position.
    const game_MainCameraManager* camera = m_manager != nullptr ? m_manager->GetCamera() : nullptr;
    if (kind == kAttachPlayerFirst || kind == kAttachPlayerShown || kind == kAttachPlayerFacing ||
        kind == kAttachPlayerLast) {
        float at[3], p[3];
        if (CharacterPosition(index, at) && camera != nullptr && camera->WorldToScreen(at, p)) {
            // The clamp applies to the character's x before the offset is added. On a 1280 wide
            // screen a projected 1.5 gives 1920, held to 1408, and an offset of 20 then makes
            // 1428, so the result may pass the limit.
            out[0] = std::fmin(std::fmax(p[0] * kSpriteScreenWidth, kScreenMinX), kScreenMaxX) + m_state->position[0];
            out[1] = m_state->position[1] + p[1] * kSpriteScreenHeight;
            out[2] = m_state->position[2];
        }
    } else if (kind == kAttachPlayerProjected) {
        float at[3], p[3];
        if (CharacterPosition(index, at) && camera != nullptr) {
            // Here the offset is a world distance, added and tilted before projection, so it
            // shrinks and grows with the camera's view and is not added again to the screen
            // result.
            for (int i = 0; i < std::ssize(at); ++i)
                at[i] += m_state->position[i];
            ApplySideViewTilt(at);
            if (camera->WorldToScreen(at, p)) {
                out[0] = std::fmin(std::fmax(p[0] * kSpriteScreenWidth, kScreenMinX), kScreenMaxX);
                out[1] = p[1] * kSpriteScreenHeight;
                out[2] = m_state->position[2];
            }
        }
    } else if (kind == kAttachTarget || kind == kAttachTargetTilted) {
        if (m_state->attachTarget != nullptr) {
            out[0] = m_state->attachTarget[0] + m_state->position[0];
            out[1] = m_state->attachTarget[1] + m_state->position[1];
        }
    } else if (kind == kAttachLinkedHit) {
        const game_EffectObject* linked =
            m_manager != nullptr && m_state->attachTarget != nullptr ? m_manager->FindHitEffectOf(m_state->linkedSerial)
                                                                      : nullptr;
        if (linked != nullptr && linked->m_state->attachTarget != nullptr) {
            out[0] = linked->m_state->attachTarget[0] + m_state->position[0];
            out[1] = linked->m_state->attachTarget[1] + m_state->position[1];
            out[2] = 0.0f;
        }
    }
}

// Start stores 0 for a missing index, so without the kind test an effect tied to no player would
// look like player 0's.
int32_t game_EffectObject::GetAttachIndex() const
{
    return IsAttachedToPlayer(m_state->attachKind) ? m_state->attachIndex : -1;
}

void game_EffectObject::TakeRequestedValues(float scale, uint32_t colour, float speed, int32_t screen)
{
    // A scale of about 1 is not taken, which leaves the effect's own frames free to set it.
    // Colour, speed and screen are fixed even at their default values, so the frames no longer
    // change them.
    if (std::fabs(scale - 1.0f) > kRequestScaleEpsilon)
        SetScale(scale);
    SetColour(colour);
    SetSpeed(speed);
    SetScreen(screen);
}

void game_EffectObject::SetColour(uint32_t colour)
{
    m_state->colour = colour;
    SetFlags(kEffectFlagColourFixed);
}

void game_EffectObject::SetScale(float scale)
{
    m_state->scale = scale;
    SetFlags(kEffectFlagScaleFixed);
}

void game_EffectObject::SetSpeed(float speed)
{
    m_state->speed = speed;
    SetFlags(kEffectFlagSpeedFixed);
}

// Sets the start angle only; rotateTo keeps its value, and the flag stops later frames from
// changing either.
void game_EffectObject::SetRotation(float degrees)
{
    m_state->rotateFrom = degrees;
    SetFlags(kEffectFlagRotationFixed);
}

void game_EffectObject::SetAxis(int32_t axis)
{
    m_state->centralAxis = static_cast<uint8_t>(axis);
    SetFlags(kEffectFlagAxisFixed);
}

void game_EffectObject::SetDrawSize(int32_t w, int32_t h)
{
    // Stored in 16 bits, so sizes must stay within 0 to 65535; 70000 would become 4464.
    m_state->drawWidth = static_cast<uint16_t>(w);
    m_state->drawHeight = static_cast<uint16_t>(h);
    SetFlags(kEffectFlagDrawSizeFixed);
}

void game_EffectObject::SetScreen(int32_t on)
{
    // Only the lowest bit of the argument counts: 1 and 3 switch it on, 0 and 2 switch it off.
    m_state->drawBits = (on & 1) ? uint8_t(m_state->drawBits | kEffectDrawScreen)
                                 : uint8_t(m_state->drawBits & ~kEffectDrawScreen);
    SetFlags(kEffectFlagScreenFixed);
}

void game_EffectObject::MirrorScale()
{
    // A second call brings the old sign back, but the scale stays fixed. Without the flag the next
    // picture frame would undo the mirroring.
    m_state->scale = -m_state->scale;
    SetFlags(kEffectFlagScaleFixed);
}

void game_EffectObject::SetHitPoint(const float point[3])
{
    std::memcpy(m_state->hitPoint, point, sizeof m_state->hitPoint);
}

void game_EffectObject::SetParams(int32_t word, int32_t byte, bool setFlag)
{
    m_state->paramWord = word;
    m_state->paramByte = static_cast<uint8_t>(byte);
    if (setFlag)
        SetFlags(kEffectFlagParam);
}

// Shared part of both hit setters. A null point keeps the earlier hit point, whereas a null vector
// clears the stored one to zero.
void game_EffectObject::SetHitCommon(int32_t shape, const float point[3], int32_t frames, const float* vector)
{
    ClearFlags(kEffectFlagHitShapes);
    SetFlags(kEffectFlagHit);
    if (point != nullptr)
        SetHitPoint(point);
    for (int i = 0; i < std::ssize(m_state->hitVector); ++i)
        m_state->hitVector[i] = vector != nullptr ? vector[i] : 0.0f;
    m_state->hitFrames = static_cast<int16_t>(frames);
    // Relies on the three shape flags being neighbouring bits: shape 2 shifts the first one left
    // by two. Another shape number leaves the hit on with no shape bit.
    if (shape >= 0 && shape <= 2)
        SetFlags(kEffectFlagHitShape0 << shape);
    else if (shape == 3)
        m_state->hitCylinder = 1;
}

void game_EffectObject::SetHit(int32_t shape, const float point[3], int32_t frames, int32_t value, const float* vector)
{
    SetHitCommon(shape, point, frames, vector);
    m_state->hitValue = static_cast<uint8_t>(value);
}

// Differs from SetHit in storing its value in a field of its own and leaving hitValue as it was.
// The reaction bit must be one covered by the reactions mask, or ClearHit will not remove it.
void game_EffectObject::SetHitReaction(uint32_t reactionBit, int32_t shape, const float point[3], int32_t frames,
                                       int32_t value, const float* vector)
{
    SetHitCommon(shape, point, frames, vector);
    SetFlags(reactionBit);
    m_state->hitReactionValue = static_cast<uint8_t>(value);
}
