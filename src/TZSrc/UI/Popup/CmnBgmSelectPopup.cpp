/*
 * Lists music tracks in a popup, previews one on request and plays the one chosen. SetTitle makes
 * the view, SetTracks fills it, SetBufferSlots names the file buffers and Build hangs the view
 * into the window. Sound is driven by m_playback: a request starts an archive read and sets a
 * loading state, PollLoads collects the finished read, and StartLoadedTrack plays it from its
 * buffer. Choice and preview have a read each, and a buffer is neither refilled nor played while
 * its own read is pending.
 */
#include "TZSrc/UI/Popup/CmnBgmSelectPopup.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/Popup/PopupParts.h"
#include "TZSrc/UI/Toggle/CmnPopupScrollView.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"

namespace Scene::Common::UI {

namespace {

constexpr const char* kTrackFolder = "data/sound/BGM/";
constexpr float kGuideWidth = 276.00012f;
constexpr float kGuideGap = 7.333337f;
constexpr float kFrameWidthTrim = 447.0f;
constexpr int32_t kPlayFlags = 4;
constexpr int32_t kPlayVolume = 100;

bool SetupMusicSlot(const QX_CPackage& package, std::string* error)
{
    // The package is checked first, so a rejected archive never gets as far as the slot set-up.
    if (!CheckSoundPackage(package, error))
        return false;
    if (!SetupSoundSlot(BGMSelectPopupController::kMusicSlot, &package, 1, 1)) {
        *error = "sound slot 5 could not be set up";
        return false;
    }
    return true;
}

bool MusicPlaying() { return IsBgmPlaying(); }
int32_t RandRange(int32_t min, int32_t max) { return GetRandRange(min, max, 0); }

// g_installed keeps exactly what a caller set, gaps included; g_services is the same table with
// the gaps filled, and is the one the popup uses.
BgmSelectServices g_installed;
BgmSelectServices g_services;

void Resolve()
{
    // Starts again from the installed table and fills only what is unset, so a caller can replace
    // one function and keep the defaults for the others.
    g_services = g_installed;
    g_services.ResolveArchiveReadDefaults();
    if (!g_services.setupMusic)
        g_services.setupMusic = SetupMusicSlot;
    if (!g_services.playBgmById)
        g_services.playBgmById = PlayBgmById;
    if (!g_services.stopBgm)
        g_services.stopBgm = StopBgm;
    if (!g_services.isBgmPlaying)
        g_services.isBgmPlaying = MusicPlaying;
    if (!g_services.randRange)
        g_services.randRange = RandRange;
}

const BgmSelectServices& Services()
{
    // An unset ring marks a table that has not been resolved yet, so the first use fills it.
    if (!g_services.ring)
        Resolve();
    return g_services;
}

void CopyText(char* out, size_t size, const char* text)
{
    // Zeroing the whole buffer leaves no tail of a longer earlier text; the print cuts to the size
    // and terminates, and null becomes an empty text.
    std::memset(out, 0, size);
    std::snprintf(out, size, "%s", text ? text : "");
}

} // namespace

BgmSelectServices SetBgmSelectServices(const BgmSelectServices* services)
{
    // Answers the table as it was installed, not as resolved, so passing it back restores the
    // earlier state with its gaps.
    const BgmSelectServices before = g_installed;
    g_installed = services ? *services : BgmSelectServices{};
    Resolve();
    return before;
}

BGMSelectPopupController::BGMSelectPopupController() = default;

BGMSelectPopupController::~BGMSelectPopupController()
{
    // A read that cannot be taken back keeps its slot: the slot is the screen's, and the
    // reader may still be writing into it.
    Settle(m_choice);
    Settle(m_preview);
}

void BGMSelectPopupController::SetTitle(const char* titleId)
{
    m_view.reset();
    m_title.Reset();
    m_title.SetTextId(titleId);
    m_view = std::make_unique<CmnPopupScrollView>();
    m_view->AddGuide("GB_PlayBgm", 18, 2, kGuideWidth);
    m_view->AddGuide("GB_ResetSelection", 12, 2, kGuideWidth);
    m_view->AddGuide("GB_Close", 2, 2, kGuideWidth);
    m_view->AddGuide("GB_Decide", 0, 2, kGuideWidth);
    for (size_t i = 0; i < m_view->GetGuideCount(); ++i)
        m_view->GetGuide(i)->SetPivot(1.0f, 0.0f);
    m_view->SetViewSize({1106.667236f, 453.333557f}, 0, 1);
    m_view->SetPivot(0.5f, 0.0f);
}

void BGMSelectPopupController::SetTracks(const std::vector<BgmTrackEntry>& entries, int32_t selectedIndex,
                                         int32_t defaultIndex)
{
    // The list is copied and the default index kept, because later rebuilds and decisions work
    // from these members and not from the caller's vector.
    m_entries = entries;
    m_defaultIndex = defaultIndex;
    RebuildGroup(selectedIndex);
}

void BGMSelectPopupController::RebuildGroup(int32_t selectedIndex)
{
    if (!m_view)
        SetTitle(m_title.textId);
    // Button i is made from entry i, so an index the view reports can be used on m_entries
    // directly. A selectedIndex outside the list turns no button on.
    m_view->Clear();
    ToggleGroupDesc group;
    group.kind = kToggleBgm;
    group.m_LineButtonNum = 2;
    group.buttons.resize(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        ToggleButtonDesc& b = group.buttons[i];
        CopyText(b.label, sizeof b.label, m_entries[i].label);
        b.initialOn = int32_t(i) == selectedIndex;
        b.defaultOn = int32_t(i) == m_defaultIndex;
    }
    m_view->AddPage({group}, 0);
}

void BGMSelectPopupController::SetBufferSlots(int32_t choiceSlot, int32_t previewSlot)
{
    m_choice.slot = choiceSlot;
    m_preview.slot = previewSlot;
}

int32_t BGMSelectPopupController::PickRandom()
{
    // The pick runs from m_randomFrom to the last entry: with 10 entries and m_randomFrom 2 it is
    // 2 to 9. The clamp holds even if a replaced randRange answers outside its range. An empty
    // list gives last = -1 and so the default index.
    const int32_t last = int32_t(m_entries.size()) - 1;
    // An empty range has nothing to pick from: the default track stands in.
    if (m_randomFrom < 0 || m_randomFrom > last)
        return m_defaultIndex;
    return std::clamp(Services().randRange(m_randomFrom, last), m_randomFrom, last);
}

void BGMSelectPopupController::SelectIndex(int32_t index)
{
    // An empty list has to leave here, as the clamp below would get a high bound of -1 under a low
    // bound of 0. With 5 entries, index 9 selects 4.
    if (!m_view || m_entries.empty())
        return;
    m_view->SelectElement(0, std::clamp(index, 0, int32_t(m_entries.size()) - 1));
}

// ---- reads -------------------------------------------------------------------------------

BGMSelectPopupController::Read* BGMSelectPopupController::ReadOfSlot(int32_t slot)
{
    return slot == m_choice.slot ? &m_choice : slot == m_preview.slot ? &m_preview : nullptr;
}

const BGMSelectPopupController::Read* BGMSelectPopupController::ReadOfSlot(int32_t slot) const
{
    return slot == m_choice.slot ? &m_choice : slot == m_preview.slot ? &m_preview : nullptr;
}

bool BGMSelectPopupController::IsReadPending(int32_t slot) const
{
    const Read* read = ReadOfSlot(slot);
    return read && read->pending;
}

bool BGMSelectPopupController::IsOwnRequest(const Read& read) const
{
    // The request number alone is not enough: the ring must still hold, under that number, a read
    // of this path into this slot's buffer.
    const BgmSelectServices& s = Services();
    return read.slot >= 0 && s.ring->IsReadInto(read.request, s.buffers->GetBuffer(uint32_t(read.slot)), read.path);
}

bool BGMSelectPopupController::Settle(Read& read)
{
    // Answers whether the slot may be used again. A request the ring no longer holds for this read
    // needs no cancel; one that cannot be cancelled stays pending, and false tells the caller to
    // leave the buffer alone.
    if (!read.pending)
        return true;
    if (IsOwnRequest(read) && !Services().ring->Cancel(read.request))
        return false;
    read.pending = false;
    read.waiting = false;
    read.request = -1;
    return true;
}

bool BGMSelectPopupController::Issue(Read& read, const char* path)
{
    // Expects no pending read on this slot, since it allocates the buffer anew. The path is stored
    // first because IsOwnRequest later compares the ring's entry with it.
    const BgmSelectServices& s = Services();
    CopyText(read.path, sizeof read.path, path);
    // Alloc takes the size as an int32_t, hence the upper bound; a size of 0 or below counts as
    // missing.
    const int64_t size = s.fileSize(read.path);
    if (size <= 0 || size > INT32_MAX) {
        WriteAssertLog("BGM %s: the archive is missing or empty", read.path);
        return false;
    }
    if (read.slot < 0 || !s.buffers->Alloc(uint32_t(read.slot), int32_t(size))) {
        WriteAssertLog("BGM %s: file buffer %d cannot hold %d bytes", read.path, int(read.slot), int(size));
        return false;
    }
    if (!s.ring->RequestRead(s.buffers->GetBuffer(uint32_t(read.slot)), read.path, 0, 0, 0, &read.request)) {
        WriteAssertLog("BGM %s: the read could not be queued", read.path);
        return false;
    }
    read.pending = true;
    return true;
}

bool BGMSelectPopupController::StartRead(Read& read, const char* fileName)
{
    // True means the read is queued or waiting its turn, false that it could not be issued.
    // Another call while one waits overwrites nextPath, so the latest request wins.
    char path[256];
    std::snprintf(path, sizeof path, "%s%s", kTrackFolder, fileName ? fileName : "");
    if (!Settle(read)) {
        // The previous read is still writing into the slot: this one waits for it.
        CopyText(read.nextPath, sizeof read.nextPath, path);
        read.waiting = true;
        return true;
    }
    return Issue(read, path);
}

bool BGMSelectPopupController::PollRead(Read& read, bool* failed)
{
    *failed = false;
    if (!read.pending)
        return false;
    const BgmSelectServices& s = Services();
    // Tested before IsDone, so that a number the ring has since given to another read is neither
    // asked about nor released here.
    if (!IsOwnRequest(read)) {
        // Dropped from the ring before it finished: ask again (next frame when full).
        if (!s.ring->RequestRead(s.buffers->GetBuffer(uint32_t(read.slot)), read.path, 0, 0, 0, &read.request))
            read.request = -1;
        return false;
    }
    if (!s.ring->IsDone(read.request))
        return false;
    *failed = s.ring->IsFailed(read.request) != 0;
    // Released only after the result was taken, because the request number is given up here.
    s.ring->Release(read.request);
    read.pending = false;
    read.request = -1;
    if (read.waiting) {
        // The read that waited for this one starts now; it is the one the state wants.
        read.waiting = false;
        char next[256];
        CopyText(next, sizeof next, read.nextPath);
        if (!Issue(read, next))
            *failed = true;
        return *failed;
    }
    if (*failed)
        WriteAssertLog("BGM %s: the archive could not be read", read.path);
    return true;
}

// ---- music -------------------------------------------------------------------------------

void BGMSelectPopupController::StopMusic()
{
    // The reads are not touched: a pending one runs on, and PollLoads plays it only if the state
    // is waiting for it by then.
    Services().stopBgm();
    m_playback = kIdle;
    m_soundWords[0] = m_soundWords[1] = -1;
}

bool BGMSelectPopupController::StartLoadedTrack(int32_t slot, int32_t state)
{
    // Playback state and sound words change only once the cue has started. On failure both stay as
    // they were, and the caller decides what state follows.
    const BgmSelectServices& s = Services();
    const Read* read = ReadOfSlot(slot);
    // Never from a buffer the reader may still be writing.
    if (slot < 0 || (read && read->pending))
        return false;
    const uint8_t* bytes = s.buffers->GetBuffer(uint32_t(slot));
    if (!bytes)
        return false;   // nothing loaded yet
    // Used for the log alone: a buffer that was not filled by one of the two reads has no path to
    // name.
    const char* path = read && read->path[0] ? read->path : "(file buffer)";
    QX_CPackage package;
    std::string why;
    // Set-up runs only on a package that opened, and both steps put their reason into the same
    // string for the log.
    if (!package.Open(bytes, size_t(s.buffers->GetSize(uint32_t(slot))), path, &why) ||
        !s.setupMusic(package, &why)) {
        WriteAssertLog("BGM %s: %s", path, why.c_str());
        return false;
    }
    int32_t bank = -1, cue = -1;
    if (!s.playBgmById(0, &bank, &cue, kPlayFlags, kPlayVolume)) {
        WriteAssertLog("BGM %s: cue 0 did not start", path);
        return false;
    }
    m_playback = state;
    m_soundWords[0] = bank;
    m_soundWords[1] = cue;
    return true;
}

void BGMSelectPopupController::PlayChoice(const char* fileName)
{
    // With a file name this loads that track; with null it brings back the choice from its own
    // buffer, as after a preview. A choice already playing is left alone, even when a name is
    // given, so a caller that wants a new track sets kChoiceMade first.
    if (m_playback == kPreviewPlaying || m_playback == kChoiceMade)
        StopMusic();
    else if (m_playback == kChoicePlaying)
        return;
    if (fileName) {
        m_playback = StartRead(m_choice, fileName) ? kChoiceLoading : kIdle;
        return;
    }
    // A choice still loading starts once it is in.
    if (m_choice.pending)
        m_playback = kChoiceLoading;
    else
        StartLoadedTrack(m_choice.slot, kChoicePlaying);
}

// ---- the popup ---------------------------------------------------------------------------

void BGMSelectPopupController::Build()
{
    // The base goes first, as the window used below is taken from m_window right after it.
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    // Comes before the view is attached, since replacing earlier buttons takes every child off the
    // root.
    window.PopupInfo().CreateButtons(2);
    window.SetLayout("BgmSelectPopup", kPopupResource);
    window.SetName("BGMSelect Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);
    const float titleWidth = MeasureLegacyLine(m_title.textId, m_title.value);
    if (const int32_t index = AddPropertyText(window, m_title, kPopupWhite); index < 0)
        WriteAssertLog("BGMSelect Popup: no text line is free for the title");
    if (m_view) {
        CmnPopupScrollView& view = *m_view;
        game_UIObject& root = window.PopupInfo().ExtraUIRoot();
        view.SetPosition(0.0f, 0.0f);
        root.AddChild(&view);
        PlaceViewGuides(view, root, view.GetHeight() - 16.000008f, kGuideGap);
        // The current index: the first track that is on, else the list's cursor.
        int32_t current = -1;
        std::vector<std::vector<std::vector<bool>>> states;
        view.GetStates(states);
        if (!states.empty() && !states[0].empty())
            for (size_t i = 0; i < states[0][0].size() && current < 0; ++i)
                if (states[0][0][i])
                    current = int32_t(i);
        if (current < 0)
            view.GetCurrentPosition(nullptr, &current);
        // An earlier decision outweighs the marks in the view: with track 2 on and m_chosenIndex
        // 5, the group is rebuilt with 5 on. The rebuild refills the existing view, so the
        // reference stays valid.
        if (m_chosenIndex >= 0 && m_chosenIndex != current) {
            RebuildGroup(m_chosenIndex);
            current = m_chosenIndex;
        }
        // If no position was found, current is still -1 and the clamp selects the first track.
        SelectIndex(current);
        view.SetListFocus(true);
    }
    // The request is what the title exceeds the trim by: a title 600 wide asks for 153.
    RequestFrameWidth(window, titleWidth - kFrameWidthTrim);
    m_decided = 0;
    // Music already running at this point counts as the choice, so closing the popup without a
    // preview lets it play on.
    m_playback = Services().isBgmPlaying() ? kChoicePlaying : kIdle;
}

void BGMSelectPopupController::Decide(int32_t index)
{
    m_decided = 1;
    // The index must be a valid entry, which UpdateListInput checks. m_chosenIndex keeps the row
    // picked, while m_chosenEntry becomes the track to play: on a random row 1 with a pick of 7,
    // the index stays 1 and the entry is that of row 7.
    m_chosenIndex = index;
    m_chosenEntry = m_entries[size_t(index)];
    if (m_chosenEntry.kind == BgmTrackEntry::kDefault && m_defaultIndex >= 0 &&
        size_t(m_defaultIndex) < m_entries.size())
        m_chosenEntry = m_entries[size_t(m_defaultIndex)];
    else if (m_chosenEntry.kind == BgmTrackEntry::kRandom) {
        const int32_t pick = PickRandom();
        if (pick >= 0 && size_t(pick) < m_entries.size())
            m_chosenEntry = m_entries[size_t(pick)];
    }
    m_view->ClearPreview();
    m_view->PressCurrent();
    PlaySeConfirm();
    DecideCurrentItem();
    // Needed before PlayChoice, which returns at once in kChoicePlaying; kChoiceMade makes it stop
    // the old track and load the new one.
    m_playback = kChoiceMade;
    PlayChoice(m_chosenEntry.fileName);
}

void BGMSelectPopupController::PollLoads()
{
    bool failed = false;
    // Both reads are settled whatever the state wants, so a finished one never holds its
    // ring slot; only the one the state waits for is played.
    const bool previewIn = PollRead(m_preview, &failed);
    // A preview that arrives after the state has moved on is collected but not played.
    if (previewIn && m_playback == kPreviewLoading && (failed || !StartLoadedTrack(m_preview.slot, kPreviewPlaying))) {
        // Silent: the mark goes off and the player is back in the list.
        m_playback = kIdle;
        if (m_view)
            m_view->ClearPreview();
    }
    // PollRead clears the flag on entry, so a failed preview does not count against the choice.
    const bool choiceIn = PollRead(m_choice, &failed);
    if (choiceIn && m_playback == kChoiceLoading && (failed || !StartLoadedTrack(m_choice.slot, kChoicePlaying)))
        m_playback = kIdle;
}

void BGMSelectPopupController::UpdateClose()
{
    // Polled here too, so a track decided just before can still start while the popup closes.
    PollLoads();
    CmnPopupController::UpdateClose();
}

void BGMSelectPopupController::UpdateListInput()
{
    // The flag lasts for one update: it goes off here and on again only when a reset has changed
    // the choice.
    m_resetFlag = 0;
    PollLoads();
    if (!m_view)
        return;
    // While a preview loads, the elements keep moving but no key is taken, cancel included.
    // PollLoads ends this by setting kPreviewPlaying, or kIdle on failure.
    if (m_playback == kPreviewLoading) {
        if (game_ElementList* list = m_view->GetCurrentList())
            list->UpdateElements();
        return;
    }
    int32_t group = 0, index = -1;
    // Decide and preview need a valid row; reset and cancel come after this block because they
    // work without one. At most one of these four keys is handled per update, in that order.
    if (m_view->GetCurrentPosition(&group, &index) && index >= 0 && size_t(index) < m_entries.size()) {
        if (IsTrigger(kButtonDecide)) {
            Decide(index);
            return;
        }
        if (IsTrigger(kKeyPreview)) {
            const BgmTrackEntry& entry = m_entries[size_t(index)];
            // Default and random rows name no track of their own, so there is nothing to preview.
            if (entry.kind != BgmTrackEntry::kTrack) {
                PlaySeBuzzer();
                return;
            }
            m_view->ToggleCurrentPreview();
            PlaySeConfirm();
            // Read after the toggle: a mark now off means the key was pressed on the running
            // preview, so the choice comes back.
            if (!m_view->GetCurrentMarks().preview) {
                PlayChoice(nullptr);
                return;
            }
            // In kChoiceLoading nothing of the choice plays yet, so there is nothing to stop. Its
            // read goes on, but is not played on arrival once the state is kPreviewLoading.
            if (m_playback == kPreviewPlaying || m_playback == kChoicePlaying || m_playback == kChoiceMade)
                StopMusic();
            CopyText(m_previewName, sizeof m_previewName, entry.fileName);
            if (StartRead(m_preview, entry.fileName)) {
                m_playback = kPreviewLoading;
            } else {
                // Nothing to play: the mark goes off again and the player stays in the list.
                m_view->ClearPreview();
                m_playback = kIdle;
            }
            return;
        }
    }
    if (IsTrigger(kKeyReset)) {
        // Music is reloaded only if the choice really changes; resetting while the default is
        // already chosen just moves the cursor.
        if (m_chosenIndex != m_defaultIndex && m_defaultIndex >= 0 && size_t(m_defaultIndex) < m_entries.size()) {
            m_view->ResetAllToDefaults();
            m_view->ClearPreview();
            m_chosenIndex = m_defaultIndex;
            m_chosenEntry = m_entries[size_t(m_defaultIndex)];
            // As in Decide, this state lets PlayChoice replace a track that is playing.
            m_playback = kChoiceMade;
            PlayChoice(m_chosenEntry.fileName);
            m_resetFlag = 1;
        }
        // A default index of -1 is clamped to the first row.
        SelectIndex(m_defaultIndex);
        PlaySeConfirm();
        return;
    }
    if (IsTrigger(kButtonCancel)) {
        // m_chosenIndex and m_chosenEntry stay as they were, so cancelling keeps the earlier
        // choice. PlayChoice(nullptr) then replaces a running preview with that choice, if its
        // buffer is loaded.
        m_view->ClearPreview();
        m_decided = 0;
        PlaySeDecide();
        DecideCurrentItem();
        PlayChoice(nullptr);
        m_inputDelay = kCancelDelay;
        return;
    }
    // Reached only when no key above was taken. Left wins if both directions are held, and the
    // cursor sound plays only when the column really moved.
    m_view->StepList(m_pad);
    const bool left = IsRepeat(kButtonLeft);
    if (left || IsRepeat(kButtonRight)) {
        const int32_t key = left ? kButtonLeft : kButtonRight;
        if (m_view->MoveCurrentColumn(left ? -1 : 1, IsTrigger(key)))
            PlaySeCursor();
    }
}

void BGMSelectPopupController::OnDecided()
{
    // The elements are updated before the test so that the press clip moves on; closing begins in
    // the first call that finds it finished, or at once without a view.
    if (game_ElementList* list = m_view ? m_view->GetCurrentList() : nullptr)
        list->UpdateElements();
    if (IsCurrentItemAnimating())
        return;
    BeginClose();
}

bool BGMSelectPopupController::IsCurrentItemAnimating()
{
    const game_ToggleButton* element = m_view ? m_view->GetCurrentElement() : nullptr;
    // A looping clip (the pulse of a focused element) never ends: only a one-shot counts.
    return element && element->IsPlayingOnce();
}

} // namespace Scene::Common::UI
