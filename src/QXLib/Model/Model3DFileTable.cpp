/*
 * Keeps two separate things: a pool of slots that each carry a model instance handle, and two hash
 * tables from file names to resource handles. A caller takes a slot with AcquireSlot, has to mark
 * it with MarkSlotUsed, and later returns it with ReleaseSlot, which also resets the instance. The
 * name look-ups work on a shortened copy of the file name, and ClearNames leaves the slots alone.
 */
#include "QXLib/Model/Model3DFileTable.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Render/ResourceTable.h"

#include <cstring>

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

int32_t FindIn(const CHashTable& table, const char* fileName)
{
    if (!fileName)
        return -1;
    char key[32] = {};
    // The extension is cut from a local copy, so the caller's string stays as it was.
    CopyString32(key, fileName);
    CutExtension(key);
    CHashKeyC32BYTE k(key);
    // The cast is unchecked, so both name tables may hold only Eff3DFileNameHashNode nodes.
    const auto* node = static_cast<const Eff3DFileNameHashNode*>(table.Find(&k));
    return node ? node->handle : -1;
}

} // namespace

int CHashKeyC8P::IsEqual(const CHashKey* other) const
{
    // A key of another class casts to null and compares as unequal.
    const auto* o = dynamic_cast<const CHashKeyC8P*>(other);
    return o && CompareStringNoCase(text, o->text) == 0 ? 1 : 0;
}

int32_t CHashKeyC8P::GetHash() const
{
    if (!text || !text[0])
        return 0;
    const size_t n = std::strlen(text);
    // Upper-casing makes names that differ only in case land on the same hash, as IsEqual
    // requires. "Door" gives 'D' + 'O' + 'R' = 68 + 79 + 82 = 229.
    return int32_t(static_cast<signed char>(Upper(text[0]))) + int32_t(static_cast<signed char>(Upper(text[n / 2]))) +
           int32_t(static_cast<signed char>(Upper(text[n - 1])));
}

Model3DFileTable* Model3DFileTable::GetInstance()
{
    static Model3DFileTable table;
    return &table;
}

Model3DFileTable::Model3DFileTable() : m_motionNames(kNameBuckets), m_modelNames(kNameBuckets) {}

int Model3DFileTable::Init(int32_t n)
{
    // The old slots go before n is tested, so a refused call leaves an empty table.
    m_slots.reset();
    m_count = 0;
    m_next = 0;
    if (n <= 0)
        return 0;
    m_slots = std::make_unique<Slot[]>(size_t(n));
    m_count = n;
    return 1;
}

int32_t Model3DFileTable::AcquireSlot()
{
    for (int32_t k = 0; k < m_count; ++k) {
        // With 4 slots, search start 3 and slot 3 in use, slot 0 is returned and the start becomes
        // 1. Without slots the loop does not run, so there is no modulo by zero.
        const int32_t slot = (m_next + k) % m_count;
        if (!m_slots[slot].used) {
            m_next = slot + 1 < m_count ? slot + 1 : 0;
            return slot;
        }
    }
    return -1;
}

int Model3DFileTable::MarkSlotUsed(int32_t slot)
{
    if (slot < 0 || slot >= m_count)
        return 0;
    m_slots[slot].used = 1;
    return 1;
}

int Model3DFileTable::ReleaseSlot(int32_t slot)
{
    if (slot < 0 || slot >= m_count)
        return 0;
    // The handle stays in the slot, so the same instance serves its next user.
    m_slots[slot].used = 0;
    auto* instance =
        dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(m_slots[slot].handle));
    if (instance)
        instance->Reset();
    return 1;
}

int32_t Model3DFileTable::GetSlotHandle(int32_t slot) const
{
    // This must come before the fallback to slot 0, which needs at least one slot.
    if (m_count == 0)
        return -1;
    if (slot < 0 || slot >= m_count)
        slot = 0;
    return m_slots[slot].handle;
}

void Model3DFileTable::SetSlotHandle(int32_t slot, int32_t handle)
{
    if (slot >= 0 && slot < m_count)
        m_slots[slot].handle = handle;
}

void Model3DFileTable::ClearNames()
{
    m_modelNames.DeleteAll();
    m_motionNames.DeleteAll();
}

int32_t Model3DFileTable::FindModel(const char* fileName) const { return FindIn(m_modelNames, fileName); }
int32_t Model3DFileTable::FindMotion(const char* fileName) const { return FindIn(m_motionNames, fileName); }

void CopyString128(char buffer[128], const char* text)
{
    if (!text)
        return;
    size_t n = 0;
    while (n < 127 && text[n])
        ++n;
    std::memcpy(buffer, text, n);
    // As n is at most 127, at least one zero is written; "abc" is followed by 125 of them.
    std::memset(buffer + n, 0, 128 - n);
    buffer[127] = 0;
}

void* ClearBuffer64(void* buffer)
{
    // The buffer must not be null and must hold at least 64 bytes.
    std::memset(buffer, 0, 64);
    return buffer;
}
