#pragma once
// The story engine's picture objects: five fixed objects ("bg", "bg1", "bg2", "cg" and the
// story camera "camera") and a pool of 64 named ones. Pooled objects are handed out from a
// free list in the order they were released (the never-used ones first, in pool order) and
// kept, while in use, in an active list in creation order, which is the draw order. Links
// are pool indices, so the storage never moves and nothing is allocated after construction.
//
// Each frame the list updates the objects, deletes those whose lifetime ran out, places the
// renderer's camera 0 at the story camera and steps the engine's colour fade.
#include <cstdint>

#include "AdvSrc/AdvLib/object/AdvObject.h"
#include "platform/Math.h"

namespace advlib {

class AdvRecordWriter;

class CAdvObjectList {
public:
    static constexpr int32_t kPoolSize = 64;
    enum FixedObject : int32_t { kFixedBg = 0, kFixedBg1, kFixedBg2, kFixedCg, kFixedCamera, kFixedCount };
    static constexpr const char* kFixedNames[kFixedCount] = {"bg", "bg1", "bg2", "cg", "camera"};
    static constexpr float kAspect = 1.7777778f;
    static constexpr float kFieldOfView = 1.5707964f;
    static constexpr float kFarPlane = 100000.0f;

    CAdvObjectList();
    virtual ~CAdvObjectList() = default;
    CAdvObjectList(const CAdvObjectList&) = delete;
    CAdvObjectList& operator=(const CAdvObjectList&) = delete;

    // Every pooled object reset and free in pool order, the fixed objects reset, the
    // camera's zoom 1000.
    void Init();
    // Every pooled object reset and free; the fixed objects stay as they are.
    void ClearAll();

    // A pooled object under the name (cut to 31 characters), alive, at the tail of the draw
    // order; null for a reserved or empty name or when all 64 are in use.
    AdvObject* CreateObject(const char* name);
    // The fixed object of a reserved name, else the first active object of that name.
    AdvObject* FindObject(const char* name);
    AdvObject* FindFixedObject(const char* name);
    // The fixed object of a reserved name, else the first active object whose resource
    // name is `name`.
    AdvObject* FindObjectByResource(const char* name);
    // A fixed object is reset in place; a pooled one is reset and freed.
    void DeleteObject(const char* name);

    virtual void Update();
    virtual void Draw();

    // The story camera's eye and look-at point (its orientation, position and the engine's
    // camera offset).
    void GetCameraPoints(plat::math::Vec3* eye, plat::math::Vec3* at) const;
    // The story camera's view x projection into `matrix`.
    void GetViewProjection(plat::math::Matrix& matrix) const;

    // Active objects head to tail (the draw order).
    int32_t GetActiveCount() const;
    template <typename Visit>
    void ForEachActive(Visit visit) const
    {
        for (int32_t i = active_.head; i >= 0; i = pool_[i].next)
            visit(pool_[i].object);
    }
    AdvObject& GetFixed(FixedObject which) { return fixed_[which]; }
    const AdvObject& GetFixed(FixedObject which) const { return fixed_[which]; }

    // The section of the suspend record: the fixed objects, then the active objects head to
    // tail, then their count, each object field by field (names, never a link).
    void SaveState(AdvRecordWriter& out) const;

private:
    struct Entry {
        AdvObject object;
        int32_t next = -1;
        int32_t prev = -1;
    };
    struct Links {
        int32_t head = -1;
        int32_t tail = -1;
    };

    void Append(Links& list, int32_t index);
    void Unlink(Links& list, int32_t index);
    // Reset, unlinked from the active list and appended to the free list.
    void Release(int32_t index);
    void ResetFixed();
    void PlaceCamera() const;
    plat::math::Matrix CameraTransform() const;

    AdvObject fixed_[kFixedCount];
    Entry pool_[kPoolSize];
    Links free_;
    Links active_;
};

}  // namespace advlib
