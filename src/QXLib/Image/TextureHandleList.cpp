/*
 * Builds texture lists from image files while packages load, and answers lookups by name or
 * palette number afterwards. The add methods make a list with MakeList or take the shared one, and
 * a short-lived factory creates the image; images are then recorded under their stored name,
 * separate palettes by slot. Palettes and shared images use the same largest width, height and
 * format fields, so CreateTextures must run before a shared InitTextureList zeroes them. Only
 * Finalize sorts the order array, so GetTextureHandle needs a Finalize after the last new name.
 */
#include "QXLib/Image/TextureHandleList.h"

#include "QXLib/Image/QX_CPalette_Custom.h"
#include "QXLib/Image/QX_CPalette_HIP.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Makes HIP images that carry a name while they are bound (so that a refusal names the
// file) and report their stored block's size.
class NamedHipFactory : public QX_CTextureFactory {
public:
    // Only the pointer is kept, so the name must stay valid until the AddTexture call that uses
    // this factory has returned.
    NamedHipFactory(const char* name, uint8_t useImageSize) : m_name(name), m_useImageSize(useImageSize) {}
    QX_CTexture* Create() override
    {
        auto* t = new QX_CTexture_HIP;
        t->m_name = m_name;
        t->m_useImageSize = m_useImageSize;
        return t;
    }

private:
    const char* m_name;
    uint8_t m_useImageSize;
};

// Gives a DDS image its name before the list binds it. It has no size flag; AddTexture works out
// the memory of DDS images itself.
class NamedDdsFactory : public QX_CTextureFactory {
public:
    explicit NamedDdsFactory(const char* name) : m_name(name) {}
    QX_CTexture* Create() override
    {
        auto* t = new QX_CTexture_DDS;
        t->m_name = m_name;
        return t;
    }

private:
    const char* m_name;
};

class NamedPaletteFactory : public QX_CTextureFactory {
public:
    explicit NamedPaletteFactory(const char* name) : m_name(name) {}
    QX_CTexture* Create() override
    {
        auto* t = new QX_CPalette_HIP;
        t->m_name = m_name;
        return t;
    }

private:
    const char* m_name;
};

// Writes *outHandle only on success, so a caller that preset it to -1 can still tell that it has
// no list. A negative capacity is taken as 0.
QX_CTextureList* MakeList(int32_t type, int32_t capacity, int32_t* outHandle)
{
    QX_CTextureListFactory* factory = GetTextureListFactory(type);
    TextureListManager* table = TextureListManager::GetInstance();
    int32_t handle = -1;
    if (!factory || !table->AddItem(factory, &handle))
        return nullptr;
    QX_CTextureList* list = table->GetTextureList(handle);
    if (!list || !list->Alloc(std::max(capacity, 0)))
        return nullptr;
    *outHandle = handle;
    return list;
}

// Lower-cases only the text, so `part` must already be lower case: ".dds" is found in "SKY.DDS",
// but ".DDS" would never be found. The match may be anywhere, not just at the end. An empty text
// contains nothing.
bool ContainsNoCase(const char* text, const char* part)
{
    const size_t n = std::strlen(part);
    for (; *text; ++text) {
        size_t i = 0;
        // The test of text[i] stops at the terminator, so a partial match at the end of the text
        // does not read past it.
        while (i < n && text[i] && (text[i] >= 'A' && text[i] <= 'Z' ? text[i] + 32 : text[i]) == part[i])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

// Examples: 20 gives 32, 33 gives (33 + 15) / 16 * 16 = 48, and 48 stays 48.
int32_t RoundUpEdge(int32_t v) { return v <= 32 ? 32 : (v + 15) / 16 * 16; }

} // namespace

TextureHandleList::TextureHandleList()
{
    // A separate-palette slot that was never filled therefore reads as handle 0 in
    // GetHandleByIndex.
    std::memset(m_separatePalettes, 0, sizeof m_separatePalettes);
    std::memset(m_names, 0, sizeof m_names);
    std::memset(m_entries, 0, sizeof m_entries);
    std::memset(m_order, 0, sizeof m_order);
}

// Only the count is reset. The rows keep their text until new names overwrite them, and textures
// whose m_name points into the table see that change.
void TextureHandleList::ClearNames() { m_nameCount = 0; }

// The zero fill matters as much as the lower case, because names are compared with memcmp over all
// 32 bytes. Names that differ only after the 31st character become the same stored name. A null
// name becomes 32 zero bytes.
void TextureHandleList::StoredName(char out[32], const char* name)
{
    std::memset(out, 0, 32);
    if (!name)
        return;
    for (int i = 0; i < 31 && name[i]; ++i)
        out[i] = name[i] >= 'A' && name[i] <= 'Z' ? char(name[i] + 32) : name[i];
}

QX_CTextureList* TextureHandleList::GetJointList() const
{
    return m_jointListHandle < 0 ? nullptr : TextureListManager::GetInstance()->GetTextureList(m_jointListHandle);
}

QX_CTextureList* TextureHandleList::GetPaletteList() const
{
    return m_paletteListHandle < 0 ? nullptr
                                   : TextureListManager::GetInstance()->GetTextureList(m_paletteListHandle);
}

// Each value grows on its own, so the result may fit no single image: 256 x 1 and 16 x 16 give 256
// x 16. Formats are compared as plain numbers.
void TextureHandleList::RaiseLargest(int32_t width, int32_t height, int32_t format)
{
    m_largestWidth = std::max(m_largestWidth, width);
    m_largestHeight = std::max(m_largestHeight, height);
    m_largestFormat = std::max(m_largestFormat, format);
}

// With replacement on, a name already present still gets its slot when the table is full. With it
// off, equal names take further slots of their own.
int32_t TextureHandleList::NameSlot(const char name[32]) const
{
    if (m_replaceDuplicates)
        for (int32_t i = 0; i < m_nameCount; ++i)
            if (std::memcmp(m_names[i], name, 32) == 0)
                return i;
    return m_nameCount < kMaxNames ? m_nameCount : -1;
}

int TextureHandleList::AddName(const char name[32], Entry entry)
{
    const int32_t slot = NameSlot(name);
    if (slot < 0) {
        ReportContinueError("Texture name table full (%d names): %.31s is not registered\n", int(kMaxNames), name);
        return 0;
    }
    // A slot below the count means replacement. The name stays the same, so m_order needs no
    // change and an earlier sort still holds.
    if (slot < m_nameCount) {
        m_entries[slot] = entry;
        return 1;
    }
    std::memcpy(m_names[slot], name, 32);
    m_entries[slot] = entry;
    m_order[slot] = slot;
    ++m_nameCount;
    return 1;
}

// The pointer leads into m_names itself. AddTexture hands it to the texture as its lasting name,
// so this object must outlive that use.
const char* TextureHandleList::FindStoredName(const char stored[32]) const
{
    for (int32_t i = 0; i < m_nameCount; ++i)
        if (std::memcmp(m_names[i], stored, 32) == 0)
            return m_names[i];
    return nullptr;
}

// Takes no slot; it only checks that AddName will find one. AddTexture calls it first so that a
// full table is refused before any list or image is made.
const char* TextureHandleList::ReserveName(const char* name, char stored[32])
{
    StoredName(stored, name);
    if (NameSlot(stored) >= 0)
        return stored;
    ReportContinueError("Texture name table full (%d names): %.31s is not registered\n", int(kMaxNames), stored);
    return nullptr;
}

int TextureHandleList::InitPaletteList(int32_t capacity)
{
    m_separatePaletteCount = 0;
    m_paletteCount = 0;
    m_largestWidth = m_largestHeight = m_largestFormat = 0;
    // Cleared before the attempt, so that after a failure GetPaletteList gives null and shared
    // palettes are refused.
    m_paletteListHandle = -1;
    return MakeList(kTextureListDynamic, capacity, &m_paletteListHandle) ? 1 : 0;
}

int TextureHandleList::AddPalette(const char* name, const void* data, uint32_t size, int shared)
{
    if (shared) {
        QX_CTextureList* list = GetPaletteList();
        QX_CPaletteFactory_Custom factory;
        int32_t index = -1;
        if (!list || !list->AddTexture(data, &factory, &index, size))
            return 0;
        auto* palette = static_cast<QX_CPalette_Custom*>(list->GetTexture(index));
        // A temporary reader for the file: its colours are copied into the custom palette that
        // stays in the list. Size and name are set before Bind, so they are in place while it
        // reads the data.
        QX_CPalette_HIP file;
        file.m_dataSize = size;
        file.m_name = name;
        file.Bind(data);
        palette->SetFromPalette(&file);
        RaiseLargest(palette->GetWidth(), palette->GetHeight(), int32_t(palette->GetFormat()));
        ++m_paletteCount;
        return 1;
    }

    // Checked before the list is made, so a refused palette creates nothing.
    if (m_separatePaletteCount >= kMaxSeparatePalettes) {
        ReportContinueError("Separate palette table full (%d palettes): %s is not added\n", int(kMaxSeparatePalettes),
                            name ? name : "(unnamed)");
        return 0;
    }
    const int32_t handle = CreatePaletteList(name, data, size);
    if (handle < 0)
        return 0;
    m_separatePalettes[m_separatePaletteCount++] = handle;
    return 1;
}

int32_t TextureHandleList::CreatePaletteList(const char* name, const void* data, uint32_t size)
{
    // A list of its own holding the file as a palette texture (256 x 1 colours), uploaded
    // with entries 0 and 255 transparent.
    int32_t handle = -1;
    QX_CTextureList* list = MakeList(kTextureListStatic, 1, &handle);
    NamedPaletteFactory factory(name);
    if (!list || !list->AddTexture(data, &factory, nullptr, size))
        return -1;
    // The list was made for one image, so its index is 0 and AddTexture was not asked for it.
    QX_CTexture* texture = list->GetTexture(0);
    texture->m_name = nullptr;   // the caller's name need not outlive the call
    list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1);
    list->Upload(0, kPaletteUploadFlags);
    return handle;
}

int TextureHandleList::CreateTextures()
{
    QX_CTextureList* list = GetPaletteList();
    // Uses the largest size and format gathered by AddPalette, so it belongs after the last shared
    // palette. With none added, the list is left uncreated.
    if (m_paletteCount > 0 && list) {
        list->Create(m_largestWidth, m_largestHeight, uint32_t(m_largestFormat), 1);
        list->Upload(0, kPaletteUploadFlags);
    }
    return 1;
}

int TextureHandleList::InitTextureList(int32_t capacity, int shared)
{
    // The two kinds are reset independently, so an owner that uses both calls this once for each.
    if (!shared) {
        m_separateImageCount = 0;
        m_memoryEstimate = 0;
        return 1;
    }
    m_largestWidth = m_largestHeight = m_largestFormat = 0;
    m_sharedImageCount = 0;
    m_jointListHandle = -1;
    return MakeList(kTextureListJointDynamic, capacity, &m_jointListHandle) ? 1 : 0;
}

// Both branches go the same way: bind under the caller's name, drop that pointer, check the
// binding, register, then point the texture at the table's copy of the name.
int TextureHandleList::AddTexture(const char* name, const void* data, uint32_t size, int shared)
{
    char stored[32];
    if (!ReserveName(name, stored))
        return 0;

    // Shared images are made as HIP whatever their name says; only separate images look for
    // ".dds".
    if (shared) {
        QX_CTextureList* joint = GetJointList();
        NamedHipFactory factory(name, 1);
        int32_t index = -1;
        if (!joint || !joint->AddTexture(data, &factory, &index, size))
            return 0;
        auto* texture = static_cast<QX_CTexture_HIP*>(joint->GetTexture(index));
        // Dropped before any return below, since the caller's string may be gone once this call
        // ends.
        texture->m_name = nullptr;
        // An image that did not bind gets no name and does not count towards the largest values or
        // the shared total.
        if (!texture->IsBound())
            return 0;
        RaiseLargest(texture->GetWidth(), texture->GetHeight(), int32_t(texture->GetFormat()));
        // The result can be ignored: ReserveName found a slot and nothing has been added since.
        AddName(stored, Entry{m_jointListHandle, index});
        texture->m_name = FindStoredName(stored);
        ++m_sharedImageCount;
        return 1;
    }

    int32_t handle = -1;
    QX_CTextureList* list = MakeList(kTextureListStatic, 1, &handle);
    if (!list)
        return 0;
    const bool dds = name && ContainsNoCase(name, ".dds");
    NamedHipFactory hipFactory(name, 1);
    NamedDdsFactory ddsFactory(name);
    QX_CTextureFactory* factory = dds ? static_cast<QX_CTextureFactory*>(&ddsFactory) : &hipFactory;
    if (!list->AddTexture(data, factory, nullptr, size))
        return 0;
    QX_CTexture* texture = list->GetTexture(0);
    texture->m_name = nullptr;
    // The casts must match the factory chosen above, as IsBound is called on the concrete type.
    const bool bound =
        dds ? static_cast<QX_CTexture_DDS*>(texture)->IsBound() : static_cast<QX_CTexture_HIP*>(texture)->IsBound();
    if (!bound)
        return 0;
    const int32_t w = texture->GetWidth(), h = texture->GetHeight();
    const int32_t w2 = RoundUpEdge(w), h2 = RoundUpEdge(h);
    // The texture is created at the rounded size, not the file's: a 100 x 20 image gets 112 x 32.
    list->Create(w2, h2, texture->GetFormat(), 1);
    list->Upload(0, 0);
    AddName(stored, Entry{handle, 0});
    texture->m_name = FindStoredName(stored);
    ++m_separateImageCount;
    // DDS counts one byte per texel of the file's size; HIP counts format / 8 bytes per texel of
    // the rounded size. With format 32, a 100 x 20 HIP image adds 4 * 112 * 32 = 14336.
    const int64_t bytes = dds ? int64_t(w) * h : int64_t(texture->GetFormat() / 8) * w2 * h2;
    // Summed in 64 bits and capped, so the estimate stops at INT32_MAX instead of wrapping to a
    // negative number.
    m_memoryEstimate = int32_t(std::min<int64_t>(int64_t(m_memoryEstimate) + bytes, INT32_MAX));
    return 1;
}

// Sorts slot numbers rather than rows, so names and entries stay in place and the name pointers
// held by textures remain right. The comparison must stay the same as the one in GetTextureHandle.
int TextureHandleList::Finalize()
{
    QX_CTextureList* joint = GetJointList();
    if (m_sharedImageCount > 0 && joint) {
        joint->Create(kJointSize, kJointSize, uint32_t(m_largestFormat), 1);
        joint->Upload(0, 0);
    }
    // Equal names keep the order in which they were added.
    std::stable_sort(m_order, m_order + m_nameCount,
                     [this](int32_t a, int32_t b) { return std::memcmp(m_names[a], m_names[b], 32) < 0; });
    return 1;
}

int32_t TextureHandleList::GetTextureHandle(const char* name, int32_t* outIndex) const
{
    if (!name)
        return 0;
    char key[32];
    StoredName(key, name);
    const int32_t* end = m_order + m_nameCount;
    // Finds the first row not below the key. With the stable sort, that is the earliest added of
    // several equal names.
    const int32_t* it = std::lower_bound(m_order, end, key, [this](int32_t slot, const char* k) {
        return std::memcmp(m_names[slot], k, 32) < 0;
    });
    // lower_bound also stops at the next greater name when the key is absent, so equality has to
    // be tested.
    if (it == end || std::memcmp(m_names[*it], key, 32) != 0)
        return 0;
    if (outIndex)
        *outIndex = m_entries[*it].index;
    return m_entries[*it].list;
}

// Scans in slot order and does not use m_order, so it also works before Finalize.
const char* TextureHandleList::FindNameOf(int32_t list, int32_t index) const
{
    for (int32_t i = 0; i < m_nameCount; ++i) {
        if (m_entries[i].list == list && m_entries[i].index == index)
            return m_names[i];
    }
    return nullptr;
}

int32_t TextureHandleList::GetHandleByIndex(int32_t index, int32_t* outIndex) const
{
    // A single shared palette is enough to make every index resolve to the shared list; the
    // separate slots are then not consulted.
    if (m_paletteCount > 0) {
        if (outIndex)
            *outIndex = index >= 0 && index < m_paletteCount ? index : 0;
        return m_paletteListHandle;
    }
    if (outIndex)
        *outIndex = 0;
    if (index < 0 || index >= kMaxSeparatePalettes) {
        ReportContinueError("Palette index %d is outside the %d separate palettes\n", int(index),
                            int(kMaxSeparatePalettes));
        return 0;
    }
    return m_separatePalettes[index];
}
