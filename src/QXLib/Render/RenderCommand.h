#pragma once
// Render command records: {id (u32), size in bytes including the 8-byte header (u32),
// parameters}. The structures below are the parameter blocks, byte for byte (all fields
// are 32-bit except where noted; offsets are checked by static_assert). Draw functions
// fill them and push them into the RenderCommandBuffer; the renderer reads them back.
#include <cstddef>
#include <cstdint>

enum : uint32_t {
    QX_RC_LINE3D = 4096,
    QX_RC_IGNORED0 = 4097,
    QX_RC_IGNORED1 = 4098,
    QX_RC_MODEL = 4099,
    QX_RC_NODE_MODEL = 4100,
    QX_RC_RIBBON = 4101,
    QX_RC_RIBBON_PAL = 4102,
    QX_RC_LINE2D = 4103,
    QX_RC_RECT = 4104,
    QX_RC_IMAGE_RECT_SPRITE = 4105,
    QX_RC_UNUSED_4106 = 4106,
    QX_RC_GLYPH_CELLS = 4107,
    QX_RC_SPRITE_LIST = 4108,
    QX_RC_SPRITE_LIST3D = 4109,
    QX_RC_SCREEN_SPRITE = 4110,
    QX_RC_SPRITE3D = 4111,
    QX_RC_PARTICLES = 4112,
    QX_RC_SPRITE_BATCH = 4113,
    QX_RC_UNUSED_4114 = 4114,
    QX_RC_COPY_SCREEN = 4115,
    QX_RC_NOP_LAYER = 4116,
    QX_RC_UNUSED_4117 = 4117,
    QX_RC_CLEAR_SCREEN = 4118,
    QX_RC_CLEAR_DEPTH = 4119,
    QX_RC_CLEAR_STENCIL = 4120,
    QX_RC_SET_TARGET_TEXTURE = 4121,
    QX_RC_RESET_TARGET = 4122,
    QX_RC_BEGIN_QUERY = 4123,         // count the samples the following draws write
    QX_RC_END_QUERY = 4124,
    QX_RC_IF_ANY_SAMPLES = 4125,      // what follows takes effect only when the count was above zero
    QX_RC_IF_NO_SAMPLES = 4126,       // ... only when it was zero
    QX_RC_END_CONDITION = 4127,
};

constexpr uint32_t QX_RC_HEADER_SIZE = 8;

struct RC_Header {
    uint32_t id;
    uint32_t size;   // including this header
};

// 4115, 4116, 4118-4127: 32 bytes, the first 16 used.
struct RC_Layer {
    uint32_t layer;
    float depth;
    uint32_t insertFlags;   // 0x1000000 front, 0x2000000 tail, 0 sorted
    uint32_t value;         // colour (4118), post-effect slot (4115, 4116, 4121) or query slot (4123-4126)
    // The blend mode the node sorts as (it draws nothing itself): with QX_INSERT_BY_DEPTH a
    // block around a blended screen sprite takes the sprite's keys and stays around it.
    uint32_t blend;
    uint32_t unused[3];
};

// 4096: a line in 3D.
struct RC_Line3D {
    uint32_t layer;
    float start[3];
    float end[3];
    uint32_t startColour;
    uint32_t endColour;
    uint32_t blend;
};

// 4103: a line on screen.
struct RC_Line2D {
    uint32_t insertFlags;   // bits 20-23 equal to 1: the "less" inserter
    uint32_t layer;
    float start[2];
    float end[2];
    float z;
    uint32_t startColour;
    uint32_t endColour;
    uint32_t blend;
};

// 4104: a rectangle (also the 2D draw parameter record the UI fills).
struct RC_Rect {
    uint32_t layer;         // -1: DrawRect refuses the request
    uint32_t stencil;
    float xy[2];            // corner 0
    float size[2];          // width, height; with flag 2 corner 1
    float corners23[4];     // with flag 2: corners 2 and 3
    float z;
    uint32_t colour;
    uint32_t cornerColours[4];   // with flag 0x80
    uint32_t blend;
    uint32_t flags;
};

enum : uint32_t {
    QX_RECT_FILLED = 0x1,
    QX_RECT_CORNERS = 0x2,
    QX_RECT_NO_DEPTH_WRITE = 0x4,
    QX_RECT_NO_DEPTH_TEST = 0x8,
    QX_RECT_LESS = 0x10,
    QX_RECT_FRONT = 0x20,
    QX_RECT_TAIL = 0x40,
    QX_RECT_CORNER_COLOURS = 0x80,
    QX_RECT_DEPTH_ALWAYS = 0x100,
    // The rectangle changes nothing but the target's alpha (black with an additive or
    // subtractive blend): the renderer leaves it out of a frame where nothing after it reads
    // that alpha.
    QX_RECT_ALPHA_ONLY = 0x200,
};

// 4105: a sprite from an image rectangle.
struct RC_ImageRectSprite {
    uint32_t texture;
    uint32_t index;
    uint32_t texture2;
    uint32_t index2;
    int32_t shader;         // -1: shader 5
    uint32_t layer;
    float x;
    float y;
    float texRect[4];       // left u, top v, right u, bottom v
    float scale[2];
    float anchor[2];        // in texels
    float depth;
    float value;            // a float the records carry
    uint32_t colour;
    uint32_t addColour;
    uint32_t blend;
    uint32_t flags;
};

// One 24-byte vertex entry of a sprite list, or one cell of 4107.
struct RC_SpriteListVertex {
    float x, y, u, v;
    uint32_t colour;
    uint32_t unused;
};
struct RC_GlyphCell {
    float texelX, texelY, texelWidth, texelHeight, offsetX, offsetY;
};

// 4108, 4109 (and 4107) head: 68 bytes, then 24 bytes per entry, then 20 bytes not read.
struct RC_SpriteListHead {
    uint32_t texture;
    uint32_t index;
    uint32_t texture2;
    uint32_t index2;
    int32_t shader;
    uint32_t layer;
    float origin[2];        // 0, 0 (4107: origin x, y)
    float scale[2];
    float depth;
    uint32_t word;          // 4107: colour of every corner
    uint32_t addColour;
    uint32_t blend;
    uint32_t flags;
    uint32_t vertexCount;   // top two bits ignored (4107: cell count)
    uint32_t stencil;
};
constexpr uint32_t QX_RC_SPRITE_LIST_TAIL = 20;

// 4110 and 4111 shared head (44 bytes).
struct RC_SpriteHead {
    uint32_t texture;
    uint32_t index;
    uint32_t texture2;
    uint32_t index2;
    int32_t shader;
    uint32_t layer;
    float depth;
    uint32_t colour0;
    uint32_t addColour;
    uint32_t blend;
    uint32_t flags;
};

// 4110: a screen sprite.
struct RC_ScreenSprite {
    RC_SpriteHead head;
    float corners[8];       // four (x, y)
    float uv[8];            // four (u, v)
    float extra[12];        // extra position, angle, scale
    uint32_t colours[3];    // corners 1-3
    uint32_t stencil;
};

// 4111: a 3D sprite.
struct RC_Sprite3D {
    RC_SpriteHead head;
    float corners[12];      // four (x, y, z)
    float uv[8];
    float extra[12];
    uint32_t colours[3];
    uint32_t stencil;
};

// 4112: particles.
struct RC_Particles {
    uint32_t scene;
    uint32_t stencil;
};

// One 32-byte binding of 4113.
struct RC_BatchBinding {
    uint32_t texture;
    uint32_t index;
    uint32_t type;
    uint32_t colour;
    float uv[4];
};

// 4113 head (324 bytes), then 32 bytes per binding.
struct RC_SpriteBatchHead {
    int32_t shader;
    uint32_t layer;
    float depth;
    uint32_t colour;
    uint32_t addColour;
    uint32_t blend;
    uint32_t flags;
    float corners[8];
    float uv[8];
    float extra[12];
    float further[24];      // per corner three more coordinate pairs
    float world[16];
    uint32_t bindingCount;
    uint32_t stencil;
    float shaderVector[4];
};

// One 16-byte binding of 4100.
struct RC_NodeBinding {
    uint32_t texture;
    uint16_t index;
    uint16_t type;
    uint32_t colour;
    float unused;
};

// 4100 head (168 bytes), then 16 bytes per binding.
struct RC_NodeModelHead {
    uint32_t vertexAlloc;
    uint32_t indexAlloc;
    uint32_t shader;
    uint32_t layer;
    float depth;
    uint32_t word20;
    uint32_t blend;
    uint32_t word28;
    uint32_t drawFlags;
    uint32_t space;         // 2: screen, no view and projection
    uint32_t bindingCount;
    uint32_t primitive;
    float extra[12];
    float world[16];
    uint32_t extraColour;
    uint32_t addColour;
};

// One 84-byte part entry of 4099.
struct RC_ModelPart {
    uint32_t kind;          // 0-6
    uint32_t shader;
    uint32_t bindingCount;  // at most 3
    uint32_t textures[3];
    uint32_t types[3];
    uint32_t unused[12];
};

// 4099 head (196 bytes), then 84 bytes per part entry.
struct RC_ModelHead {
    uint32_t model;
    uint32_t instance;
    uint32_t layer2;        // meshes whose material selects the second layer
    uint32_t layer;
    float position[3];
    float scale[3];
    float rotation[3];      // radians
    int32_t shader;
    uint32_t frame;
    uint32_t blend;
    uint32_t word64;
    uint32_t drawFlags;
    uint32_t extraColourCount;
    uint32_t extraColours[10];
    uint32_t word116;
    float exPosition[4];
    float exScale[4];
    float exAngle[4];
    uint32_t partCount;
    uint32_t stencil;
    int32_t textureOverrides[4];
    uint32_t secondMaterial;
};

// 4101 / 4102 ribbons. No draw function writes them; the layout is this program's:
// head, for 4102 the palette texture, then the points {x, y, z, u} and, with flag bit 0,
// one ARGB colour per point.
struct RC_RibbonHead {
    uint32_t texture;
    uint32_t index;
    uint32_t shader;
    uint32_t layer;
    uint32_t blend;
    uint32_t drawFlags;
    uint32_t word;
    uint32_t pointCount;
    float halfWidth;
    uint32_t colour;        // colour of every point without per-point colours
    uint32_t flags;         // bit 0: per-point colours follow the points
};
struct RC_RibbonPalette {
    uint32_t texture;
    uint32_t index;
};
struct RC_RibbonPoint {
    float x, y, z, u;
};

static_assert(sizeof(RC_Layer) == 32);
static_assert(sizeof(RC_Line3D) == 40);
static_assert(sizeof(RC_Line2D) == 40);
static_assert(sizeof(RC_Rect) == 72);
static_assert(offsetof(RC_Rect, z) == 40 && offsetof(RC_Rect, cornerColours) == 48 && offsetof(RC_Rect, flags) == 68);
static_assert(sizeof(RC_ImageRectSprite) == 88);
static_assert(offsetof(RC_ImageRectSprite, texRect) == 32 && offsetof(RC_ImageRectSprite, depth) == 64 &&
              offsetof(RC_ImageRectSprite, colour) == 72 && offsetof(RC_ImageRectSprite, flags) == 84);
static_assert(sizeof(RC_SpriteListVertex) == 24 && sizeof(RC_GlyphCell) == 24);
static_assert(sizeof(RC_SpriteListHead) == 68);
static_assert(offsetof(RC_SpriteListHead, scale) == 32 && offsetof(RC_SpriteListHead, vertexCount) == 60);
static_assert(sizeof(RC_SpriteHead) == 44);
static_assert(sizeof(RC_ScreenSprite) == 172);
static_assert(offsetof(RC_ScreenSprite, uv) == 76 && offsetof(RC_ScreenSprite, extra) == 108 &&
              offsetof(RC_ScreenSprite, colours) == 156 && offsetof(RC_ScreenSprite, stencil) == 168);
static_assert(sizeof(RC_Sprite3D) == 188);
static_assert(offsetof(RC_Sprite3D, uv) == 92 && offsetof(RC_Sprite3D, extra) == 124 &&
              offsetof(RC_Sprite3D, colours) == 172 && offsetof(RC_Sprite3D, stencil) == 184);
static_assert(sizeof(RC_Particles) == 8);
static_assert(sizeof(RC_BatchBinding) == 32);
static_assert(sizeof(RC_SpriteBatchHead) == 324);
static_assert(offsetof(RC_SpriteBatchHead, further) == 140 && offsetof(RC_SpriteBatchHead, world) == 236 &&
              offsetof(RC_SpriteBatchHead, bindingCount) == 300 && offsetof(RC_SpriteBatchHead, shaderVector) == 308);
static_assert(sizeof(RC_NodeBinding) == 16);
static_assert(sizeof(RC_NodeModelHead) == 168);
static_assert(offsetof(RC_NodeModelHead, drawFlags) == 32 && offsetof(RC_NodeModelHead, extra) == 48 &&
              offsetof(RC_NodeModelHead, world) == 96 && offsetof(RC_NodeModelHead, extraColour) == 160);
static_assert(sizeof(RC_ModelPart) == 84);
static_assert(sizeof(RC_ModelHead) == 196);
static_assert(offsetof(RC_ModelHead, shader) == 52 && offsetof(RC_ModelHead, drawFlags) == 68 &&
              offsetof(RC_ModelHead, extraColours) == 76 && offsetof(RC_ModelHead, word116) == 116 &&
              offsetof(RC_ModelHead, exPosition) == 120 && offsetof(RC_ModelHead, exScale) == 136 &&
              offsetof(RC_ModelHead, exAngle) == 152 && offsetof(RC_ModelHead, partCount) == 168 &&
              offsetof(RC_ModelHead, textureOverrides) == 176 && offsetof(RC_ModelHead, secondMaterial) == 192);
static_assert(sizeof(RC_RibbonHead) == 44 && sizeof(RC_RibbonPoint) == 16);

// Sprite flags shared by the sprite commands.
enum : uint32_t {
    QX_SPRITE_PALETTE = 0x1,            // binding 1 is a palette
    QX_SPRITE_TECHNIQUE_MASK = 0xF0,
    QX_SPRITE_ANCHOR_RIGHT = 0x100,
    QX_SPRITE_ANCHOR_BOTTOM = 0x200,
    QX_SPRITE_MIRROR_U = 0x1000,
    QX_SPRITE_MIRROR_V = 0x2000,
    QX_SPRITE_DEPTH_TEST = 0x10000,     // clear: depth test always passes
    QX_SPRITE_NO_DEPTH = 0x20000,
    QX_SPRITE_NO_ALPHA_TEST = 0x80000,
    QX_SPRITE_Z_ZERO = 0x100000,
    QX_SPRITE_FRONT = 0x1000000,
    QX_SPRITE_TAIL = 0x2000000,
};

// Size checks of variable records (parameters only, header excluded).
constexpr uint32_t QX_RC_MODEL_SIZE(uint32_t parts) { return 196 + 84 * parts; }
constexpr uint32_t QX_RC_NODE_MODEL_SIZE(uint32_t bindings) { return 168 + 16 * bindings; }
constexpr uint32_t QX_RC_SPRITE_LIST_SIZE(uint32_t entries) { return 88 + 24 * entries; }
constexpr uint32_t QX_RC_SPRITE_BATCH_SIZE(uint32_t bindings) { return 324 + 32 * bindings; }
