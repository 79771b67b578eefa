/*
 * Steps through the save icon's images and draws the current one over a darkened box with a
 * message. Start switches it on, Step picks the frame from a running step count, and Draw only
 * reads that state, looking the image up again by name.
 */
#include "TZSrc/Profile/SaveIconDisplay.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"

namespace {

constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 768.0f;

bool FindFrame(int32_t frame, int32_t* handle)
{
    char name[32];
    std::snprintf(name, sizeof name, "Common_SaveIcon_%02d.hip", frame);
    return GAME_CETCManager::GetInstance().FindTexture(name, handle, nullptr, nullptr, nullptr);
}

// Probed on every step, so the cycle follows the images that can be found at that moment.
int32_t CountFrames()
{
    int32_t n = 0;
    int32_t handle = -1;
    while (n < SaveIconDisplay::kMaxFrames && FindFrame(n, &handle))
        ++n;
    return n;
}

} // namespace

void SaveIconDisplay::Start()
{
    m_on = true;
    m_steps = 0;
    m_frame = 0;
}

void SaveIconDisplay::Step()
{
    if (!m_on)
        return;
    ++m_steps;
    const int32_t frames = CountFrames();
    // With 3 images, step 13 gives 13 / 4 = 3, and 3 % 3 is frame 0 again. The test avoids a
    // modulo by zero when no image is found.
    m_frame = frames > 0 ? (m_steps / kStepsPerFrame) % frames : 0;
}

void SaveIconDisplay::Draw(float x, float y, float depth, int32_t backdropAlpha) const
{
    if (!m_on)
        return;
    const float width = kScreenWidth - 2.0f * x, height = kScreenHeight - 2.0f * y;
    // Clamped so the shift fills just the top byte: 300 becomes 255, full black.
    const uint32_t dark = uint32_t(std::clamp(backdropAlpha, 0, 255)) << 24;
    // Blend mode 1: the box darkens what lies under it by its alpha.
    DrawRectangle(x, y, width, height, depth, dark, 1, 1, 0, kRenderLayer, nullptr);
    const float centreX = x + width / 2.0f;
    int32_t handle = -1;
    if (FindFrame(m_frame, &handle))
        DrawImageScaled(handle, centreX, y + height * 0.4f, depth, 0xFFFFFFFFu, 1, kRenderLayer, 1, 1.0f, 1.0f,
                        nullptr, 0, 0, 0);
    DrawTextIdAt(centreX, y + height * 0.75f, depth, kRenderLayer, kMessageId, 0xFFFFFFFFu, 1, 0, 1.0f, 1.0f, 0);
}
