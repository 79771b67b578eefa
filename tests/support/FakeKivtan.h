#pragma once
// The fake of the survival run's manager for the character and match tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TZSrc/Survival/SurvivalRunServices.h"

namespace chara_test {

// The survival run's manager: course values and states a test sets, the holds, bullets and
// removals logged ("hold 1800", "bullet kind 19 power 140 at 1.5", "remove bullets").
class FakeKivtan : public game_KivtanInherentManager {
public:
    bool IsAlternateMovement(int32_t player) const override { return alternate[player & 3]; }
    void NotifyOutOfPlay(int32_t) override {}
    void NotifyDamage(int32_t, int32_t) override {}
    // Entry k answers with its percent when the test set one (techniques: a character's
    // survival level k must be set as well).
    bool GetEquipmentEffect(int32_t k, int32_t, int32_t* levels, int32_t* percent) const override
    {
        if (k < 0 || k >= 64 || !equipped[k])
            return false;
        *levels = 1;
        *percent = effect[k];
        return true;
    }
    int32_t GetWordAt(int32_t n) const override { return n >= 0 && n < 64 ? words[n] : 0; }
    bool IsCourseScrolling() const override { return scrolling; }
    void HoldCourse(int32_t frames) override { lines.push_back("hold " + std::to_string(frames)); }
    bool FireBullet(const SurvivalBulletRequest& request) override
    {
        bullets.push_back(request);
        char line[96];
        std::snprintf(line, sizeof line, "bullet kind %d power %d at %g", request.kind, request.settings[4],
                      static_cast<double>(request.position[0]));
        lines.push_back(line);
        return true;
    }
    void RemoveAllBullets() override { lines.push_back("remove bullets"); }

    bool alternate[4] = {};
    int32_t words[64] = {};
    bool equipped[64] = {};
    int32_t effect[64] = {};
    bool scrolling = false;
    std::vector<SurvivalBulletRequest> bullets;
    std::vector<std::string> lines;
};

} // namespace chara_test
