/*
 * Resets an object's draw parameters to their defaults and owns the optional arrays of its eight
 * particle entries.
 */
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"

#include <cstddef>

void Object3DDrawParam::FreeEntryArrays()
{
    for (ParticleEntry& e : particles) {
        delete[] e.array;
        // Cleared so that a second call deletes nothing twice.
        e.array = nullptr;
        e.arrayCapacity = 0;
    }
}

void Object3DDrawParam::SetDefaults()
{
    // Defaults include having no arrays, so earlier pointers into them become invalid.
    FreeEntryArrays();
    flags = kDefaultFlags;
    position[0] = 0.5f;
    position[1] = 3.0f;
    position[2] = 1.0f;
    u = 0.0f;
    v = 0.0f;
    scalarA = 0.7f;
    colour = 0xFFFFFFFFu;
    scalarB = 0.5f;
    scalarC = 1.0f;
    wordA = 127;
    rotation[0] = rotation[1] = rotation[2] = 0.0f;
    secondColour = 0;
    wordB = 1;
    for (ParticleEntry& e : particles)
        e.values[0] = e.values[1] = 0;
    particles[0].values[0] = kFirstEntryWord;
    wordC = 0;
}

bool Object3DDrawParam::AllocEntryArray(int32_t entry, int32_t n)
{
    // A refused call keeps the entry's present array.
    if (entry < 0 || entry >= 8 || n <= 0)
        return false;
    ParticleEntry& e = particles[entry];
    delete[] e.array;
    // The trailing parentheses zero every element.
    e.array = new uint16_t[std::size_t(n)]();
    e.arrayCapacity = n;
    return true;
}
