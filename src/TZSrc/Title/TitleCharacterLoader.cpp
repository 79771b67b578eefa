/*
 * Queues the title's character, music and voice reads, polls them and gives the character buffers
 * back. The calls run Enable, Start, IsLoaded until it answers true, then Unload. Unload drops
 * m_private for good, so one loader serves one round of reads.
 */
#include "TZSrc/Title/TitleCharacterLoader.h"

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Title/TitleFiles.h"

namespace {
// A slot the title's characters used to share with another screen; freed with the rest.
constexpr uint32_t kSharedSpareSlot = kSlotTitleSpare;
} // namespace

TitleCharacterLoader::TitleCharacterLoader() : m_private(std::make_unique<Private>()) {}

TitleCharacterLoader::~TitleCharacterLoader() { Unload(); }

void TitleCharacterLoader::Enable()
{
    if (m_private)
        m_enabled = 1;
}

void TitleCharacterLoader::Start()
{
    if (!m_enabled || !m_private)
        return;
    m_private->state = kLoading;
    auto queue = [this](const File& file) {
        const int32_t request = Scene::Title::RequestSlotRead(file.path, file.slot);
        // A negative answer is not listed, so IsLoaded does not wait for that file.
        if (request >= 0)
            m_private->requests.push_back(request);
    };
    for (const File& file : kCharacterFiles)
        queue(file);
    queue(kMusicFile);
    queue(kVoiceFile);
}

bool TitleCharacterLoader::IsLoaded()
{
    if (!m_private || m_private->state != kLoading)
        return true;
    // One unfinished read ends the check before anything is released, so the list stays whole for
    // the next poll.
    for (int32_t request : m_private->requests)
        if (!Scene::Title::IsSlotReadDone(request))
            return false;
    for (int32_t request : m_private->requests)
        QX_CFileRequestManager::GetInstance().Release(request);
    m_private->requests.clear();
    m_private->state = kLoaded;
    return false;
}

void TitleCharacterLoader::Unload()
{
    if (!m_private)
        return;
    for (int32_t request : m_private->requests)
        QX_CFileRequestManager::GetInstance().Release(request);
    // With m_private gone, a second call, such as the destructor's, returns early and frees no
    // slot twice.
    m_private.reset();
    m_enabled = 0;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (const File& file : kCharacterFiles)
        buffers.Free(file.slot);
    buffers.Free(kSharedSpareSlot);
}
