/*
 * Logs the calls made through the title's services interface in public containers, and answers its
 * queries from public members that a test sets beforehand. Nothing here advances by itself: an
 * object stays alive until DeleteObject or End removes it, a fade counts as running only while the
 * test keeps its kind in the running set, and a key stays triggered until the test takes it out.
 * The logs keep call order and are not emptied here, so a test that reuses the fake clears what it
 * wants to compare afresh.
 */
#pragma once
// A fake of the title's outside world for the frame-stepped title tests: script objects that
// live until a test ends them, fades that run while a test says so, pads and keys set per
// frame, voices with lengths set per cue, the exit popup's window and answer, a scripted
// random source and the quit.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/Title/TitleSequenceServices.h"

namespace titletest {

class FakeTitleServices : public ITitleSequenceServices {
public:
    // ---- Objects
    int32_t CreateObject(const char* name) override
    {
        // The name is logged before the refusal check, so a refused object still appears in the
        // created list although it gets no id.
        created.emplace_back(name);
        if (refused.count(name))
            return 0;
        // Ids start at 100 and count up without reuse, which leaves 0 free to mean "no object".
        const int32_t id = nextId++;
        objects[id] = name;
        return id;
    }
    bool IsObjectAlive(int32_t id) override { return objects.count(id) != 0; }
    void DeleteObject(int32_t id) override
    {
        // Deleting id 0 is accepted but not logged, so the deleted list holds real ids only.
        if (id != 0)
            deleted.push_back(id);
        objects.erase(id);
    }
    void SetObjectRenderLayer(int32_t id, int32_t layer) override { layers[id] = layer; }
    void StartTaggedScript(int32_t id, int32_t tag, int32_t script) override
    {
        tagged.push_back({id, tag, script});
    }
    // The id of the live object of that entry name (0 when none).
    int32_t IdOf(const std::string& name) const
    {
        // The map is ordered by id, so among several live objects of one name the oldest is
        // returned.
        for (const auto& [id, n] : objects)
            if (n == name)
                return id;
        return 0;
    }
    // Imitates a script that ends by itself: the object vanishes without an entry in the deleted
    // list. For an unknown name IdOf gives 0, and erasing that id changes nothing.
    void End(const std::string& name) { objects.erase(IdOf(name)); }

    // ---- Fades
    void FadeIn(int32_t frames) override { fades.push_back("in " + std::to_string(frames)); }
    void FadeOut(int32_t frames) override { fades.push_back("out " + std::to_string(frames)); }
    void FadeInAll(int32_t frames) override { fades.push_back("inall " + std::to_string(frames)); }
    void FadeInSub(int32_t frames) override { fades.push_back("insub " + std::to_string(frames)); }
    void FadeOutSub(int32_t frames) override { fades.push_back("outsub " + std::to_string(frames)); }
    bool IsFadeRunning(int32_t kind) override { return running.count(kind) != 0; }

    // ---- Pads
    int32_t GetPlayerPad(int32_t player) override { return player >= 0 && player < 4 ? pads[player] : -1; }
    bool IsPadConnected(int32_t pad) override { return connected.count(pad) != 0; }
    bool IsKeyTrigger(int32_t pad, int32_t key) override { return triggers.count({pad, key}) != 0; }

    // ---- Sounds
    bool PlayVoice(const char* cue, int32_t* length) override
    {
        // The cue is logged even when it cannot play, which lets a test see a failed first choice
        // followed by its fallback. A cue without an entry in cueLengths fails; a negative length
        // plays but leaves the caller's length untouched.
        voices.emplace_back(cue);
        if (!cueLengths.count(cue))
            return false;
        if (cueLengths[cue] >= 0)
            *length = cueLengths[cue];
        return true;
    }
    void PlayTitleMusic(int32_t* bank, int32_t* cue) override
    {
        ++musicStarts;
        *bank = 7;
        *cue = 4;
    }
    void FadeSoundSlotVolume(int32_t slot, int32_t percent, int32_t frames) override
    {
        soundFades.push_back({slot, percent, frames});
    }
    void StopAllSound() override { ++stopAll; }
    void PlaySe(const char* wave) override { se.emplace_back(wave); }

    // ---- Exit popup
    void CreateExitPopup() override { popupExists = true; }
    void DeleteExitPopup() override { popupExists = false; }
    bool HasExitPopup() override { return popupExists; }
    void UpdateExitPopup() override {}
    bool IsExitPopupShowing() override { return popupShowing; }
    void OpenExitPopup() override
    {
        ++popupOpens;
        popupShowing = true;
    }
    int32_t GetExitPopupAnswer() override { return popupAnswer; }

    // ---- The rest
    bool IsCharacterAvailable(int32_t id) override { return unavailable.count(id) == 0 && !noneAvailable; }
    int32_t GetRandRange(int32_t min, int32_t max) override
    {
        // The requested range is logged, then the next queued number is clamped into it: a queued
        // 99 for the range 0 to 1 gives 1. With an empty queue the draw gives the minimum, so
        // unscripted tests stay repeatable.
        draws.push_back({min, max});
        if (randoms.empty())
            return min;
        const int32_t v = randoms.front();
        randoms.pop_front();
        return v < min ? min : v > max ? max : v;
    }
    void Quit() override { ++quits; }

    int32_t nextId = 100;
    std::map<int32_t, std::string> objects;
    std::set<std::string> refused;
    std::vector<std::string> created;
    std::vector<int32_t> deleted;
    std::map<int32_t, int32_t> layers;
    // Defaulted equality lets a test compare a whole recorded call, in the order id, tag, script.
    struct Tagged {
        int32_t id, tag, script;
        bool operator==(const Tagged&) const = default;
    };
    std::vector<Tagged> tagged;
    std::vector<std::string> fades;
    std::set<int32_t> running;
    // Indexed by player, the value being the pad: each player starts with the pad of the same
    // number, and a test reassigns pads by writing here.
    int32_t pads[4] = {0, 1, 2, 3};
    std::set<int32_t> connected{0, 1, 2, 3};
    std::set<std::pair<int32_t, int32_t>> triggers;
    std::map<std::string, int32_t> cueLengths;  // -1: plays, but no bank to ask
    std::vector<std::string> voices;
    int32_t musicStarts = 0;
    struct SoundFade {
        int32_t slot, percent, frames;
        bool operator==(const SoundFade&) const = default;
    };
    std::vector<SoundFade> soundFades;
    int32_t stopAll = 0;
    std::vector<std::string> se;
    bool popupExists = false;
    bool popupShowing = false;
    int32_t popupAnswer = 0;
    int32_t popupOpens = 0;
    std::deque<int32_t> randoms;
    std::vector<std::pair<int32_t, int32_t>> draws;
    int32_t quits = 0;
    std::set<int32_t> unavailable;
    bool noneAvailable = false;
};

} // namespace titletest
