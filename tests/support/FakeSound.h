#pragma once
// The fake of the sound manager and the commentary, logged as text lines for the character and match tests.
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"

namespace chara_test {

// The match's sound manager with its front-end calls replaced by text lines: "se 8",
// "se name", "voice 0 031", "voice2 0 437", "stop group 5", "stop player 0 3".
class FakeSound : public game_SoundManager {
public:
    int32_t PlaySe(int32_t number, int32_t) override
    {
        Log("se " + std::to_string(number));
        return 1;
    }
    int32_t PlaySeTimed(int32_t number, int32_t, int32_t, int32_t) override
    {
        Log("se " + std::to_string(number));
        return 1;
    }
    int32_t PlaySeByName(const char* cue, int32_t) override
    {
        Log(std::string("se ") + cue);
        return 1;
    }
    void StopSe(int32_t number) override { Log("stop group " + std::to_string(number)); }
    int32_t StopPlayerVoices(int32_t player, int32_t channel) override
    {
        Log("stop player " + std::to_string(player) + " " + std::to_string(channel));
        return 1;
    }
    int32_t PlayVoice(int32_t player, const char* code, int32_t) override
    {
        Log("voice " + std::to_string(player) + " " + (code != nullptr ? code : ""));
        return 1;
    }
    int32_t PlayVoiceSecond(int32_t player, const char* code, int32_t) override
    {
        Log("voice2 " + std::to_string(player) + " " + (code != nullptr ? code : ""));
        return 1;
    }
    void FadeSoundSlot(int32_t slot, int32_t volume, int32_t frames) override
    {
        Log("fade slot " + std::to_string(slot) + " " + std::to_string(volume) + " " + std::to_string(frames));
    }
    int32_t PlaySubBgm(int32_t cue, int32_t volume) override
    {
        Log("sub bgm " + std::to_string(cue) + " " + std::to_string(volume));
        return 1;
    }
    void FadeSubBgm(int32_t volume, int32_t frames) override
    {
        Log("fade sub bgm " + std::to_string(volume) + " " + std::to_string(frames));
    }

    std::vector<std::string> lines;
    bool quiet = false;  // nothing logged (a benchmark's frames make no text)

private:
    void Log(const std::string& line)
    {
        if (!quiet)
            lines.push_back(line);
    }
};

// Live commentary requests, logged into the sound lines as "live 5010".
class FakeLive : public game_LiveManagerRemake {
public:
    explicit FakeLive(std::vector<std::string>& log) : lines(log) {}
    void RequestCue(int32_t cue, int32_t, int32_t, int32_t) override
    {
        if (!quiet)
            lines.push_back("live " + std::to_string(cue));
    }
    // A line "plays" while busy is set; the sequence's stops are logged as "live stop".
    bool IsBusy() const override { return busy; }
    void Stop() override
    {
        if (!quiet)
            lines.push_back("live stop");
    }
    std::vector<std::string>& lines;
    bool quiet = false;
    bool busy = false;
};

} // namespace chara_test
