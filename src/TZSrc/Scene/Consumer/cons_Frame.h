#pragma once
// Frames, panels and the wait indicator of the legacy windows. A frame image is cut into a
// 3 x 3 grid (nine-slice): fixed corners, edges stretched one way and a centre stretched
// both ways. Each nine-slice call submits 36 vertices (nine quads in row order, top row
// first, each left to right) as one sprite list; a handle that is not in the texture table,
// or a final colour with alpha 0, draws nothing. A panel stacks several of these images
// into one of the layer's window designs.
#include <cstdint>

struct TextTransform;

// Nine-slice with explicit insets: `rect` is {x, y, w, h}; `insets` {cornerW, cornerH,
// stripW, stripH} in texels: the left corner column is cornerW wide, the stretched column
// stripW, the right column the rest of the texture (rows likewise). The insets scale by
// (insetScaleX, insetScaleY); a high-resolution texture's w and h are taken x 1.4999993 so
// that the renderer's 2/3 brings them back. Render command 4109; blend code 50 when the
// transform's first word is set.
int DrawSprite2D(int32_t texture, const float rect[4], const float insets[4], float depth, int32_t renderLayer,
                 uint32_t colour, int32_t mode, int32_t centre, const TextTransform* transform, int32_t frame,
                 int32_t renderParam, int32_t extra, float insetScaleX, float insetScaleY);

// Nine-slice whose corners are a quarter of the texture's width in both directions (the
// texture split at 0.25 and 0.75). Position and size are truncated to whole pixels first.
// Blend code 61, render command 4108.
int DrawFrameQuarter(int32_t texture, float x, float y, float w, float h, float depth, int32_t renderLayer,
                     uint32_t colour, int32_t mode, int32_t centre, const TextTransform* transform);

// Nine-slice whose corners are the texture's four quarters around its centre; the edges and
// the centre sample the one texel line at the split. Position and size are truncated first.
// Blend code 61, render command 4108.
int DrawSprite2DCentered(int32_t texture, float x, float y, float w, float h, float depth, int32_t renderLayer,
                         uint32_t colour, int32_t mode, int32_t centre, const TextTransform* transform, int32_t frame,
                         int32_t renderParam, int32_t extra, float cornerScaleX, float cornerScaleY);

// The panel designs: kind 3 background, scroll, scroll overlay, glow and frame; 4 the first
// three; 5 glow and frame; 6 all five with the message window's margins. Any other kind
// draws nothing. frameCounter -1 takes the engine's frame counter (it moves the overlay and
// pulses the glow); centre non-zero makes (x, y) the panel's centre.
void DrawFramePanel(int32_t kind, float x, float y, float w, float h, float depth, int32_t renderLayer,
                    uint32_t colour, int32_t frameCounter, int32_t centre);
// The name the engine-side screens (text entry, the club room) use for the same call.
inline constexpr void (&DrawWindowFrame)(int32_t, float, float, float, float, float, int32_t, uint32_t, int32_t,
                                  int32_t) = DrawFramePanel;

// A bar (210 x 24, centred on (x, y - 1)) with a marker stepping from x - 90 to x + 90 as
// level runs 0..180.
void DrawWaitIndicator(float x, float y, float depth, uint32_t colour, int32_t renderLayer, int32_t level);

// The system manager's running frame count; 0 before the application exists.
int32_t EngineFrameCounter();
