/*
 * Keeps a fixed-capacity array of image objects that the list owns: Alloc must make room before
 * AddTexture can append, and a later Alloc deletes the images held so far. The base virtuals touch
 * no device.
 */
#include "QXLib/Render/QX_CTextureList.h"

#include "QXLib/Render/QX_CTexture.h"

#include <atomic>
#include <cstddef>

QX_CTextureList::QX_CTextureList()
{
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough: the atomic increment alone makes the numbers distinct, and no other
    // data depends on it.
    m_serial = next.fetch_add(1, std::memory_order_relaxed);
}

QX_CTextureList::~QX_CTextureList() { DeleteImages(); }

void QX_CTextureList::DeleteImages()
{
    for (int32_t i = m_count - 1; i >= 0; --i) {
        delete m_images[i];
        m_images[i] = nullptr;
    }
    delete[] m_images;
    m_images = nullptr;
    m_count = 0;
    m_capacity = 0;
}

int QX_CTextureList::ReadBack(int32_t) { return 0; }
int QX_CTextureList::Create(int32_t, int32_t, uint32_t, int32_t) { return 1; }
int QX_CTextureList::Upload(int32_t, uint32_t) { return 1; }
int QX_CTextureList::IsCurrentImage(int32_t) const { return 1; }
bool QX_CTextureList::DigestImage(int32_t, QX_FrameDigest&) const { return false; }

int QX_CTextureList::Alloc(int32_t n)
{
    if (n < 0)
        return 0;
    DeleteImages();
    if (n > 0)
        m_images = new QX_CTexture*[static_cast<size_t>(n)]();
    // With n = 0 the array stays null and AddTexture's capacity test refuses every image.
    m_capacity = n;
    m_highResolution = 0;
    return 1;
}

int QX_CTextureList::AddTexture(const void* data, QX_CTextureFactory* factory, int32_t* outIndex, uint32_t size)
{
    if (!factory || m_count >= m_capacity)
        return 0;
    QX_CTexture* image = factory->Create();
    if (!image)
        return 0;
    image->m_dataSize = size;
    image->Bind(data);
    m_images[m_count] = image;
    if (outIndex)
        *outIndex = m_count;
    ++m_count;
    return 1;
}

QX_CTexture* QX_CTextureList::GetTexture(int32_t index) const
{
    // As unsigned, -1 becomes 4294967295, so one comparison rejects negative indices too.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_count))
        return nullptr;
    return m_images[index];
}
