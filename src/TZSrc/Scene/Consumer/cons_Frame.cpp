/*
 * Cuts a rectangle and a texture into nine quads, submits them as one list, and stacks such images
 * into panels and a wait bar. The three nine-slice functions gather their arguments with MakeDraw,
 * let Prepare settle colour, depth, position and texture, lay out their own Grid and hand both to
 * Submit. A null from Prepare ends the call with 0 before any vertex is built. DrawFramePanel and
 * DrawWaitIndicator look their images up by name on each call and keep nothing between frames;
 * movement comes from the frame counter or the level passed in.
 */
#include "TZSrc/Scene/Consumer/cons_Frame.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/System/QX_CApplication.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/System/QX_SystemManager.h"

namespace {

// Nine cells of four vertices each; Submit's array is exactly this long, so a finer grid needs a
// larger number here.
constexpr int32_t kGridVertices = 36;

// The values must stay consecutive, because DrawFramePanel rejects other kinds with a plain range
// test on the first and last.
enum PanelKind : int32_t { kPanelFull = 3, kPanelBackground = 4, kPanelFrame = 5, kPanelMessage = 6 };

// Column (or row) edges and texture coordinates of a nine-slice grid.
struct Grid {
    // Four edges bound three columns or rows; cell i lies between edges i and i + 1.
    float x[4], y[4], u[4], v[4];
};

// What the three nine-slice calls share once the grid is known.
struct FrameDraw {
    int32_t texture = 0;
    int32_t frame = 0;
    // Points at a constant local to the drawing function, so a FrameDraw must not outlive that
    // function. Null when DrawSprite2D has no transform or its first word is 0.
    const int32_t* blend = nullptr;
    float depth = 0.0f;
    uint32_t colour = 0;
    int32_t mode = 0;
    int32_t renderLayer = 0;
    int32_t renderParam = 0;
    int32_t extra = 0;
    const TextTransform* transform = nullptr;
    // MakeDraw leaves this false; DrawSprite2D sets it afterwards, and Submit passes it on.
    bool alt = false;
};

FrameDraw MakeDraw(int32_t texture, int32_t frame, const int32_t* blend, float depth, uint32_t colour, int32_t mode,
                   int32_t renderLayer, int32_t renderParam, int32_t extra, const TextTransform* transform)
{
    FrameDraw d;
    d.texture = texture;
    d.frame = frame;
    d.blend = blend;
    d.depth = depth;
    d.colour = colour;
    d.mode = mode;
    d.renderLayer = renderLayer;
    d.renderParam = renderParam;
    d.extra = extra;
    d.transform = transform;
    return d;
}

// Steps 1 to 4 of every nine-slice call: the colour (and depth) under the transform, the
// whole-pixel truncation of the calls that ask for it, the centring and the texture. Null
// when nothing is to be drawn.
QX_CTexture* Prepare(FrameDraw& d, float* x, float* y, float* w, float* h, int32_t centre, bool truncate,
                     bool* highResolution)
{
    // The transform comes first so that the alpha test below sees the scaled colour: an opaque
    // sprite faded to alpha 0 by the multiplier is dropped here.
    if (d.transform) {
        const float* m = d.transform->multiplier;
        d.colour = ScaleColor(d.colour, m[0], m[1], m[2], m[3]);
        d.depth += d.transform->depthOffset;
    }
    if ((d.colour >> 24) == 0)
        return nullptr;
    // The cast cuts toward zero, so 10.9 becomes 10 and -3.7 becomes -3. Centring follows, so a
    // truncated width of 25 still moves x by 12.5.
    if (truncate) {
        for (float* value : {x, y, w, h})
            *value = float(int32_t(*value));
    }
    // A negative size counts as 0 for the shift only; w and h themselves keep their sign.
    if (centre) {
        *x -= (*w < 0.0f ? 0.0f : *w) / 2.0f;
        *y -= (*h < 0.0f ? 0.0f : *h) / 2.0f;
    }
    return FindDrawTexture(d.texture, d.frame, highResolution);
}

// Builds the cells row by row, moves the finished points through the transform and submits them.
// The transform's colour and depth were already applied in Prepare, so only x and y change here.
int Submit(const FrameDraw& d, const Grid& g)
{
    RC_SpriteListVertex vertices[kGridVertices];
    int32_t count = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            AppendQuad(vertices, &count, g.x[column], g.x[column + 1], g.y[row], g.y[row + 1], g.u[column],
                       g.u[column + 1], g.v[row], g.v[row + 1], d.colour);
    if (d.transform) {
        const float* m = d.transform->matrix;
        for (RC_SpriteListVertex& v : vertices) {
            // Both coordinates are copied first, because v.x is overwritten before v.y is worked
            // out from the old x.
            const float x = v.x, y = v.y;
            v.x = x * m[0] + y * m[4] + m[12];
            v.y = x * m[1] + y * m[5] + m[13];
        }
    }
    SpriteListRequest request;
    // The request takes the handle by address, so this local has to stay in scope until the submit
    // call.
    const int32_t handle = d.texture;
    request.texture = &handle;
    request.index = uint32_t(d.frame);
    request.shader = d.blend;
    request.depth = d.depth;
    request.word = d.colour;
    request.addColour = uint32_t(d.extra);
    request.blend = uint32_t(d.mode);
    request.flags = 0;
    request.layer = uint32_t(d.renderLayer);
    request.stencil = uint32_t(d.renderParam);
    return SubmitSpriteLists(request, vertices, count, d.alt);
}

// The order of the edges is not checked. A rectangle narrower than its two corner columns makes
// the middle edges cross: width 20 with corners of 16 gives 0, 16, 4, 20.
void SetEdges(float out[4], float a, float b, float c, float d)
{
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
}

// The handle starts at 0 and is returned as the lookup leaves it; the found value is not looked
// at.
int32_t ResidentImage(const char* name)
{
    int32_t handle = 0, found = 0;
    GetResidentImageSet().FindResidentImage(&handle, name, &found);
    return handle;
}

} // namespace

int DrawSprite2D(int32_t texture, const float rect[4], const float insets[4], float depth, int32_t renderLayer,
                 uint32_t colour, int32_t mode, int32_t centre, const TextTransform* transform, int32_t frame,
                 int32_t renderParam, int32_t extra, float insetScaleX, float insetScaleY)
{
    const int32_t altBlend = kAltBlend;
    FrameDraw d = MakeDraw(texture, frame, transform && transform->words[0] ? &altBlend : nullptr, depth, colour, mode,
                           renderLayer, renderParam, extra, transform);
    d.alt = true;
    float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    bool highResolution = false;
    QX_CTexture* t = Prepare(d, &x, &y, &w, &h, centre, false, &highResolution);
    if (!t)
        return 0;
    // Done after Prepare, so the centring has used the size the caller gave and not the enlarged
    // one.
    if (highResolution) {
        w *= kHighResolutionGrow;
        h *= kHighResolutionGrow;
    }
    const float texW = float(t->GetWidth());
    const float texH = float(t->GetHeight());
    const float cornerW = insets[0], cornerH = insets[1], stripW = insets[2], stripH = insets[3];
    const float sx = insetScaleX, sy = insetScaleY;
    Grid g;
    // With a 64 texel texture, corner 16, strip 32, w 200 and scale 1, the edges are x, x + 16, x
    // + 184 and x + 200. The scale also applies to the whole width: at 0.5 the same sprite spans
    // 100.
    SetEdges(g.x, x, x + cornerW * sx, x + (w - (texW - cornerW - stripW)) * sx, x + w * sx);
    SetEdges(g.y, y, y + cornerH * sy, y + (h - (texH - cornerH - stripH)) * sy, y + h * sy);
    SetEdges(g.u, 0.0f, cornerW / texW, (cornerW + stripW) / texW, 1.0f);
    SetEdges(g.v, 0.0f, cornerH / texH, (cornerH + stripH) / texH, 1.0f);
    return Submit(d, g);
}

int DrawFrameQuarter(int32_t texture, float x, float y, float w, float h, float depth, int32_t renderLayer,
                     uint32_t colour, int32_t mode, int32_t centre, const TextTransform* transform)
{
    const int32_t blend = kBlend61;
    FrameDraw d = MakeDraw(texture, 0, &blend, depth, colour, mode, renderLayer, 0, 0, transform);
    bool highResolution = false;
    QX_CTexture* t = Prepare(d, &x, &y, &w, &h, centre, true, &highResolution);
    if (!t)
        return 0;
    // The width sets the corner size for rows too. A texture 64 wide gives c = 16, so a 210 wide
    // bar has its edges at 0, 16, 194 and 210.
    const float c = float(t->GetWidth()) * 0.25f;
    Grid g;
    SetEdges(g.x, x, x + c, x + w - c, x + w);
    SetEdges(g.y, y, y + c, y + h - c, y + h);
    SetEdges(g.u, 0.0f, 0.25f, 0.75f, 1.0f);
    SetEdges(g.v, 0.0f, 0.25f, 0.75f, 1.0f);
    return Submit(d, g);
}

int DrawSprite2DCentered(int32_t texture, float x, float y, float w, float h, float depth, int32_t renderLayer,
                         uint32_t colour, int32_t mode, int32_t centre, const TextTransform* transform, int32_t frame,
                         int32_t renderParam, int32_t extra, float cornerScaleX, float cornerScaleY)
{
    const int32_t blend = kBlend61;
    FrameDraw d = MakeDraw(texture, frame, &blend, depth, colour, mode, renderLayer, renderParam, extra, transform);
    bool highResolution = false;
    QX_CTexture* t = Prepare(d, &x, &y, &w, &h, centre, true, &highResolution);
    if (!t)
        return 0;
    const float texW = float(t->GetWidth());
    const float texH = float(t->GetHeight());
    // One split value, taken from the x scale, serves both u and v. At scale 1 it is 0.5, the
    // middle of the texture.
    const float s = 0.5f * cornerScaleX;
    float cw = texW / 2.0f, ch = texH / 2.0f;
    // At corner scale 1 both branches give half the texture, 64 for 128 texels; other scales
    // change the corner size of high-resolution textures only. w and h grow here while the corners
    // stay in texels.
    if (highResolution) {
        cw = texW * cornerScaleX * s;
        ch = texH * cornerScaleY * s;
        w *= kHighResolutionGrow;
        h *= kHighResolutionGrow;
    }
    Grid g;
    SetEdges(g.x, x, x + cw, x + w - cw, x + w);
    SetEdges(g.y, y, y + ch, y + h - ch, y + h);
    SetEdges(g.u, 0.0f, s, s, 1.0f);
    SetEdges(g.v, 0.0f, s, s, 1.0f);
    return Submit(d, g);
}

void DrawFramePanel(int32_t kind, float x, float y, float w, float h, float depth, int32_t renderLayer,
                    uint32_t colour, int32_t frameCounter, int32_t centre)
{
    if (kind < kPanelFull || kind > kPanelMessage)
        return;
    if (frameCounter == -1)
        frameCounter = EngineFrameCounter();
    // The centring is done once here for the whole stack, so the frame calls below pass centre 0.
    if (centre) {
        x -= w / 2.0f;
        y -= h / 2.0f;
    }
    // Offsets of the frame from the panel's corner, taken off the size twice. The message kind
    // puts it at x - 24, y - 34 with size w + 48 by h + 68; the others at x - 8, y + 46 with w +
    // 16 by h - 92.
    const float m1 = kind == kPanelMessage ? -24.0f : -8.0f;
    const float m2 = kind == kPanelMessage ? -34.0f : 46.0f;
    const bool background = kind != kPanelFrame;
    const bool frame = kind != kPanelBackground;
    // The images of a panel share one depth and layer, so only the order of the calls says which
    // comes later in the stack.
    if (background) {
        const float bx = x + m1 - 50.0f, by = y + m2 - 54.0f;
        const float bw = w - 2.0f * (m1 - 50.0f), bh = h - 2.0f * (m2 - 54.0f);
        // Dividing by 256 turns a size into a scale: outside the message kind, w = 396 gives bw =
        // 512 and a scale of 2.
        DrawImageScaled(ResidentImage("tz15haikei.hip"), bx, by, depth, colour, 1, renderLayer, 0, bw / 256.0f,
                        bh / 256.0f, nullptr, 0, 0, 0);
        DrawImageRotated(ResidentImage("tz15scrl.hip"), bx, by, bw, bh, depth, renderLayer, colour, 1, 0.0f, 0.0f,
                         1.0f, 1.0f, nullptr, 0);
        // The overlay's pattern moves one pixel a frame.
        DrawImageRotated(ResidentImage("tz15scrl2.hip"), bx, by, bw, bh, depth, renderLayer, colour, 2, 0.0f,
                         float(frameCounter), 1.0f, -1.0f, nullptr, 0);
    }
    if (frame) {
        // The glow breathes between half and full alpha over 120 frames.
        const float pulse = InterpolateThreePhase(frameCounter % 120, 0.5f, 60, 1.0f, 120, 0.5f, -1, -1.0f, -1, -1.0f);
        // Full alpha 255 gives 127 at frame 0, 191 at frame 30 and 255 at frame 60. Only the alpha
        // byte is replaced below; the colour channels stay.
        const uint32_t glowAlpha = uint32_t(float(colour >> 24) * pulse);
        const uint32_t glow = (colour & 0x00FFFFFFu) | (glowAlpha << 24);
        // The glow reaches 2 pixels past the frame at the left and right and 6 at the top and
        // bottom.
        DrawSprite2DCentered(ResidentImage("tz15moya.hip"), x + m1 - 2.0f, y + m2 - 6.0f, w - 2.0f * m1 + 4.0f,
                             h - 2.0f * m2 + 12.0f, depth, renderLayer, glow, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
        DrawSprite2DCentered(ResidentImage("tz15miniwaku.hip"), x + m1, y + m2, w - 2.0f * m1, h - 2.0f * m2, depth,
                             renderLayer, colour, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    }
}

void DrawWaitIndicator(float x, float y, float depth, uint32_t colour, int32_t renderLayer, int32_t level)
{
    // The marker uses this layer and a depth of 0.5 whatever the caller passes; only the bar
    // follows renderLayer and depth. level is not clamped, so a value outside 0 to 180 carries the
    // marker beyond its track.
    constexpr int32_t kMarkerLayer = 277;
    DrawFrameQuarter(ResidentImage("bow_1.hip"), x, y - 1.0f, 210.0f, 24.0f, depth, renderLayer, colour, 1, 1,
                     nullptr);
    DrawImageScaled(ResidentImage("training_p5.hip"), x + float(level) - 90.0f, y, 0.5f, colour, 1, kMarkerLayer, 1,
                    1.0f, 1.0f, nullptr, 0, 0, 0);
}

int32_t EngineFrameCounter()
{
    QX_SystemManager* manager = GetSystemManager();
    QX_CApplication* app = manager ? manager->GetApplication() : nullptr;
    // With the fallback of 0 a panel still draws, its overlay unmoved and its glow at half alpha.
    return app ? int32_t(app->GetFrameCount()) : 0;
}
