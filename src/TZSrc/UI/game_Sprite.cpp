/*
 * Looks images up by name, keeps only their handles and measures them in UI units, so that nodes
 * can be sized before they are drawn. The setters only store state; each Draw combines it with the
 * node's size, depth and layer and with the world matrix and colour passed in. Margins and tiling
 * reach the screen through the UVs, which are computed once from the image and node size of that
 * moment. So the image comes first, then margins or node size, then the UV call, which has to be
 * repeated after a later change.
 */
#include "TZSrc/UI/game_Sprite.h"

#include <cmath>
#include <cstring>

#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

namespace {

// Top left, top right, bottom left, bottom right: the same order in which Corners writes its
// points. Draw pairs corners and UVs by index, so the two orders must stay equal.
constexpr UIUV kDefaultUV[4] = {{0, 0}, {1, 0}, {0, -1}, {1, -1}};
// Render flags every UI screen sprite carries.
constexpr uint32_t kSpriteFlags = 0x100000u;
// UI images blend by their alpha.
constexpr uint32_t kAlphaBlend = 1;

// The alpha is the top byte: 0x00FFFFFF is not visible, 0x01000000 is.
bool Visible(uint32_t colour) { return (colour >> 24) != 0; }

// The node's corners (0, 0), (w, 0), (0, h), (w, h) through the world matrix.
void Corners(const plat::math::Matrix& world, float w, float h, float out[8])
{
    const float local[8] = {0, 0, w, 0, 0, h, w, h};
    for (int i = 0; i < 4; ++i) {
        const plat::math::Vec2 p = plat::math::TransformCoord(plat::math::Vec2{local[2 * i], local[2 * i + 1]}, world);
        out[2 * i] = p.x;
        out[2 * i + 1] = p.y;
    }
}

TextTransform WorldTransform(const plat::math::Matrix& world)
{
    // Only the matrix is replaced; the other fields keep what TextTransform's own construction
    // gives them.
    TextTransform t;
    std::memcpy(t.matrix, world.data(), sizeof t.matrix);
    return t;
}

} // namespace

// The outputs are zeroed before the lookup, so a caller that ignores the result still reads 0 x 0
// and not an old size.
bool GetUIImageSize(int32_t handle, float* width, float* height)
{
    *width = *height = 0.0f;
    const QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    const QX_CTexture* image = list ? list->GetTexture(0) : nullptr;
    if (!image)
        return false;
    *width = float(image->GetWidth());
    *height = float(image->GetHeight());
    // With images authored at 1.5 times the size, 150 pixels from a high-resolution list measure
    // 100 units.
    if (list->IsHighResolution()) {
        *width *= kUIScale;
        *height *= kUIScale;
    }
    return true;
}

bool FindUIImage(const char* name, int32_t* handle)
{
    int32_t picture = 0;
    return FindUIImage(name, handle, &picture);
}

bool FindUIImage(const char* name, int32_t* handle, int32_t* picture)
{
    // The lookup writes to locals, and the outputs are set only after success. SetImage and
    // SetMaskImage pass their member directly and rely on this to keep the old handle when the
    // name is unknown.
    int32_t found = -1, image = 0;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &found, &image, nullptr, nullptr))
        return false;
    *handle = found;
    *picture = image;
    return true;
}

// ---- game_Sprite -------------------------------------------------------------------------

game_Sprite::game_Sprite() { game_Sprite::Initialize(true); }

void game_Sprite::Initialize(bool clearName)
{
    // The base is reset first, then the sprite's own state. Handles become -1, not the 0 of the
    // member initializers.
    game_UIObject::Initialize(clearName);
    m_imageHandle = -1;
    m_maskHandle = -1;
    m_drawMode = kDrawModeNormal;
    ResetUV();
    m_marginLeft = m_marginRight = m_marginTop = m_marginBottom = 0.0f;
    m_drawFlags = 0;
    m_drawModeWord = 0;
}

bool game_Sprite::SetImage(const char* name) { return FindUIImage(name, &m_imageHandle); }

bool game_Sprite::SetMaskImage(const char* name) { return FindUIImage(name, &m_maskHandle); }

bool game_Sprite::GetImageSize(UIPoint* size, bool full) const
{
    float w = 0, h = 0;
    if (!GetUIImageSize(m_imageHandle, &w, &h))
        return false;
    // For example, margins of 15 pixels left and right take 2 * 15 * kUIScale = 20 units off the
    // width. Nothing clamps the result, so margins wider than the image give a negative size.
    if (!full) {
        w -= (m_marginLeft + m_marginRight) * kUIScale;
        h -= (m_marginTop + m_marginBottom) * kUIScale;
    }
    *size = {w, h};
    return true;
}

bool game_Sprite::FitToImage(bool full)
{
    UIPoint size{};
    // On failure the node keeps the size it had.
    if (!GetImageSize(&size, full))
        return false;
    SetSize(size.x, size.y);
    return true;
}

void game_Sprite::SetUV(const UIUV uv[4]) { std::memcpy(m_uv, uv, sizeof m_uv); }

void game_Sprite::GetUV(UIUV uv[4]) const { std::memcpy(uv, m_uv, sizeof m_uv); }

void game_Sprite::ResetUV() { std::memcpy(m_uv, kDefaultUV, sizeof m_uv); }

void game_Sprite::SetMargins(float left, float right, float top, float bottom)
{
    m_marginLeft = left;
    m_marginRight = right;
    m_marginTop = top;
    m_marginBottom = bottom;
}

void game_Sprite::ApplyMarginsToUV()
{
    UIPoint size{};
    // The full size is needed here because UVs are fractions of the whole image. The zero checks
    // guard the divisions below.
    if (!GetImageSize(&size, true) || size.x == 0.0f || size.y == 0.0f) {
        ResetUV();
        return;
    }
    const float w = size.x, h = size.y;
    // With a width of 200 units and scaled margins of 20 on each side, left is 20 / 200 = 0.1 and
    // right is 180 / 200 = 0.9.
    const float left = m_marginLeft * kUIScale / w, right = (w - m_marginRight * kUIScale) / w;
    const float top = -(m_marginTop * kUIScale / h), bottom = -((h - m_marginBottom * kUIScale) / h);
    const UIUV uv[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    SetUV(uv);
}

void game_Sprite::SetTilingUVFor(UIPoint tile, UIPoint area, UIPoint anchor, UIPoint offset)
{
    // The anchor chooses where the cut tile falls. For an area of 250, a tile of 100 and no
    // offset, the remainder is 50: anchor 0 gives u from 0 to 2.5, cutting the last tile, and
    // anchor 1 gives -0.5 to 2, cutting the first. The tile must not be zero in either direction;
    // SetTilingUV checks that for its callers.
    const float uOffset = offset.x - std::fmod(area.x, tile.x) * anchor.x;
    const float vOffset = offset.y - std::fmod(area.y, tile.y) * anchor.y;
    const float left = uOffset / tile.x, right = (uOffset + area.x) / tile.x;
    const float top = -(vOffset / tile.y), bottom = -((vOffset + area.y) / tile.y);
    const UIUV uv[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    SetUV(uv);
}

void game_Sprite::SetTilingUV(UIPoint anchor, UIPoint offset)
{
    UIPoint tile{};
    // An image of no size has nothing to repeat.
    if (!GetImageSize(&tile, true) || tile.x == 0.0f || tile.y == 0.0f)
        return;
    SetTilingUVFor(tile, {GetWidth(), GetHeight()}, anchor, offset);
}

void game_Sprite::SetTiling()
{
    // The mode changes even when the image is unknown, while the UVs then stay as they were. Image
    // and node size should be set before this call.
    m_drawMode = kDrawModeTiled;
    SetTilingUV({0, 1}, {0, 0});
}

void game_Sprite::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    if (!IsActive() || !Visible(colour))
        return;
    float corners[8];
    Corners(world, GetWidth(), GetHeight(), corners);
    const float uv[8] = {m_uv[0].u, m_uv[0].v, m_uv[1].u, m_uv[1].v, m_uv[2].u, m_uv[2].v, m_uv[3].u, m_uv[3].v};
    // The draw call takes image, mask and mode by address, so they are copied to locals. The mask
    // is passed only while kDrawFlagMask is set; setting a mask image alone has no effect on the
    // drawing.
    const int32_t image = m_imageHandle, mask = m_maskHandle, mode = m_drawMode;
    DrawScreenSprite(&image, 0, (m_drawFlags & kDrawFlagMask) ? &mask : nullptr, 0, &mode, GetDepth(), colour, 0,
                     kAlphaBlend, m_drawFlags | kSpriteFlags, uint32_t(GetLayer()), corners, uv, nullptr, nullptr,
                     nullptr, 0, nullptr, m_drawModeWord);
}

// ---- game_SliceSprite --------------------------------------------------------------------

game_SliceSprite::game_SliceSprite() { game_SliceSprite::Initialize(true); }

void game_SliceSprite::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_imageHandle = -1;
    std::fill(std::begin(m_stretch), std::end(m_stretch), 0.0f);
    m_drawWord = 0;
    m_drawModeWord = 0;
}

bool game_SliceSprite::SetImage(const char* name) { return FindUIImage(name, &m_imageHandle); }

void game_SliceSprite::SetStretchRegion(float x, float y, float width, float height)
{
    m_stretch[0] = x;
    m_stretch[1] = y;
    m_stretch[2] = width;
    m_stretch[3] = height;
}

bool game_SliceSprite::GetImageSize(UIPoint* size) const
{
    float w = 0, h = 0;
    if (!GetUIImageSize(m_imageHandle, &w, &h))
        return false;
    // Compares with a small tolerance because both sides are scaled floats. With a 128 pixel high
    // image and a stretch height of 128, the difference is 0 and the full height is kept instead
    // of dropping to 0.
    constexpr float kSame = 1.1920929e-7f;
    const float sw = m_stretch[2] * kUIScale, sh = m_stretch[3] * kUIScale;
    // A stretch across the whole image leaves no fixed part to keep in that direction.
    if (std::fabs(sw - w) > kSame)
        w -= sw;
    if (std::fabs(sh - h) > kSame)
        h -= sh;
    *size = {w, h};
    return true;
}

void game_SliceSprite::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    if (!IsActive())
        return;
    // The destination starts at the node's own origin; the world transform places it. The stretch
    // region is passed in image pixels, unscaled, unlike in GetImageSize.
    const float destination[4] = {0, 0, GetWidth(), GetHeight()};
    const TextTransform transform = WorldTransform(world);
    DrawSprite2D(m_imageHandle, destination, m_stretch, GetDepth(), GetLayer(), colour, 1, 0, &transform, 0,
                 int32_t(m_drawModeWord), int32_t(m_drawWord), 1.0f, 1.0f);
}

// ---- game_CommonIcon ---------------------------------------------------------------------

game_CommonIcon::game_CommonIcon() { game_CommonIcon::Initialize(true); }

void game_CommonIcon::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_iconId = kNoIcon;
}

void game_CommonIcon::SetIcon(int32_t id)
{
    // The unsigned comparison also catches negative ids: -1 becomes 4294967295 and hides the icon.
    if (uint32_t(id) > 108u) {
        m_iconId = kNoIcon;
        return;
    }
    m_iconId = id;
    int32_t width = 0;
    // Only the width is asked for, so the node is always square, whatever the glyph's height.
    GetIconGlyphMetrics(GetIconIndexByName(MakeName32(GetIconName(id))), &width, nullptr, nullptr);
    SetSize(float(width), float(width));
}

void game_CommonIcon::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    if (!IsActive() || !HasIcon())
        return;
    const TextTransform transform = WorldTransform(world);
    // The glyph index is looked up by name again on each draw; the node stores only the icon id.
    DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32(GetIconName(m_iconId))), 0.0f, 0.0f, GetDepth(), GetLayer(),
                  colour, 1, &transform, 1, 0, 0);
}

} // namespace Scene::Common::UI
