#pragma once
// What the list-window painters share: the painter frame (the window of the parent's work
// word 1, the origin at its centre plus the painter's translation, depth, layer, alpha and
// the rows shown), colours and the image look-ups.
#include <algorithm>
#include <cstdint>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace list_painter {

constexpr float kRowPitch = 40.0f;

inline uint32_t Colour(float alpha, float r, float g, float b)
{
    const auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return (byte(alpha) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}
inline uint32_t White(float alpha) { return Colour(alpha, 1.0f, 1.0f, 1.0f); }

inline int32_t Resident(const char* name) { return GAME_CETCManager::FindResidentImage(name); }

// A texture of the current scene's archives; -1 when it has none of that name.
inline int32_t SceneTexture(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

inline bool InUse(const Scene::Common::UI::CCmnWindowItemBox& item) { return item.kind != 0; }

struct Frame {
    Scene::Common::UI::CmnPopupWindow* window = nullptr;
    float cx = 0, cy = 0, depth = 0, alpha = 0;
    int32_t layer = 0;
    int32_t items = 0;   // N
    int32_t visible = 0; // V
    int32_t shown = 0;   // R = min(N, V)
    float halfExtent = 0;

    // Shadow and frame stand 20 higher for an even number of shown rows.
    float ParityY() const { return shown % 2 == 0 ? cy - 20.0f : cy; }
    int32_t ListHeightOr(int32_t fallback) const
    {
        const int32_t override = window->GetListHeightOverride();
        return override >= 1 ? override : fallback;
    }
};

// False (draw nothing) when the parent names no window of the pool or that window is free.
inline bool FrameOf(GAME_CETCObjParam* object, Frame& f)
{
    f.window = GetPainterWindow(object);
    if (!f.window || f.window->IsFree())
        return false;
    f.cx = float(f.window->GetX()) + object->world[12];
    f.cy = float(f.window->GetY()) + object->world[13];
    f.depth = object->GetDepth();
    f.layer = object->renderLayer;
    f.alpha = object->GetDrawAlpha();
    f.items = f.window->GetItemCount();
    f.visible = f.window->GetVisibleRows();
    f.shown = std::min(f.items, f.visible);
    f.halfExtent = float(f.shown / 2) * kRowPitch;
    return true;
}

// A nine-slice image centred at (x, y) on the frame's depth and layer.
inline void SpriteOf(int32_t texture, float x, float y, float w, float h, const Frame& f, uint32_t colour,
                     int32_t mode, int32_t centre)
{
    DrawSprite2DCentered(texture, x, y, w, h, f.depth, f.layer, colour, mode, centre, nullptr, 0, 0, 0, 1.0f, 1.0f);
}
inline void Sprite(const char* image, float x, float y, float w, float h, const Frame& f, uint32_t colour,
                   int32_t mode, int32_t centre)
{
    SpriteOf(Resident(image), x, y, w, h, f, colour, mode, centre);
}

inline void Image(int32_t texture, float x, float y, float depth, int32_t layer, uint32_t colour, int32_t mode,
                  float scaleX, int32_t centre = 1, int32_t altBlend = 0)
{
    DrawImageScaled(texture, x, y, depth, colour, mode, layer, centre, scaleX, 1.0f, nullptr, altBlend, 0, 0);
}

} // namespace list_painter
