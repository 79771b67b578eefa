/*
 * Turns texture-list handles into screen sprite requests. The nine-piece draw cuts image and
 * destination at the same three columns and rows, places the corners of each piece, through the
 * matrix if there is one, and submits a sprite per non-empty piece. The capture lookup stands
 * apart and keeps no state either.
 */
#include "TZSrc/Scene/Fade/FadeDraw.h"

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"

#include <cmath>

int32_t GetCameraHandle(int32_t* handle, int32_t n)
{
    // The result tells whether the slot exists, not whether the handle in it is usable; *handle is
    // written in both cases.
    const int32_t* slot = QXDX_CRenderer::GetInstance()->GetPostEffectSlot(n);
    const int32_t value = slot ? *slot : -1;
    if (handle)
        *handle = value;
    return slot ? 1 : 0;
}

int32_t DrawSprite2D(int32_t texture, const float destination[4], const float stretch[4], float depth,
                     uint32_t layer, uint32_t colour, uint32_t blend, int32_t centre, const float* matrix,
                     float scaleX, float scaleY)
{
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(texture);
    const QX_CTexture* image = list ? list->GetTexture(0) : nullptr;
    if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return 0;
    const float tw = float(image->GetWidth()), th = float(image->GetHeight());

    float w = destination[2], h = destination[3];
    // Enlarged before centring, so that a centred image grows evenly about its point.
    if (list->IsHighResolution()) {
        w *= 1.4999993f;
        h *= 1.4999993f;
    }
    float x = destination[0], y = destination[1];
    if (centre) {
        x -= w * 0.5f;
        y -= h * 0.5f;
    }

    // Texel edges of the three columns and rows, and where they land.
    const float tx[4] = {0.0f, stretch[0], stretch[0] + stretch[2], tw};
    const float ty[4] = {0.0f, stretch[1], stretch[1] + stretch[3], th};
    const float left = stretch[0] * scaleX, right = (tw - stretch[0] - stretch[2]) * scaleX;
    const float top = stretch[1] * scaleY, bottom = (th - stretch[1] - stretch[3]) * scaleY;
    // fmax keeps the second inner edge from crossing the first when the borders need more room
    // than there is: with w = 100, left = 80 and right = 40 the edges are 0, 80, 80, 100, so the
    // middle column vanishes.
    const float dx[4] = {x, x + left, x + std::fmax(left, w - right), x + w};
    const float dy[4] = {y, y + top, y + std::fmax(top, h - bottom), y + h};

    // Just the 2D part of the matrix is used; depth goes to the sprite unchanged.
    auto place = [matrix](float px, float py, float* out) {
        if (matrix) {
            out[0] = px * matrix[0] + py * matrix[4] + matrix[12];
            out[1] = px * matrix[1] + py * matrix[5] + matrix[13];
        } else {
            out[0] = px;
            out[1] = py;
        }
    };

    int32_t pushed = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Empty pieces are skipped, for instance the left column when the stretch region
            // starts at texel 0.
            if (dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row] || tx[col + 1] <= tx[col] ||
                ty[row + 1] <= ty[row])
                continue;
            float corners[8];
            place(dx[col], dy[row], corners + 0);
            place(dx[col + 1], dy[row], corners + 2);
            place(dx[col], dy[row + 1], corners + 4);
            place(dx[col + 1], dy[row + 1], corners + 6);
            const float u0 = tx[col] / tw, u1 = tx[col + 1] / tw, v0 = -ty[row] / th, v1 = -ty[row + 1] / th;
            const float uv[8] = {u0, v0, u1, v0, u0, v1, u1, v1};
            pushed |= DrawScreenSprite(&texture, 0, nullptr, 0, nullptr, depth, colour, 0, blend, 0, layer, corners,
                                       uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
        }
    return pushed;
}
