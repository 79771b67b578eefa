/*
 * Holds the loaded banks with their texture data and computes the push of the force fields. Slot
 * accesses are checked against the slot count, which is 0 until Allocate, so until then getters
 * answer defaults or failure and setters store nothing. Force fields are kept by pointer: they are
 * registered, read by ApplyFields and then forgotten through ClearForceFields.
 */
#include "QXLib/Particle/ParticleBankTable.h"

#include <cmath>

#include "QXLib/Particle/QX_CParticleBaseData.h"

struct ParticleBankTable::Slot {
    std::unique_ptr<QX_CParticleBaseData> bank;
    int32_t textureList = -1;
    float width = 0.0f;
    float height = 0.0f;
    float value = 0.0f;
    uint8_t work[8] = {};
};

ParticleBankTable* ParticleBankTable::GetInstance()
{
    static ParticleBankTable table;
    return &table;
}

int ParticleBankTable::Allocate(int32_t n)
{
    if (m_slots)
        return 1;
    if (n <= 0)
        return 0;
    m_slots = std::make_unique<Slot[]>(static_cast<size_t>(n));
    m_count = n;
    return 1;
}

QX_CParticleBaseData* ParticleBankTable::GetBank(int32_t i) const
{
    return i >= 0 && i < m_count ? m_slots[i].bank.get() : nullptr;
}

void ParticleBankTable::SetBank(int32_t i, QX_CParticleBaseData* bank)
{
    if (i < 0 || i >= m_count) {
        // Ownership came with the call, so a bank that no slot can take is deleted here and the
        // caller's pointer is dead afterwards.
        delete bank;
        return;
    }
    m_slots[i].bank.reset(bank);
    // Only emptying resets the texture data; after storing a bank the caller has to set the new
    // handle and size, or the previous ones remain.
    if (!bank) {
        m_slots[i].textureList = -1;
        m_slots[i].width = m_slots[i].height = 0.0f;
    }
}

int32_t ParticleBankTable::GetTextureListHandle(int32_t i) const
{
    return i >= 0 && i < m_count ? m_slots[i].textureList : -1;
}

void ParticleBankTable::SetTextureListHandle(int32_t i, int32_t handle)
{
    if (i >= 0 && i < m_count)
        m_slots[i].textureList = handle;
}

void ParticleBankTable::GetTextureSize(int32_t i, float* width, float* height) const
{
    float w = 0.0f, h = 0.0f;
    if (i >= 0 && i < m_count) {
        w = m_slots[i].width;
        h = m_slots[i].height;
    }
    // Texture coordinates divide by the size: an unknown size counts as one texel.
    *width = w > 0.0f ? w : 1.0f;
    *height = h > 0.0f ? h : 1.0f;
}

void ParticleBankTable::SetTextureSize(int32_t i, float width, float height)
{
    if (i >= 0 && i < m_count) {
        m_slots[i].width = width;
        m_slots[i].height = height;
    }
}

int ParticleBankTable::GetValue(int32_t i, float* out) const
{
    if (i < 0 || i >= m_count || !out)
        return 0;
    *out = m_slots[i].value;
    return 1;
}

int ParticleBankTable::SetValue(int32_t i, float value)
{
    if (i < 0 || i >= m_count)
        return 0;
    m_slots[i].value = value;
    return 1;
}

void ParticleBankTable::SetForceFields(const ParticleForceField* fields, uint32_t count, float scale)
{
    m_fields = fields;
    // A null array counts as no fields, whatever the count says, so ApplyFields does not
    // dereference it.
    m_fieldCount = fields ? count : 0;
    m_fieldScale = scale;
}

void ParticleBankTable::ClearForceFields()
{
    m_fields = nullptr;
    m_fieldCount = 0;
    m_fieldScale = 0.0f;
}

void ParticleBankTable::ApplyFields(float point[3], const float position[3]) const
{
    const float s = m_fieldScale;
    for (uint32_t i = 0; i < m_fieldCount; ++i) {
        const ParticleForceField& f = m_fields[i];
        const float d[3] = {position[0] - f.centre[0] * s, position[1] - f.centre[1] * s,
                            position[2] - f.centre[2] * s};
        const float dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const float reach = f.radius * s;
        // As a distance is not negative, passing this test means reach is above zero and can be
        // divided by. The negated form also skips a field when either value is not a number.
        if (!(dist < reach))
            continue;
        // A constant field pushes equally hard everywhere inside its radius, in its own direction.
        if (((f.kind >> 16) & 0xFu) == 1u) {
            for (int k = 0; k < 3; ++k)
                point[k] += f.force[k] * s;
            continue;
        }
        // At the centre itself there is no direction to push along.
        if (dist == 0.0f)
            continue;
        // Strength runs linearly from centre to edge. With radius 10 and scale 2 the reach is 20;
        // at distance 5, strengths 8 (centre) and 4 (edge) give 8 - 4 * 5 / 20 = 7, and the scaled
        // push away from the centre is 14.
        const float strength = f.strengthCentre + (f.strengthEdge - f.strengthCentre) * dist / reach;
        for (int k = 0; k < 3; ++k)
            point[k] += d[k] / dist * strength * s;
    }
}

void ParticleBankTable::Clear()
{
    // Destroys the banks along with the slots; with the count back at 0, Allocate can build a new
    // table.
    m_slots.reset();
    m_count = 0;
    ClearForceFields();
}
