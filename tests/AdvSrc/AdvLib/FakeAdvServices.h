/*
 * Stands in for the services behind the story engine, so a test can set the inputs and read back
 * the effects as plain data. Constructing FakeAdvServices registers it through SetAdvGameServices,
 * and its destructor registers null. Public fields are the script the queries answer from, while
 * most commands append a line of text to `calls`, `sounds` or a similar list in the order they
 * arrive. Popups it creates write into its PopupLog fields and read their answer and duration from
 * it by reference, so it must outlive them.
 */
#pragma once
// The story engine's game services faked for the tests: scripted pads, popups that record
// what they were given and close with a scripted answer, a fade whose end the test decides,
// and a record of the game-state words, fades and reports. Installed for its lifetime.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/AdvGameServices.h"

namespace advtest {

// Lives in the services object, not in the popup, so a test can still read it once the popup is
// gone. Popups of the same kind share one log, so `opens` adds up over them. The -1 values mean
// that nothing was set yet.
struct PopupLog {
    std::string message;
    std::vector<std::string> lines;
    std::string okId, ngId;
    std::string title;
    std::vector<std::pair<std::string, std::string>> items;
    std::pair<std::string, std::string> cancelItem;
    std::string exclusiveName;
    int32_t pad = -1;
    int32_t cursor = -1;
    int32_t opens = 0;
    // The pad as it stood when an item was added to an empty list. It shows the order of calls: -1
    // here means that the items came before SetPad.
    int32_t padAtFirstItem = -1;
};

class FakePopup final : public advlib::AdvPopup {
public:
    // Each Update after an Open counts down; at 0 the popup closes with `answer`.
    FakePopup(PopupLog& log, const int32_t& answer, const int32_t& openFrames)
        : log_(log), answer_(answer), openFrames_(openFrames)
    {
    }
    void SetMessage(const char* textId, const char* okId, const char* ngId) override
    {
        log_.message = textId;
        log_.okId = okId;
        log_.ngId = ngId;
        // A new message drops the extra lines of the one before, so AddText has to follow
        // SetMessage.
        log_.lines.clear();
    }
    void AddText(const char* textId) override { log_.lines.push_back(textId); }
    void SetTitle(const char* textId) override { log_.title = textId; }
    // Empties the items but leaves the cancel item; the next AddItem then records padAtFirstItem
    // afresh.
    void ClearItems() override { log_.items.clear(); }
    void AddItem(const char* textId, const char* descriptionId) override
    {
        if (log_.items.empty())
            log_.padAtFirstItem = log_.pad;
        log_.items.emplace_back(textId, descriptionId);
    }
    void AddCancelItem(const char* textId, const char* descriptionId) override
    {
        log_.cancelItem = {textId, descriptionId};
    }
    void SetPad(int32_t pad) override { log_.pad = pad; }
    void SetExclusiveName(const char* name) override { log_.exclusiveName = name; }
    void SetInitialCursor(int32_t index) override { log_.cursor = index; }
    void Open() override
    {
        ++log_.opens;
        // The duration is read at Open, so changing openFrames later affects the next opening and
        // not this one.
        left_ = openFrames_;
        open_ = true;
    }
    void Update() override
    {
        // Counts down before testing: openFrames of 1 closes on the first Update and 3 on the
        // third, while 0 or less also closes on the first. A closed popup does not count.
        if (open_ && --left_ <= 0)
            open_ = false;
    }
    bool IsOpen() const override { return open_; }
    // Reads the test's variable at the time of the call, so the answer may be scripted after the
    // popup was created. It does not wait for the popup to close.
    int32_t GetAnswer() const override { return answer_; }

private:
    PopupLog& log_;
    // References into the services object, not copies; they dangle if a popup outlives it.
    const int32_t& answer_;
    const int32_t& openFrames_;
    int32_t left_ = 0;
    bool open_ = false;
};

class FakeAdvServices final : public advlib::AdvGameServices {
public:
    FakeAdvServices() { advlib::SetAdvGameServices(this); }
    // Registers null rather than whatever was installed before, so two fakes must not overlap: the
    // end of one would uninstall the other.
    ~FakeAdvServices() override { advlib::SetAdvGameServices(nullptr); }
    // Not copyable, because the registered pointer is the address of this very object.
    FakeAdvServices(const FakeAdvServices&) = delete;
    FakeAdvServices& operator=(const FakeAdvServices&) = delete;

    bool IsKeyTrigger(int32_t pad, int32_t button, const char* focus) override
    {
        // The sets are not used up by a query: a button in `triggers` triggers on every call until
        // the test takes it out.
        return Main(pad, focus) && triggers.count(button) != 0;
    }
    bool IsKeyRepeat(int32_t pad, int32_t button, const char* focus) override
    {
        return Main(pad, focus) && repeats.count(button) != 0;
    }
    bool IsKeyPress(int32_t pad, int32_t button, const char* focus) override
    {
        return Main(pad, focus) && presses.count(button) != 0;
    }
    // One shared bit is enough: bits 6 against a mask of 4 give true. No pad or focus is checked
    // here.
    bool IsMenuControllerTrigger(uint32_t buttons) override { return (menuControllerBits & buttons) != 0; }
    bool IsMainPlayerControllerTrigger(uint32_t buttons) override { return (playerControllerBits & buttons) != 0; }
    int32_t GetStorySkipMode() override { return skipMode; }
    int32_t GetPopupPadNumber() override { return popupPad; }
    void SetStoryGuideMenuShown(int32_t value) override { guideMenuShown = value; }
    void SetStoryChapterSkipEnabled(int32_t value) override { chapterSkipEnabled = value; }
    uint8_t* GetStorySuspendBlock(std::size_t* size) override
    {
        *size = suspend.size();
        // An empty block gives null and size 0. Otherwise the caller gets the vector's own
        // storage, so its writes show up in `suspend`, and resizing the vector may leave the
        // pointer invalid.
        return suspend.empty() ? nullptr : suspend.data();
    }
    void PostViewEvent() override { ++viewEvents; }
    std::unique_ptr<advlib::AdvPopup> CreatePopup(PopupKind kind) override
    {
        // Every kind other than kPopupYesNo gets the selection log and answer.
        if (kind == kPopupYesNo)
            return std::make_unique<FakePopup>(question, questionAnswer, openFrames);
        return std::make_unique<FakePopup>(selection, selectionAnswer, openFrames);
    }
    void PushExclusiveName(const char* name) override { names.push_back(name); }
    void PopExclusiveName() override
    {
        if (!names.empty())
            names.pop_back();
        // Counted even when no name is left, so `pops` can exceed the pushes and reveal an
        // unbalanced pop.
        ++pops;
    }
    // Recorded as the call's name and its arguments with single spaces. Tests compare the whole
    // text, so changing this format breaks them. The fade itself does nothing to fadeFinished,
    // which the test sets.
    void FadeOut(int32_t frames) override { calls.push_back("FadeOut " + std::to_string(frames)); }
    bool IsFadeFinished() override { return fadeFinished; }
    void FadeBgmVolume(int32_t percent, int32_t frames) override
    {
        calls.push_back("FadeBgmVolume " + std::to_string(percent) + " " + std::to_string(frames));
    }
    void FadeOtherSoundVolumes(int32_t percent, int32_t frames) override
    {
        calls.push_back("FadeOtherSoundVolumes " + std::to_string(percent) + " " + std::to_string(frames));
    }
    void SetCueVolume(int32_t bank, int32_t cue, int32_t percent, int32_t frames) override
    {
        calls.push_back("SetCueVolume " + std::to_string(bank) + " " + std::to_string(cue) + " " +
                        std::to_string(percent) + " " + std::to_string(frames));
    }
    void PlayBgmByName(const char* file, int32_t volume) override
    {
        calls.push_back("PlayBgmByName " + std::string(file) + " " + std::to_string(volume));
    }
    void StopBgm() override { calls.push_back("StopBgm"); }
    bool PlaySound(int32_t type, int32_t channel, const char* name, int32_t flags) override
    {
        calls.push_back("PlaySound " + std::to_string(type) + " " + std::to_string(channel) + " " + name + " " +
                        std::to_string(flags));
        // A refused sound has already been recorded above, so `calls` shows attempts and not just
        // successes.
        return refusedChannels.count(channel) == 0;
    }
    void StopSound(int32_t type, int32_t channel) override
    {
        calls.push_back("StopSound " + std::to_string(type) + " " + std::to_string(channel));
        // Stops go into both lists so that their order can be checked against the cues in `sounds`
        // as well as against the other calls.
        sounds.push_back("stop " + std::to_string(type) + " " + std::to_string(channel));
    }
    void FadeSeVolume(int32_t percent, int32_t frames) override
    {
        calls.push_back("FadeSeVolume " + std::to_string(percent) + " " + std::to_string(frames));
    }
    bool IsStoryOptionMenuOpen() override { return optionMenuOpen; }
    void ReportGameAssert(const char* text) override { asserts.push_back(text); }

    // The message window's: a cue plays when its name is in `playable`, as bank 7 and the
    // next cue number, `cueLength` frames long, and plays on while `cuePlaying`. Stops are
    // in `sounds` too, as "stop <type> <channel>".
    bool PlaySoundCue(int32_t type, int32_t channel, const char* name, int32_t* bank, int32_t* cue) override
    {
        // Written before the name is looked up, so cues that do not play are listed too.
        sounds.push_back(std::to_string(type) + " " + std::to_string(channel) + " " + name);
        // The first playable cue gets bank 7 and cue 1, the next one cue 2. A name not in
        // `playable` gives -1 for both and leaves the counter alone.
        const bool plays = playable.count(name) != 0;
        *bank = plays ? 7 : -1;
        *cue = plays ? ++lastCue : -1;
        return plays;
    }
    void PlaySe(const char* name) override { sounds.push_back(std::string("se ") + name); }
    int32_t GetSoundCueLength(int32_t, int32_t) override { return cueLength; }
    // The cue number is ignored, so one flag ends every cue of bank 7 together. The bank of -1
    // from a refused cue never counts as playing.
    bool IsSoundCuePlaying(int32_t bank, int32_t) override { return bank == 7 && cuePlaying; }
    int32_t GetMessageSpeed() override { return messageSpeed; }
    int32_t GetNameDisplay() override { return nameDisplay; }
    int32_t GetAllTextRead() override { return allTextRead; }
    int32_t GetLanguage() override { return language; }
    bool IsTextRead(int32_t index) override { return readMarks.count(index) != 0; }
    // Feeds IsTextRead, so a text marked during a test reads as read from then on; marking it
    // twice changes nothing in the set.
    void MarkTextRead(int32_t index) override { readMarks.insert(index); }
    int32_t GetStoryGuideMenuShown() override { return guideMenuShown; }
    int32_t GetStoryChapterSkipEnabled() override { return chapterSkipEnabled; }
    void OpenLegacyMessage(const char* textId, const char* okId, const char* ngId) override
    {
        legacyMessages.push_back(std::string(textId) + " " + okId + " " + ngId);
    }
    bool IsLegacyMenuOpen() override { return legacyMenuOpen; }
    // The same text whatever the id; as a literal it stays valid for the whole program.
    const char16_t* LocalizeText(const char*) override { return u"Back"; }

    std::set<int32_t> triggers, repeats, presses;
    uint32_t menuControllerBits = 0;
    uint32_t playerControllerBits = 0;
    int32_t skipMode = 0;
    int32_t popupPad = 0;
    // Both a starting value and a record: the setter overwrites it and the getter returns it, so a
    // test that checks for a write of 1 should first set something else.
    int32_t guideMenuShown = 1;
    int32_t chapterSkipEnabled = 1;
    std::vector<uint8_t> suspend;
    int32_t viewEvents = 0;
    PopupLog question, selection;
    int32_t questionAnswer = 0;
    int32_t selectionAnswer = -1;
    int32_t openFrames = 1;
    // Works as a stack with the newest name at the back; what is left at the end was pushed and
    // never popped.
    std::vector<std::string> names;
    int32_t pops = 0;
    std::vector<std::string> calls;
    std::set<int32_t> refusedChannels;   // PlaySound fails on these channels
    bool fadeFinished = false;
    bool optionMenuOpen = false;
    std::vector<std::string> asserts;
    std::vector<std::string> sounds;
    std::set<std::string> playable;
    int32_t lastCue = 0;
    int32_t cueLength = 0;
    bool cuePlaying = false;
    int32_t messageSpeed = 3;
    int32_t nameDisplay = 1;
    int32_t allTextRead = 0;
    int32_t language = 0;
    std::set<int32_t> readMarks;
    std::vector<std::string> legacyMessages;
    bool legacyMenuOpen = false;

private:
    // The engine tests keys on the main pad for an empty focus name only.
    static bool Main(int32_t pad, const char* focus) { return pad == -100 && focus != nullptr && focus[0] == '\0'; }
};

}  // namespace advtest
