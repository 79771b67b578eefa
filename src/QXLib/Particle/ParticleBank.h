#pragma once
// Particle banks: loading a bank (data package: records, curves, names; image package: the
// bank's texture) into a slot of the bank table, the common bank of slot 0, releasing the
// scene banks, and the numbering of records across banks (a global record number is the
// local index plus the record counts of every loaded bank in a lower slot).
#include <cstdint>
#include <string>

class QX_CPackage;
struct ParticleStartParam;

// Turns a bank's image (entry 0 of its image package) into a texture list.
class ParticleTextureLoader {
public:
    virtual ~ParticleTextureLoader() = default;
    // The handle of a new texture list holding the image, with the image's size; -1 when
    // the image cannot be used.
    virtual int32_t CreateTexture(const uint8_t* data, uint32_t size, float* width, float* height) = 0;
};

// The loader banks use; null restores the built-in one (a static texture list through the
// registered texture-list kinds, DDS or HIP by the image's magic).
void SetParticleTextureLoader(ParticleTextureLoader* loader);

// Loads a bank into `slot`: 1 when both packages are given (each problem inside the files
// is said on stderr and written to the report log, without a box that waits for a player;
// the bank then lacks what was broken); else the slot is emptied and 0 answered.
int LoadParticleBank(const QX_CPackage* data, const QX_CPackage* image, int32_t slot);
// Bank 0 from file-buffer slots 12 (data) and 15 (image); frees slot 15 afterwards (with
// either buffer unfilled the slot stays empty). 1; 0 when either package or anything in it
// is broken: `brokenSlot` and `error` (when given)
// then say which file buffer and what, so that the start-up can end on it.
int LoadCommonParticleBank(uint32_t* brokenSlot = nullptr, std::string* error = nullptr);
// Ends every running effect, then empties bank slots 1 to 9 (slot 0 stays).
void ReleaseParticleBanks();
// The global record number of the name (the lowest slot that knows it wins), or -1.
int32_t FindParticleByName(const char* name);
// Replaces the record number of a start record by its local index and sets its bank; 1.
// A number beyond every bank leaves the record unchanged and answers 0.
int SplitParticleNumber(ParticleStartParam* param);
// The 32-byte name of local record n of the highest bank that has more than n records, or
// null.
const char* GetParticleName(uint32_t n);
