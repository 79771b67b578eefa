#pragma once
// The table of loaded particle banks (ten slots: 0 the common bank, 1-8 a match's, 9 one
// screen's) with each bank's texture list and texture size, and the force fields that
// push particles during one update.
#include <cstdint>
#include <memory>

class QX_CParticleBaseData;

// A force field (40 bytes in the game's records).
struct ParticleForceField {
    float centre[3] = {};
    float radius = 0.0f;
    float strengthCentre = 0.0f;
    float strengthEdge = 0.0f;
    float force[3] = {};
    uint32_t kind = 0;   // bits 16-19 equal to 1: a constant force
};

class ParticleBankTable {
public:
    static constexpr int32_t kSlotCount = 10;

    static ParticleBankTable* GetInstance();

    // Creates the slot arrays once (later calls keep them): n slots, empty.
    int Allocate(int32_t n);
    int32_t GetCount() const { return m_count; }

    // The bank in slot i (null when empty or out of range).
    QX_CParticleBaseData* GetBank(int32_t i) const;
    // Destroys the slot's bank and stores `bank` (taking ownership; null empties it).
    void SetBank(int32_t i, QX_CParticleBaseData* bank);
    int32_t GetTextureListHandle(int32_t i) const;
    void SetTextureListHandle(int32_t i, int32_t handle);
    // The slot's texture size; 1 x 1 when unknown, so texture coordinates stay finite.
    void GetTextureSize(int32_t i, float* width, float* height) const;
    void SetTextureSize(int32_t i, float width, float height);
    // A float value per slot.
    int GetValue(int32_t i, float* out) const;
    int SetValue(int32_t i, float value);

    // Registers the fields for the next update (the caller keeps them alive until then).
    void SetForceFields(const ParticleForceField* fields, uint32_t count, float scale);
    // Forgets the fields (the particle update does so every frame).
    void ClearForceFields();
    uint32_t GetForceFieldCount() const { return m_fieldCount; }
    // Adds to `point` the push of every registered field at `position`.
    void ApplyFields(float point[3], const float position[3]) const;

    // Empties every slot and frees the arrays (shutdown and tests).
    void Clear();

private:
    ParticleBankTable() = default;
    struct Slot;
    std::unique_ptr<Slot[]> m_slots;
    int32_t m_count = 0;
    const ParticleForceField* m_fields = nullptr;
    uint32_t m_fieldCount = 0;
    float m_fieldScale = 0.0f;
};
