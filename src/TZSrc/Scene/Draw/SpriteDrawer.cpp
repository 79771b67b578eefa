/*
 * Turns an image of a texture list into a screen quad with UVs and submits it as a sprite.
 * DrawImage drives the path: it reads the image size, projects the position, builds a local quad
 * in world units, projects its corners to pixels and adds the UVs. Two cameras take part, the
 * scale camera for the quad's size and the scene camera for its place, and both must exist for
 * anything to be drawn. BuildQuad and ProjectQuad are virtual, so derived drawers change anchoring
 * without repeating the rest. Name and palette lookups feed the handles used here.
 */
#include "TZSrc/Scene/Draw/SpriteDrawer.h"

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "platform/Math.h"

#include <cstring>
#include <string>

namespace Scene::Common::ObjectDraw {

namespace {

constexpr float kImageScale = 0.55f;   // share of its pixel size a sprite covers

const QX_CCamera* Camera(int32_t handle) { return CameraManager::GetInstance()->GetCamera(handle); }

plat::math::Matrix ToMatrix(const float m[16])
{
    // The length comes from the destination because the array parameter is only a pointer; the
    // source must hold 16 floats.
    plat::math::Matrix out;
    std::memcpy(out.data(), m, sizeof out.m);
    return out;
}

} // namespace

bool ProjectToScreen(int32_t camera, const float point[3], ScreenPoint* out)
{
    const QX_CCamera* c = Camera(camera);
    if (!c)
        return false;
    const plat::math::Vec4 v = plat::math::Transform(plat::math::Vec3{point[0], point[1], point[2]},
                                                     ToMatrix(c->viewProjection));
    // Guards the divisions below; out is left untouched on failure.
    if (v.w == 0.0f)
        return false;
    // Maps -1..1 to 0..1 and flips y: a point at x = w, y = w lands at (1, 0), the top right
    // corner.
    out->x = (v.x / v.w) * 0.5f + 0.5f;
    out->y = 0.5f - (v.y / v.w) * 0.5f;
    out->depth = v.z / v.w;
    out->w = v.w;
    return true;
}

bool ImageSizeToWorld(int32_t width, int32_t height, int32_t camera, float* hx, float* hy)
{
    // Measuring from the world origin makes the resulting world point equal to the offset itself,
    // so no subtraction is needed.
    const float origin[3] = {0, 0, 0};
    ScreenPoint s;
    // Success here also proves that the camera exists, which the dereference below relies on.
    if (!ProjectToScreen(camera, origin, &s))
        return false;
    plat::math::Matrix inverse;
    if (!plat::math::Inverse(ToMatrix(Camera(camera)->viewProjection), inverse))
        return false;
    // Moves half the scaled image to the right and returns to the -1..1 range. A width of 256 adds
    // 0.55 * 128 / 1280 = 0.055 of the screen, or 0.11 here.
    const float nx = ((s.x + kImageScale * float(width) * 0.5f / kScreenWidth) - 0.5f) * 2.0f;
    // The step goes down the screen, so for an upright camera with y up, hy comes out negative.
    // The quad builders rely on that sign: their -hy corners are the upper ones.
    const float ny = ((kImageScale * float(height) * 0.5f / kScreenHeight + s.y) - 0.5f) * -2.0f;
    // The clip-space point keeps w0 so that the inverse lands on the world point itself.
    const plat::math::Vec4 world =
        plat::math::Transform(plat::math::Vec4{nx * s.w, ny * s.w, s.depth * s.w, s.w}, inverse);
    *hx = world.x;
    *hy = world.y;
    return true;
}

bool ImageSize(int32_t list, int32_t index, int32_t* width, int32_t* height)
{
    const QX_CTextureList* l = TextureListManager::GetInstance()->GetTextureList(list);
    const QX_CTexture* t = l ? l->GetTexture(index) : nullptr;
    if (!t)
        return false;
    *width = t->GetImageWidth();
    *height = t->GetImageHeight();
    // The outputs are written even when an empty size makes this return false.
    return *width > 0 && *height > 0;
}

void BuildUV(int32_t width, int32_t height, int32_t list, int32_t facing, float uv[8])
{
    // The list's texture size; a list without a texture of its own (one image each) takes
    // its first image's size.
    const QX_CTextureList* l = TextureListManager::GetInstance()->GetTextureList(list);
    float tw = l ? float(l->GetWidth()) : 0.0f, th = l ? float(l->GetHeight()) : 0.0f;
    if ((tw <= 0 || th <= 0) && l && l->GetTexture(0)) {
        tw = float(l->GetTexture(0)->GetWidth());
        th = float(l->GetTexture(0)->GetHeight());
    }
    // An unknown texture size gives zero UVs instead of a division by zero. An image of 64 x 32 in
    // a 128 x 128 texture gives u = 0.5 and v = -0.25.
    const float u = tw > 0 ? float(width) / tw : 0.0f;
    const float v = th > 0 ? -(float(height) / th) : 0.0f;
    const float left = facing == kFacingRight ? u : 0.0f, right = facing == kFacingRight ? 0.0f : u;
    // Same corner order as the quads: the pair at v = 0 first, then the pair at v.
    const float out[8] = {left, 0.0f, right, 0.0f, left, v, right, v};
    std::memcpy(uv, out, sizeof out);
}

CellLookup LookUpCell(const ResourceManagement::ITextureHandleProvider& provider, const char* name)
{
    // The cut comes before the suffix and again after it, so 30 characters is the longest name
    // that keeps its "l" or "r".
    const std::string base = std::string(name ? name : "").substr(0, 31);
    const ResourceManagement::TextureRef b = provider.GetTextureHandle(base.c_str());
    const ResourceManagement::TextureRef l = provider.GetTextureHandle((base + "l").substr(0, 31).c_str());
    const ResourceManagement::TextureRef r = provider.GetTextureHandle((base + "r").substr(0, 31).c_str());
    return {b.handle, b.index, l.handle, l.index, r.handle, r.index};
}

// Without a registry the default reference is returned, whose handle 0 means not found.
ResourceManagement::TextureRef RegistryProvider::GetTextureHandle(const char* name) const
{
    ResourceManagement::TextureRef r;
    if (m_list)
        r.handle = m_list->GetTextureHandle(name, &r.index);
    return r;
}

ResourceManagement::TextureRef RegistryProvider::GetHandleByIndex(int32_t index) const
{
    ResourceManagement::TextureRef r;
    if (m_list)
        r.handle = m_list->GetHandleByIndex(index, &r.index);
    return r;
}

void SpriteDrawer::SetPaletteFrom(const ResourceManagement::ITextureHandleProvider& provider, int32_t index)
{
    const ResourceManagement::TextureRef p = provider.GetHandleByIndex(index);
    // Not found is 0 in a reference but -1 in a drawer; PaletteFlags tests only for -1, so the
    // value is converted here.
    SetPaletteHandle(p.handle ? p.handle : -1, p.index);
}

// Without a palette, 0x10007 becomes 0x10000; the bits above the lowest three stay.
uint32_t PaletteFlags(uint32_t flags, int32_t paletteHandle) { return paletteHandle == -1 ? flags & ~7u : flags; }

void Sprite3DDrawer::Draw(const float position[3], int32_t facing)
{
    if (CanDraw())
        DrawImage(m_texture, 0, m_paletteIndex, position, facing, false);
}

bool Sprite3DDrawer::BuildQuad(int32_t width, int32_t height, Quad* out)
{
    float hx = 0, hy = 0;
    if (!ImageSizeToWorld(width, height, m_scaleCamera, &hx, &hy))
        return false;
    // Centred on the position, so the quad spans twice the half extents each way.
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}};
    for (int i = 0; i < 4; ++i) {
        out->c[i][0] = corners[i][0];
        out->c[i][1] = corners[i][1];
        out->c[i][2] = 0.0f;
    }
    return true;
}

bool Sprite3DDrawer::ProjectQuad(int32_t camera, float x, float y, float z, const Quad& in, Quad* out)
{
    for (int i = 0; i < 4; ++i) {
        // Corner offsets are added along the world axes, so the quad is not turned towards the
        // camera. One corner that fails to project rejects the whole quad.
        const float world[3] = {x + in.c[i][0], y + in.c[i][1], z + in.c[i][2]};
        ScreenPoint s;
        if (!ProjectToScreen(camera, world, &s))
            return false;
        out->c[i][0] = s.x * kScreenWidth;
        out->c[i][1] = s.y * kScreenHeight;
        out->c[i][2] = s.depth;
    }
    return true;
}

bool Sprite3DDrawer::DrawImage(int32_t list, int32_t index, int32_t paletteIndex, const float position[3],
                               int32_t facing, bool skipBehindCamera)
{
    int32_t w = 0, h = 0;
    // The list is tested before the lookup; the size found here sets both the quad and the UVs.
    if (list == 0 || list == -1 || !ImageSize(list, index, &w, &h))
        return false;
    ScreenPoint centre;
    if (!ProjectToScreen(m_camera, position, &centre))
        return false;
    if (skipBehindCamera && centre.depth < 0.0f)
        return false;
    Quad local, screen;
    // Both calls are virtual, and BuildQuad must run first because its local corners are the input
    // of the projection.
    if (!BuildQuad(w, h, &local) || !ProjectQuad(m_camera, position[0], position[1], position[2], local, &screen))
        return false;
    float uv[8];
    BuildUV(w, h, list, facing, uv);
    float corners[12];
    std::memcpy(corners, screen.c, sizeof corners);
    // The centre's depth is passed for the sprite as a whole, beside the depth each corner
    // carries.
    return DrawSprite3D(&list, uint32_t(index), &m_palette, uint32_t(paletteIndex), &m_sampler, centre.depth,
                        m_colour, m_secondColour, m_blend, PaletteFlags(m_flags, m_palette), m_layer, corners, uv,
                        nullptr, nullptr, nullptr, 0, nullptr, 0) != 0;
}

} // namespace Scene::Common::ObjectDraw
