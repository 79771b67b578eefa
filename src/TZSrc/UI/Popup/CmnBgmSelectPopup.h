#pragma once
// The music select popup: a two-column list of music buttons with four guides (preview,
// reset, close, decide). A preview reads the track's archive into the preview file-buffer
// slot and plays it as the music; deciding reads the chosen track into the choice slot and
// plays it; cancelling stops the preview and plays the loaded choice again. A list entry
// may stand for the default track or for a random pick.
//
// Reads go through the file request ring. A file-buffer slot whose read is still in flight
// is never handed to another read nor played from: a new read on it first takes the old
// one back (Cancel), and when that cannot be done it waits for the old read to finish.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"

class QX_CPackage;

namespace Scene::Common::UI {

class CmnPopupScrollView;

// What the popup reaches outside itself. Null members take the process's own: the request
// ring, the file-buffer table, the content file size, the music front end (sound slot 5
// set up from a package after its banks are checked; PlayBgmById, StopBgm, IsBgmPlaying)
// and GetRandRange on stream 0. Tests install a recording front end.
struct BgmSelectServices : ArchiveReadServices {
    // False (with the reason) when the package holds no usable sound banks.
    bool (*setupMusic)(const QX_CPackage& package, std::string* error) = nullptr;
    int (*playBgmById)(int32_t number, int32_t* outBank, int32_t* outCue, int32_t flags, int32_t volume) = nullptr;
    int (*stopBgm)() = nullptr;
    bool (*isBgmPlaying)() = nullptr;
    int32_t (*randRange)(int32_t min, int32_t max) = nullptr;
};
// Installs `services` (null: the process's own again). Returns the ones installed before.
BgmSelectServices SetBgmSelectServices(const BgmSelectServices* services);

struct BgmTrackEntry {
    enum Kind : int32_t { kTrack = 0, kDefault = 1, kRandom = 2 };
    int32_t kind = kTrack;
    char label[32] = {};
    char fileName[32] = {};
};

class BGMSelectPopupController : public CmnPopupController {
public:
    enum Playback : int32_t {
        kIdle = 0,
        kPreviewLoading = 1,
        kPreviewPlaying = 2,
        kChoiceLoading = 3,
        kChoicePlaying = 4,
        kChoiceMade = 5,
    };
    enum Key : int32_t { kKeyReset = 11, kKeyPreview = 14 };
    static constexpr int32_t kMusicSlot = 5;

    BGMSelectPopupController();
    ~BGMSelectPopupController() override;

    void SetTitle(const char* titleId);
    void SetTracks(const std::vector<BgmTrackEntry>& entries, int32_t selectedIndex, int32_t defaultIndex);
    void SetBufferSlots(int32_t choiceSlot, int32_t previewSlot);
    void SetDefaultIndex(int32_t index) { m_defaultIndex = index; }
    void SetRandomFrom(int32_t index) { m_randomFrom = index; }
    // An index from random-from to the last entry; the default index when that range is
    // empty.
    int32_t PickRandom();
    void SelectIndex(int32_t index);
    void PlayChoice(const char* fileName);
    // Music from the slot's buffer on sound slot 5; the state and the two sound words
    // change only when it starts. False when it did not.
    bool StartLoadedTrack(int32_t slot, int32_t state);

    void Build() override;
    bool IsListInput() override { return true; }
    void UpdateInput() override {}
    void UpdateListInput() override;
    void OnDecided() override;
    void UpdateClose() override;
    // Finished reads: the one the state waits for starts playing. Runs with the popup's
    // input and while it closes; a screen that closed the popup on a decided track calls
    // it each frame until the playback is no longer loading.
    void PollLoads();
    bool IsCurrentItemAnimating() override;

    int32_t GetDecided() const { return m_decided; }
    int32_t GetResetFlag() const { return m_resetFlag; }
    int32_t GetChosenIndex() const { return m_chosenIndex; }
    const BgmTrackEntry& GetChosenEntry() const { return m_chosenEntry; }
    int32_t GetPlayback() const { return m_playback; }
    const int32_t* GetSoundWords() const { return m_soundWords; }
    CmnPopupScrollView* View() const { return m_view.get(); }
    // Whether a read into the slot is still in flight.
    bool IsReadPending(int32_t slot) const;

private:
    struct Read {
        int32_t slot = -1;
        int32_t request = -1;
        bool pending = false;
        bool waiting = false;   // a read asked for while the slot's previous one was in flight
        char path[256] = {};
        char nextPath[256] = {};
    };

    void RebuildGroup(int32_t selectedIndex);
    // Starts (or, while the slot's previous read cannot be taken back, queues) a read of
    // the track; false when it cannot be started (reported).
    bool StartRead(Read& read, const char* fileName);
    bool Issue(Read& read, const char* path);
    bool IsOwnRequest(const Read& read) const;
    // Takes a pending read back; false when it is in flight and cannot be.
    bool Settle(Read& read);
    // Polls a read: true once its data is in the slot.
    bool PollRead(Read& read, bool* failed);
    Read* ReadOfSlot(int32_t slot);
    const Read* ReadOfSlot(int32_t slot) const;
    void StopMusic();
    void Decide(int32_t index);

    int32_t m_decided = 0;
    int32_t m_resetFlag = 0;
    int32_t m_defaultIndex = 0;
    int32_t m_randomFrom = 2;
    int32_t m_chosenIndex = -1;
    BgmTrackEntry m_chosenEntry;
    CCmnPopupTextProperty m_title;
    std::unique_ptr<CmnPopupScrollView> m_view;
    int32_t m_playback = kIdle;
    char m_previewName[32] = {};
    int32_t m_soundWords[2] = {-1, -1};
    Read m_choice;
    Read m_preview;
    std::vector<BgmTrackEntry> m_entries;
};

} // namespace Scene::Common::UI
