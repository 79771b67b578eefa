#pragma once
// What the story engine needs of the game layer above it: the key tests and key
// controllers, the game-state words of the story, the save record's story block and viewed
// event, the game's popups and exclusive input names, the screen fades, the sound front
// end's fades, the story options window's open query and the game's assertion report. The
// game installs its implementation at start-up (GAME_InstallServices); until then the
// inert services answer nothing: no key fires, every word reads 0, popups close at once
// with no answer, fades count as finished, and an assertion report goes to "assert.txt".
#include <cstddef>
#include <cstdint>
#include <memory>

namespace advlib {

// One of the game's popups: a yes/no question or the selection menu of the skip. The
// engine sets its texts, opens it and steps it once a frame until it is no longer open,
// then reads the answer.
class AdvPopup {
public:
    virtual ~AdvPopup() = default;
    // Yes/no: the question and its button texts; `AddText` adds a line below it.
    virtual void SetMessage(const char* textId, const char* okId, const char* ngId) = 0;
    virtual void AddText(const char* textId) = 0;
    // Selection: the title, the items (each with its description) and the cancel item.
    virtual void SetTitle(const char* textId) = 0;
    virtual void ClearItems() = 0;
    virtual void AddItem(const char* textId, const char* descriptionId) = 0;
    virtual void AddCancelItem(const char* textId, const char* descriptionId) = 0;
    virtual void SetPad(int32_t pad) = 0;
    // At most 31 characters.
    virtual void SetExclusiveName(const char* name) = 0;
    virtual void SetInitialCursor(int32_t index) = 0;
    virtual void Open() = 0;
    virtual void Update() = 0;
    virtual bool IsOpen() const = 0;
    // Yes/no: 1 for yes, 0 for no. Selection: the chosen item, -1 for none.
    virtual int32_t GetAnswer() const = 0;
};

class AdvGameServices {
public:
    enum PopupKind : int32_t { kPopupYesNo = 0, kPopupSelection = 1 };

    virtual ~AdvGameServices() = default;

    // Key tests on a pad (-100 the main pad) for a focus name.
    virtual bool IsKeyTrigger(int32_t pad, int32_t button, const char* focusName);
    virtual bool IsKeyRepeat(int32_t pad, int32_t button, const char* focusName);
    virtual bool IsKeyPress(int32_t pad, int32_t button, const char* focusName);
    // A newly pressed button bit on the key controller of the game state's menu controller
    // index, and on the main player's own key controller.
    virtual bool IsMenuControllerTrigger(uint32_t buttons);
    virtual bool IsMainPlayerControllerTrigger(uint32_t buttons);

    // The game state's story words.
    virtual int32_t GetStorySkipMode();
    virtual int32_t GetPopupPadNumber();
    virtual void SetStoryGuideMenuShown(int32_t value);
    virtual void SetStoryChapterSkipEnabled(int32_t value);

    // The save record's story suspend block (null when there is none) and its size.
    virtual uint8_t* GetStorySuspendBlock(std::size_t* size);
    // The viewed event of the save record (a picture of the story was seen).
    virtual void PostViewEvent();

    // A new popup of the kind; the inert services make one that is never open.
    virtual std::unique_ptr<AdvPopup> CreatePopup(PopupKind kind);
    virtual void PushExclusiveName(const char* name);
    virtual void PopExclusiveName();

    // The black screen fade and whether every screen fade has finished.
    virtual void FadeOut(int32_t frames);
    virtual bool IsFadeFinished();
    virtual void FadeBgmVolume(int32_t percent, int32_t frames);
    virtual void FadeOtherSoundVolumes(int32_t percent, int32_t frames);
    // The sound front end for the story's sound commands: the music by file name at a
    // volume, the music stopped, a cue by name on (sound type, channel) with play flags
    // (true when it started), every cue of a slot stopped, and the sound-effect volume.
    virtual void PlayBgmByName(const char* file, int32_t volume);
    virtual void StopBgm();
    virtual bool PlaySound(int32_t type, int32_t channel, const char* name, int32_t flags);
    virtual void StopSound(int32_t type, int32_t channel);
    virtual void FadeSeVolume(int32_t percent, int32_t frames);
    // The volume of one playing cue (bank handle, cue slot), percent over frames.
    virtual void SetCueVolume(int32_t bankHandle, int32_t cueSlot, int32_t percent, int32_t frames);

    // Whether the story options window is open (every input kind is then false).
    virtual bool IsStoryOptionMenuOpen();
    // The game's non-fatal assertion report: one text appended to "assert.txt".
    virtual void ReportGameAssert(const char* text);

    // ---- the message window ----
    // The sound front end: a cue by type and channel (its bank and cue slot to the
    // out-arguments; false when nothing started), a sound effect by name, a cue's length in
    // frames and whether it still plays. StopSound stops a voice.
    virtual bool PlaySoundCue(int32_t type, int32_t channel, const char* name, int32_t* bank, int32_t* cue);
    virtual void PlaySe(const char* name);
    virtual int32_t GetSoundCueLength(int32_t bank, int32_t cue);
    virtual bool IsSoundCuePlaying(int32_t bank, int32_t cue);
    // The save record's message speed, name plate option, every-text-read option and
    // language, and its read marks (bit `index` of the story's read-mark array).
    virtual int32_t GetMessageSpeed();
    virtual int32_t GetNameDisplay();
    virtual int32_t GetAllTextRead();
    virtual int32_t GetLanguage();
    virtual bool IsTextRead(int32_t index);
    virtual void MarkTextRead(int32_t index);
    // The game state's story words the window reads.
    virtual int32_t GetStoryGuideMenuShown();
    virtual int32_t GetStoryChapterSkipEnabled();
    // The legacy message window (kind 0) with a text and its two buttons.
    virtual void OpenLegacyMessage(const char* textId, const char* okId, const char* ngId);
    // Whether a legacy menu or window is open over the story.
    virtual bool IsLegacyMenuOpen();
    // A text of the game's text lists in the current language; null when it has none.
    virtual const char16_t* LocalizeText(const char* textId);
    // The texture list of a font image (its size to the out-arguments); -1 when it cannot
    // be made.
    virtual int32_t CreateFontTexture(const void* image, std::size_t size, float* width, float* height);
};

AdvGameServices& GetAdvGameServices();
// nullptr restores the inert services. The caller keeps ownership.
void SetAdvGameServices(AdvGameServices* services);

}  // namespace advlib
