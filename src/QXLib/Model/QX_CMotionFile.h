#pragma once
// The motion-file interface: skeletal motions stored apart from the models, one track per
// bone with keyed translation, rotation and scale and a bind matrix, plus keyed groups and
// vector sets read by index. Format readers (QX_CMotionFile_MMOT) implement it.
//
// The base keeps the handles the pack loaders build from the file: the bone-motion handles
// (one per loaded file) and, per vector set, a material-motion handle and the index of the
// model material it drives.
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>
#include <memory>

class QX_CMotionFile : public QX_CResourceItem {
public:
    QX_CMotionFile() = default;
    ~QX_CMotionFile() override = default;

    // Replaces the bone-motion handle array by n entries of 0 (none for n <= 0). 1.
    int AllocMotionHandles(int32_t n);
    // Replaces both material arrays by n entries: motions 0, material indices -1. 1.
    int AllocMaterialMotions(int32_t n);
    int32_t GetMotionHandleCount() const { return m_motionCount; }
    int32_t GetMotionHandle(int32_t i) const;
    void SetMotionHandle(int32_t i, int32_t handle);
    int32_t GetMaterialMotionCount() const { return m_materialCount; }
    int32_t GetMaterialMotion(int32_t i) const;
    int32_t GetMaterialIndex(int32_t i) const;
    void SetMaterialMotion(int32_t i, int32_t handle, int32_t materialIndex);
    void SetMaterialIndex(int32_t i, int32_t materialIndex);

    // ---- operations of a bound file ----
    // Binds the file image (kept, not owned) of `size` bytes; 0 for null or a refused file.
    virtual int Bind(const void* file, uint32_t size) = 0;
    virtual int32_t GetTrackCount() const = 0;
    virtual uint32_t GetTrackFrameCount(int32_t track) const = 0;
    virtual int GetTrackMatrix(int32_t kind, int32_t track, uint32_t frame, float out[16]) = 0;
    virtual int32_t GetGroupCount() const = 0;
    virtual const char* GetGroupName(int32_t group) const = 0;
    virtual int32_t GetGroupWord(int32_t group) const = 0;
    virtual int32_t GetGroupTail(int32_t group) const = 0;
    virtual int32_t GetGroupEntry(int32_t group, int32_t n) const = 0;
    virtual int32_t GetVectorSetCount() const = 0;
    virtual int32_t GetVectorSetWord(int32_t ignored, int32_t set) const = 0;
    virtual float GetVectorValue(int32_t code, int32_t set, int32_t n) const = 0;
    virtual const char* GetSecondName() const = 0;
    virtual const char* GetFirstName() const = 0;

private:
    std::unique_ptr<int32_t[]> m_motions;
    int32_t m_motionCount = 0;
    std::unique_ptr<int32_t[]> m_materialMotions;
    std::unique_ptr<int32_t[]> m_materialIndices;
    int32_t m_materialCount = 0;
};

class QX_CMotionFileFactory : public QX_CResourceFactory {
public:
    QX_CResourceItem* Create() override = 0;
};
