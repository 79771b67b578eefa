#pragma once
// The sound-bank table: every sound bank object by handle (its index). Scenes mark a level
// and release what they created after it; the master volume factor the sound front end
// applies to category volumes lives here too.
#include <cstdint>
#include <memory>

class QX_CSoundBank;
class QX_CSoundBankFactory;
class QX_CSoundEngine;

class QX_CSoundBankManager {
public:
    static QX_CSoundBankManager& GetInstance();

    QX_CSoundBankManager();
    ~QX_CSoundBankManager();
    QX_CSoundBankManager(const QX_CSoundBankManager&) = delete;
    QX_CSoundBankManager& operator=(const QX_CSoundBankManager&) = delete;

    // Room for `capacity` objects made by `factory` (which the table owns from now on).
    // A table already made is released first. 1.
    int Create(int32_t capacity, QX_CSoundBankFactory* factory, QX_CSoundEngine* engine);
    // Null for a handle that names no object.
    QX_CSoundBank* GetSoundBank(int32_t handle) const;
    // 1 with a new object at index `count`; 0 without factory or when full.
    int CreateBank(int32_t* outHandle);
    // Replaces the object at `handle` by a new one. 0 for a handle that names no object.
    int RecreateBank(int32_t handle);
    // Level 0 or 1: the mark becomes the current count.
    void SetLevel(int32_t level);
    // Deletes the objects from the last down to the level's mark.
    void ReleaseToLevel(int32_t level);
    // Deletes every object (last first) and the factory.
    void Release();
    // Update on every object, last first.
    void UpdateAll();

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }
    QX_CSoundEngine* GetEngine() const { return m_engine; }
    float GetMasterVolume() const { return m_masterVolume; }
    void SetMasterVolume(float factor) { m_masterVolume = factor; }

private:
    QX_CSoundEngine* m_engine = nullptr;
    std::unique_ptr<QX_CSoundBank*[]> m_banks;
    std::unique_ptr<QX_CSoundBankFactory> m_factory;
    int32_t m_capacity = 0;
    int32_t m_count = 0;
    int32_t m_levels[2] = {0, 0};
    float m_masterVolume = 0.0f;
};
