#pragma once
// A texture list: the unit in which drawable images reach the GPU. It owns a set of image
// objects in system memory; the device kinds (QXDX_...) add the GPU texture into which one
// image is uploaded on demand. Draw code names a list by its handle in TextureListManager
// and an image by its index in the list.
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>

class QX_CTexture;
class QX_CTextureFactory;
class QX_FrameDigest;
namespace plat::gpu {
class BaseTexture;
}

class QX_CTextureList : public QX_CResourceItem {
public:
    // List types GetListType answers.
    static constexpr int32_t kTypeNone = 0;
    static constexpr int32_t kTypeDynamic = 1;   // dynamic, joint dynamic, movie
    static constexpr int32_t kTypeStatic = 2;    // static, post effect

    QX_CTextureList();
    // Deletes the images.
    ~QX_CTextureList() override;

    // Copies the list's render target into image `index` (post-effect lists); else 0.
    virtual int ReadBack(int32_t index);
    // Sizes the list's GPU texture. Base: 1.
    virtual int Create(int32_t width, int32_t height, uint32_t bits, int32_t levels);
    // Makes image `index` the GPU texture's content. Base: 1.
    virtual int Upload(int32_t index, uint32_t flags);
    virtual int32_t GetWidth() const { return 0; }
    virtual int32_t GetHeight() const { return 0; }
    virtual uint32_t GetBitDepth() const { return 0; }
    virtual int32_t GetLevels() const { return 0; }
    virtual int32_t GetListType() const { return kTypeNone; }
    // Drops the device objects; the images stay. Base: 1.
    virtual int ReleaseDeviceObjects() { return 1; }
    // Whether image `index` is what the GPU texture holds now. Base: 1.
    virtual int IsCurrentImage(int32_t index) const;
    // The GPU texture images are drawn from (device kinds; for a movie texture its current
    // frame). Base: null.
    virtual plat::gpu::BaseTexture* GetD3DTexture() { return nullptr; }
    // Adds to a frame's digest what a draw that binds image `index` would sample, so that
    // two frames binding the same contents digest the same (the renderer's idle frames).
    // False when that is not known before the draw (an image changed since its upload, a
    // movie frame waiting): the frame is then drawn. Base: false.
    virtual bool DigestImage(int32_t index, QX_FrameDigest& digest) const;
    // A number no other list of the process has had.
    uint64_t GetSerial() const { return m_serial; }

    // Deletes all images (newest first), makes room for n, count and the high-resolution
    // flag 0. Returns 1 (0 for a negative n).
    int Alloc(int32_t n);
    // Makes an image object through the factory, binds the file data to it (the bind result
    // is ignored) and appends it; its index goes to *outIndex when given. `size` is the
    // data's size in bytes when the caller knows it (0 otherwise). 0 when the list is full
    // or the factory made nothing.
    int AddTexture(const void* data, QX_CTextureFactory* factory, int32_t* outIndex, uint32_t size = 0);
    // The image, or null when the index (unsigned) is not below the count.
    QX_CTexture* GetTexture(int32_t index) const;

    int32_t GetImageCount() const { return m_count; }
    int32_t GetImageCapacity() const { return m_capacity; }
    int32_t IsMovie() const { return m_movie; }
    int32_t IsHighResolution() const { return m_highResolution; }
    void SetHighResolution(int32_t on) { m_highResolution = on; }
    uint32_t GetTag() const { return m_tag; }
    void SetTag(uint32_t tag) { m_tag = tag; }

protected:
    void DeleteImages();

    QX_CTexture** m_images = nullptr;
    int32_t m_capacity = 0;
    int32_t m_count = 0;
    int32_t m_movie = 0;            // movie textures reach their GPU texture their own way
    uint32_t m_tag = 0;             // caller-defined
    int32_t m_highResolution = 0;   // sprite draws scale by 2/3

private:
    uint64_t m_serial;
};

class QX_CTextureListFactory : public QX_CResourceFactory {
public:
    QX_CTextureList* Create() override = 0;
};
