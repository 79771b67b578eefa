/*
 * Runs the saving window as a small state machine and draws it from the resulting zoom, alpha and
 * counters. SetSaving only records the flag and, when it turns on, starts the opening; Update
 * makes the other transitions and should run once per frame. Opening and closing share m_counter,
 * while the icon and its glow follow m_iconCounter.
 */
#include "TZSrc/Profile/SaveIndicator.h"

#include <cstdlib>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

constexpr float k23 = 0.666667f;
// The alpha byte is zero so that Draw can OR the current fade into it.
constexpr uint32_t kMessageColour = 0x00FF3200u;
constexpr float kWindowWidth = 766.67f, kWindowHeight = 338.67f;
constexpr float kLineHeight = 30.0f;

// Answers -1 for a missing image, which Draw then skips while still drawing the rest.
int32_t Find(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

// The text's line by the legacy text layer's language word.
float MessageShift(int32_t word)
{
    if (word == 3)
        return -6.0f;
    if (word == 4)
        return -2.0f;
    if (word == 1 || (word >= 5 && word <= 8))
        return 0.0f;
    return -5.0f;
}

} // namespace

void SaveIndicator::Reset()
{
    m_visible = 0;
    m_saving = 0;
    m_counter = 0;
    m_limit = kAnimationFrames;
    m_iconCounter = 0;
    m_iconLimit = kIconCycle;
    m_zoom = 0.0f;
    m_alpha = 255;
    m_state = kHidden;
}

void SaveIndicator::SetSaving(int32_t saving)
{
    // The owner can pass its flag every frame: a repeated value doesn't restart the zoom.
    if (saving == m_saving)
        return;
    m_saving = saving;
    if (saving == 0)
        return;
    m_visible = 1;
    m_state = kOpening;
    m_zoom = 0.0f;
    m_alpha = 255;
}

int32_t SaveIndicator::Update()
{
    const int32_t c = m_counter;
    switch (m_state) {
    case kOpening:
        if (c == m_limit) {
            m_limit = kAnimationFrames;
            m_counter = 0;
            m_state = kShown;
        } else if (c < m_limit) {
            ++m_counter;
        }
        // Uses the counter from before the increment: 0 gives zoom 0, 1 gives 0.5, 7 gives 1.02
        // and 8 settles at 1.0 as the state turns to shown.
        m_zoom = c == 0 ? 0.0f : c == kAnimationFrames ? 1.0f : float(c - 1) / 6.0f * 0.52f + 0.5f;
        m_alpha = 255;
        break;
    case kShown:
        if (m_saving == 0) {
            m_state = kClosing;
            m_iconCounter = 0;
            // With the icon counter back at 0 and no longer advancing, the fade shows a still icon
            // with a full glow.
            m_iconLimit = kIconCycle;
        } else if (++m_iconCounter == m_iconLimit + 1) {
            m_iconCounter = 0;
        }
        break;
    case kClosing:
        if (c == m_limit) {
            m_limit = kAnimationFrames;
            m_counter = 0;
            m_state = kHidden;
            m_visible = 0;
        } else if (c < m_limit) {
            ++m_counter;
        }
        // Falls from 255 at count 0 through 127 at 4 to 0 at 8, the same call that hides the
        // window.
        m_alpha = uint8_t((1.0f - float(c) * 0.125f) * 255.0f);
        break;
    default:
        break;
    }
    return m_visible;
}

const char* SaveIndicator::GetIconName() const
{
    static const char* const kFrames[] = {"Common_SaveIcon_03.hip", "Common_SaveIcon_00.hip", "Common_SaveIcon_01.hip",
                                          "Common_SaveIcon_02.hip"};
    // Counter 25 gives index 2, "_01". Since 120 % 40 is 0, the wrap from 120 to 0 stays on "_03"
    // for one extra frame.
    return kFrames[(m_iconCounter % 40) / 10];
}

uint8_t SaveIndicator::GetGlowAlpha() const
{
    const int32_t i = m_iconCounter;
    if (i < 21 || i > 99)
        return 255;
    // The distance from 60 sets the brightness: 252 at 21 and 99, 202 at 40, and 150 at 60.
    return uint8_t(((float(std::abs(i - 60)) / 40.0f) * 0.41f + 0.59f) * 255.0f);
}

void SaveIndicator::Draw(float x, float y, float depth, int32_t layer) const
{
    if (!m_visible)
        return;
    const float z = m_zoom;
    // Scales the corner about the screen centre: x = 240 lies at 440 for zoom 0.5, at 240 for 1
    // and slightly further out, at 232, for the overshoot of 1.02.
    float ox = m_centre[0] + z * (x - m_centre[0]);
    float oy = m_centre[1] + z * (y - m_centre[1]);
    if (m_state == kClosing)
        oy += float(m_counter) * 0.125f * 80.0f * k23;
    const uint32_t a = uint32_t(m_alpha) << 24;
    const uint32_t white = a | 0x00FFFFFFu;
    if (const int32_t black = Find("Common_BlackBg.hip"); black >= 0)
        DrawSprite2DCentered(black, 0.0f, 0.0f, 1280.0f, 720.0f, depth, layer, white, 1, 0, nullptr, 0, 0, 0, 1.0f,
                             1.0f);
    if (const int32_t window = Find("Option_PopBg_00.hip"); window >= 0 && z > 0.0f)
        DrawSprite2DCentered(window, ox, oy, kWindowWidth * z, kWindowHeight * z, depth, layer, white, 1, 0, nullptr, 0,
                             0, 0, z, z);
    if (const int32_t icon = Find(GetIconName()); icon >= 0)
        DrawImageScaled(icon, ox + 293.33f * z, oy + 44.0f * z, depth, white, 1, layer, 0, z, z, nullptr, 0, 0, 0);
    if (const int32_t glow = Find("Common_SaveIcon_04.hip"); glow >= 0) {
        // Multiplies the pulse by the window's fade so both end together: 150 at alpha 127 gives
        // 74.
        const uint32_t glowAlpha = uint32_t(GetGlowAlpha()) * m_alpha / 255u;
        DrawImageScaled(glow, ox + 293.33f * z, oy + 146.67f * z, depth, (glowAlpha << 24) | 0x00FFFFFFu, 1, layer, 0,
                        z, z, nullptr, 0, 0, 0);
    }
    const float scales[2] = {z, z};
    // The language shift is scaled with the rest: word 3 turns 390 into 384, which is 256 pixels
    // below the window's top at full zoom.
    const float textY = oy + (390.0f + MessageShift(cons_LocalizeText::GetInstance().GetLanguage())) * k23 * z;
    cons_LocalizeText::DrawTextEx(ox + 383.33f * z, textY, depth, layer, kMessageId, 0, kLineHeight,
                                  a | kMessageColour, 1, 1, 0, 0, 0, 0, nullptr, 0, scales);
}
