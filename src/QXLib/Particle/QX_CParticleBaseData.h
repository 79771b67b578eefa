#pragma once
// A loaded particle bank's data: its records (with their look, emitter and motion blocks),
// its texture-frame curves and the name table that finds a record by its 32-byte name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Core/CHashTable.h"
#include "QXLib/Particle/ParticleData.h"

class QX_CParticleBaseData {
public:
    QX_CParticleBaseData() = default;
    QX_CParticleBaseData(const QX_CParticleBaseData&) = delete;
    QX_CParticleBaseData& operator=(const QX_CParticleBaseData&) = delete;
    virtual ~QX_CParticleBaseData() = default;
    // Record `index`, or null past the records.
    virtual const ParticleBaseRecord* GetData(uint32_t index) const = 0;
    virtual uint32_t GetRecordCount() const = 0;
};

// A name of the name table: the payload is the record's index within its bank.
class CHashNodeParticle : public CHashNodeC32BYTE {
public:
    int32_t payload = 0;
};

class CHashNodeFactoryParticle : public CHashNodeFactory {
public:
    CHashNode* Create() override;
};

class QX_CParticleBaseDataEdit : public QX_CParticleBaseData {
public:
    QX_CParticleBaseDataEdit() = default;
    ~QX_CParticleBaseDataEdit() override;

    // Reads the records file and the curves file. A records file that is not a particle
    // file, or whose counts, links or blocks do not fit, is refused whole: 0, the bank keeps
    // no records and `error` (when given) says what is wrong. A bad curves file after good
    // records answers 0 as well, but the records stay (without curves). 1 when both are good.
    int Link(const uint8_t* records, uint32_t recordsSize, const uint8_t* curves, uint32_t curvesSize,
             std::string* error = nullptr);
    // Reads the names file into a new name table of `buckets` buckets. A bad file answers 0
    // and leaves the existing table.
    int BuildNameTable(const uint8_t* names, uint32_t namesSize, uint32_t buckets, std::string* error = nullptr);

    const ParticleBaseRecord* GetData(uint32_t index) const override;
    uint32_t GetRecordCount() const override { return m_recordCount; }
    uint32_t GetCurveCount() const { return static_cast<uint32_t>(m_curves.size()); }
    const ParticleCurve* GetCurve(uint32_t index) const;

    // The name table; null until names were read.
    const CHashTable* GetNameTable() const { return m_names.get(); }
    // Local record index of the name (cut to 31 characters), or -1.
    int32_t FindName(const char* name) const;
    // The 32-byte name of record `index` (zero-filled, at most 31 characters); null when
    // no names were read or the index is beyond them.
    const char* GetName(uint32_t index) const;

private:
    uint32_t m_recordCount = 0;
    std::vector<ParticleBaseRecord> m_records;
    std::vector<ParticleAnimeData> m_anime;
    std::vector<ParticleEmitData> m_emit;
    std::vector<ParticleMoveData> m_move;
    std::vector<PointAnimeKey> m_keys;
    std::vector<ParticleCurve> m_curves;
    std::unique_ptr<CHashTable> m_names;
    std::vector<char> m_nameBytes;   // count x 32 bytes
};

class QX_CParticleBaseDataFactory {
public:
    virtual ~QX_CParticleBaseDataFactory() = default;
    virtual QX_CParticleBaseData* Create() = 0;
};

class QX_CParticleBaseDataEditFactory : public QX_CParticleBaseDataFactory {
public:
    QX_CParticleBaseData* Create() override;
};

// Checks a particle file header: magic, version and that `count` items of `itemSize`
// bytes fit behind it (itemSize 0: no size check). 1 with *count set, else 0 and the
// reason in `error`.
int CheckParticleFileHeader(const uint8_t* data, uint32_t size, uint32_t itemSize, uint32_t* count,
                            std::string* error, const char* what);
