#pragma once
// A named scene object: one record of the scene-object manager's fixed pool. It carries
// everything an object needs (script state, transform, colours, drawing entries, texts,
// texture slots, resource handles), so that no object allocates anything while it lives.
// The scene body runs the object's script step and draws it (GAME_CETCObjectBase); the
// manager gives out and takes back the records (GAME_CETCManager).
//
// Matrices are row-vector matrices as the renderer uses them (points multiply on the left).
#include <cstdint>
#include <string>

#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Layout/QX_CCollision_JON.h"

struct SceneQuad;
struct QX_CNodeInst;
class GAME_CETCObjectBase;
class QX_CModelScriptInstance;

class GAME_CETCObjParam : public QX_ListNode {
public:
    // Object flags used by the step and the transform (the others belong to the draw).
    static constexpr uint32_t kFlagAttachToParent = 0x00000001;
    static constexpr uint32_t kFlagInheritAlpha = 0x00000002;
    static constexpr uint32_t kFlagInheritColor = 0x00000004;
    static constexpr uint32_t kFlagHiddenUnderParent = 0x00000040;
    static constexpr uint32_t kFlagRotateXY = 0x00000800;
    static constexpr uint32_t kFlagModel = 0x00010000;
    static constexpr uint32_t kFlagTextEffect = 0x00020000;
    static constexpr uint32_t kFlagEffect = 0x00040000;
    static constexpr uint32_t kFlagOffsetY44 = 0x00100000;
    static constexpr uint32_t kFlagOffsetY48 = 0x00200000;
    static constexpr uint32_t kFlagVisible = 0x01000000;
    static constexpr uint32_t kFlagsFromParent = 0x0F000000; // bits 24..27
    static constexpr uint32_t kFlagLegacySprite = 0x10000000;
    // Flags the draw reads and the commands set.
    static constexpr uint32_t kFlagSkipFirst = 0x00000010;
    static constexpr uint32_t kFlagHidden = 0x00000020;
    static constexpr uint32_t kFlagShadow = 0x00000080;
    static constexpr uint32_t kFlagWave = 0x00000100;
    static constexpr uint32_t kFlagWaveAlt = 0x00000200;
    static constexpr uint32_t kFlagShader50 = 0x00000400;
    static constexpr uint32_t kFlagSourceMargins = 0x00001000;
    static constexpr uint32_t kFlagModelVariant = 0x00002000;
    static constexpr uint32_t kFlagStencilWriter = 0x00004000;
    static constexpr uint32_t kFlagEntryMode = 0x00008000;
    static constexpr uint32_t kFlagShader61 = 0x00080000;
    static constexpr uint32_t kFlagOverlay = 0x00400000;
    static constexpr uint32_t kFlagHideInSpecialModes = 0x02000000;
    static constexpr uint32_t kFlagTwoPass = 0x04000000;
    static constexpr uint32_t kFlagLocalizedLine = 0x20000000;
    static constexpr uint32_t kFlagIconGlyph = 0x40000000;
    static constexpr uint32_t kFlagAlternateBase = 0x80000000;
    // The render bit a mask writer sets in itself.
    static constexpr uint32_t kRenderBitMaskWriter = 0x01000000;
    static constexpr int32_t kStencilVertices = 4;

    static constexpr int32_t kChildSlots = 32;
    static constexpr int32_t kDrawEntries = 12;
    static constexpr int32_t kTextEntries = 16;
    static constexpr int32_t kTextureSlots = 8;
    static constexpr int32_t kScriptSlots = 16;
    static constexpr int32_t kStages = 3;
    static constexpr float kTwoThirds = 0.6666670f;

    // What a drawing entry draws (DrawEntry::kind).
    enum DrawEntryKind : int32_t {
        kEntryRect = 0,              // a textured rectangle: x, y, width, height and a source rectangle
        kEntryQuadTextureScaled = 1, // a textured quad of four corners, the texture points under the slot's scale
        kEntryQuadCornersScaled = 2, // a textured quad of four corners, the corners under the slot's scale
        kEntryFill = 3,              // a filled rectangle, no texture
        kEntryLine = 4,              // a line from (x0, y0) to (x1, y1)
    };

    struct DrawEntry {
        int32_t kind;                // DrawEntryKind
        int32_t textureSlot;
        float geometry[8];
        float source[8];
        float geometryVelocity[8];
        float sourceVelocity[8];
        int32_t colorMode;
        uint32_t color;
        uint32_t addColor;
        int32_t stripCount;
        float depthOffset;
        int32_t blend;
        int32_t stageCount;
        int32_t shaderParam;
    };

    // A text line of the object; the values in brackets are those of a new entry.
    struct TextEntry {
        const char* text;          // none: the entry is skipped (null)
        char buffer[320];
        int32_t lineOption;        // (0)
        int32_t fontSelector;      // 0xffff none, below 16 a scene font slot, else a system font + 16 (0xffff)
        uint32_t drawWord;         // (0)
        float x, y;                // object space (0, 0)
        float scale;               // (1.0)
        float lineWidth;           // (1.0)
        uint32_t color;            // ARGB (0xFFFFFFFF)
        uint32_t addColor;         // ARGB (0)
        float depthOffset;         // (0)
        int32_t params[4];         // (0, 0, 0, -1)
        int32_t shaderSelector;    // 0 or more selects shader parameter 50 (-1)
        int32_t further;           // (0)
        float furtherFloat;        // (0)
        uint8_t background;        // (0)
        float backgroundScale;     // (1.0)
        uint32_t backgroundColor;  // (0xFF000000)
        int32_t backgroundWords[2];
    };
    static void ResetTextEntry(TextEntry& entry);

    struct TextureSlot {
        int32_t handle;
        int32_t image;
        int32_t companionHandle;
        int32_t companionValue;
        int32_t width;
        int32_t height;
        int32_t sceneWords[2];
        int32_t stencilClass;
        uint8_t byte;
    };

    // One of the object's value tracks: two words, four blocks of eight words and eight
    // closing words, whose meaning belongs to the object's value animation. Reset by
    // ResetValueTrack; the object holds kValueTracks of them.
    struct ValueTrack {
        int32_t head[2];
        int32_t blocks[4][8];
        int32_t tail[8];
    };
    static constexpr int32_t kValueTracks = 12;

    struct Stage {
        int32_t texture;
        float x, vx, y, vy, w, vw, h, vh;
        uint32_t color, colorFrom, colorTo;
        float param, paramVelocity;
        int32_t mode;
    };

    GAME_CETCObjParam();

    // Every field back to its value after a reset; the id, the model render flags, the 16
    // script slots, the last started slot, the alpha mode, the second alpha factor and the
    // two 16-bit work values keep their contents.
    void Reset();
    // Those kept values back to a new record's (a script's reset command sets them; a record
    // of a new manager has never had them set). The manager also forgets them when it takes
    // a record for the other group than the one that last held it (see `keptGroup`).
    void ForgetKeptValues();

    // Switches to the entry held by script slot `slot` (0..15): from a command the program
    // counter becomes -1 (the interpreter's advance runs the entry's first command next),
    // from outside 0. 0 for a slot above 15 or an invalid entry index in it, else 1.
    int32_t StartScript(int32_t slot, int32_t fromCommand);
    // Switches to entry `index` of the own group's script (as from a command). 0 for an
    // invalid index (nothing changes).
    int32_t JumpToEntry(int32_t index);

    GAME_CETCObjParam* CreateChildByID(int32_t entry);
    GAME_CETCObjParam* CreateChildByName(const char* name);
    // The object with the parent id in the own group, or null.
    GAME_CETCObjParam* GetParent() const;
    bool IsDisposable() const { return finished != 0 && childCount == 0; }
    float GetDrawAlpha() const { return alphaMode == 1 ? alpha * secondAlpha : alpha; }
    float GetDepth() const { return (priority1 + priority2 + 20000.0f) / 40000.0f; }

    // The layout of that index in the own group's layout table, and its images in the
    // texture slots.
    void SetSpriteLayout(int32_t layoutIndex);
    void SetTextureSlot(int32_t slot, int32_t handle, int32_t image, int32_t companionHandle, int32_t companionValue);
    // Source 0: the scene-object textures; 1: the legacy resident images; others nothing.
    void SetImageFrom(int32_t slot, const char* name, int32_t source);
    void SetImage(int32_t slot, const char* name) { SetImageFrom(slot, name, 0); }
    void SetImageWithValue(int32_t slot, const char* name, int32_t value);
    void SetImageByResidentName(int32_t slot, const char* name) { SetImageFrom(slot, name, 1); }

    void InvalidateMatrix() { matrixBuilt = 0; }
    // Builds the world matrix (nothing when already built this frame); parents first.
    void UpdateMatrix();
    void ClearStencilShape() { stencilVertexCount = 0; }
    // The legacy sprite's scales move by their velocities; the pivot follows them.
    void IntegrateLegacySprite();
    // Turns the object into render requests for this frame: its parts, main image and
    // drawing entries, then its icon glyph, texts, model and effect. With useGivenDepth
    // every element takes `depth`. 0 when suppressed by flag 0x02000000, else 1.
    int32_t Draw(int32_t useGivenDepth, float depth);
    // 0 without a stencil reference, else the reference | 0x10200 (draw where it is set).
    int32_t GetStencilTest() const { return stencilReference == 0 ? 0 : (stencilReference | 0x10200); }
    // The stencil shape as a rectangle that writes the reference (nothing without vertices).
    void DrawStencilShape();
    // Adds a vertex; a fifth is refused with the fatal report.
    void SetStencilShape(float x, float y);
    // One textured element as the draw has built it (corners, texture points, colours).
    struct DrawElement;
    // The shader-46 element: the stage texture scrolled by the frame counter; the stage
    // count is 0 afterwards. Nothing when the element's texture list is missing.
    void DrawScrollStage(const DrawElement& element);

    // The running entry's name, at most 31 characters (empty when none runs).
    std::string GetEntryName() const;

private:
    // Element i of the sequence (a part, the main image or a drawing entry) and its passes.
    void DrawOneElement(int32_t element, int32_t parts, bool entryMode, int32_t a8, uint32_t base, int32_t stencil,
                        uint32_t flagsAtEntry, int32_t useGivenDepth, float givenDepth);
    // The steps of one element: its texture (false: nothing to draw), its blend and colours,
    // its corners and texture points, their placement by the world matrix, then the request
    // of its kind (a fill, a line or the textured element) and the shadow and overlay passes.
    bool TakeElementTexture(DrawElement& e, int32_t element) const;
    void TakeElementColour(DrawElement& e, int32_t element, int32_t a8) const;
    void BuildElementGeometry(DrawElement& e, int32_t element);
    void PlaceElement(DrawElement& e) const;
    void SubmitFill(const DrawElement& e, int32_t stencil) const;
    SceneQuad SubmitTextured(DrawElement& e, uint32_t base, int32_t stencil);
    void DrawExtraPasses(const DrawElement& e, const SceneQuad& quad, uint32_t flagsAtEntry) const;
    // The icon glyph, the texts (or the localized line), the model and the effect.
    void DrawTexts(float a0, uint32_t base, int32_t stencil, uint32_t flagsAtEntry);
    void DrawTextEntry(const TextEntry& text, int32_t a8, uint32_t base, int32_t stencil, uint32_t flagsAtEntry);
    // Poses the model's node groups for this frame: each group steps its event, plays the
    // motion file the event chose (value 5, through its motion table) or else its own
    // motion at the frame counter, and starts the particle effects the event queued.
    void PoseModel();
    // The event's queued particle commands (kind 0: particle table entry, node): each effect
    // starts at the event's position placed by that node, the object's scale and 3D position.
    void EmitModelParticles(const QX_CNodeInst& node, const QX_CModelScriptInstance& player);

public:

    // ---- The record ------------------------------------------------------------------
    int32_t id = 0;
    int32_t stateWord;
    int32_t parentId;
    int32_t childCount;
    GAME_CETCObjParam* children[kChildSlots];
    int32_t group;
    uint32_t frameCounter;
    uint32_t flags;
    uint32_t modelRenderFlags = 0x30000000;
    // Set by owners whose model's look is chosen per object (the club room's tiles and wall):
    // texture slot 0, when it holds a list, replaces the model's first stage texture.
    bool modelTakesSlotTexture = false;
    QX_CCollision_JON layout;
    DrawEntry entries[kDrawEntries];
    int32_t entryCount;
    char textBuffer[512];
    TextEntry texts[kTextEntries];
    int32_t textCount;
    float sourceMargins[4];
    int32_t partLimit;
    struct LegacySprite {
        float scale[2];
        float centre[2];
        float scaleVelocity[2];
        float factor[2];
        float extra[2];
        uint8_t kind;              // 0 centred rectangle, 1 plain
        int32_t rect[4];           // kind 0: x, y, width, height
    } legacy;
    int32_t matrixBuilt;
    float world[16];
    float position[2], positionVelocity[2];
    float offset[2], offsetVelocity[2];
    float scale[2], scaleVelocity[2];
    float pivot[2];
    float position3D[3];
    float rotationZ, rotationZVelocity, rotationX, rotationXVelocity, rotationY, rotationYVelocity;
    float depth, depthVelocity;
    float alpha, alphaVelocity;
    uint32_t color, colorFrom, colorTo;
    float colorParam, colorParamVelocity;
    uint32_t addColor, addColorFrom, addColorTo;
    float addParam, addParamVelocity;
    float priority1, priority2;
    int32_t mirrorX, mirrorY;
    int32_t variable;
    uint32_t renderBits;
    int32_t blend;
    int32_t renderLayer;
    struct Distortion {
        int32_t texture;
        float scales[2];
        float value;
        float strength, strengthVelocity;
        float phase, phaseVelocity;
        int32_t overrideFlag;
        float overrides[4];
    } distortion;
    int32_t maskTargetId;
    int32_t stageCount;
    Stage stages[kStages];
    int32_t stageSelector;
    // Script state.
    const uint8_t* runningEntry;  // the entry's record in the script file
    const uint8_t* firstCommand;  // its first command in the script file
    int32_t commandCount;         // read from the record when the entry starts
    int32_t entryIndex;
    int32_t programCounter;
    int32_t waitCounter;
    int32_t finished;
    int32_t suspended;
    int32_t labels[8];
    int32_t scriptFlags[8];
    int32_t loopCounters[8];
    int8_t registers[8];
    int32_t paramWords[8];
    uint8_t paramBytes[8];
    // Set once the object has been reported for running too many commands in a frame.
    int32_t commandLimitReported;
    int32_t textEffect;
    int32_t modelHandle;
    int32_t modelInstance;
    int32_t modelFile;
    int32_t effectId;
    TextureSlot textures[kTextureSlots];
    float textureScales[kTextureSlots];
    uint8_t workByte;
    int32_t shaderId;
    float positionScale, pivotScale, partScale;
    int32_t overlayHandle, overlayValue;
    int32_t workWords[3]; // the last two also set together as 16-bit values by a command
    int32_t alphaMode = 0;
    int32_t lastStartedSlot = -1;
    int32_t scriptSlots[kScriptSlots] = {};
    float secondAlpha = 1.0f;
    // The group whose script the kept values belong to: the slots are entry indices of that
    // group's script, and the reaction flag and selectors were set by it.
    int32_t keptGroup = 0;
    int32_t stencilSetReference, stencilReference;
    float stencilShape[4][2];
    int32_t stencilVertexCount;
    uint32_t savedColor;
    ValueTrack valueTracks[kValueTracks];

    // ---- What a scene body keeps on its objects (the match HUD) ----------------------------
    // A painter the body runs after drawing the object (null: none).
    using DrawCallback = void (*)(GAME_CETCObjectBase& body);
    // The object's player (-1: its parameter word 0 names it).
    int8_t playerByte = -1;
    DrawCallback drawCallback = nullptr;
    // A value the painters read and its per-frame step.
    float auxValue = 0.0f, auxStep = 0.0f;
    // Survival run: 1 when the object follows the survival HUD's state, and its link kind.
    int32_t survivalLink = 0, survivalLinkKind = 0;
    // A player's 64-bit platform user id an object shows (a profile card's name), 0 none.
    uint64_t userIdValue = 0;
    // A body's work area beside the eight parameter words (its work words): three latch
    // words (effects that start once per occurrence) and two float words.
    int32_t latchWords[3] = {};
    float workFloats[2] = {};
};

// Two words 0, the four blocks 0, then the closing words 1, -1, 0, 1, 0, -1, -1, 5.
void ResetValueTrack(GAME_CETCObjParam::ValueTrack& track);
