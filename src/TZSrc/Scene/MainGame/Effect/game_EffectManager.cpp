// The in-game effect pool: 128 effect objects bound to 128 state blocks, the effect table,
// 16 deferred spawn requests and the serial counter. Everything is allocated by Setup;
// nothing is allocated while the match runs (a 3D frame's model object aside).
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <string>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Scene/MainGame/Effect/EffectDraw.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

constexpr uint32_t kEffectTableBuffer = kSlotMatchEffectAnim;
// A scale closer to 1 than this counts as not given when an effect starts.
constexpr float kScaleEpsilon = 1.1920929e-7f;
// The position in this list is the number callers pass to PlayParticle, so entries must keep their
// order; numbers 3 and 4 play the same effect.
constexpr const char* kBuiltInParticles[] = {"ef_smoked", "ef_airdashf", "ef_smokehj", "ef_smokeds", "ef_smokeds",
                                             "ef_hits",   "ef_hitld",    "ef_tag_ex",  "ef_girdm"};
// Particle flags the draw steers: hidden while the character is not shown, mirrored in x.
constexpr uint32_t kParticleHidden = 0x8u;
// Which of the two bits applies depends on the attach kind; Draw sets or clears it again on each
// call to follow the character.
constexpr uint32_t kParticleMirrorX = 0x2u;

// One deferred Play. An empty name marks the slot as free, so a zeroed slot is a free one.
struct SpawnRequest {
    char name[16];
    float position[3];
    // Only the pointer is kept, so the point it leads to must still exist when the next Update
    // plays the request, and for as long as the effect then follows it.
    const float* attachTarget;
    uint8_t attachKind;
    int8_t attachIndex;
    uint8_t flip;
    uint8_t screen;
    float scale;
    uint32_t colour;
    float speed;
    int32_t requester;
};

} // namespace

class game_EffectManager::Impl {
public:
    // Each object is bound to the state block of the same index, so the two arrays are created
    // together and dropped together.
    std::unique_ptr<game_EffectObject[]> objects;
    std::unique_ptr<EffectState[]> states;
    std::unique_ptr<SpawnRequest[]> requests;
    std::unique_ptr<game_EffectAnimData> animData;
    // The images, the camera and the model resources are borrowed: nothing here frees them, and
    // Release leaves the pointers as they are.
    TextureHandleList* images = nullptr;
    game_MainCameraManager* camera = nullptr;
    game_3DObjectResourceManager* model3DResources = nullptr;
    // Neither ClearAll nor Release sets this back, so a serial held from before does not match the
    // effects started right after.
    int32_t nextSerial = kFirstSerial;

    // The lookup behind the operations that take a serial or a handle. The slot is searched for
    // each time instead of being remembered, so a caller may keep a serial after its effect has
    // ended: the lookup then answers null and the operation does nothing.
    game_EffectObject* Find(int32_t serial) const
    {
        // 0 is what Play returns for no effect and also what a cleared block holds, so it is
        // refused before the search.
        if (!objects || serial == 0)
            return nullptr;
        for (int32_t i = 0; i < kPoolSize; ++i)
            if (objects[i].IsActive() && states[i].serial == serial)
                return &objects[i];
        return nullptr;
    }
    // Stops the effect's particle (when it has one) and frees its model.
    void EndResources(game_EffectObject& object)
    {
        object.StopParticle();
        object.ReleaseModel();
    }
};

game_EffectManager::game_EffectManager() : impl_(new Impl) {}

// Release works through impl_, so it has to finish stopping particles and freeing models before
// impl_ is deleted.
game_EffectManager::~game_EffectManager()
{
    Release();
    delete impl_;
}

void game_EffectManager::SetModel3DResources(game_3DObjectResourceManager* resources)
{
    impl_->model3DResources = resources;
}

// Can be called again: the pool and the request slots are made once and kept, while the pointers
// and the effect table are replaced. A table pointer obtained from GetAnimData before then is no
// longer valid.
void game_EffectManager::Setup(TextureHandleList* images, game_MainCameraManager* camera)
{
    Impl& m = *impl_;
    m.images = images;
    m.camera = camera;
    if (!m.requests) {
        m.requests = std::make_unique<SpawnRequest[]>(kRequestSlots);
        std::memset(m.requests.get(), 0, sizeof(SpawnRequest) * kRequestSlots);
    }
    if (!m.objects) {
        // The blocks come first because the objects are bound to their addresses.
        m.states = std::make_unique<EffectState[]>(kPoolSize);
        std::memset(m.states.get(), 0, sizeof(EffectState) * kPoolSize);
        m.objects = std::make_unique<game_EffectObject[]>(kPoolSize);
        for (int32_t i = 0; i < kPoolSize; ++i)
            m.objects[i].Bind(&m.states[i], this);
    }
    // The empty table is put in place before the buffer is looked at, so a missing file leaves a
    // table in which no name is found, and Play then treats names as particle effects.
    m.animData = std::make_unique<game_EffectAnimData>();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(kEffectTableBuffer);
    const int32_t size = buffers.GetSize(kEffectTableBuffer);
    if (bytes == nullptr || size <= 0)
        return;
    try {
        // The buffer holds the file as read, without a terminating NUL.
        m.animData->Load(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)).c_str());
    } catch (const std::exception& e) {
        ReportFatalError("%s: %s\n", GetEffectAnimFileName(GetGameType()), e.what());
        // A load that threw may have filled part of the table, so it is replaced by an empty one.
        m.animData = std::make_unique<game_EffectAnimData>();
    }
}

// Ends the resources of running effects while their blocks still exist, then drops the pool, the
// requests and the table. A second call finds nothing left to do, and Setup can build everything
// again.
int game_EffectManager::Release()
{
    Impl& m = *impl_;
    if (m.objects) {
        for (int32_t i = 0; i < kPoolSize; ++i)
            if (m.states[i].flags & kEffectFlagActive)
                m.EndResources(m.objects[i]);
    }
    m.objects.reset();
    m.states.reset();
    m.requests.reset();
    m.animData.reset();
    return 1;
}

// Empties the pool but keeps its memory, so effects can start again at once. Requests still
// waiting are not touched and are played by the next Update.
void game_EffectManager::ClearAll()
{
    Impl& m = *impl_;
    if (!m.objects)
        return;
    for (int32_t i = 0; i < kPoolSize; ++i) {
        if (m.states[i].flags & kEffectFlagActive)
            m.EndResources(m.objects[i]);
        // The model is released for inactive slots too, and before the block is zeroed, since
        // zeroing wipes the only pointer the block has to it.
        m.objects[i].ReleaseModel();
        std::memset(&m.states[i], 0, sizeof(EffectState));
    }
}

// Starts an effect in the first free slot and returns its serial, or 0 when there is nothing to
// steer afterwards: no name, no pool, a full pool, a first frame that cannot be applied, or a name
// handed on to the particle system. A null position means the origin.
int32_t game_EffectManager::Play(const char* name, const float position[3], int32_t flip, int32_t attachKind,
                                 int32_t attachIndex, const float* attachTarget, int32_t screen, float scale,
                                 int32_t attachId, int32_t linkedSerial)
{
    Impl& m = *impl_;
    if (name == nullptr)
        return 0;
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    const float* at = position != nullptr ? position : origin;
    const int32_t index = m.animData ? m.animData->FindEffect(name) : -1;
    if (index == -1) {
        // A name missing from the table is played as a bare particle effect. It takes no slot and
        // gets no serial, so the caller cannot stop or move it through this class.
        CreateParticleEffect(name, at[0], at[1], at[2], flip, 0, nullptr);
        return 0;
    }
    if (!m.objects)
        return 0;
    game_EffectObject* object = nullptr;
    for (int32_t i = 0; i < kPoolSize && object == nullptr; ++i)
        if (!m.objects[i].IsActive())
            object = &m.objects[i];
    // With all slots busy the new effect is dropped; a running one is not pushed out.
    if (object == nullptr)
        return 0;
    // Start goes first, because the caller's values below are written over what it leaves in the
    // block.
    object->Start(m.animData->GetEffect(index), m.images, attachKind, attachIndex);
    EffectState* state = object->GetState();
    state->serial = m.nextSerial++;
    std::memcpy(state->position, at, sizeof state->position);
    // Stored as a pointer and not copied, so the effect follows the point as it moves and the
    // point must outlive it.
    state->attachTarget = attachTarget;
    state->attachId = attachId;
    state->linkedSerial = linkedSerial;
    state->hitReserved = 0;
    state->hitWithAction = 0;
    if (flip != 0)
        object->SetFlags(kEffectFlagFlip);
    if (screen != 0)
        object->SetScreen(1);
    // Done once the position and the attach fields are in the block, since the result depends on
    // them. It gives an attached effect a real previous position before its first draw.
    if (attachKind != 0 && attachIndex >= 0)
        object->GetPosition(state->drawnPosition, screen == 0);
    if (std::fabs(scale - 1.0f) >= kScaleEpsilon)
        object->SetScale(scale);
    // The frame is applied last, with flip, screen and scale already set. On failure the slot is
    // given back, though the serial is spent.
    if (!object->ApplyFrames()) {
        object->Stop();
        return 0;
    }
    return state->serial;
}

// Queues an effect for the next Update instead of starting it now. When the slots are full the
// request is dropped without a sign to the caller.
void game_EffectManager::RequestPlay(const char* name, const float position[3], int32_t flip, int32_t attachKind,
                                     int32_t attachIndex, const float* attachTarget, float scale, uint32_t colour,
                                     float speed, int32_t screen, int32_t requester)
{
    Impl& m = *impl_;
    // An empty name has to be refused because it would leave the slot looking free.
    if (!m.requests || name == nullptr || name[0] == '\0')
        return;
    for (int32_t i = 0; i < kRequestSlots; ++i) {
        SpawnRequest& r = m.requests[i];
        if (r.name[0] != '\0')
            continue;
        // Names are cut to 15 characters to leave room for the terminating NUL; a longer name
        // would then be looked up in its shortened form.
        std::snprintf(r.name, sizeof r.name, "%.15s", name);
        for (int k = 0; k < std::ssize(r.position); ++k)
            r.position[k] = position != nullptr ? position[k] : 0.0f;
        r.attachTarget = attachTarget;
        r.attachKind = static_cast<uint8_t>(attachKind);
        // The signed type keeps an index of -1, meaning no player, intact.
        r.attachIndex = static_cast<int8_t>(attachIndex);
        r.flip = static_cast<uint8_t>(flip != 0);
        r.screen = static_cast<uint8_t>(screen != 0);
        r.scale = scale;
        r.colour = colour;
        r.speed = speed;
        r.requester = requester;
        return;
    }
}

int32_t game_EffectManager::PlayParticle(int32_t index, const float position[3], int32_t flip, int32_t, int32_t,
                                         int32_t, int32_t value)
{
    // Both ends of the range are checked because the number comes straight from the caller; an
    // unknown number or a null position plays nothing.
    if (index < 0 || index >= static_cast<int32_t>(std::size(kBuiltInParticles)) || position == nullptr)
        return 0;
    CreateParticleEffect(kBuiltInParticles[index], position[0], position[1], position[2], flip,
                         static_cast<uint32_t>(value), nullptr);
    // A particle effect has no slot in the pool, so there is no serial to give back.
    return 0;
}

// Plays the waiting requests. Scale, colour and speed are handed over after the start, which is
// why Play is given a plain scale of 1 here.
void game_EffectManager::FlushSpawnRequests()
{
    Impl& m = *impl_;
    if (!m.requests)
        return;
    for (int32_t i = 0; i < kRequestSlots; ++i) {
        SpawnRequest& r = m.requests[i];
        if (r.name[0] == '\0')
            continue;
        const int32_t serial = Play(r.name, r.position, r.flip, r.attachKind, r.attachIndex, r.attachTarget,
                                    r.requester, 1.0f, 0, 0);
        // When Play answers 0 the lookup finds nothing, and the request is still used up; it is
        // not tried again.
        if (game_EffectObject* child = m.Find(serial))
            child->TakeRequestedValues(r.scale, r.colour, r.speed, r.screen);
        // The slot is cleared only now, because Play reads the name and the position directly from
        // it.
        std::memset(&r, 0, sizeof r);
    }
}

// Runs one tick in a fixed order: waiting requests start, running effects step, then particles
// advance. An effect requested since the last tick therefore takes its first step in this one.
int game_EffectManager::Update()
{
    Impl& m = *impl_;
    FlushSpawnRequests();
    if (m.objects) {
        for (int32_t i = 0; i < kPoolSize; ++i) {
            game_EffectObject& object = m.objects[i];
            // A result of 1 from Step means the current animation is over, and the effect now
            // either chains to another one or ends.
            if (!object.IsActive() || object.Step() != 1)
                continue;
            EffectState& state = m.states[i];
            // The particle belongs to the animation that has finished, so it is stopped whether or
            // not another follows.
            object.StopParticle();
            if (object.TestFlags(kEffectFlagChangeRequested)) {
                // With a change requested, the block's name holds the animation to go to, not the
                // one just played.
                const int32_t target = m.animData->FindEffect(state.name);
                if (target == -1) {
                    WriteAssertLog("effect chain target %s is not in the effect table; the effect ends\n", state.name);
                    object.ReleaseModel();
                    object.Stop();
                    continue;
                }
                // A scale that was fixed from outside is carried over into the next animation;
                // otherwise the new record decides.
                object.Restart(m.animData->GetEffect(target), object.TestFlags(kEffectFlagScaleFixed));
            } else {
                object.ReleaseModel();
                object.Stop();
            }
        }
    }
    // Comes after the steps, so particles see the starts and stops of this tick, and it also runs
    // when there is no pool.
    ParticleManager::GetInstance()->SetUpdateEnable(1);
    UpdateParticles();
    return 1;
}

void game_EffectManager::Draw()
{
    Impl& m = *impl_;
    DrawParticles();
    if (!m.objects)
        return;
    ParticleManager* particles = ParticleManager::GetInstance();
    for (int32_t i = 0; i < kPoolSize; ++i) {
        game_EffectObject& object = m.objects[i];
        if (!object.IsActive())
            continue;
        EffectState& state = m.states[i];
        // Screen effects are finished here: they skip the particle and model handling, and their
        // position is recorded without the world conversion.
        if (state.drawBits & kEffectDrawScreen) {
            DrawEffectScreen(object);
            object.GetPosition(state.drawnPosition, false);
            continue;
        }
        if (object.HasParticle()) {
            ParticleChangeParam change;
            float at[3];
            uint32_t set = 0, clear = 0;
            // Stays false when the particle needs nothing from the effect; it is then neither
            // changed nor advanced here.
            bool any = false;
            const int32_t kind = state.attachKind;
            // For these kinds the particle is moved along on each draw; for the others it is left
            // where it is.
            if (kind == kAttachPlayerFirst || kind == kAttachPlayerLast || kind == kAttachTarget ||
                kind == kAttachPlayerShown || kind == kAttachPlayerFacing) {
                object.GetPosition(at, true);
                for (int k = 0; k < std::ssize(at); ++k)
                    at[k] += state.drawOffset[k];
                // The change holds pointers to locals, so the position, both flag words and the
                // colours are declared outside the inner blocks to live until SetEffectParam is
                // called.
                change.position = at;
                any = true;
            }
            gameCharacter* c = CharacterOf(state.attachIndex);
            // Exactly one of the two words receives the bit, so the particle follows the
            // character's state both ways and is not left hidden once the character shows again.
            // The two kinds handled here have already set `any` above.
            if (kind == kAttachPlayerShown && c != nullptr) {
                (c->IsEnabled() ? clear : set) = kParticleHidden;
                change.setFlags = &set;
                change.clearFlags = &clear;
            } else if (kind == kAttachPlayerFacing && c != nullptr) {
                (c->IsFlipped() ? set : clear) = kParticleMirrorX;
                change.setFlags = &set;
                change.clearFlags = &clear;
            }
            const uint32_t colours[3] = {state.colour, state.colour, state.colour};
            // Only a colour set from outside is forced on the particle; otherwise it keeps its own
            // colours.
            if (state.flags & kEffectFlagColourFixed) {
                change.colour = colours;
                any = true;
            }
            if (any) {
                // For an effect with a particle, attachId holds the particle's id; for the dish
                // kind the same field names the dish.
                particles->SetEffectParam(state.attachId, change);
                particles->AdvanceEffect(state.attachId);
            }
        }
        if ((state.flags & kEffectFlagModel3D) && state.model3D != nullptr)
            DrawEffectModel(object);
        else
            DrawEffectSprite(object, m.camera);
        // Recorded after the draw, because a tilted model takes its heading from the difference to
        // the previous value.
        object.GetPosition(state.drawnPosition, true);
    }
}

// ---- Operations by serial -------------------------------------------------------------------

game_EffectObject* game_EffectManager::FindEffectOf(int32_t serial) { return impl_->Find(serial); }

// As the plain lookup, but also null when the effect is running without a hit set.
game_EffectObject* game_EffectManager::FindHitEffectOf(int32_t serial)
{
    game_EffectObject* object = impl_->Find(serial);
    return object != nullptr && object->IsHit() ? object : nullptr;
}

// Switches a running effect to another animation at once, without waiting for its current one to
// end. A null or unknown name ends the effect and logs it.
void game_EffectManager::ChangeAnimation(int32_t serial, const char* name, int32_t keepScale)
{
    game_EffectObject* object = impl_->Find(serial);
    if (object == nullptr)
        return;
    // The table needs no test of its own: an effect was found, so the pool exists, and Setup and
    // Release create and drop the table along with it.
    const int32_t index = name != nullptr ? impl_->animData->FindEffect(name) : -1;
    if (index == -1) {
        WriteAssertLog("effect %s: animation %s is not in the effect table; the effect ends\n",
                       object->GetState()->name, name != nullptr ? name : "(null)");
        impl_->EndResources(*object);
        object->Stop();
        return;
    }
    object->Restart(impl_->animData->GetEffect(index), keepScale != 0);
}

void game_EffectManager::StopOf(int32_t serial)
{
    if (game_EffectObject* object = impl_->Find(serial)) {
        object->Stop();
        impl_->EndResources(*object);
    }
}

void game_EffectManager::ClearHitOf(int32_t serial)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->ClearHit();
}

// Gives the effect a plain hit. The action mark is cleared afterwards, so that a hit set earlier
// through SetHitWithActionOf does not leave its action in force.
void game_EffectManager::SetHitOf(int32_t serial, int32_t shape, const float point[3], int32_t frames, int32_t value,
                                  const float* vector)
{
    if (game_EffectObject* object = impl_->Find(serial)) {
        object->SetHit(shape, point, frames, value, vector);
        object->GetState()->hitReserved = 0;
        object->GetState()->hitWithAction = 0;
    }
}

// Gives a hit that carries an action in place of a value, hence the 0 passed on.
void game_EffectManager::SetHitWithActionOf(int32_t serial, int32_t shape, const float point[3], int32_t frames,
                                            int32_t action, const float* vector, int32_t ownerPlayer)
{
    if (game_EffectObject* object = impl_->Find(serial)) {
        object->SetHit(shape, point, frames, 0, vector);
        EffectState* state = object->GetState();
        state->hitReserved = 0;
        state->hitWithAction = 1;
        state->hitAction = static_cast<uint8_t>(action);
        // The owner is stored in the attach index, the field that also says which player's
        // character an attached effect follows. A different owner therefore moves such an effect
        // over to that player.
        state->attachIndex = static_cast<int8_t>(ownerPlayer);
    }
}

// The three reaction setters differ only in the flag they pass on; the unnamed argument is not
// used.
void game_EffectManager::SetHitReactionAOf(int32_t serial, int32_t shape, const float point[3], int32_t frames,
                                           int32_t, int32_t value, const float* vector)
{
    SetHitReactionOf(kEffectFlagHitReactionA, serial, shape, point, frames, value, vector);
}

void game_EffectManager::SetHitReactionBOf(int32_t serial, int32_t shape, const float point[3], int32_t frames,
                                           int32_t, int32_t value, const float* vector)
{
    SetHitReactionOf(kEffectFlagHitReactionB, serial, shape, point, frames, value, vector);
}

void game_EffectManager::SetHitReactionCOf(int32_t serial, int32_t shape, const float point[3], int32_t frames,
                                           int32_t, int32_t value, const float* vector)
{
    SetHitReactionOf(kEffectFlagHitReactionC, serial, shape, point, frames, value, vector);
}

void game_EffectManager::SetHitReactionOf(uint32_t bit, int32_t serial, int32_t shape, const float point[3],
                                          int32_t frames, int32_t value, const float* vector)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetHitReaction(bit, shape, point, frames, value, vector);
}

void game_EffectManager::SetHitPointOf(int32_t serial, const float point[3])
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetHitPoint(point);
}

void game_EffectManager::SetEffectParamsOf(int32_t serial, int32_t word, int32_t byte, int32_t setFlag)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetParams(word, byte, setFlag != 0);
}

void game_EffectManager::SetLayerFlagOf(int32_t serial, int32_t on)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetLayerFlag(on);
}

void game_EffectManager::SetAxisOf(int32_t serial, int32_t axis)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetAxis(axis);
}

void game_EffectManager::SetColourOf(int32_t serial, uint32_t colour)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetColour(colour);
}

void game_EffectManager::SetDrawSizeOf(int32_t serial, int32_t w, int32_t h)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetDrawSize(w, h);
}

void game_EffectManager::SetRotationOf(int32_t serial, float degrees)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetRotation(degrees);
}

void game_EffectManager::SetScaleOf(int32_t serial, float scale)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetScale(scale);
}

void game_EffectManager::SetSpeedOf(int32_t serial, float speed)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->SetSpeed(speed);
}

void game_EffectManager::MirrorScaleOf(int32_t serial)
{
    if (game_EffectObject* object = impl_->Find(serial))
        object->MirrorScale();
}

// Acts only on a real change, because x is negated along with the flag: turning the flip on moves
// x from 3 to -3, and asking for it again must not move it back.
void game_EffectManager::SetFlipOf(int32_t serial, int32_t on)
{
    game_EffectObject* object = impl_->Find(serial);
    if (object == nullptr || object->TestFlags(kEffectFlagFlip) == (on != 0))
        return;
    on != 0 ? object->SetFlags(kEffectFlagFlip) : object->ClearFlags(kEffectFlagFlip);
    object->GetState()->position[0] = -object->GetState()->position[0];
}

// Writes the raw position. For an attached effect this is the offset from what it follows, not a
// place in the world.
void game_EffectManager::SetPositionOf(int32_t serial, const float point[3])
{
    if (game_EffectObject* object = impl_->Find(serial))
        std::memcpy(object->GetState()->position, point, sizeof(float) * 3);
}

// Answers 0 for an effect that has ended, while GetEffectColour answers all bits set.
uint32_t game_EffectManager::GetColourOf(int32_t serial)
{
    game_EffectObject* object = impl_->Find(serial);
    return object != nullptr ? object->GetState()->colour : 0;
}

// Points at the two size values inside the state block. Do not keep the pointer: the slot is
// reused once the effect ends, and Release frees the block.
float* game_EffectManager::FindEffectVectorOf(int32_t serial)
{
    game_EffectObject* object = impl_->Find(serial);
    return object != nullptr ? &object->GetState()->sizeX : nullptr;
}

// Points at the image handle, with the sub index right after it in the block. In a bonded effect
// both are overwritten while it is drawn.
int32_t* game_EffectManager::GetImageOf(int32_t serial)
{
    game_EffectObject* object = impl_->Find(serial);
    return object != nullptr ? &object->GetState()->imageHandle : nullptr;
}

// Together with GetHitEffect this lets a caller walk the hitting effects: n runs from 0 up to this
// count less one.
int32_t game_EffectManager::CountHitEffects() const
{
    int32_t n = 0;
    if (impl_->objects)
        for (int32_t i = 0; i < kPoolSize; ++i)
            n += impl_->objects[i].IsActive() && impl_->objects[i].IsHit() ? 1 : 0;
    return n;
}

// Counts in slot order, so an effect that ends or loses its hit during a walk moves the later ones
// down by one.
game_EffectObject* game_EffectManager::GetHitEffect(int32_t n) const
{
    if (!impl_->objects)
        return nullptr;
    // The count goes down only for slots that pass both tests, since the last part is not
    // evaluated otherwise. A negative or too large n ends in null.
    for (int32_t i = 0; i < kPoolSize; ++i)
        if (impl_->objects[i].IsActive() && impl_->objects[i].IsHit() && n-- == 0)
            return &impl_->objects[i];
    return nullptr;
}

game_EffectObject* game_EffectManager::GetObjectAt(int32_t slot) const
{
    return impl_->objects && slot >= 0 && slot < kPoolSize ? &impl_->objects[slot] : nullptr;
}
// Null before Setup and after Release.
const game_EffectAnimData* game_EffectManager::GetAnimData() const { return impl_->animData.get(); }
game_MainCameraManager* game_EffectManager::GetCamera() const { return impl_->camera; }
TextureHandleList* game_EffectManager::GetImages() const { return impl_->images; }
game_3DObjectResourceManager* game_EffectManager::GetModel3DResources() const { return impl_->model3DResources; }
int32_t game_EffectManager::GetNextSerial() const { return impl_->nextSerial; }

// ---- The hub's services (handles carry serials) -------------------------------------------

EffectObjectBase* game_EffectManager::SpawnEffect(const EffectSpawnRequest& r)
{
    // word b is the attach kind, word c the attach index, the type word the attach target
    // (none: 0), the follow flag the screen switch and the owner word the attach id.
    const int32_t serial =
        Play(r.name, r.position, r.mirror, r.wordB, r.wordC, nullptr, r.follow, r.scale, r.owner, 0);
    // The handle carries the serial and not the object's address, so the handle functions below
    // turn it back into a serial and look the effect up again.
    return EffectHandleOf(serial);
}

EffectObjectBase* game_EffectManager::PlayEffect(const EffectPlayRequest& r)
{
    // The layer word is the attach kind and the player the attach index; with `attach` set
    // the position is a point the effect follows and the offset its place from it.
    const float* target = r.attach != 0 ? r.position : nullptr;
    const float* at = r.attach != 0 ? r.offset : r.position;
    // With `attach` set, the effect keeps the pointer to the followed point, so those floats must
    // stay in place for as long as it plays.
    const int32_t serial = Play(r.name, at, r.mirror, r.layer, r.player, target, r.flag, r.scale, 0, 0);
    // All bits set means no colour was asked for, and the effect keeps the one from its table.
    if (serial != 0 && r.colour0 != 0xffffffffu)
        SetColourOf(serial, r.colour0);
    return EffectHandleOf(serial);
}

// Tells whether a handle still names a running effect; null once it has ended.
EffectObjectBase* game_EffectManager::FindActiveEffect(const EffectObjectBase* handle)
{
    const int32_t serial = EffectSerialOf(handle);
    return impl_->Find(serial) != nullptr ? EffectHandleOf(serial) : nullptr;
}

int32_t game_EffectManager::GetEffectParamWord(const EffectObjectBase* handle) const
{
    const game_EffectObject* object = impl_->Find(EffectSerialOf(handle));
    return object != nullptr ? object->GetState()->paramWord : 0;
}

// This goes through MirrorScale, whereas the facing and mirror calls below both set the flip flag
// and negate x.
void game_EffectManager::FlipEffect(EffectObjectBase* handle) { MirrorScaleOf(EffectSerialOf(handle)); }
void game_EffectManager::SetEffectFacing(EffectObjectBase* handle, int32_t on) { SetFlipOf(EffectSerialOf(handle), on); }
void game_EffectManager::SetEffectMirror(EffectObjectBase* handle, int32_t on) { SetFlipOf(EffectSerialOf(handle), on); }
void game_EffectManager::StopEffect(EffectObjectBase* handle) { StopOf(EffectSerialOf(handle)); }

void game_EffectManager::ChangeEffectAnim(EffectObjectBase* handle, const char* animation, int32_t flag)
{
    ChangeAnimation(EffectSerialOf(handle), animation, flag);
}

void game_EffectManager::SetEffectFloatParam(EffectObjectBase* handle, float value)
{
    SetScaleOf(EffectSerialOf(handle), value);
}

// Index 0 is the rotation in degrees, 1 the scale and 2 the speed; other indices are ignored.
void game_EffectManager::SetEffectCallerFloat(EffectObjectBase* handle, int32_t index, float value)
{
    if (index == 0)
        SetRotationOf(EffectSerialOf(handle), value);
    else if (index == 1)
        SetScaleOf(EffectSerialOf(handle), value);
    else if (index == 2)
        SetSpeedOf(EffectSerialOf(handle), value);
}

void game_EffectManager::SetEffectParamInt(EffectObjectBase* handle, int32_t value)
{
    const game_EffectObject* object = impl_->Find(EffectSerialOf(handle));
    // The word and the byte are set together, so the current byte is passed back in to keep it
    // unchanged.
    if (object != nullptr)
        SetEffectParamsOf(EffectSerialOf(handle), value, object->GetState()->paramByte, 1);
}

// Numbered effects are bare particles without a slot, so the answer is null even when one was
// started.
EffectObjectBase* game_EffectManager::PlayNumberedEffect(int32_t number, const EffectPlayRequest& request)
{
    PlayParticle(number, request.position, request.mirror, 0, 0, 0, 0);
    return nullptr;
}

void game_EffectManager::SetEffectDrawParam(EffectObjectBase* handle, int32_t word0, int32_t word1, int32_t flag)
{
    SetEffectParamsOf(EffectSerialOf(handle), word0, word1, flag);
}

// The size is passed as the hit point, the three floats that the shape is read with, and the tag
// becomes the action.
void game_EffectManager::ActivateEffectHit(EffectObjectBase* handle, int32_t mode, const float size[3], int32_t frames,
                                           int32_t tag, int32_t owner)
{
    SetHitWithActionOf(EffectSerialOf(handle), mode, size, frames, tag, nullptr, owner);
}

// A shot's hit volume strikes as damage (reaction class A) by the ball it was thrown with
// (the second tag): the damage and the attack level are what the shot stores in the
// effect's parameter word and byte (SetEffectDrawParam).
void game_EffectManager::ActivateShapedEffectHit(EffectObjectBase* handle, int32_t shape, const float size[3],
                                                 int32_t frames, int32_t tag0, int32_t tag1, const float* rotation)
{
    // The first tag goes to the unused argument; only the second reaches the effect.
    SetHitReactionAOf(EffectSerialOf(handle), shape, size, frames, tag0, tag1, rotation);
}

void game_EffectManager::SetEffectHitSize(EffectObjectBase* handle, const float size[3])
{
    SetHitPointOf(EffectSerialOf(handle), size);
}

void game_EffectManager::EndEffectHit(EffectObjectBase* handle) { ClearHitOf(EffectSerialOf(handle)); }

// Screen effects answer their screen position, others their world position. When the effect has
// ended, `out` is left untouched.
bool game_EffectManager::GetEffectPosition(const EffectObjectBase* handle, float out[3]) const
{
    const game_EffectObject* object = impl_->Find(EffectSerialOf(handle));
    if (object == nullptr)
        return false;
    object->GetPosition(out, (object->GetState()->drawBits & kEffectDrawScreen) == 0);
    return true;
}

void game_EffectManager::SetEffectPosition(EffectObjectBase* handle, const float point[3])
{
    SetPositionOf(EffectSerialOf(handle), point);
}

uint32_t game_EffectManager::GetEffectColour(const EffectObjectBase* handle) const
{
    const game_EffectObject* object = impl_->Find(EffectSerialOf(handle));
    // The fallback is the value PlayEffect reads as no colour given, so it can be put into a new
    // request without tinting it.
    return object != nullptr ? object->GetState()->colour : 0xffffffffu;
}

// Replaces the top byte and keeps the rest: alpha 64 turns 0x80112233 into 0x40112233. Values
// outside 0..255 are clamped, so 300 counts as 255 and does not wrap round to 44.
void game_EffectManager::SetEffectAlpha(EffectObjectBase* handle, int32_t alpha)
{
    if (game_EffectObject* object = impl_->Find(EffectSerialOf(handle))) {
        const uint32_t a = static_cast<uint32_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
        object->SetColour((object->GetState()->colour & 0x00FFFFFFu) | (a << 24));
    }
}

EffectHandle* game_EffectManager::FindHitEffectOf(EffectObjectBase* handle)
{
    return FindHitEffectOf(EffectSerialOf(handle));
}
