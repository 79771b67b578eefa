/*
 * Plays UI movies through an engine texture list that the texture-list manager owns. Open drops
 * entries whose list is gone, reuses the remaining one or makes a new one, and points m_current at
 * it; the playback calls go through Current, which resolves the handle again each time. An entry
 * is added just when the map is empty, so it holds at most one, keyed by the path of the open that
 * made it.
 */
#include "TZSrc/UI/MultiMovieTexture.h"

#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/System/GAME_CClassGenerator.h"

namespace Scene::Common::UI {

namespace {

constexpr int32_t kMovieTextureListKind = 4;

} // namespace

QX_CMovieTexture* ResolveMovieTexture(int32_t handle, const QX_CTextureList* list)
{
    QX_CTextureList* registered = TextureListManager::GetInstance()->GetTextureList(handle);
    // The stored pointer is compared before anything is called through it, because it may name a
    // list already destroyed.
    if (!list || registered != list)
        return nullptr;
    return dynamic_cast<QX_CMovieTexture*>(registered);
}

bool CreateMovieTextureList(int32_t* handle, QX_CTextureList** list)
{
    GAME_CClassGenerator* generator = GetClassGenerator();
    QX_CTextureListFactory* factory = generator ? generator->GetTextureListFactory(kMovieTextureListKind) : nullptr;
    int32_t made = -1;
    if (!factory || !TextureListManager::GetInstance()->AddItem(factory, &made))
        return false;
    QX_CTextureList* created = TextureListManager::GetInstance()->GetTextureList(made);
    if (!created || !dynamic_cast<QX_CMovieTexture*>(created))
        return false;   // stays in the table (it owns it) until the scene's release
    // The outputs are written after the last check, so a failed call leaves the caller's handle
    // and list as they were.
    created->Alloc(1);
    *handle = made;
    *list = created;
    return true;
}

void GetMovieTextureScale(QX_CTextureList* list, float* u, float* v)
{
    *u = *v = 1.0f;
    auto* movie = dynamic_cast<QXDX_CMovieTexture*>(list);
    const QXDX_CMovieRenderer* current = movie ? movie->GetCurrent() : nullptr;
    // Both scales must be positive before either is used, so the caller gets a matching pair or 1
    // x 1.
    if (current && current->GetScaleU() > 0.0f && current->GetScaleV() > 0.0f) {
        *u = current->GetScaleU();
        *v = current->GetScaleV();
    }
}

MultiMovieTexture::MultiMovieTexture() = default;
// Leaves the engine list registered, since the manager owns it; just the records go.
MultiMovieTexture::~MultiMovieTexture() = default;

QX_CMovieTexture* MultiMovieTexture::Current() const
{
    // m_current points into a map node. std::map keeps a node in place until it is erased, so code
    // that erases the current entry has to clear or replace this pointer.
    return m_current ? ResolveMovieTexture(m_current->handle, m_current->list) : nullptr;
}

// Gives the recorded handle without checking that it still resolves.
int32_t MultiMovieTexture::GetCurrentHandle() const { return m_current ? m_current->handle : -1; }

QX_CTextureList* MultiMovieTexture::GetCurrentList() const { return m_current ? m_current->list : nullptr; }

int MultiMovieTexture::Open(const char* file, float volume, float balance, char* error)
{
    // Entries whose list a scene's release took are forgotten: opening through them would
    // touch a list that no longer exists.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!ResolveMovieTexture(it->second.handle, it->second.list)) {
            // Cleared before the erase, which destroys the entry it points to.
            if (m_current == &it->second)
                m_current = nullptr;
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    int result = 0;
    if (!m_entries.empty()) {
        // The one texture is reused with the new file; a failed open erases nothing.
        m_current = &m_entries.begin()->second;
        // The loop above has just resolved this entry, so the result is not null here.
        result = ResolveMovieTexture(m_current->handle, m_current->list)->Open(file, volume, balance, error);
    } else {
        Entry made;
        if (!CreateMovieTextureList(&made.handle, &made.list)) {
            m_current = nullptr;
            return 0;
        }
        // A std::string cannot be built from null, so a null file gets an empty key; Open still
        // receives the pointer as given.
        const std::string path = file ? file : "";
        Entry& entry = m_entries[path];
        entry = made;
        m_current = &entry;
        result = ResolveMovieTexture(made.handle, made.list)->Open(file, volume, balance, error);
        if (!result) {
            m_entries.erase(path);
            m_current = nullptr;
        }
    }
    for (auto& [path, entry] : m_entries)
        if (&entry != m_current)
            if (QX_CMovieTexture* other = ResolveMovieTexture(entry.handle, entry.list))
                other->Stop();
    return result;
}

int MultiMovieTexture::Play(int loop)
{
    QX_CMovieTexture* t = Current();
    return t ? t->Play(loop) : 0;
}

int MultiMovieTexture::Stop()
{
    QX_CMovieTexture* t = Current();
    // With no live texture the movie counts as stopped, so this answers 1 where Play, Pause and
    // Seek answer 0.
    return t ? t->Stop() : 1;
}

int MultiMovieTexture::Pause()
{
    QX_CMovieTexture* t = Current();
    return t ? t->Pause() : 0;
}

int MultiMovieTexture::Seek(double seconds)
{
    QX_CMovieTexture* t = Current();
    return t ? t->Seek(seconds) : 0;
}

int MultiMovieTexture::CheckEnd()
{
    // Stays 0 when no entry is current or the current list is gone.
    int result = 0;
    for (auto& [path, entry] : m_entries)
        if (QX_CMovieTexture* t = ResolveMovieTexture(entry.handle, entry.list)) {
            const int ended = t->CheckEnd();
            if (&entry == m_current)
                result = ended;
        }
    return result;
}

int MultiMovieTexture::Release()
{
    // The entry and its engine list are kept, so the next Open can reuse them.
    if (QX_CMovieTexture* t = Current())
        t->Stop();
    return 1;
}

int MultiMovieTexture::IsReady()
{
    QX_CMovieTexture* t = Current();
    return t ? t->IsReady() : 0;
}

int MultiMovieTexture::IsStopped()
{
    QX_CMovieTexture* t = Current();
    return t ? t->IsStopped() : 1;
}

int MultiMovieTexture::HasNewFrame()
{
    QX_CMovieTexture* t = Current();
    return t ? t->HasNewFrame() : 0;
}

plat::gpu::BaseTexture* MultiMovieTexture::GetD3DTexture()
{
    QX_CMovieTexture* t = Current();
    return t ? t->GetD3DTexture() : nullptr;
}

} // namespace Scene::Common::UI
