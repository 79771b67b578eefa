/*
 * Runs a fixed pool of effects from spawn to end. Spawn claims the first idle object and returns a
 * serial as its handle, and the other calls look the object up by that serial. Update starts the
 * queued follow-ups, advances the active effects and then restarts, chains or stops those that
 * have finished; a follow-up requested there waits in the queue for the next Update.
 * Init(textures, camera) has to run before effects can start, since it makes the pool, the queue
 * and the table.
 */
#include "TZSrc/Result/ResultEffectManager.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Result/ResultEffectDraw.h"
#include "TZSrc/Result/ResultEffectObject.h"

namespace {

// Used only to name the file in the fatal report; the data itself comes from the file buffer.
constexpr const char* kEffectTableFile = "char/effect_anim.json";
// A spawn's scale is fixed when it differs from 1 by more than one unit in the last place of
// 1.0 (1.0000001 stays free).
constexpr float kSpawnScaleEpsilon = 1.1920929e-7f;

} // namespace

ResultEffectManager::ResultEffectManager() = default;

ResultEffectManager::~ResultEffectManager() { Release(); }

// Calling it again keeps an existing queue and pool but replaces the table.
void ResultEffectManager::Init(TextureHandleList* textures, game_MainCameraManager* camera)
{
    m_textures = textures;
    m_camera = camera;
    if (!m_queue) {
        m_queue = std::make_unique<ResultSpawnRequest[]>(kQueueSize);
        // An empty name marks a queue entry as free, so zeroed memory is an empty queue.
        std::memset(m_queue.get(), 0, sizeof(ResultSpawnRequest) * kQueueSize);
    }
    if (!m_objects) {
        m_pool = std::make_unique<ResultEffectState[]>(kPoolSize);
        m_objects = std::make_unique<ResultEffectObject[]>(kPoolSize);
        // Object i keeps state i for good; starting and stopping effects does not change the
        // pairing.
        for (int32_t i = 0; i < kPoolSize; ++i)
            m_objects[i].AttachState(&m_pool[i]);
    }
    // Made before the buffer is checked, so a missing file leaves an empty table rather than none.
    m_animData = std::make_unique<game_EffectAnimData>();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(kEffectTableBuffer);
    const int32_t size = buffers.GetSize(kEffectTableBuffer);
    if (bytes == nullptr || size <= 0)
        return;
    try {
        // The buffer holds the file as read, without a terminating NUL.
        m_animData->Load(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)).c_str());
    } catch (const std::exception& e) {
        ReportFatalError("%s: %s\n", kEffectTableFile, e.what());
        // A parse that failed midway may have filled part of the table, so a fresh one takes its
        // place.
        m_animData = std::make_unique<game_EffectAnimData>();
    }
}

// Running effects end their particles before the objects go, and the objects go before the states
// they point to. The serial counter is kept, so handles from before a release do not match effects
// started after a new Init.
int ResultEffectManager::Release()
{
    if (m_objects)
        for (int32_t i = 0; i < kPoolSize; ++i)
            if (m_objects[i].IsActive())
                m_objects[i].EndParticle();
    m_objects.reset();
    m_pool.reset();
    m_queue.reset();
    m_animData.reset();
    return 1;
}

int32_t ResultEffectManager::Spawn(const char* name, const float position[3], int32_t orientation, int32_t type,
                                   int32_t attachIndex, const float* follow, const void* screenObject, float scale,
                                   int32_t ownerWord)
{
    if (name == nullptr)
        return 0;
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    const float* at = position != nullptr ? position : origin;
    // Without a table every name counts as unknown and is passed on as particle data.
    const int32_t index = m_animData ? m_animData->FindEffect(name) : -1;
    if (index == -1) {
        CreateParticleEffect(name, at[0], at[1], at[2], orientation, 0, nullptr);
        return 0;
    }
    if (!m_objects)
        return 0;
    ResultEffectObject* object = nullptr;
    for (int32_t i = 0; i < kPoolSize && object == nullptr; ++i)
        if (!m_objects[i].IsActive())
            object = &m_objects[i];
    if (object == nullptr)
        return 0;
    // The serial is taken only after Begin succeeds, so a refused effect uses up no handle and its
    // object can serve the next spawn.
    if (!object->Begin(m_animData->GetEffect(index), m_textures, type, attachIndex))
        return 0;
    const int32_t serial = m_nextSerial++;
    object->SetSerial(serial);
    std::memcpy(object->GetState()->position, at, sizeof(float) * 3);
    object->SetFollow(follow);
    object->SetOwnerWord(ownerWord);
    if (orientation != 0)
        object->SetFlags(kEffectFlagFlip);
    // Only whether the pointer is null matters here; the object behind it is not read.
    if (screenObject != nullptr)
        object->SetScreenSpace(1);
    // Draw refreshes drawnPosition after it has drawn an object, so an attached effect needs its
    // first value now. The last argument matches Draw: 0 for screen effects, 1 for world effects.
    if (type != 0 && attachIndex >= 0)
        object->GetDrawPosition(object->GetState()->drawnPosition, screenObject == nullptr ? 1 : 0);
    // A scale of 1 leaves the effect's own scale free. Flush relies on this: it spawns with 1.0
    // and hands over the requested values afterwards.
    if (std::fabs(scale - 1.0f) > kSpawnScaleEpsilon)
        object->SetScale(scale);
    return serial;
}

// Both tests are needed: the serial rejects an object reused since, and the active check one that
// has stopped. Look the handle up again after an Update instead of keeping the pointer, because
// the object may by then play another effect.
ResultEffectObject* ResultEffectManager::Find(int32_t handle) const
{
    if (!m_objects || handle == 0)
        return nullptr;
    for (int32_t i = 0; i < kPoolSize; ++i)
        if (m_objects[i].IsActive() && m_objects[i].GetSerial() == handle)
            return &m_objects[i];
    return nullptr;
}

// Returns idle objects too, so callers have to check IsActive; null means a slot out of range or
// no pool.
ResultEffectObject* ResultEffectManager::GetObjectAt(int32_t slot) const
{
    return m_objects && slot >= 0 && slot < kPoolSize ? &m_objects[slot] : nullptr;
}

const ResultSpawnRequest* ResultEffectManager::GetQueueEntry(int32_t slot) const
{
    return m_queue && slot >= 0 && slot < kQueueSize ? &m_queue[slot] : nullptr;
}

void ResultEffectManager::SetEffectScale(int32_t handle, float scale)
{
    if (ResultEffectObject* object = Find(handle))
        object->SetScale(scale);
}

void ResultEffectManager::SetSpeedOf(int32_t handle, float speed)
{
    if (ResultEffectObject* object = Find(handle))
        object->SetSpeed(speed);
}

// No follow-up is taken from the objects, so clearing them queues nothing new. The pool stays
// allocated for later spawns.
void ResultEffectManager::ClearAll()
{
    if (!m_objects)
        return;
    for (int32_t i = 0; i < kPoolSize; ++i) {
        if (m_objects[i].IsActive())
            m_objects[i].EndParticle();
        m_objects[i].ClearState();
    }
}

void ResultEffectManager::Queue(const ResultSpawnRequest& request)
{
    // A request without a name could not be told from a free entry, so it is not stored.
    if (!m_queue || request.name[0] == '\0')
        return;
    // A full queue drops the follow-up.
    for (int32_t i = 0; i < kQueueSize; ++i) {
        if (m_queue[i].name[0] == '\0') {
            m_queue[i] = request;
            return;
        }
    }
}

// Runs ahead of the advance loop in Update, so a follow-up queued in one frame starts in the next
// and is advanced in that same Update.
void ResultEffectManager::Flush()
{
    if (!m_queue)
        return;
    for (int32_t i = 0; i < kQueueSize; ++i) {
        ResultSpawnRequest& r = m_queue[i];
        if (r.name[0] == '\0')
            continue;
        const int32_t handle =
            Spawn(r.name, r.position, r.orientation, r.type, r.attachIndex, r.follow, nullptr, 1.0f, 0);
        // Handle 0 finds nothing: when the name went to particle data or the pool was full, the
        // requested scale, colour, speed and screen setting are dropped.
        if (ResultEffectObject* child = Find(handle))
            child->Object().TakeRequestedValues(r.scale, r.colour, r.speed, r.screenSpace);
        // Frees the entry whether or not the effect started, so a failed follow-up is not tried
        // again. It comes last because Spawn reads the name from this entry.
        std::memset(&r, 0, sizeof r);
    }
}

int ResultEffectManager::Update()
{
    Flush();
    if (m_objects) {
        for (int32_t i = 0; i < kPoolSize; ++i) {
            ResultEffectObject& object = m_objects[i];
            // Advance returning 1 means the effect has finished; with other results it simply goes
            // on running.
            if (!object.IsActive() || object.Advance() != 1)
                continue;
            object.EndParticle();
            // A requested change takes precedence over a follow-up: if its target is unknown the
            // effect stops, and its follow-up is not queued.
            if (object.TestFlags(kEffectFlagChangeRequested)) {
                const char* target = object.GetState()->name;
                const int32_t index = m_animData ? m_animData->FindEffect(target) : -1;
                if (index != -1) {
                    // The same object plays the next effect and gets no new serial here.
                    object.Start(m_animData->GetEffect(index), 0);
                    continue;
                }
                // Restarting with an effect the table lacks would read no frames: it ends.
                WriteAssertLog("effect chain target %s is not in the effect table; the effect ends\n", target);
            } else if (object.HasFollowUp()) {
                ResultSpawnRequest request;
                // The request is read out before Stop, while the finished effect's data is still
                // in place.
                object.TakeSpawnRequest(&request);
                Queue(request);
            }
            object.Stop();
        }
    }
    // Set on each Update just before the particles advance, and reached even without a pool.
    ParticleManager::GetInstance()->SetUpdateEnable(1);
    UpdateParticles();
    return 1;
}

void ResultEffectManager::Draw()
{
    DrawParticles();
    if (!m_objects)
        return;
    for (int32_t i = 0; i < kPoolSize; ++i) {
        ResultEffectObject& object = m_objects[i];
        if (!object.IsActive())
            continue;
        ResultEffectState& state = *object.GetState();
        const bool screen = (state.drawBits & kEffectDrawScreen) != 0;
        // The screen bit is tested first, so a screen effect that carries a model is still drawn
        // as a flat sprite.
        if (screen)
            DrawEffectScreenSprite(object);
        else if (object.HasModel())
            DrawEffectModel(object, m_camera);
        else
            DrawEffectBillboard(object, m_camera);
        // Stored after the draw, so until the next one the state holds the position belonging to
        // this frame's picture.
        object.GetDrawPosition(state.drawnPosition, screen ? 0 : 1);
    }
}
