/*
 * Counts frames up to a fixed limit and draws the time left from sprite images. Start resets the
 * count and SetOnlineMode makes it run; Update then advances it once per call. Drawing changes
 * nothing and looks its images up by name each time.
 */
#include "TZSrc/MatchSetup/CharSelectTimer.h"

#include <cstdio>
#include <cstring>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/UI/game_Sprite.h"

namespace {

constexpr float kUnit = 2.0f / 3.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

int32_t Image(const char* name)
{
    // A missing image becomes -1, which is why callers test for >= 0.
    int32_t handle = -1;
    return Scene::Common::UI::FindUIImage(name, &handle) ? handle : -1;
}

void Copy31(char (&destination)[32], const char* source)
{
    std::snprintf(destination, sizeof destination, "%.31s", source);
}

} // namespace

CharSelectTimer::CharSelectTimer()
{
    Copy31(digitPattern, "Race_Time_%02d.hip");
    Copy31(redDigitPattern, "Race_Time_Red_%02d.hip");
}

void CharSelectTimer::Start()
{
    // Until this runs, counter and limit are both 0 and IsExpired answers true.
    limit = kLimit;
    counter = 0;
}

bool CharSelectTimer::Count()
{
    if (!active)
        return false;
    // The call that raises the counter from 3599 to 3600 still returns false; the next one returns
    // true. IsExpired is already true in between.
    if (counter >= limit) {
        counter = limit;
        return true;
    }
    ++counter;
    return false;
}

int32_t CharSelectTimer::RemainingSeconds(int32_t frames)
{
    // Rounds up to whole seconds: counter 0 gives 3599 / 60 + 1 = 60, counter 3599 gives 1.
    return frames >= 0 && frames <= kLimit - 1 ? (kLimit - 1 - frames) / 60 + 1 : 0;
}

void CharSelectTimer::Draw(float x, float y, float depth, int32_t layer) const
{
    if (!active)
        return;
    if (const int32_t plate = Image("Race_TimeTextBg.hip"); plate >= 0) {
        const float rect[4] = {x, y, 260.0f * kUnit, 128.0f * kUnit};
        const float insets[4] = {64.0f, 0.0f, 0.0f, 128.0f};
        DrawSprite2D(plate, rect, insets, depth, layer, kWhite, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    }
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // The label's x is its left offset, so the wide one starts 256 layout units further left.
    const bool wideLabel = language == 2 || language == 5 || language == 6 || language == 7;
    if (const int32_t label = Image("Rase_StartingInText.hip"); label >= 0)
        DrawImageScaled(label, x + (wideLabel ? -519.0f : -263.0f) * kUnit, y + 32.0f * kUnit, depth, kWhite, 1,
                        layer, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);

    const int32_t seconds = RemainingSeconds(counter);
    // 6 seconds still uses the normal digits, 5 the red ones.
    const char* pattern = seconds < kRedBelow ? redDigitPattern : digitPattern;
    char name[64];
    auto digit = [&](int32_t value) {
        std::snprintf(name, sizeof name, pattern, value);
        return Image(name);
    };
    // 60 seconds splits into 1, 0, 0 and 59 into 0, 5, 9.
    const int32_t minutes = digit(seconds / 60);
    const int32_t tens = digit(seconds % 60 / 10);
    const int32_t units = digit(seconds % 60 % 10);
    if (minutes < 0 || tens < 0 || units < 0)
        return;
    // Image 10 sits between minutes and tens, and is skipped alone if missing.
    const struct {
        int32_t image;
        float x, y;
    } parts[4] = {{minutes, 60.0f, 32.0f}, {tens, 106.0f, 32.0f}, {units, 137.0f, 32.0f}, {digit(10), 100.0f, 29.0f}};
    for (const auto& part : parts)
        if (part.image >= 0)
            DrawImageScaled(part.image, x + part.x * kUnit, y + part.y * kUnit, depth, kWhite, 1, layer, 0, 1.0f,
                            1.0f, nullptr, 0, 0, 0);
}
