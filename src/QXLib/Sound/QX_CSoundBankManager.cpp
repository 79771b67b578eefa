/*
 * Keeps sound banks in a fixed array of owned pointers, where a bank's index is its handle. Create
 * must come before CreateBank, which needs the factory and a free place. Banks are added and
 * released only at the end, so the handles below m_count stay valid and a level is just a
 * remembered count.
 */
#include "QXLib/Sound/QX_CSoundBankManager.h"

#include "QXLib/Sound/QX_CSoundBank.h"

QX_CSoundBankManager& QX_CSoundBankManager::GetInstance()
{
    static QX_CSoundBankManager manager;
    return manager;
}

QX_CSoundBankManager::QX_CSoundBankManager() = default;

QX_CSoundBankManager::~QX_CSoundBankManager() { Release(); }

int QX_CSoundBankManager::Create(int32_t capacity, QX_CSoundBankFactory* factory, QX_CSoundEngine* engine)
{
    Release();
    m_capacity = capacity > 0 ? capacity : 0;
    // The extra element keeps the array non-empty when the capacity is 0.
    m_banks = std::make_unique<QX_CSoundBank*[]>(size_t(m_capacity) + 1);
    m_factory.reset(factory);
    m_engine = engine;
    m_count = 0;
    m_levels[0] = m_levels[1] = 0;
    return 1;
}

QX_CSoundBank* QX_CSoundBankManager::GetSoundBank(int32_t handle) const
{
    if (handle < 0 || handle >= m_count)
        return nullptr;
    return m_banks[handle];
}

int QX_CSoundBankManager::CreateBank(int32_t* outHandle)
{
    if (!m_factory || m_count >= m_capacity)
        return 0;
    QX_CSoundBank* bank = m_factory->Create();
    if (bank == nullptr)
        return 0;
    m_banks[m_count] = bank;
    if (outHandle)
        *outHandle = m_count;
    ++m_count;
    return 1;
}

int QX_CSoundBankManager::RecreateBank(int32_t handle)
{
    if (!m_factory || handle < 0 || handle >= m_count)
        return 0;
    // The new bank is made before the old one is deleted, so a failed creation leaves the handle
    // working.
    QX_CSoundBank* fresh = m_factory->Create();
    if (fresh == nullptr)
        return 0;
    delete m_banks[handle];
    m_banks[handle] = fresh;
    return 1;
}

void QX_CSoundBankManager::SetLevel(int32_t level)
{
    if (level == 0 || level == 1)
        m_levels[level] = m_count;
}

void QX_CSoundBankManager::ReleaseToLevel(int32_t level)
{
    if (level != 0 && level != 1)
        return;
    const int32_t mark = m_levels[level];
    // With five banks and a mark of 3, handles 4 and 3 go; a mark above the count deletes nothing.
    while (m_count > mark) {
        --m_count;
        delete m_banks[m_count];
        m_banks[m_count] = nullptr;
    }
}

void QX_CSoundBankManager::Release()
{
    while (m_count > 0) {
        --m_count;
        delete m_banks[m_count];
        m_banks[m_count] = nullptr;
    }
    // Without a factory CreateBank refuses until Create is called again, though the array and
    // capacity remain.
    m_factory.reset();
    m_levels[0] = m_levels[1] = 0;
}

void QX_CSoundBankManager::UpdateAll()
{
    for (int32_t i = m_count - 1; i >= 0; --i)
        m_banks[i]->Update();
}
