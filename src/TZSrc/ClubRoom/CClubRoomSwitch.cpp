/*
 * Draws a corner hint and, for kind 1, runs the room music from choice to playback. Setup has to
 * come first, as it sets the kind and builds the popup. The popup only stores the chosen entry in
 * the work; LoadRoomMusic then queues the read of an archive, and PlayRoomMusicWhenLoaded polls
 * that request, opens the finished buffer as a package and starts the wave. The request number
 * links the last two, with -1 meaning that no read is pending. File, buffer and sound calls go
 * through one replaceable set of services shared by all switches.
 */
#include "TZSrc/ClubRoom/CClubRoomSwitch.h"

#include <cstdio>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "platform/Math.h"
#include "TZSrc/ClubRoom/ClubRoomMusicList.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/Popup/CmnBgmSelectPopup.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::ClubRoom {

namespace {

using Common::UI::BGMSelectPopupController;

constexpr float kUiScale = 0.666667f;
constexpr float kHideDistance = 20.0f;
constexpr int32_t kMusicSoundSlot = 5;

bool SetupMusicSlot(const QX_CPackage& package, std::string* error)
{
    if (!SetupSoundSlot(kMusicSoundSlot, &package, 1, 1)) {
        *error = "sound slot 5 could not be set up";
        return false;
    }
    return true;
}

int32_t RandRange(int32_t min, int32_t max) { return GetRandRange(min, max, 0); }

ClubRoomMusicServices g_services;

// Fills in whatever is still null on each call, so a partly filled set keeps its own functions and
// gets defaults for the rest. The result refers to the shared set, so installing another one also
// changes what a holder of this reference sees.
const ClubRoomMusicServices& Services()
{
    g_services.ResolveArchiveReadDefaults();
    if (!g_services.setupMusic)
        g_services.setupMusic = SetupMusicSlot;
    if (!g_services.playBgmByName)
        g_services.playBgmByName = PlayBgmByName;
    if (!g_services.stopBgm)
        g_services.stopBgm = StopBgm;
    if (!g_services.fadeBgmVolume)
        g_services.fadeBgmVolume = FadeBgmVolume;
    if (!g_services.randRange)
        g_services.randRange = RandRange;
    return g_services;
}

int32_t FindSwitchImage(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

} // namespace

ClubRoomMusicServices SetClubRoomMusicServices(const ClubRoomMusicServices* services)
{
    // A copy, which may already contain defaults filled in by Services. Passing it back in
    // restores the earlier behaviour.
    const ClubRoomMusicServices before = g_services;
    g_services = services ? *services : ClubRoomMusicServices{};
    return before;
}

CClubRoomSwitch::CClubRoomSwitch(ClubRoomWork* work) : m_work(work) {}

CClubRoomSwitch::~CClubRoomSwitch() = default;

// The shared work is looked up at each use, not stored, when none was given.
ClubRoomWork& CClubRoomSwitch::Work() const { return m_work ? *m_work : ClubRoomWork::GetInstance(); }

void CClubRoomSwitch::Setup(int32_t switchKind)
{
    kind = switchKind;
    x = kDesignX;
    glyphIndex = GetIconIndexByName(MakeName32("R1_S"));
    m_glyph = std::make_unique<Common::UI::game_CommonIcon>();
    m_glyph->SetIcon(glyphIndex);
    // The side stays at its default of 0, so the hint moves by up to -20 in y while hiding.
    distance = kHideDistance;
    // Other kinds get no popup here, and the popup methods test for that before doing anything.
    if (kind != 1) {
        y = kDesignYRoom;
        return;
    }
    y = kDesignYMusic;
    readRequest = -1;
    const ClubRoomMusicServices& s = Services();
    // The preview buffer holds any archive of the list.
    const int32_t size = GetBgmBufferSize(s.fileSize);
    if (size > 0)
        s.buffers->Alloc(uint32_t(kClubRoomMusicPreviewSlot), size);
    m_popup = std::make_unique<BGMSelectPopupController>();
    m_popup->SetTitle("bgm_popup_title");
    m_popup->SetTracks(GetClubRoomMusicList(), Work().bgmId, 1);
    m_popup->SetBufferSlots(kClubRoomMusicSlot, kClubRoomMusicPreviewSlot);
    m_popup->SetRandomFrom(1);
    m_popup->SetDefaultIndex(1);
}

void CClubRoomSwitch::Draw(float depth, int32_t layer)
{
    // For kind 1 the point is about (1147.33, 144), which puts the icon at (1185.33, 165.33) when
    // nothing is hidden.
    const float px = x * kUiScale;
    const float py = GetHideOffset() + y * kUiScale;
    const uint32_t colour = GetHideAlphaMask() | 0x00FFFFFFu;
    const int32_t icon = FindSwitchImage(kind == 1 ? "ClubRoom_GuideIcon_01.hip" : "ClubRoom_GuideIcon_00.hip");
    if (icon >= 0)
        DrawImageScaled(icon, px + 38.0f, py + 21.33f, depth, colour, 0, layer, 1, 1.0f, 1.0f, nullptr, 0, 0, 0);
    // The glyph takes the fade as a factor, where the icon takes it inside its colour; both come
    // from the same visibility. It is drawn even when the icon's texture was not found.
    if (m_glyph) {
        const plat::math::Vec2 at{px + 72.0f, py + 40.67f};
        m_glyph->DrawAtWithDepth(&at, nullptr, 0.0f, depth, layer, GetHideVisibility());
    }
}

void CClubRoomSwitch::OpenMusicPopup()
{
    if (!m_popup || popupState != kIdle)
        return;
    // Selected again at each opening, because the entry in the work can have changed since Setup.
    m_popup->SelectIndex(Work().bgmId);
    m_popup->Open();
    popupState = kOpen;
}

bool CClubRoomSwitch::UpdateMusicPopup()
{
    if (kind != 1 || !m_popup)
        return false;
    if (popupState == kOpen) {
        m_popup->Update();
        // Tested before the decision: a popup that is no longer showing ends here and leaves the
        // work as it was.
        if (!m_popup->IsShowing()) {
            popupState = kIdle;
            return true;
        }
        if (m_popup->GetDecided() != 0) {
            Work().bgmId = int16_t(m_popup->GetChosenIndex());
            Work().unsavedChanges = 1;
            // Leaving kOpen makes the decision count once; kClosing just keeps updating the popup
            // until it stops showing.
            popupState = kClosing;
        } else if (m_popup->GetResetFlag() != 0) {
            // A reset stores entry 1 at once but keeps the popup open, so a later decision can
            // still replace it.
            Work().bgmId = 1;
            Work().unsavedChanges = 1;
        }
        return false;
    }
    if (popupState == kClosing) {
        m_popup->Update();
        if (!m_popup->IsShowing()) {
            popupState = kIdle;
            return true;
        }
    }
    return false;
}

std::string CClubRoomSwitch::GetMusicArchiveName(int32_t entry) const
{
    if (kind != 1)
        return std::string();
    // Entry 0 may give a different name on each call, so a caller that needs the same archive
    // later has to keep the result.
    return GetClubRoomMusicList()[size_t(ResolveClubRoomMusicEntry(entry, Services().randRange))].fileName;
}

bool CClubRoomSwitch::LoadRoomMusic(int32_t entry)
{
    if (kind != 1)
        return false;
    const ClubRoomMusicServices& s = Services();
    // The music stops before its slot is read into again, since the last package was opened on
    // that same memory.
    s.stopBgm();
    // Cancels only if the request is still the read of the old path into this slot; the number
    // alone does not settle it. This has to run before m_loadedPath is overwritten below.
    if (readRequest >= 0 && s.ring->IsReadInto(readRequest, s.buffers->GetBuffer(uint32_t(kClubRoomMusicSlot)),
                                                m_loadedPath.c_str()))
        s.ring->Cancel(readRequest);
    readRequest = -1;
    loadingEntry = entry;
    m_loadedArchive = GetMusicArchiveName(entry);
    m_loadedPath = "data/sound/BGM/" + m_loadedArchive;
    const int64_t size = s.fileSize(m_loadedPath.c_str());
    int32_t slotSize = s.buffers->GetSize(uint32_t(kClubRoomMusicSlot));
    if (!s.buffers->GetBuffer(uint32_t(kClubRoomMusicSlot)) || slotSize <= 0) {
        const int32_t wanted = GetBgmBufferSize(s.fileSize);
        if (wanted > 0 && s.buffers->Alloc(uint32_t(kClubRoomMusicSlot), wanted))
            slotSize = s.buffers->GetSize(uint32_t(kClubRoomMusicSlot));
    }
    // Also catches a slot that could not be allocated: its size is 0, so any archive with content
    // is too large for it.
    if (size <= 0 || size > slotSize) {
        std::fprintf(stderr, "clubroom: music %s %s; the room stays silent\n", m_loadedPath.c_str(),
                     size <= 0 ? "is missing" : "is larger than its buffer");
        return false;
    }
    if (!s.ring->RequestRead(s.buffers->GetBuffer(uint32_t(kClubRoomMusicSlot)), m_loadedPath.c_str(), 0,
                             uint32_t(size), 0, &readRequest)) {
        readRequest = -1;
        std::fprintf(stderr, "clubroom: music %s could not be queued\n", m_loadedPath.c_str());
        return false;
    }
    // True means the read is queued, not that the music is loaded or playing.
    return true;
}

void CClubRoomSwitch::PlayRoomMusicWhenLoaded()
{
    if (kind != 1 || readRequest < 0)
        return;
    const ClubRoomMusicServices& s = Services();
    if (!s.ring->IsDone(readRequest))
        return;
    // The result is read before Release gives the request up.
    const bool failed = s.ring->IsFailed(readRequest) != 0;
    s.ring->Release(readRequest);
    // Cleared before the outcome is handled, so a finished read is dealt with once and a failure
    // is not tried again on the next frame.
    readRequest = -1;
    if (failed) {
        std::fprintf(stderr, "clubroom: music %s could not be read\n", m_loadedPath.c_str());
        return;
    }
    QX_CPackage package;
    std::string why;
    if (!package.Open(s.buffers->GetBuffer(uint32_t(kClubRoomMusicSlot)),
                      size_t(s.buffers->GetSize(uint32_t(kClubRoomMusicSlot))), m_loadedPath.c_str(), &why) ||
        !s.setupMusic(package, &why)) {
        std::fprintf(stderr, "clubroom: music %s: %s\n", m_loadedPath.c_str(), why.c_str());
        return;
    }
    int32_t bank = -1, cue = -1;
    s.playBgmByName(GetClubRoomMusicWaveName(m_loadedArchive.c_str()).c_str(), &bank, &cue, 0, 100);
    // Sets half volume at once, then rises to full over 10 frames. In the reverse order the music
    // would end at half volume.
    s.fadeBgmVolume(50, 0);
    s.fadeBgmVolume(100, 10);
}

} // namespace Scene::ClubRoom
