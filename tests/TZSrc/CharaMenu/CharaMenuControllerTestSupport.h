/*
 * Drives a CharaMenuController frame by frame against a host whose answers the test sets. A test
 * fills the host's public fields, runs frames through MenuFixture, then reads the lists and
 * counters the controller's calls left behind. Saves, file reads, popups and the keyboard stay
 * open once started until the test ends them through saveRunning, Finish, Answer or Type. Frame
 * shows its keys and the keyboard status to a single update, so Type has to come before the Frame
 * that should see it. RunTo and the Open helpers repeat Frame to bring the controller to a wanted
 * state.
 */
#pragma once
// The character menu controller's test seams: a host that records what the menu asks of
// the world around it and answers from a script (keys of this frame, popups and their
// answers, the keyboard, the online flow, the save sequence, the name check), on the live
// save record (given back by SaveRecordGuard).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/CharaMenuController.h"
#include "TZSrc/CharaMenu/CharaMenuPlace.h"
#include "TZSrc/ClubRoom/ClubRoomEntryMode.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/Toggle/game_ToggleButtonGroup.h"

namespace charamenu_test {

class ScriptedMenuHost : public CharaMenuHost {
public:
    int32_t CreateSceneObject(const char* name) override
    {
        // A name listed here gets 0, which is never a real id because lastObject is raised before
        // its first use.
        if (missingNodes.count(name))
            return 0;
        const int32_t id = ++lastObject;
        objects[id] = name;
        return id;
    }
    // The map holds live objects only, so a test can look for leftovers by checking that it is
    // empty.
    void DeleteSceneObject(int32_t id) override { objects.erase(id); }
    bool IsFadeFinished() override { return fadeFinished; }
    bool IsKeyTrigger(int32_t key) override { return triggers.count(key) != 0; }
    // A fresh press counts as a repeat too. Frame clears triggers but not repeats, so a key put in
    // repeats stays held until the test takes it out.
    bool IsKeyRepeat(int32_t key) override { return triggers.count(key) != 0 || repeats.count(key) != 0; }
    void PlaySe(const char* wave) override { sounds.push_back(wave); }
    void Note(const char* text) override { notes.push_back(text); }

    SystemData* Record() override { return SaveRecordGuard::Record(); }
    // One matching bit is enough; the mask need not be set in full.
    bool IsSaveFlagSet(uint32_t mask) override { return (flags & mask) != 0; }
    void StartSave() override
    {
        ++saves;
        // Stays true until the test clears it, so a test decides how many frames a save lasts.
        saveRunning = true;
    }
    bool IsSaveRunning() override { return saveRunning; }

    // Drops whatever was pushed before and leaves the base header as the single entry.
    void BuildFrame(bool fromClubRoom) override { header.assign(1, fromClubRoom ? "HeaderText_01" : "HeaderText"); }
    void ReleaseFrame() override { ++framesReleased; }
    void UpdateFrame() override {}
    void SetFooterGuides(const FooterGuide* guides, int32_t count) override
    {
        // Each call replaces the whole footer, so the list shows the latest guides, one
        // "textId:glyph" string each.
        footer.clear();
        for (int32_t i = 0; i < count; ++i)
            footer.push_back(std::string(guides[i].textId) + ":" + std::to_string(guides[i].glyph));
    }
    void SetGuideCharacterVisible(bool visible) override { guideVisible = visible; }
    void SpeakGuide(const char* textId) override { speech.push_back(textId); }
    void PushHeaderImage(const char* name) override { header.push_back(name); }
    void PopHeaderImage() override
    {
        // The base header from BuildFrame is never popped; surplus pops change nothing.
        if (header.size() > 1)
            header.pop_back();
    }
    void ShowResourceUnit(int32_t unit, bool shown) override { resourceUnits[unit] = shown; }
    void StartTutorial() override { tutorialActive = true; }
    void UpdateTutorial() override {}
    bool IsTutorialActive() override { return tutorialActive; }
    TeamCharacterSet* BuildCharacters() override { return nullptr; }
    void ReleaseCharacters() override {}
    void UpdateCharacters() override {}

    void OpenNotice(const char* messageId, const char* itemId) override
    {
        popups.push_back(std::string("notice ") + messageId + " " + itemId);
        // One popup shows at a time: opening another overwrites this value, while the popups list
        // keeps both.
        showing = kPopupNotice;
    }
    void OpenYesNo(const char* messageId, const char* yesId, const char* noId) override
    {
        popups.push_back(std::string("yesno ") + messageId + " " + yesId + " " + noId);
        showing = kPopupYesNo;
    }
    void OpenSelect(const char* messageId, const char* item0, const char* item1, const char* cancelId) override
    {
        popups.push_back(std::string("select ") + messageId + " " + item0 + " " + item1 + " " + cancelId);
        showing = kPopupSelect;
    }
    void UpdatePopup(int32_t) override {}
    bool IsPopupShowing(int32_t popup) override { return showing == popup; }
    int32_t GetPopupAnswer(int32_t) override { return answer; }
    void OpenCost(const char* textId, const char* argumentId, int32_t before, int32_t after) override
    {
        popups.push_back(std::string("cost ") + textId + " " + argumentId + " " + std::to_string(before) + " " +
                         std::to_string(after));
        showing = kPopupCost;
    }
    void OpenToggle(const char* titleId, const char* messageId, const std::vector<Scene::Common::UI::ToggleTabDesc>& tabs,
                    int32_t viewOption, uint32_t viewFlag) override
    {
        popups.push_back(std::string("toggle ") + titleId + " " + messageId + " " + std::to_string(viewOption) + " " +
                         std::to_string(viewFlag));
        // The tabs are copied, so a test can still inspect them after the caller's vector is gone.
        toggleTabs = tabs;
        showing = kPopupSort;
    }
    bool GetToggleAnswer(std::vector<int32_t>* chosen) override
    {
        // The scripted choice is handed over even when toggleOk is false; the return value alone
        // tells whether it was confirmed.
        if (chosen)
            *chosen = toggleChosen;
        return toggleOk;
    }
    void UpdateResourceAmounts() override { ++resourceUpdates; }

    // The file requests and sound slot 23 of the voice player: files by path, reads that
    // finish on Finish, a slot that keeps the bytes it was built from.
    int64_t GetFileSize(const char* path) override
    {
        const auto f = files.find(path);
        // An unknown path gives -1, while a file that exists but is empty gives 0.
        return f == files.end() ? -1 : int64_t(f->second.size());
    }
    void* GetFileBuffer(int32_t bufferSlot) override
    {
        return bufferSlot == voiceSlot ? voiceBuffer.data() : nullptr;
    }
    bool RequestRead(void* buffer, const char* path, uint32_t size, int32_t* request) override
    {
        reads.push_back(path);
        // Nothing is copied yet and the path is not checked. The buffer has to stay valid until
        // Finish has run or the request is released or cancelled.
        Read r{buffer, path, size, false, false};
        pending[++lastRequest] = r;
        *request = lastRequest;
        return true;
    }
    // The count test comes first because indexing the map with an unknown id would add an entry. A
    // released or cancelled request therefore reads as neither done nor failed.
    bool IsReadDone(int32_t request) override { return pending.count(request) && pending[request].done; }
    bool IsReadFailed(int32_t request) override { return pending.count(request) && pending[request].failed; }
    void ReleaseRead(int32_t request) override { pending.erase(request); }
    void CancelRead(int32_t request) override
    {
        // Unlike ReleaseRead, a cancel is counted, so a test can tell an abandoned read from one
        // that ran its course.
        ++cancels;
        pending.erase(request);
    }
    bool SetupVoiceSlot(const void* pack, uint32_t size) override
    {
        const auto* bytes = static_cast<const char*>(pack);
        slotPack.assign(bytes, bytes + size);
        // A made-up pack is good when it starts with "pack".
        if (slotPack.rfind("pack", 0) != 0) {
            // A refused pack leaves the slot empty; the pack held before is gone as well.
            slotPack.clear();
            return false;
        }
        return true;
    }
    void ClearVoiceSlot() override { slotPack.clear(); }
    void PlayVoice(const char* cue) override { voices.push_back(cue); }
    void StopVoice() override { ++voiceStops; }

    // The pending read of `path` finishes: its bytes land in its buffer, or it fails.
    void Finish(const std::string& path, bool fail = false)
    {
        // Completes each open read of this path, not just the oldest; finished ones keep their
        // result.
        for (auto& [id, r] : pending)
            if (r.path == path && !r.done) {
                r.done = true;
                r.failed = fail;
                if (!fail) {
                    const std::string& bytes = files[path];
                    // Copies no more than was requested: a 100-byte file read with size 64 lands
                    // as its first 64 bytes. A failed read leaves the buffer untouched.
                    std::memcpy(r.buffer, bytes.data(), std::min<size_t>(bytes.size(), r.size));
                }
            }
    }

    bool HasKeyboard() override { return keyboard; }
    bool IsKeyboardShowing() override { return keyboardShowing; }
    void OpenKeyboard(char16_t* buffer, int32_t units) override
    {
        // The controller's own buffer is kept, and Type later writes straight into it.
        keyboardBuffer = buffer;
        keyboardUnits = units;
        keyboardShowing = true;
    }
    int32_t GetKeyboardStatus() override { return keyboardStatus; }
    void DetachKeyboard(const char16_t* buffer) override { detached.insert(buffer); }
    bool IsOnline() override { return online; }
    bool IsFlowBusy() override { return flowBusy; }
    int32_t GetFlowStep() override { return flowStep; }
    void RequestOnlineName(char16_t* buffer) override { onlineNameBuffer = buffer; }
    int32_t CheckName(char16_t* text, std::size_t units) override
    {
        // Atomic because a host with a real worker runs this check off the main thread.
        ++checks;
        // Symbols go as the word filter removes them; "bad" anywhere refuses.
        std::u16string kept;
        // Stops at the terminator or after units characters, so a name that fills the buffer
        // without a terminator is read in bounds.
        for (std::size_t i = 0; i < units && text[i]; ++i)
            if (text[i] != u'#')
                kept += text[i];
        // Clearing the whole buffer first leaves no tail of the longer text: "Ne#w" becomes "New"
        // followed by zeros.
        std::memset(text, 0, units * sizeof(char16_t));
        std::memcpy(text, kept.data(), kept.size() * sizeof(char16_t));
        // The filtered text is judged, so "b#ad" turns into "bad" and gives 0. The buffer keeps
        // the filtered text even on refusal.
        return kept.find(u"bad") == std::u16string::npos ? 1 : 0;
    }
    // No thread is made here; a test that needs one overrides this.
    game_ThreadObject* CreateWorker() override { return nullptr; }
    bool IsSceneBuilt(int32_t scene) override { return unbuiltScenes.count(scene) == 0; }

    // The user typed `text` and confirmed: the keyboard wrote it and closed.
    void Type(const std::u16string& text)
    {
        // A failed assertion leaves this function only; the calling test runs on.
        ASSERT_NE(keyboardBuffer, nullptr);
        std::memset(keyboardBuffer, 0, size_t(keyboardUnits) * sizeof(char16_t));
        // The text must fit in keyboardUnits, as the copy is not cut to length.
        std::memcpy(keyboardBuffer, text.data(), text.size() * sizeof(char16_t));
        keyboardShowing = false;
        keyboardStatus = GAME_VirtualKeyboard::kConfirmed;
    }
    // The popup closed with this answer.
    void Answer(int32_t a)
    {
        // The answer stays readable after the popup closes, until the next Answer replaces it.
        answer = a;
        showing = kPopupNone;
    }
    bool Noted(const std::string& text) const
    {
        for (const std::string& n : notes)
            if (n == text)
                return true;
        return false;
    }
    int32_t ObjectNamed(const std::string& name) const
    {
        // Ids are visited in rising order, so among objects sharing a name the earliest created
        // one is returned.
        for (const auto& [id, n] : objects)
            if (n == name)
                return id;
        return 0;
    }

    std::set<int32_t> triggers, repeats;
    std::set<std::string> missingNodes;
    std::set<int32_t> unbuiltScenes;
    std::map<int32_t, std::string> objects;
    int32_t lastObject = 0;
    bool fadeFinished = true;
    std::vector<std::string> sounds, notes, speech, popups, footer, header;
    std::map<int32_t, bool> resourceUnits;
    // The tutorial bits start set, so a test of the first visit has to clear them.
    uint32_t flags = CharaMenuController::kTutorialMask;
    int32_t saves = 0;
    bool saveRunning = false;
    int32_t framesReleased = 0;
    bool guideVisible = true;
    bool tutorialActive = false;
    int32_t showing = kPopupNone;
    int32_t answer = -1;
    bool keyboard = true, keyboardShowing = false;
    char16_t* keyboardBuffer = nullptr;
    int32_t keyboardUnits = 0;
    int32_t keyboardStatus = 0;
    std::set<const char16_t*> detached;
    bool online = false, flowBusy = false;
    int32_t flowStep = 0;
    char16_t* onlineNameBuffer = nullptr;
    std::atomic<int32_t> checks{0};
    std::vector<Scene::Common::UI::ToggleTabDesc> toggleTabs;
    std::vector<int32_t> toggleChosen;
    bool toggleOk = false;
    int32_t resourceUpdates = 0;
    // One outstanding request. The buffer belongs to the caller; failed means something only once
    // done is true.
    struct Read {
        void* buffer;
        std::string path;
        uint32_t size;
        bool done, failed;
    };
    std::map<std::string, std::string> files;
    std::map<int32_t, Read> pending;
    int32_t lastRequest = 0;
    std::vector<std::string> reads, voices;
    std::string slotPack;
    int32_t cancels = 0, voiceStops = 0;
    static constexpr int32_t voiceSlot = 2838;
    // Packs scripted for this buffer must fit in 64 bytes, because Finish limits a copy by the
    // requested size and not by this length.
    std::vector<char> voiceBuffer = std::vector<char>(64);
};

// A controller on a scripted host with the save record given back; the place reset.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() { menu.SetHost(&host); }
    ~MenuFixture() override
    {
        // Runs while host is still alive, since members are destroyed only after this body.
        menu.ReleaseScreen();
        OpenAtTeam(0, 0);
        // This value and the place outlive the fixture, so they are reset to keep one test from
        // steering the next.
        ClubRoomEntryMode() = 0;
    }

    // One frame with these keys pressed afresh.
    bool Frame(std::set<int32_t> keys = {})
    {
        host.triggers = std::move(keys);
        const bool finished = menu.UpdateFrame();
        host.triggers.clear();
        // A confirmation from Type is seen by one update and then gone, like a key press.
        host.keyboardStatus = 0;
        return finished;
    }
    // Frames until the state is reached (a failure after 60).
    void RunTo(uint8_t wanted)
    {
        // No frame runs if the state already holds.
        for (int i = 0; i < 60 && menu.state != wanted; ++i)
            Frame();
        // The casts make a failure print numbers, as gtest shows a uint8_t as a character.
        ASSERT_EQ(int32_t(menu.state), int32_t(wanted));
    }
    // Presses decide on the top menu's first entry and runs into team select.
    void OpenTeamSelect()
    {
        RunTo(CharaMenuController::kStateTopMenu);
        Frame({CharaMenuController::kKeyDecide});
        RunTo(CharaMenuController::kStateTeamSelect);
    }
    void OpenMemberEdit(int32_t t)
    {
        OpenTeamSelect();
        // One press per frame, so the cursor moves t rows down from where team select put it.
        for (int32_t i = 0; i < t; ++i)
            Frame({CharaMenuController::kKeyDown});
        Frame({CharaMenuController::kKeyDecide});
        RunTo(CharaMenuController::kStateMemberEdit);
    }
    static void SetTeam(int32_t t, std::initializer_list<int32_t> members, const std::u16string& name)
    {
        // Writes the live record directly, so a screen that has already copied the teams will not
        // see the change.
        SaveUserTeams& teams = SaveRecordGuard::Record()->userTeams;
        int32_t i = 0;
        // Slots beyond the given list keep their old members; {1, 2} changes the first two only.
        for (int32_t m : members)
            teams.members[t][i++] = m;
        std::memset(teams.names[t], 0, sizeof teams.names[t]);
        std::memcpy(teams.names[t], name.data(), name.size() * sizeof(char16_t));
    }
    static std::u16string Name(const char16_t* units)
    {
        std::u16string s;
        // The length limit matters for a name that uses all kTeamNameUnits and has no terminator.
        for (int32_t i = 0; i < kTeamNameUnits && units[i]; ++i)
            s += units[i];
        return s;
    }

    // Declared first and so destroyed last: the record is given back after the menu and the host
    // are gone.
    SaveRecordGuard save;
    ScriptedMenuHost host;
    CharaMenuController menu;
};

} // namespace charamenu_test
