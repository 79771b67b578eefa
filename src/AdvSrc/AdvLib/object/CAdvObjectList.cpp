/*
 * Hands out pooled picture objects by moving their entries between a free and an active list, and
 * runs all objects through each frame. An entry is on exactly one of the two lists at a time, and
 * both lists share the same pair of links in it. Fixed objects live outside the pool and are
 * looked up first; their names are refused for pooled ones, so a name cannot mean both. Update
 * moves the camera before it hands the view to the renderer, and image objects placed in 3D read
 * the same camera when they draw.
 */
#include "AdvSrc/AdvLib/object/CAdvObjectList.h"

#include <cstring>

#include "AdvSrc/AdvLib/AdvRecordWriter.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/CameraAndTexturePoolAccess.h"

namespace advlib {

namespace {

using plat::math::Matrix;
using plat::math::Vec3;

constexpr float kNeutralZoom = 1000.0f;

// The match is exact, including case. CreateObject tests the full name before it is shortened, and
// the fixed names are too short for a shortened name to equal one.
bool IsReserved(const char* name)
{
    for (const char* fixed : CAdvObjectList::kFixedNames)
        if (std::strcmp(fixed, name) == 0)
            return true;
    return false;
}

// A derived vector as three floats.
void V3(AdvRecordWriter& out, const Vec3& v)
{
    out.F32(v.x);
    out.F32(v.y);
    out.F32(v.z);
}

void WriteChannel(AdvRecordWriter& out, const AdvParamChannel& c)
{
    out.F32(c.value);
    out.F32(c.start);
    out.F32(c.target);
    out.I32(c.frame);
    out.I32(c.duration);
    out.I32(c.period);
    out.I32(c.type);
    // loop takes the low byte and envelope the next one: loop 1 with envelope 2 is written as
    // 0x201.
    out.U32(uint32_t(c.loop) | uint32_t(c.envelope) << 8);
}

// All 16 keys are written whatever keyCount says, so a track always takes 35 values.
void WriteTrack(AdvRecordWriter& out, const AdvKeyTrack& t)
{
    out.F32(t.value);
    for (const AdvKeyTrack::Key& key : t.keys) {
        out.F32(key.value);
        out.I32(key.frame);
    }
    out.I32(t.keyCount);
    out.I32(t.currentFrame);
}

void WriteSlot(AdvRecordWriter& out, const AdvImageSlot& slot)
{
    out.Name(slot.image);
    out.I32(slot.shown);
    out.I32(slot.fadeLength);
    out.I32(slot.mirror);
}

// The order of these writes is the layout of the record, so moving, adding or dropping one shifts
// everything after it.
void WriteObject(AdvRecordWriter& out, const AdvObject& o)
{
    out.Name(o.name);
    out.I32(o.kind);
    out.U32(o.flags);
    out.I32(o.alive);
    out.I32(o.lifetime);
    out.I32(o.layerNumber);
    out.I32(o.blendMode);
    out.I32(o.subType);
    out.I32(o.isCamera);
    for (const AdvParamChannel& c : o.base)
        WriteChannel(out, c);
    for (const AdvParamChannel& c : o.effect)
        WriteChannel(out, c);
    for (const AdvKeyTrack& t : o.tracks)
        WriteTrack(out, t);
    V3(out, o.position);
    V3(out, o.scale);
    V3(out, o.rotation);
    for (float f : {o.colorA, o.colorR, o.colorG, o.colorB, o.addColor[0], o.addColor[1], o.addColor[2],
                    o.addColor[3]})
        out.F32(f);
    V3(out, o.centre);
    out.F32(o.priority);
    for (const Vec3& h : o.history)
        V3(out, h);
    for (float f : {o.texLeft, o.texRight, o.texTop, o.texBottom})
        out.F32(f);
    WriteSlot(out, o.slotA);
    WriteSlot(out, o.slotB);
    out.Name(o.resourceName);
}

}  // namespace

CAdvObjectList::CAdvObjectList()
{
    // Init resets this object right afterwards, so the mark lasts only if AdvObject::Reset leaves
    // isCamera alone.
    fixed_[kFixedCamera].isCamera = 1;
    Init();
}

// Both lists are emptied before the loop because Append links to the current tail, and an old tail
// would tie stale entries in. Entry 0 goes in first and is the first one handed out.
void CAdvObjectList::Init()
{
    free_ = Links{};
    active_ = Links{};
    for (int32_t i = 0; i < kPoolSize; ++i) {
        pool_[i].object.Reset();
        pool_[i].next = pool_[i].prev = -1;
        Append(free_, i);
    }
    ResetFixed();
}

void CAdvObjectList::ResetFixed()
{
    for (AdvObject& object : fixed_)
        object.Reset();
    // Set after the reset and not derived: the camera keeps the z of zoom 0 until it is
    // updated, which it never is, so its eye stays 720 in front of the stage.
    fixed_[kFixedCamera].base[kParamPriority].Reset(kNeutralZoom);
}

void CAdvObjectList::ClearAll()
{
    // Release moves the head on each time, so the loop ends when the list is empty, and entries
    // become free in creation order.
    while (active_.head >= 0)
        Release(active_.head);
}

// The entry must be on neither list, since its old links are overwritten without telling its
// neighbours. In an empty list it becomes both head and tail.
void CAdvObjectList::Append(Links& list, int32_t index)
{
    Entry& entry = pool_[index];
    entry.next = -1;
    entry.prev = list.tail;
    if (list.tail >= 0)
        pool_[list.tail].next = index;
    else
        list.head = index;
    list.tail = index;
}

// `list` must be the one that holds the entry, because removing an end entry rewrites that list's
// head or tail. Taking 7 out of 3, 7, 9 joins 3 and 9; taking out 3 instead makes 7 the head.
void CAdvObjectList::Unlink(Links& list, int32_t index)
{
    Entry& entry = pool_[index];
    if (entry.prev >= 0)
        pool_[entry.prev].next = entry.next;
    else
        list.head = entry.next;
    if (entry.next >= 0)
        pool_[entry.next].prev = entry.prev;
    else
        list.tail = entry.prev;
    entry.next = entry.prev = -1;
}

// Pointers to the object still point into the pool afterwards, but to a reset object that
// CreateObject may hand out under another name. Going to the tail makes this entry the last of the
// free ones to be reused.
void CAdvObjectList::Release(int32_t index)
{
    pool_[index].object.Reset();
    Unlink(active_, index);
    Append(free_, index);
}

AdvObject* CAdvObjectList::CreateObject(const char* name)
{
    if (name == nullptr || name[0] == '\0' || IsReserved(name) || free_.head < 0)
        return nullptr;
    const int32_t index = free_.head;
    Unlink(free_, index);
    AdvObject& object = pool_[index].object;
    // The reset comes first so that the name and the alive mark set below stand.
    object.Reset();
    CopyString32(object.name, name);
    object.alive = 1;
    // A name already in use is not refused: the newer object goes behind the older one, and
    // FindObject returns the older.
    Append(active_, index);
    return &object;
}

// The position of a name in kFixedNames is also the index into fixed_, so the names and the
// FixedObject values must keep the same order.
AdvObject* CAdvObjectList::FindFixedObject(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (int32_t i = 0; i < kFixedCount; ++i)
        if (std::strcmp(kFixedNames[i], name) == 0)
            return &fixed_[i];
    return nullptr;
}

AdvObject* CAdvObjectList::FindObject(const char* name)
{
    if (AdvObject* fixed = FindFixedObject(name))
        return fixed;
    if (name == nullptr)
        return nullptr;
    for (int32_t i = active_.head; i >= 0; i = pool_[i].next)
        if (std::strcmp(pool_[i].object.name, name) == 0)
            return &pool_[i].object;
    return nullptr;
}

// Fixed objects are matched by their reserved name here too; their own resource names are not
// searched.
AdvObject* CAdvObjectList::FindObjectByResource(const char* name)
{
    if (AdvObject* fixed = FindFixedObject(name))
        return fixed;
    if (name == nullptr)
        return nullptr;
    for (int32_t i = active_.head; i >= 0; i = pool_[i].next)
        if (std::strcmp(pool_[i].object.resourceName, name) == 0)
            return &pool_[i].object;
    return nullptr;
}

void CAdvObjectList::DeleteObject(const char* name)
{
    if (AdvObject* fixed = FindFixedObject(name)) {
        fixed->Reset();
        return;
    }
    if (name == nullptr)
        return;
    for (int32_t i = active_.head; i >= 0; i = pool_[i].next)
        if (std::strcmp(pool_[i].object.name, name) == 0) {
            // The walk has to end here, since Release has changed the links it follows. Only the
            // first object of the name is deleted.
            Release(i);
            return;
        }
}

void CAdvObjectList::Update()
{
    for (int32_t i = active_.head; i >= 0; i = pool_[i].next)
        pool_[i].object.Update();
    // The camera has its own step below, without the lifetime test, so it does not expire here.
    for (int32_t f = kFixedBg; f <= kFixedCg; ++f) {
        AdvObject& object = fixed_[f];
        if (object.alive == 0)
            continue;
        object.Update();
        if (object.lifetime == 0)
            object.Reset();
    }
    if (fixed_[kFixedCamera].alive != 0)
        fixed_[kFixedCamera].Update();
    PlaceCamera();
    // Removal waits until every object has been updated. Only a lifetime of exactly 0 removes an
    // object; a negative one lets it stay.
    for (int32_t i = active_.head; i >= 0;) {
        // Read before Release, which leaves the entry at the tail of the free list with next -1;
        // the walk would otherwise stop at the first object removed.
        const int32_t next = pool_[i].next;
        if (pool_[i].object.lifetime == 0)
            Release(i);
        i = next;
    }
    if (CAdvEngine* engine = GetAdvEngine())
        engine->StepScreenFade();
}

// Factors apply from left to right: the rotations turn the camera about its own origin, then it is
// moved into place. The engine's offset comes last, so it shifts along the world axes whatever way
// the camera faces.
Matrix CAdvObjectList::CameraTransform() const
{
    const AdvObject& camera = fixed_[kFixedCamera];
    Matrix m = plat::math::RotationY(camera.rotation.y) * plat::math::RotationX(camera.rotation.x) *
               plat::math::RotationZ(camera.rotation.z) *
               plat::math::Translation(camera.position.x, camera.position.y, camera.position.z);
    if (const CAdvEngine* engine = GetAdvEngine()) {
        const float* offset = engine->GetSuspendBlock().cameraOffset;
        m = m * plat::math::Translation(offset[0], offset[1], offset[2]);
    }
    return m;
}

// The look-at point is one unit ahead along the camera's own z: unrotated at z -720 with no
// offset, the eye is at -720 and the point at -719. Either pointer may be null.
void CAdvObjectList::GetCameraPoints(Vec3* eye, Vec3* at) const
{
    const Matrix m = CameraTransform();
    const plat::math::Vec4 e = plat::math::Transform(Vec3{0.0f, 0.0f, 0.0f}, m);
    const plat::math::Vec4 a = plat::math::Transform(Vec3{0.0f, 0.0f, 1.0f}, m);
    if (eye != nullptr)
        *eye = {e.x, e.y, e.z};
    if (at != nullptr)
        *at = {a.x, a.y, a.z};
}

void CAdvObjectList::PlaceCamera() const
{
    Vec3 eye, at;
    GetCameraPoints(&eye, &at);
    CameraView view{};
    view.eye[0] = eye.x;
    view.eye[1] = eye.y;
    view.eye[2] = eye.z;
    view.target[0] = at.x;
    view.target[1] = at.y;
    view.target[2] = at.z;
    view.fieldOfView = kFieldOfView;
    view.farDistance = kFarPlane;
    view.aspect = kAspect;
    GetCameraAndTexturePoolAccess().SetCameraView(0, view);
}

void CAdvObjectList::GetViewProjection(Matrix& matrix) const
{
    Vec3 eye, at;
    GetCameraPoints(&eye, &at);
    // Two points cannot express a turn about the viewing axis, so the camera's z rotation goes in
    // through the up vector.
    const Vec3 up =
        plat::math::TransformNormal(Vec3{0.0f, 1.0f, 0.0f}, plat::math::RotationZ(fixed_[kFixedCamera].rotation.z));
    // AdvObject::DrawImage uses only x, y and w of the projected corners and sorts by world z, so
    // it does not depend on depth from a near distance of 0.
    matrix = plat::math::LookAtLH(eye, at, up) * plat::math::PerspectiveFovLH(kFieldOfView, kAspect, 0.0f, kFarPlane);
}

void CAdvObjectList::Draw()
{
    for (int32_t i = active_.head; i >= 0; i = pool_[i].next)
        pool_[i].object.Draw();
    // Stops at kFixedCg, so the camera is never drawn, and fixed objects issue their draws after
    // the pooled ones.
    for (int32_t f = kFixedBg; f <= kFixedCg; ++f)
        if (fixed_[f].alive != 0)
            fixed_[f].Draw();
}

int32_t CAdvObjectList::GetActiveCount() const
{
    int32_t count = 0;
    for (int32_t i = active_.head; i >= 0; i = pool_[i].next)
        ++count;
    return count;
}

// Fixed objects are written whether alive or not, so their number needs no count. The active ones
// are counted during the same walk, which is why their count follows them.
void CAdvObjectList::SaveState(AdvRecordWriter& writer) const
{
    for (const AdvObject& object : fixed_)
        WriteObject(writer, object);
    int32_t count = 0;
    for (int32_t i = active_.head; i >= 0; i = pool_[i].next, ++count)
        WriteObject(writer, pool_[i].object);
    writer.I32(count);
}

}  // namespace advlib
