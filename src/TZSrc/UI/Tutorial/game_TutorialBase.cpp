/*
 * Runs a tutorial overlay: two archives are read into file-buffer slots, their images are
 * registered, and the pages are then faded in, turned by the pad and faded out. Update moves state
 * from kRequestFiles through kWaitFiles, kFadeIn and kShowPages to kFadeOut; a load error goes
 * through Fail straight to kFadeOut. The page list keeps currentIndex and targetIndex apart while
 * a page animates, and its own Update closes the turn. File, image, save and pad access goes
 * through one table of services, resolved on first use.
 */
#include "TZSrc/UI/Tutorial/game_TutorialBase.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

namespace {

constexpr float k = 0.666667f;

// Pad buttons read while the pages show.
constexpr int32_t kButtonDecide = 3;
constexpr int32_t kButtonCancel = 4;
constexpr int32_t kButtonLeft = 9;
constexpr int32_t kButtonRight = 10;

bool SaveFlagSet(uint32_t mask) { return CSaveDataManager::GetInstance()->IsFlagSet(int32_t(mask)) != 0; }
void SetSaveFlag(uint32_t mask) { CSaveDataManager::GetInstance()->SetFlag(int32_t(mask)); }
bool PadTrigger(int32_t button) { return IsKeyTrigger(0, button, ""); }
void Confirm() { PlaySeConfirm(); }

// As handed to SetTutorialServices, null members included; g_services is the copy with the gaps
// filled, and the one the code calls through.
TutorialServices g_installed;
TutorialServices g_services;

void Resolve()
{
    g_services = g_installed;
    g_services.ResolveArchiveReadDefaults();
    if (!g_services.registerImage)
        g_services.registerImage = ::RegisterSceneImage;
    if (!g_services.isFlagSet)
        g_services.isFlagSet = SaveFlagSet;
    if (!g_services.setFlag)
        g_services.setFlag = SetSaveFlag;
    if (!g_services.keyTrigger)
        g_services.keyTrigger = PadTrigger;
    if (!g_services.playConfirm)
        g_services.playConfirm = Confirm;
}

const TutorialServices& Services()
{
    if (!g_services.ring)
        Resolve();
    return g_services;
}

} // namespace

// Returns the unresolved set, so passing its address back later restores it exactly, defaults
// included. Resolve runs at once because Services would otherwise go on using the old table while
// its ring is set.
TutorialServices SetTutorialServices(const TutorialServices* services)
{
    const TutorialServices before = g_installed;
    g_installed = services ? *services : TutorialServices{};
    Resolve();
    return before;
}

const TutorialServices& GetTutorialServices() { return Services(); }

// ---- Page list ----------------------------------------------------------------------------

game_TutorialPageList::game_TutorialPageList() : footer(std::make_unique<game_MenuFooter>()) {}

game_TutorialPageList::~game_TutorialPageList() = default;

game_TutorialBasePage* game_TutorialPageList::GetPage(uint32_t index) const
{
    return index < list.size() ? list[index].get() : nullptr;
}

// Page flags follow the position: the old last page loses isLast before the new one gets it, and a
// lone page carries both isFirst and isLast. The list owns the page from emplace_back on; a null
// page is ignored.
void game_TutorialPageList::AddPage(game_TutorialBasePage* page)
{
    if (!page)
        return;
    page->Initialize();
    if (list.empty())
        page->isFirst = 1;
    else
        list.back()->isLast = 0;
    page->isLast = 1;
    list.emplace_back(page);
    pageCount = uint32_t(list.size());
    RefreshGuides();
}

// Common end of RequestTurn and GoTo, which have already clamped the target. When the target is
// the current page nothing animates and no sound plays; otherwise the old page starts its turn and
// stays current until FinishTurn.
uint32_t game_TutorialPageList::StartTurnTo(uint32_t target)
{
    targetIndex = target;
    if (targetIndex == currentIndex)
        return pageCount;
    if (game_TutorialBasePage* page = GetPage(currentIndex))
        page->StartTurn(currentIndex < targetIndex);
    turning = 1;
    Services().playConfirm();
    return targetIndex;
}

uint32_t game_TutorialPageList::RequestTurn(int32_t delta)
{
    // Unequal indices mean a turn is still animating, so the request is dropped, not queued.
    if (targetIndex != currentIndex)
        return 0;
    if (turning)
        FinishTurn();
    // An empty list must stop here, since pageCount - 1 below would wrap to the largest uint32_t.
    if (pageCount == 0)
        return 0;
    // Back past the first page stays on it, forward past the last stays on that.
    if (delta < 0 && uint32_t(-int64_t(delta)) > currentIndex)
        return StartTurnTo(0);
    // Unsigned wrap does the subtraction: index 2 with delta -1 gives 1. With 4 pages, index 3 and
    // delta 1, the wanted 4 is clamped to 3, which StartTurnTo answers with pageCount.
    const uint32_t wanted = currentIndex + uint32_t(delta);
    return StartTurnTo(wanted < pageCount ? wanted : pageCount - 1);
}

void game_TutorialPageList::GoTo(uint32_t index)
{
    if (targetIndex != currentIndex)
        return;
    if (turning)
        FinishTurn();
    if (pageCount == 0)
        return;
    StartTurnTo(index < pageCount ? index : pageCount - 1);
}

// The outgoing page is restarted while currentIndex still names it. The guides are rebuilt after
// the index moves because they depend on it.
void game_TutorialPageList::FinishTurn()
{
    if (game_TutorialBasePage* page = GetPage(currentIndex))
        page->Restart();
    currentIndex = targetIndex < pageCount ? targetIndex : 0;
    targetIndex = currentIndex;
    RefreshGuides();
    turning = 0;
}

void game_TutorialPageList::Update()
{
    game_TutorialBasePage* page = GetPage(currentIndex);
    if (!page)
        return;
    page->Update();
    if (turning && page->animMode == game_TutorialBasePage::kIdle)
        FinishTurn();
}

void game_TutorialPageList::RefreshGuides()
{
    footer->ClearGuides();
    if (currentIndex > 0)
        footer->AddGuide("GB_Previous", 2);
    footer->AddGuide(currentIndex + 1 == list.size() ? "GB_TutoClose" : "GB_Advance", 0);
    footer->LayoutGuides();
}

void game_TutorialPageList::Clear()
{
    list.clear();
    pageCount = 0;
    targetIndex = 0;
    currentIndex = 0;
    turning = 0;
    footer->Reset();
}

void game_TutorialPageList::Reset()
{
    targetIndex = 0;
    currentIndex = 0;
    pageCount = uint32_t(list.size());
    footer->Initialize(0, nullptr, nullptr);
    footer->SetGuideCharacterVisible(false);
    RefreshGuides();
}

void game_TutorialPageList::Draw(float alpha, int32_t layer)
{
    const uint32_t white = TutorialColour(0xFFFFFFu, alpha);
    static constexpr float kVeilSource[4] = {4.0f, 4.0f, 24.0f, 24.0f};
    static constexpr float kVeil[4] = {0.0f, 0.0f, 1920.0f, 1080.0f};
    DrawTutorialImage("Common_BlackBg.hip", kVeilSource, kVeil, white, layer);
    static constexpr float kWindowSource[4] = {56.0f, 56.0f, 16.0f, 16.0f};
    const float window[4] = {centreX - 850.0f, centreY - 40.0f - 500.0f, 1700.0f, 1000.0f};
    DrawTutorialImage("Common_SubWindow.hip", kWindowSource, window, white, layer);
    if (game_TutorialBasePage* page = GetPage(currentIndex))
        page->Draw(alpha, layer);
    if (pageCount > 1) {
        int32_t other = -1, current = -1;
        FindUIImage("Common_PageIcon_00.hip", &other);
        FindUIImage("Common_PageIcon_01.hip", &current);
        const float y = (centreY + 402.5f - 16.0f) * k;
        for (uint32_t i = 0; i < pageCount; ++i) {
            const int32_t image = i == currentIndex ? current : other;
            if (image == -1)
                continue;
            // Icons stand 40 apart in a row that grows to both sides with the count: 3 pages give
            // x 591, 631 and 671.
            const float x = 651.0f - 20.0f * float(pageCount) + 40.0f * float(i);
            DrawImageScaled(image, x, y, 0.0f, white, 0, layer, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);
        }
    }
    footer->Draw(alpha, 0.0f, layer);
}

// ---- Controller ---------------------------------------------------------------------------

game_TutorialBase::game_TutorialBase()
{
    m_reads[0].slot = kSharedSlot;
    m_reads[1].slot = kTopicSlot;
}

game_TutorialBase::~game_TutorialBase() { Release(); }

// Rewinds the overlay but leaves loadFailed and the read bookkeeping alone. imagesLoaded is
// cleared, so the next Open goes through the file requests.
void game_TutorialBase::Setup()
{
    pages.Clear();
    state = kIdle;
    fadeCounter = 0.0f;
    alpha = 0.0f;
    active = 0;
    pages.Reset();
    imagesLoaded = 0;
    built = 0;
}

void game_TutorialBase::Open()
{
    if (loadFailed)
        return;
    active = 1;
    // Closing leaves imagesLoaded set, so reopening skips the reads.
    state = imagesLoaded ? kFadeIn : kRequestFiles;
}

void game_TutorialBase::MarkSeen() { Services().setFlag(topicFlag); }

void game_TutorialBase::Release()
{
    pages.Clear();
    FreeSlots();
    built = 0;
    imagesLoaded = 0;
}

// A ring id alone is no proof, because a scene can clear the ring; the destination buffer and the
// path must match the read too.
bool game_TutorialBase::IsOwnRequest(int32_t index) const
{
    const Read& read = m_reads[index];
    const TutorialServices& s = Services();
    return s.ring->IsReadInto(requestIds[index], s.buffers->GetBuffer(read.slot), read.path);
}

// A read that is not pending, or is no longer ours in the ring, needs no cancel. When Cancel
// refuses, pending and the id stay as they are, so a later call can try again.
bool game_TutorialBase::Settle(int32_t index)
{
    Read& read = m_reads[index];
    if (!read.pending)
        return true;
    if (IsOwnRequest(index) && !Services().ring->Cancel(requestIds[index]))
        return false;
    read.pending = false;
    requestIds[index] = -1;
    return true;
}

void game_TutorialBase::FreeSlots()
{
    for (int32_t i = 0; i < 2; ++i) {
        Read& read = m_reads[i];
        // A read that cannot be taken back keeps its buffer: freeing it would let the
        // reader write into freed memory.
        if (!Settle(i) || !read.held)
            continue;
        Services().buffers->Free(read.slot);
        read.held = false;
    }
}

// Leaves through kFadeOut so that FadeOut clears active and rewinds the pages; loadFailed makes it
// skip MarkSeen.
void game_TutorialBase::Fail()
{
    FreeSlots();
    loadFailed = 1;
    state = kFadeOut;
}

// Works in order: size, buffer, request. held and pending are set only after their step succeeds,
// so FreeSlots undoes just what was done.
bool game_TutorialBase::StartRead(int32_t index, const char* path)
{
    const TutorialServices& s = Services();
    Read& read = m_reads[index];
    // The path is kept in the Read because IsOwnRequest compares it and WaitFiles may have to
    // issue the request again.
    std::snprintf(read.path, sizeof read.path, "%s", path);
    const int64_t size = s.fileSize(read.path);
    // Alloc takes the size as int32_t, so anything larger is refused before the cast.
    if (size <= 0 || size > INT32_MAX) {
        WriteAssertLog("Invalid File Size.");
        WriteAssertLog("%s: the archive is missing or empty", read.path);
        return false;
    }
    if (!s.buffers->Alloc(read.slot, int32_t(size))) {
        WriteAssertLog("Failed allocate heap. heapID[%d], size[%d]", int32_t(read.slot), int32_t(size));
        return false;
    }
    read.held = true;
    if (!s.ring->RequestRead(s.buffers->GetBuffer(read.slot), read.path, 0, 0, 0, &requestIds[index])) {
        s.buffers->Free(read.slot);
        read.held = false;
        return false;
    }
    read.pending = true;
    return true;
}

void game_TutorialBase::RequestFiles()
{
    loadFailed = 0;
    if (!StartRead(0, "data/ETC/tutorial_simg.pac")) {
        Fail();
        return;
    }
    char path[256];
    std::snprintf(path, sizeof path, "data/ETC/tutorial_simg_scene/tutorial_simg_%s.pac", sceneName ? sceneName : "");
    // If this one fails, Fail also takes back the first read, which may already be running.
    if (!StartRead(1, path)) {
        Fail();
        return;
    }
    state = kWaitFiles;
}

bool game_TutorialBase::RegisterArchive(int32_t index)
{
    const Read& read = m_reads[index];
    const FileBufferTable& buffers = *Services().buffers;
    QX_CPackage archive;
    std::string why;
    const uint8_t* bytes = buffers.GetBuffer(read.slot);
    if (!bytes || !archive.Open(bytes, size_t(buffers.GetSize(read.slot)), read.path, &why)) {
        WriteAssertLog("%s: not a package: %s", read.path, why.c_str());
        return false;
    }
    QX_CPackage images;
    switch (ResourceManagement::OpenPackageEntry(archive, "fhd_ads.pac", &images, &why)) {
    case ResourceManagement::EntryOpen::kOpened: break;
    case ResourceManagement::EntryOpen::kAbsent:
        WriteAssertLog("%s: holds no \"fhd_ads.pac\"", read.path);
        return false;
    case ResourceManagement::EntryOpen::kBroken:
        WriteAssertLog("%s: fhd_ads.pac: %s", read.path, why.c_str());
        return false;
    }
    // One bad entry does not stop the loop, so each is logged, but the archive as a whole then
    // counts as failed.
    bool allImages = true;
    for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
        const char* name = images.GetFileName(i);
        if (!name || !Services().registerImage(name, images.GetFileData(i), images.GetFileSize(i))) {
            WriteAssertLog("%s: fhd_ads.pac: %s is not an image", read.path, name ? name : "(unnamed entry)");
            allImages = false;
        }
    }
    return allImages;
}

void game_TutorialBase::WaitFiles()
{
    const TutorialServices& s = Services();
    for (int32_t i = 0; i < 2; ++i) {
        Read& read = m_reads[i];
        if (!read.pending)
            continue;
        if (!IsOwnRequest(i)) {
            // Dropped from the ring before it finished (a scene cleared it): ask again.
            if (!s.ring->RequestRead(s.buffers->GetBuffer(read.slot), read.path, 0, 0, 0, &requestIds[i]))
                requestIds[i] = -1;   // the ring is full: try again next frame
            continue;
        }
        if (!s.ring->IsDone(requestIds[i]))
            continue;
        // The result is fetched while the id is still ours; Release gives the id up.
        const bool failed = s.ring->IsFailed(requestIds[i]) != 0;
        s.ring->Release(requestIds[i]);
        read.pending = false;
        requestIds[i] = -1;
        if (failed) {
            WriteAssertLog("%s: the archive could not be read", read.path);
            Fail();
            return;
        }
    }
    if (m_reads[0].pending || m_reads[1].pending)
        return;
    const bool shared = RegisterArchive(0);
    const bool topic = shared && RegisterArchive(1);
    if (!topic) {
        Fail();
        return;
    }
    imagesLoaded = 1;
    state = kFadeIn;
}

void game_TutorialBase::UpdateInput()
{
    // Stepping the pages first lets a turn that ends in this frame make way for a button pressed
    // in it.
    pages.Update();
    const TutorialServices& s = Services();
    if (s.keyTrigger(kButtonDecide)) {
        pages.RequestTurn(1);
        // RequestTurn leaves currentIndex on the page being shown, so this asks whether that page
        // is the last. With 3 pages, pressing on index 1 only starts the turn to 2; on index 2 no
        // turn starts and the overlay closes. The count is tested first because pageCount - 1
        // wraps at 0.
        if (pages.pageCount == 0 || pages.currentIndex >= pages.pageCount - 1) {
            state = kFadeOut;
            s.playConfirm();
        }
    } else if (s.keyTrigger(kButtonRight)) {
        pages.RequestTurn(1);
    } else if (s.keyTrigger(kButtonCancel) || s.keyTrigger(kButtonLeft)) {
        // The first page cannot be left backwards, and cancel does not close the overlay.
        if (pages.currentIndex > 0)
            pages.RequestTurn(-1);
    }
}

void game_TutorialBase::FadeOut()
{
    fadeCounter += 1.0f;
    alpha = 1.0f - fadeCounter / fadeOutFrames;
    if (fadeCounter < fadeOutFrames)
        return;
    state = kIdle;
    fadeCounter = 0.0f;
    alpha = 0.0f;
    active = 0;
    pages.Reset();
    if (!loadFailed)
        MarkSeen();
}

void game_TutorialBase::Update()
{
    if (!active)
        return;
    switch (state) {
    case kRequestFiles: RequestFiles(); break;
    case kWaitFiles: WaitFiles(); break;
    case kFadeIn:
        fadeCounter += 1.0f;
        // With 30 frames alpha is 0.5 at the fifteenth and reaches 1 on the frame that switches to
        // kShowPages.
        alpha = fadeCounter / fadeInFrames;
        if (fadeCounter >= fadeInFrames) {
            state = kShowPages;
            fadeCounter = 0.0f;
        }
        break;
    case kShowPages: UpdateInput(); break;
    case kFadeOut: FadeOut(); break;
    // kIdle also ends up here: an active overlay must be in one of the five states above.
    default:
        WriteAssertLog("チュートリアルの操作中にステートが不正な値になりました");
        active = 0;
        break;
    }
}

void game_TutorialBase::Draw(int32_t layer)
{
    if (active)
        pages.Draw(alpha, layer);
}

} // namespace Scene::Common::UI
