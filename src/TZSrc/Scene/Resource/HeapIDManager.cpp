/*
 * Keeps one bit per id in 32-bit words, a set bit meaning taken. Alloc scans the words from the
 * front and sets the first clear bit, Free clears it again, and AllocMany and FreeCount work from
 * the same words. The padding bits set by the constructor must stay set, since the scan and the
 * count rely on them and never look at the id count.
 */
#include "TZSrc/Scene/Resource/HeapIDManager.h"

#include <bit>
#include <vector>

namespace Scene::Common::ResourceManagement {

struct HeapIDManager::Data {
    std::vector<uint32_t> words;
    int32_t first = 0;
    uint32_t count = 0;
};

HeapIDManager::HeapIDManager(int32_t first, uint32_t count) : m_data(std::make_unique<Data>())
{
    m_data->first = first;
    m_data->count = count;
    m_data->words.assign(count == 0 ? 1 : (count - 1) / 32 + 1, 0);
    // Bits past the count stand for no id: mark them used so they are never handed out.
    for (uint32_t bit = count; bit < m_data->words.size() * 32; ++bit)
        m_data->words[bit / 32] |= 1u << (bit % 32);
}

HeapIDManager::~HeapIDManager() = default;

bool HeapIDManager::Alloc(int32_t* outId)
{
    for (size_t w = 0; w < m_data->words.size(); ++w) {
        uint32_t& word = m_data->words[w];
        if (word == 0xFFFFFFFFu)
            continue;
        // The run of ones from bit 0 ends at the lowest clear bit: a word ending in 1011 gives 2,
        // which in word 1 is id first + 34.
        const int bit = std::countr_one(word);
        word |= 1u << bit;
        *outId = m_data->first + int32_t(32 * w) + bit;
        return true;
    }
    *outId = -1;
    return false;
}

int32_t HeapIDManager::FreeCount() const
{
    int32_t used = 0;
    for (uint32_t word : m_data->words)
        used += std::popcount(word);
    return int32_t(m_data->words.size() * 32) - used;
}

bool HeapIDManager::AllocMany(int32_t* outIds, int32_t n)
{
    // Counting first means that no Alloc below can fail, so nothing has to be undone.
    if (n < 0 || FreeCount() < n)
        return false;
    for (int32_t i = 0; i < n; ++i)
        Alloc(&outIds[i]);
    return true;
}

void HeapIDManager::Free(int32_t id)
{
    // Widened to 64 bits so that the subtraction cannot overflow.
    const int64_t offset = int64_t(id) - m_data->first;
    // An offset at or past the count would clear a padding bit and let Alloc hand out an id
    // outside the range.
    if (id == -1 || offset < 0 || offset >= int64_t(m_data->count))
        return;
    m_data->words[size_t(offset / 32)] &= ~(1u << (offset % 32));
}

int32_t HeapIDManager::FreeMany(const int32_t* ids, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        Free(ids[i]);
    return n;
}

} // namespace Scene::Common::ResourceManagement
