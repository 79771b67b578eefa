/*
 * Supplies the canvas the titles draw with: an installed one, or else a single engine canvas made
 * on first use. Each image call looks its name up again on every draw and answers false, drawing
 * nothing, when that fails; Text hands its fields to the localized text draw.
 */
#include "TZSrc/Profile/Title/TitleCanvas.h"

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace Scene::Profile {

namespace {

constexpr int32_t kDrawCall = 1;
constexpr float kLineHeight = 30.0f;

// Handle and frame are written only on success; a null or empty name is refused before the lookup,
// and a lookup that succeeds with handle -1 counts as not found.
bool FindTitleImage(const char* name, int32_t* handle, int32_t* frame)
{
    int32_t found = -1, image = 0;
    if (name == nullptr || *name == '\0' ||
        !GAME_CETCManager::GetInstance().FindTexture(name, &found, &image, nullptr, nullptr) || found == -1)
        return false;
    *handle = found;
    *frame = image;
    return true;
}

class EngineTitleCanvas : public ITitleCanvas {
public:
    bool Sprite(const char* image, const float dest[4], const float slices[4], float depth, int32_t layer,
                uint32_t colour, uint32_t drawMode) override
    {
        int32_t handle = -1, frame = 0;
        if (!FindTitleImage(image, &handle, &frame))
            return false;
        DrawSprite2D(handle, dest, slices, depth, layer, colour, kDrawCall, 1, nullptr, frame, int32_t(drawMode), 0,
                     1.0f, 1.0f);
        return true;
    }

    bool Image(const char* image, float x, float y, float depth, uint32_t colour, int32_t layer, float scaleX,
               float scaleY, int32_t option, uint32_t drawMode) override
    {
        int32_t handle = -1, frame = 0;
        if (!FindTitleImage(image, &handle, &frame))
            return false;
        DrawImageScaled(handle, x, y, depth, colour, kDrawCall, layer, 1, scaleX, scaleY, nullptr, option, frame,
                        int32_t(drawMode));
        return true;
    }

    bool ImageRect(const char* image, float x, float y, float depth, float u0, float v0, float u1, float v1,
                   uint32_t colour, int32_t layer, float scaleX, float scaleY, uint32_t drawMode) override
    {
        int32_t handle = -1, frame = 0;
        if (!FindTitleImage(image, &handle, &frame))
            return false;
        DrawImageRect(handle, frame, x, y, depth, u0, v0, u1, v1, colour, kDrawCall, layer, 0, scaleX, scaleY, 0,
                      int32_t(drawMode));
        return true;
    }

    void Text(const TitleText& t) override
    {
        // An empty id draws nothing, even with literal set.
        if (t.textId.empty())
            return;
        const float scale[2] = {t.scaleX, t.scaleY};
        // An empty argument is passed as null rather than as an empty string.
        cons_LocalizeText::DrawTextEx(t.x, t.y, t.depth, t.layer, t.textId.c_str(), 0, kLineHeight, t.colour,
                                      t.verticalAnchor, t.alignment, t.literal ? 1 : 0, int32_t(t.drawMode), 0, 0,
                                      t.argument.empty() ? nullptr : t.argument.c_str(), t.number, scale);
    }
};

ITitleCanvas* g_canvas = nullptr;

} // namespace

// The pointer is read at each call, so a reference kept by a caller does not follow a later
// SetTitleCanvas.
ITitleCanvas& GetTitleCanvas()
{
    static EngineTitleCanvas engine;
    return g_canvas != nullptr ? *g_canvas : engine;
}

// The canvas is borrowed and must stay alive while installed. Passing the answer back later
// restores the earlier canvas.
ITitleCanvas* SetTitleCanvas(ITitleCanvas* canvas)
{
    ITitleCanvas* before = g_canvas;
    g_canvas = canvas;
    return before;
}

} // namespace Scene::Profile
