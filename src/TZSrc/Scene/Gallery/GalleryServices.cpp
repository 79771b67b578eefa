/*
 * Carries out the gallery's requests with the engine: keys, sound, file reads, textures and the
 * movie go to the matching managers, and the save data's questions get fixed answers.
 * GetGalleryServices picks the installed implementation or, when there is none, the engine's own.
 * A picture passes through here in order: StartRead sizes a file buffer and queues the read,
 * PollRead is asked until the answer is not 0, ReleaseRead gives the request back, and
 * SetPatternImage makes textures that point into the buffer. ClearPatternImage must come before
 * that buffer is freed or reused.
 */
#include "TZSrc/Scene/Gallery/GalleryServices.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/Movie/QX_CMovieTexture.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/KeyGuide.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Gallery/GalleryItemList.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/System/GAME_ImageTexture.h"
#include "TZSrc/UI/MultiMovieTexture.h"

namespace {

constexpr const char* kNoOwner = "";
constexpr int32_t kMusicSlot = 5;
constexpr int32_t kStaticListKind = 1;

class EngineGalleryServices final : public IGalleryServices {
public:
    bool IsKeyTrigger(int32_t key) override { return ::IsKeyTrigger(GAME_MENU_PAD, key, kNoOwner); }
    bool IsKeyRepeat(int32_t key) override { return ::IsKeyRepeat(GAME_MENU_PAD, key, kNoOwner); }
    bool IsKeyPress(int32_t key) override { return ::IsKeyPress(GAME_MENU_PAD, key, kNoOwner); }

    void PlaySe(const char* wave) override { PlaySeByName(MakeName32(wave)); }
    void FadeAllMusic(int32_t percent, int32_t frames) override { FadeAllBgmVolume(percent, frames); }
    void RestartMusic() override { PlayMusicCue(0, 4); }
    void StopEverySound() override { StopAllSound(); }
    void SetupMusicSlot(int32_t bufferSlot) override
    {
        // The package object lives only for this call; its bytes belong to the file-buffer slot.
        // An empty slot or bytes that do not open as a package are reported, and sound slot 5 is
        // then left as it was.
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        QX_CPackage package;
        std::string why;
        const uint8_t* bytes = buffers.GetBuffer(uint32_t(bufferSlot));
        if (!bytes || !package.Open(bytes, size_t(buffers.GetSize(uint32_t(bufferSlot))), "gallery sound", &why)) {
            std::fprintf(stderr, "gallery: the sound package of slot %d cannot be used%s%s\n", bufferSlot,
                         why.empty() ? "" : ": ", why.c_str());
            return;
        }
        SetupSoundSlot(kMusicSlot, &package, 1, 0);
    }
    void PlayMusicCue(int32_t cue, int32_t argument) override
    {
        // Bank and handle are locals dropped on return, so a caller cannot address this one cue
        // later; it has only the calls that act on all music or all sound.
        int32_t bank = 0, handle = -1;
        PlayBgmById(cue, &bank, &handle, argument, 100);
    }

    void ShowKeyGuide(const char* textId) override
    {
        KeyGuide::SetText(&GetResidentImageSet(), textId, kNoOwner);
    }
    void RestartKeyGuide() override { KeyGuide::RequestRestart(); }

    // Each failure path frees the slot again, so false means there is neither a buffer nor a
    // request to clean up. On true the caller owns the request and must poll and release it.
    bool StartRead(const char* path, int32_t bufferSlot, int32_t* request) override
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Free(uint32_t(bufferSlot));
        std::string why;
        const int64_t size = QXWin_CFileReader_Thread::GetInstance().GetFileSize(path, 1, &why);
        // The buffer table takes a signed 32-bit size, so a larger file is refused before the cast
        // could wrap. An empty file counts as unreadable too.
        if (size <= 0 || size > INT32_MAX || !buffers.Alloc(uint32_t(bufferSlot), int32_t(size))) {
            std::fprintf(stderr, "gallery: %s cannot be read%s%s\n", path, why.empty() ? "" : ": ", why.c_str());
            buffers.Free(uint32_t(bufferSlot));
            return false;
        }
        // The read writes straight into the slot's buffer, so the slot must not be freed or sized
        // again while the request is running.
        if (!QX_CFileRequestManager::GetInstance().RequestRead(buffers.GetBuffer(uint32_t(bufferSlot)), path, 0,
                                                               uint32_t(size), 0, request)) {
            std::fprintf(stderr, "gallery: %s cannot be requested: the file request ring is full\n", path);
            buffers.Free(uint32_t(bufferSlot));
            return false;
        }
        return true;
    }
    int32_t PollRead(int32_t request) override
    {
        const QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
        // Completion is asked first: a request that is still running gives 0, and only a finished
        // one is sorted into failed (-1) or good (1).
        if (!ring.IsDone(request))
            return 0;
        return ring.IsFailed(request) ? -1 : 1;
    }
    void ReleaseRead(int32_t request) override { QX_CFileRequestManager::GetInstance().Release(request); }
    void ReportReadFailure(const char* path) override
    {
        GameState* game = GetGameState();
        game->fileErrorReport[0] = 1;
        game->fileErrorReport[1] = 0;
        std::fprintf(stderr, "gallery: %s could not be read; back to browsing\n", path);
        WriteAssertLog("gallery: %s could not be read\n", path);
    }

    int32_t CreatePatternList() override
    {
        GAME_CClassGenerator* generator = GetClassGenerator();
        // The generator may be null; that, a missing factory and a refused list all end in the
        // same -1.
        QX_CTextureListFactory* lists = generator ? generator->GetTextureListFactory(kStaticListKind) : nullptr;
        int32_t handle = -1;
        if (!lists || !TextureListManager::GetInstance()->AddItem(lists, &handle))
            return -1;
        return handle;
    }
    bool SetPatternImage(int32_t handle, const uint8_t* data, uint32_t size, std::string* why) override
    {
        GAME_CClassGenerator* generator = GetClassGenerator();
        QX_CTextureFactory* images = generator ? generator->GetTextureFactory(kImageKindHip) : nullptr;
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
        if (!list || !images) {
            *why = "no texture list";
            return false;
        }
        // Alloc(1) drops the texture the list held and makes room for one, so a list can be used
        // again for the next picture without being created anew.
        if (!list->Alloc(1) || !list->AddTexture(data, images, nullptr, size)) {
            *why = "its texture list could not take it";
            return false;
        }
        // AddTexture succeeding is not enough: an image without a positive width and height is
        // refused, and the list is emptied so that the bad texture does not stay behind.
        QX_CTexture* texture = list->GetTexture(0);
        if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) {
            list->Alloc(1);
            *why = "it is not a HIP image";
            return false;
        }
        // The list takes its size and format from the image, so this can only follow the check
        // above; the upload comes last, once the list has been created.
        list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1);
        list->Upload(0, 0);
        return true;
    }
    void ClearPatternImage(int32_t handle) override
    {
        if (QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle))
            list->Alloc(1);
    }

    QX_CMovieTexture* CreateMovieTexture(int32_t* handle) override
    {
        QX_CTextureList* list = nullptr;
        if (!Scene::Common::UI::CreateMovieTextureList(handle, &list))
            return nullptr;
        // Remembered only on success. GetMovieTexture passes it along with the handle, so it must
        // be set before the first such call.
        m_list = list;
        return Scene::Common::UI::ResolveMovieTexture(*handle, list);
    }
    QX_CMovieTexture* GetMovieTexture(int32_t handle) override
    {
        return Scene::Common::UI::ResolveMovieTexture(handle, m_list);
    }

    // In this system every item is seen, unlocked and owned, and looking at one is kept
    // nowhere: the save record holds no gallery state.
    int32_t AskItem(int32_t, int32_t) override { return 1; }
    void NoteItemViewed(int32_t) override {}

private:
    const QX_CTextureList* m_list = nullptr;
};

// Not owned. Null means the engine's services.
IGalleryServices* g_services = nullptr;

} // namespace

IGalleryServices& GetEngineGalleryServices()
{
    // Built on the first call and kept until the program ends, so the remembered movie list
    // outlives any single visit to the gallery.
    static EngineGalleryServices engine;
    return engine;
}

// Chosen anew on each call: an installed replacement takes effect at the next call, while a
// reference fetched earlier still names the old one.
IGalleryServices& GetGalleryServices() { return g_services ? *g_services : GetEngineGalleryServices(); }

// The pointer is kept as it is, so whoever installs an object must pass nullptr here before
// destroying it.
void SetGalleryServices(IGalleryServices* services) { g_services = services; }

cons_Base& GetGalleryImageSet(int32_t mode)
{
    return GetImageSet(mode == kGalleryModeGallery ? "gr_gallery" : "gr_itemshop");
}

int32_t FindGalleryImage(int32_t mode, const char* name)
{
    int32_t handle = -1, found = 0;
    const cons_Base& set = GetGalleryImageSet(mode);
    // A set that is not built is passed over, not treated as an error, so the resident set can
    // still answer. The handle counts only when the found word is set.
    if (set.IsBuilt()) {
        set.FindResidentImage(&handle, name, &found);
        if (found)
            return handle;
    }
    const cons_Base& resident = GetResidentImageSet();
    if (!resident.IsBuilt())
        return -1;
    resident.FindResidentImage(&handle, name, &found);
    return found ? handle : -1;
}

int32_t GetGalleryMode() { return GetGameState()->matchMode; }
