#pragma once
// The club room's corner hint: an icon with the R1 glyph that slides out with the other
// widgets. Kind 0 is the room switch's hint; kind 1 also owns the room music: the music
// popup (35 entries, entry 0 a random pick) and the read and start of the chosen music.
//
// The music of a load is resolved once: entry 0 draws its archive when the read starts,
// and the wave played is the one of that archive, so the bank loaded and the wave asked
// for always agree. A read never passes its buffer: the slot holds the largest archive of
// the list, and an archive larger than the slot is refused (reported), nothing read.
#include <cstdint>
#include <memory>
#include <string>

#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"

class ClubRoomWork;
class QX_CPackage;
namespace Scene::Common::UI {
class BGMSelectPopupController;
class game_CommonIcon;
}

namespace Scene::ClubRoom {

// What the switch reaches outside itself; null members take the process's own (the music
// front end on sound slot 5, GetRandRange on stream 0).
struct ClubRoomMusicServices : ArchiveReadServices {
    bool (*setupMusic)(const QX_CPackage& package, std::string* error) = nullptr;
    int (*playBgmByName)(const char* name, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume) = nullptr;
    int (*stopBgm)() = nullptr;
    int (*fadeBgmVolume)(int32_t percent, int32_t frames) = nullptr;
    int32_t (*randRange)(int32_t min, int32_t max) = nullptr;
};
// Installs `services` (null: the process's own). Returns the ones installed before.
ClubRoomMusicServices SetClubRoomMusicServices(const ClubRoomMusicServices* services);

class CClubRoomSwitch : public CClubRoomHidableUI {
public:
    enum PopupState : int32_t { kIdle = 0, kOpen = 2, kClosing = 3 };
    static constexpr float kDesignX = 1721.0f;
    static constexpr float kDesignYRoom = 126.0f;
    static constexpr float kDesignYMusic = 216.0f;

    // The work whose music id and unsaved-changes flag the music popup sets (the run's
    // one when null).
    explicit CClubRoomSwitch(ClubRoomWork* work = nullptr);
    ~CClubRoomSwitch();
    CClubRoomSwitch(const CClubRoomSwitch&) = delete;
    CClubRoomSwitch& operator=(const CClubRoomSwitch&) = delete;

    void Setup(int32_t kind);
    void Draw(float depth, int32_t layer);
    void OpenMusicPopup();
    // Kind 1: one frame of the popup; true on the frame it has closed.
    bool UpdateMusicPopup();
    // The archive name of an entry: kind 1 resolves it (0 a random one of 1-34, above 34
    // entry 1); kind 0 answers an empty name.
    std::string GetMusicArchiveName(int32_t entry) const;
    // Kind 1: stops the music and reads the entry's archive into slot 279 (its name
    // resolved now and kept for the start). False when nothing was queued.
    bool LoadRoomMusic(int32_t entry);
    // Kind 1, every frame: a finished read sets up the bank and starts its wave.
    void PlayRoomMusicWhenLoaded();
    // The archive of the last LoadRoomMusic (empty before).
    const std::string& GetLoadedArchiveName() const { return m_loadedArchive; }
    bool IsMusicPending() const { return readRequest >= 0; }
    Common::UI::BGMSelectPopupController* Popup() const { return m_popup.get(); }

    int32_t kind = 0;
    int32_t popupState = kIdle;
    int32_t glyphIndex = 0;
    float x = 0.0f;
    float y = 0.0f;
    int32_t loadingEntry = 0;
    int32_t readRequest = -1;

private:
    ClubRoomWork& Work() const;

    ClubRoomWork* m_work;
    std::unique_ptr<Common::UI::BGMSelectPopupController> m_popup;
    std::unique_ptr<Common::UI::game_CommonIcon> m_glyph;
    std::string m_loadedArchive;
    std::string m_loadedPath;
};

} // namespace Scene::ClubRoom
