/*
 * Turns sprite records into sprite-batch requests and chooses the shader number for each kind of
 * composition. A submitter builds a local Batch, which copies the record and binds its base image,
 * then binds its further images and calls Push to draw. The order of the Bind calls fixes the
 * order of the bindings in the request, so it must match what the chosen shader expects. The
 * request points into the Batch itself, which therefore has to stay in place until the draw call
 * returns.
 */
#include "TZSrc/Text/DrawParam2D.h"

#include "QXLib/Core/QX_Util.h"

#include <algorithm>

DrawParam2D::DrawParam2D() : RC_Rect{}
{
    layer = 0xFFFFFFFFu;
    stencil = 0;
    z = 0.0f;
    colour = 0xFFFFFFFFu;
    for (uint32_t& c : cornerColours)
        c = 0xFFFFFFFFu;
    blend = 1;
    flags = 0;
}

void InitSpriteBatchRequest(SpriteBatchRequest* r)
{
    if (!r)
        return;
    *r = SpriteBatchRequest{};
    // Set by hand so that the scale is 0 whatever default the request type gives it.
    std::fill(r->exScale, r->exScale + 4, 0.0f);
    r->shader = nullptr;
    r->depth = 0.0f;
    r->colour = 0xFFFFFFFFu;
}

// The record flag counts only without overlays, and a third overlay's kind is not looked at. The
// second kind matters only when the first is 2: two overlays of kinds 2 and 5 give 41, while 5 and
// 2 give 37 just as 5 and 5 do. Kind 4 has its own shader only as a single overlay (68); as the
// first of two it falls to 31.
int32_t CompositeShaderFor(int32_t n, uint32_t k1, uint32_t k2, uint32_t recordFlags)
{
    if (n <= 0)
        return (recordFlags & 0x10000000u) ? 67 : 5;
    if (n == 1)
        return k1 == 2 ? 33 : k1 == 5 ? 36 : k1 == 4 ? 68 : 30;
    if (n == 2) {
        if (k1 == 2)
            return k2 == 2 ? 34 : k2 == 5 ? 41 : k2 == 15 ? 43 : 39;
        return k1 == 5 ? 37 : 31;
    }
    if (k1 == 2)
        return k2 == 2 ? 35 : k2 == 5 ? 42 : 40;
    return k1 == 5 ? 38 : 32;
}

namespace {

// The fullest batch built here uses five: base image, second image and three overlays.
constexpr int kMaxBindings = 6;

// The request from a record, with its image (type 1) and second image (type 0x30C) bound.
struct Batch {
    SpriteBatchRequest req;
    int32_t shader = 0;
    int32_t textures[kMaxBindings] = {};
    uint32_t indices[kMaxBindings] = {};
    uint32_t types[kMaxBindings] = {};
    uint32_t colours[kMaxBindings] = {};
    float uv0[kMaxBindings * 2] = {};
    float uv1[kMaxBindings * 2] = {};
    uint32_t count = 0;

    Batch(const SpriteDrawRecord& r, int32_t shaderNumber, bool withSecond = true)
    {
        InitSpriteBatchRequest(&req);
        shader = shaderNumber;
        // Points at this object's own member, so a copied Batch would still refer to the shader
        // number of the original.
        req.shader = &shader;
        req.depth = r.depth;
        req.colour = r.colour;
        req.addColour = r.addColour;
        req.blend = r.blend;
        req.flags = r.flags;
        req.layer = r.layer;
        std::copy(r.corners, r.corners + 8, req.corners);
        std::copy(r.uv, r.uv + 8, req.uv);
        std::copy(r.shaderVector, r.shaderVector + 4, req.shaderVector);
        // Goes to set 0, the same set that the first overlay or a mask writes later; the record's
        // own second coordinates then give way to theirs.
        if (r.uv1)
            SetCornerCoordinates(0, r.uv1);
        if (r.exPosition)
            std::copy(r.exPosition, r.exPosition + 4, req.exPosition);
        if (r.exScale)
            std::copy(r.exScale, r.exScale + 4, req.exScale);
        if (r.exAngle)
            std::copy(r.exAngle, r.exAngle + 4, req.exAngle);
        // Bound even without a texture, as texture 0, so that the base image keeps the first
        // binding.
        Bind(r.texture ? *r.texture : 0, r.index, 1, 0xFFFFFFFFu);
        if (withSecond && r.texture2)
            Bind(*r.texture2, r.index2, 0x30C, 0xFFFFFFFFu);
    }
    // Coordinate set `set` + 1 of the four corners: the request holds three more (u, v)
    // pairs per corner, corner by corner.
    void SetCornerCoordinates(int32_t set, const float uv[8])
    {
        // Each corner owns six floats, two per set, so set must be 0 to 2. For set 1 and corner 2
        // the pair goes to elements 14 and 15.
        for (int32_t i = 0; i < 4; ++i) {
            req.further[6 * i + 2 * set] = uv[2 * i];
            req.further[6 * i + 2 * set + 1] = uv[2 * i + 1];
        }
    }
    void Bind(int32_t texture, uint32_t index, uint32_t type, uint32_t colour)
    {
        // A binding beyond the sixth is dropped without a report.
        if (count >= kMaxBindings)
            return;
        textures[count] = texture;
        indices[count] = index;
        types[count] = type;
        colours[count] = colour;
        uv0[count * 2] = uv0[count * 2 + 1] = 0.0f;
        uv1[count * 2] = uv1[count * 2 + 1] = 1.0f;
        ++count;
    }
    // The count is taken here, so every Bind has to come before this call.
    int Push()
    {
        req.bindingCount = count;
        req.bindingTextures = textures;
        req.bindingIndices = indices;
        req.bindingTypes = types;
        req.bindingColours = colours;
        req.bindingUV0 = uv0;
        req.bindingUV1 = uv1;
        return DrawSpriteBatch(req);
    }
};

} // namespace

int SubmitCompositeSprite(const SpriteDrawRecord& record, const ImageLayerRecord* overlays, int32_t overlayCount)
{
    // A null array means no overlays whatever the count says; otherwise 5 becomes 3 and -1 becomes
    // 0.
    const int32_t n = overlays ? std::clamp(overlayCount, 0, 3) : 0;
    Batch b(record, CompositeShaderFor(n, n > 0 ? overlays[0].blendKind : 0, n > 1 ? overlays[1].blendKind : 0,
                                       record.flags));
    for (int32_t k = 0; k < n; ++k) {
        // Overlays get types 15, 16 and 17 in order, after the base image and the second image if
        // there is one.
        b.Bind(overlays[k].texture ? *overlays[k].texture : 0, overlays[k].index, 15u + uint32_t(k), overlays[k].colour);
        b.SetCornerCoordinates(k, overlays[k].uv);
    }
    return b.Push();
}

int SubmitSpriteWithAlpha(const SpriteDrawRecord& record, const int32_t* texture3, uint32_t index3, int32_t alpha)
{
    // The second image is left out of the constructor and bound below even when null, so the third
    // image is always the third binding.
    Batch b(record, 46, false);
    b.Bind(record.texture2 ? *record.texture2 : 0, record.index2, 0x30C, 0xFFFFFFFFu);
    b.Bind(texture3 ? *texture3 : 0, index3, 15, 0xFFFFFFFFu);
    // Maps 255 to 1.0 and 51 to 0.2 without clamping. It replaces the first float of the record's
    // extra position; the other three stay.
    b.req.exPosition[0] = float(alpha) / 255.0f;
    return b.Push();
}

int SubmitSprite2D(const SpriteDrawRecord& record, const ImageLayerRecord& mask)
{
    Batch b(record, mask.blendKind == 5 ? 45 : 44);
    b.Bind(mask.texture ? *mask.texture : 0, mask.index, 15, mask.colour);
    b.SetCornerCoordinates(0, mask.uv);
    return b.Push();
}

int SubmitDistortionSprite(const SpriteDrawRecord& record, const int32_t* distortion, uint32_t distortionIndex,
                           float a, float b2, int32_t angle)
{
    Batch b(record, 20, false);
    // Drops the base binding made by the constructor, because here the distortion image must come
    // first and the base image second.
    b.count = 0;
    b.Bind(distortion ? *distortion : 0, distortionIndex, 10, 0xFFFFFFFFu);
    b.Bind(record.texture ? *record.texture : 0, record.index, 1, 0xFFFFFFFFu);
    if (record.texture2)
        b.Bind(*record.texture2, record.index2, 0x30C, 0xFFFFFFFFu);
    b.req.exPosition[0] = a;
    b.req.exPosition[1] = b2;
    // The table values are divided by 1000, so 500 becomes 0.5. With a and b this overwrites all
    // four floats, and an extra position in the record has no effect.
    b.req.exPosition[2] = float(CosTable(angle)) / 1000.0f;
    b.req.exPosition[3] = float(SinTable(angle)) / 1000.0f;
    return b.Push();
}

int SubmitFluctuationSprite(const SpriteDrawRecord& record)
{
    // Binds the base image alone; the constructor has already copied the extra position and angle
    // that steer the ripple.
    Batch b(record, 64, false);
    return b.Push();
}

int SubmitGradationFlash(const SpriteDrawRecord& record, const int32_t* gradation, uint32_t gradationIndex,
                         bool bilinear)
{
    // A second image in the record is not bound, so the gradation is always the second binding.
    Batch b(record, GradationFlashShader(bilinear), false);
    b.Bind(gradation ? *gradation : 0, gradationIndex, 15, 0xFFFFFFFFu);
    return b.Push();
}

int SubmitGradationMask(const SpriteDrawRecord& record, const int32_t* gradation, uint32_t gradationIndex,
                        bool bilinear, bool wrap)
{
    // The two switches add up: 52 with neither, 53 bilinear, 54 wrap, 55 with both.
    Batch b(record, GradationMaskShader(bilinear, wrap), false);
    b.Bind(gradation ? *gradation : 0, gradationIndex, 15, 0xFFFFFFFFu);
    return b.Push();
}
