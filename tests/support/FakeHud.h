/*
 * Answers the HUD queries with fixed or test-set values and records notifications. Some calls go
 * as text into one shared list, in call order, and are left out while `quiet` is set; the flags,
 * counters and winner marks are kept either way.
 */
#pragma once
// The fake of the in-game HUD services for the character and match tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/Scene/InGame/InGameHudServices.h"

namespace chara_test {

class FakeHud : public InGameHudServices {
public:
    int32_t GetPlayerFlag(int32_t) const override { return 0; }
    void HoldCourseDisplay(int32_t) override {}
    void SetDefeatMark(int32_t player, bool on) override
    {
        // Player 2 switched on logs "mark 2 on".
        if (!quiet)
            lines.push_back("mark " + std::to_string(player) + (on ? " on" : " off"));
    }
    void SetLowGutsWarning(bool) override {}
    // Stays false until a test sets the field, so code that waits for the course display can be
    // held and let go.
    bool IsCourseDisplayFinished() const override { return courseFinished; }
    void ShowTextNotice(int32_t notice) override
    {
        if (!quiet)
            lines.push_back("notice " + std::to_string(notice));
    }
    void NotifyRevive(int32_t player) override
    {
        if (!quiet)
            lines.push_back("revive " + std::to_string(player));
    }
    // The mask keeps the index within the four slots: player 5 lands in slot 1, and -1 in slot 3.
    void SetChargeFlag(int32_t player, bool on) override { charge[player & 3] = on; }
    void SetEaterSkillGuide(int32_t player, bool on) override { eaterGuide[player & 3] = on; }
    void NotifyRunDamage(int32_t player, int32_t amount) override
    {
        if (!quiet)
            lines.push_back("run damage " + std::to_string(player) + " " + std::to_string(amount));
    }
    void SetCoinKind(int32_t player, int32_t kind) override
    {
        if (!quiet)
            lines.push_back("coin kind " + std::to_string(player) + " " + std::to_string(kind));
    }
    void ShowSpecialBallBanner() override { ++specialBallBanners; }
    void SetResultWord() override { ++resultWords; }
    // Appends instead of overwriting, so a repeated call shows up as a second pair.
    void MarkResultWinners(int32_t firstWord, int32_t count) override { winnerMarks.emplace_back(firstWord, count); }
    void OpenResultBoard() override { ++boardsOpened; }
    std::vector<std::string> lines;
    bool quiet = false;
    bool charge[4] = {};
    bool eaterGuide[4] = {};
    bool courseFinished = false;
    int32_t specialBallBanners = 0;
    int32_t resultWords = 0, boardsOpened = 0;
    std::vector<std::pair<int32_t, int32_t>> winnerMarks;
};

} // namespace chara_test
