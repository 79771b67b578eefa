/*
 * Keeps lists of named file buffers and makes one sound bank from each list. Packages are added
 * first, then the set-up opens whatever buffers are present and hands them over together. The
 * lists hold buffer ids, not bytes, and releasing a list, or destroying the manager, frees those
 * buffers in the shared table.
 */
#include "TZSrc/Result/ResultSoundResourceManager.h"

#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

ResultSoundResourceManager::~ResultSoundResourceManager()
{
    for (int32_t list = 0; list < kLists; ++list)
        ReleaseList(list);
}

bool ResultSoundResourceManager::AddPackage(int32_t list, const char* name, int32_t fileBuffer)
{
    if (list < 0 || list >= kLists)
        return false;
    Entry entry;
    // The entry starts zeroed and at most 259 bytes are copied, so the name stays terminated; a
    // null name leaves it empty.
    if (name != nullptr)
        std::strncpy(entry.name, name, kNameBytes - 1);
    entry.fileBuffer = fileBuffer;
    m_lists[list].push_back(entry);
    return true;
}

int32_t ResultSoundResourceManager::SetUp()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    int32_t done = 0;
    for (int32_t list = 0; list < kLists; ++list) {
        if (m_lists[list].empty())
            continue;
        std::vector<QX_CPackage> packages(m_lists[list].size());
        int32_t count = 0;
        for (const Entry& entry : m_lists[list]) {
            if (entry.fileBuffer < 0)
                continue;
            const void* bytes = buffers.GetBuffer(uint32_t(entry.fileBuffer));
            // The count moves on only after a successful open, so a failed entry's place is used
            // again and the packages stay packed at the front. Of three entries with the second
            // missing, places 0 and 1 are filled and the count is 2.
            if (bytes != nullptr && OpenLoadedPackage(bytes, size_t(buffers.GetSize(uint32_t(entry.fileBuffer))),
                                                      entry.name, &packages[size_t(count)]) != 0)
                ++count;
        }
        // A list whose entries all failed still reaches this call, with a count of 0.
        if (SetupSoundSlot(kSlots[list], packages.data(), count, 0) == 1)
            ++done;
    }
    return done;
}

void ResultSoundResourceManager::ReleaseList(int32_t list)
{
    if (list < 0 || list >= kLists)
        return;
    // The buffers go before the list is emptied, as the entries hold the ids needed to free them.
    for (const Entry& entry : m_lists[list])
        if (entry.fileBuffer >= 0)
            FileBufferTable::GetInstance().Free(uint32_t(entry.fileBuffer));
    m_lists[list].clear();
}

const std::vector<ResultSoundResourceManager::Entry>& ResultSoundResourceManager::GetList(int32_t list) const
{
    // A static empty list gives the returned reference something lasting to refer to when the
    // number is out of range.
    static const std::vector<Entry> none;
    return list >= 0 && list < kLists ? m_lists[list] : none;
}

ResultSoundResourceManager::Entry* ResultSoundResourceManager::FindEntry(int32_t list, const char* name)
{
    if (list < 0 || list >= kLists || name == nullptr)
        return nullptr;
    // Adding does not check for duplicates; of two entries with the same name the earlier one is
    // found.
    for (Entry& entry : m_lists[list])
        if (std::strncmp(entry.name, name, kNameBytes) == 0)
            return &entry;
    return nullptr;
}
