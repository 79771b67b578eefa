#pragma once
// The effects of the final result screen (and, through the same class, of the title):
// thirty-two pooled effect objects playing the effect table of file buffer 160
// ("char/effect_anim.json"), an 8-entry queue of follow-up effects, serial handles from
// 0x10000, the particle system's update and the draws. Names the table lacks start particle
// data of that name instead. Handles: 0 is no effect (callers that learnt -1 treat both as
// none); a handle names its effect only while that effect runs, even after its object was
// reused.
#include <cstdint>
#include <memory>

#include "TZSrc/Common/gameManager.h"

class ResultEffectObject;
class TextureHandleList;
class game_3DObjectResourceManager;
class game_EffectAnimData;
class game_MainCameraManager;
struct ResultSpawnRequest;
struct EffectState;
using ResultEffectState = EffectState;

class ResultEffectManager : public gameManager {
public:
    static constexpr int32_t kPoolSize = 32;
    static constexpr int32_t kQueueSize = 8;
    static constexpr int32_t kFirstSerial = 0x10000;
    static constexpr uint32_t kEffectTableBuffer = 160;

    ResultEffectManager();
    ~ResultEffectManager() override;
    ResultEffectManager(const ResultEffectManager&) = delete;
    ResultEffectManager& operator=(const ResultEffectManager&) = delete;

    // Nothing: the scene sets the manager up with the textures and camera below.
    int Init() override { return 1; }
    // Keeps both; makes the queue and the pool when missing and loads the table (a table
    // that does not parse is a fatal report naming the file, and the table stays empty).
    void Init(TextureHandleList* textures, game_MainCameraManager* camera);
    // Queued follow-ups first, then every active effect advanced, chained or ended; the
    // particles advance.
    int Update() override;
    // Objects, pool, queue and table freed; Init builds them again.
    int Release() override;
    // Particles, then every active effect in slot order.
    void Draw() override;

    // Starts an effect; its handle, or 0 (a name the table lacks plays as particle data, a
    // full pool or an effect without a picture shows nothing).
    int32_t Spawn(const char* name, const float position[3], int32_t orientation, int32_t type, int32_t attachIndex,
                  const float* follow, const void* screenObject, float scale, int32_t ownerWord);
    // What the out-game stage objects call: the same as Spawn.
    int32_t CreateEffect(const char* name, const float position[3], int32_t orientation, int32_t type,
                         int32_t attachIndex, const float* follow, const void* screenObject, float scale,
                         int32_t ownerWord)
    {
        return Spawn(name, position, orientation, type, attachIndex, follow, screenObject, scale, ownerWord);
    }
    // The scale (fixed from now on) of the running effect of that handle; nothing otherwise.
    void SetEffectScale(int32_t handle, float scale);
    // The speed (fixed from now on) of the running effect of that handle; nothing otherwise.
    void SetSpeedOf(int32_t handle, float speed);
    // Every effect ends at once, without follow-ups; serials go on counting.
    void ClearAll();

    // Kept for the scene; the manager's effects carry no models.
    void SetResourceManager(game_3DObjectResourceManager* resources) { m_resources = resources; }
    game_3DObjectResourceManager* GetResourceManager() const { return m_resources; }
    // 1 while the result show celebrates: the stage's back objects then start their effects.
    void SetCelebration(int32_t on) { m_celebration = on; }
    int32_t GetCelebration() const { return m_celebration; }

    // The running effect of a handle, or null.
    ResultEffectObject* Find(int32_t handle) const;
    ResultEffectObject* GetObjectAt(int32_t slot) const;
    const ResultSpawnRequest* GetQueueEntry(int32_t slot) const;
    const game_EffectAnimData* GetAnimData() const { return m_animData.get(); }
    int32_t GetNextSerial() const { return m_nextSerial; }

private:
    void Flush();
    void Queue(const ResultSpawnRequest& request);

    std::unique_ptr<ResultEffectObject[]> m_objects;
    std::unique_ptr<ResultEffectState[]> m_pool;
    std::unique_ptr<game_EffectAnimData> m_animData;
    TextureHandleList* m_textures = nullptr;
    game_MainCameraManager* m_camera = nullptr;
    std::unique_ptr<ResultSpawnRequest[]> m_queue;
    int32_t m_nextSerial = kFirstSerial;
    game_3DObjectResourceManager* m_resources = nullptr;
    int32_t m_celebration = 0;
};
