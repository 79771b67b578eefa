#pragma once
// JON sprite layouts: a 2D layout drawn from texture pieces. A file holds up to 8 names,
// a list of parts (source rectangle in a texture, destination rectangle, alpha, blend
// kind, rotation, pivot, texture slot and four words the drawing code interprets) and up
// to 17 point lists. The reader binds to the file in place and answers by index; a
// layout origin set by the owner shifts every destination and point.
//
// File (little-endian, unaligned):
//   0 (free), 4 name count N (16 bits), 6 N names of 32 bytes, then: list count K (byte;
//   three record arrays plus K - 3 point lists), counts A, P, C (16 bits each), the K - 3
//   point-list counts (16 bits each), A records of 52 bytes, P parts of 80 bytes, C
//   records of 308 bytes, then each point list in turn (20 bytes per point).
//
// The whole layout is checked when bound: a file whose tables do not fit the data is
// refused (reported through the continue-error path) and reads as empty. Accessors check
// their indices and answer zeros for a part or point that does not exist.
#include <cstdint>

class QX_CCollision_JON {
public:
    static constexpr int32_t kMaxNames = 8;
    static constexpr int32_t kMaxPointLists = 17;
    static constexpr uint32_t kNameBytes = 32;
    static constexpr uint32_t kRecordABytes = 52;
    static constexpr uint32_t kPartBytes = 80;
    static constexpr uint32_t kRecordCBytes = 308;
    static constexpr uint32_t kPointBytes = 20;

    struct Rect {
        float x, y, width, height;
    };
    struct Point {
        float x, y;
        uint32_t value1, value2;   // passed on unchanged
    };

    QX_CCollision_JON();
    virtual ~QX_CCollision_JON() = default;

    // Parses the `size` bytes at `data` (kept, not owned). Null clears every field and
    // answers 1. A sound file answers 1; a refused one clears every field and answers 0.
    virtual int Bind(const void* data, uint32_t size);
    virtual int32_t GetNameCount() const { return m_nameCount; }
    // Name i (at most 31 characters), or null when i is not below the name count.
    virtual const char* GetName(int32_t i) const;
    virtual int SetOriginX(int32_t x);
    virtual int SetOriginY(int32_t y);
    virtual int32_t GetOriginX() const { return m_originX; }
    virtual int32_t GetOriginY() const { return m_originY; }
    virtual int32_t GetPartCount() const { return m_partCount; }
    virtual void GetPartSource(Rect* out, int32_t part) const;
    // The destination rectangle with the origin added to x and y.
    virtual void GetPartDestination(Rect* out, int32_t part) const;
    virtual int32_t GetPartWordA(int32_t part) const;
    virtual float GetPartValueA(int32_t part) const;
    virtual float GetPartAlpha(int32_t part) const;
    virtual int32_t GetPartBlend(int32_t part) const;
    virtual float GetPartAngle(int32_t part) const;   // radians
    virtual float GetPartPivotX(int32_t part) const;
    virtual float GetPartPivotY(int32_t part) const;
    virtual int32_t GetPartTexture(int32_t part) const;
    // The piece of a part that lies inside a window given in texture coordinates: the
    // source relative to the window and the destination cut to match (origin added).
    // Scale mode 1 converts the window from 1920 x 1080 units (ceil(v x 0.6666666667 +
    // 0.05)), mode 2 halves it; other modes use it as given. 1 (0, outputs zeroed, for a
    // part that does not exist).
    virtual int ClipPart(int32_t part, Rect* outSource, Rect* outDestination, int32_t x, int32_t y, int32_t width,
                         int32_t height, int32_t scaleMode) const;
    virtual int32_t GetPartWordB(int32_t part) const;
    virtual int32_t GetPartWordC(int32_t part) const;
    virtual int32_t GetPartWordD(int32_t part) const;
    // Record count of point list `list` (0 for a list the file does not have).
    virtual int32_t GetPointCount(int32_t list) const;
    // Point n of a list with the origin added to x and y.
    virtual void GetPoint(Point* out, int32_t list, int32_t n) const;

    bool IsBound() const { return m_data != nullptr; }

private:
    void Clear();
    const uint8_t* PartRecord(int32_t part) const;
    uint32_t PartWord(int32_t part, uint32_t offset) const;
    float PartFloat(int32_t part, uint32_t offset) const;

    const uint8_t* m_data = nullptr;
    uint32_t m_partOffset = 0;
    uint32_t m_pointOffsets[kMaxPointLists];
    int32_t m_partCount = 0;
    int32_t m_pointCounts[kMaxPointLists];
    char m_names[kMaxNames][kNameBytes];   // terminated copies of the file's names
    int32_t m_nameCount = 0;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
};

class QX_CCollisionFactory_JON {
public:
    virtual ~QX_CCollisionFactory_JON() = default;
    virtual QX_CCollision_JON* Create();
};
