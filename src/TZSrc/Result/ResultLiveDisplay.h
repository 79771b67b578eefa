#pragma once
// The commentator's line on the result screens: the draw callback that a result body
// gives a script object (class command 10298) and that draws the live commentary
// manager's current line at the object, typed out as far as the manager has come, and the
// general routine that draws a localized text with a script object's transform, font,
// depth and colour. The final result reaches its live manager through
// ResultSceneReference, the interim result through InterimSceneReference.
#include <cstdint>

class GAME_CETCObjectBase;
class GAME_CETCObjParam;
class game_LiveManagerRemake;

// The interim result's live manager, for its objects' callbacks. Set by the interim
// scene's set-up; nothing clears it and nothing outside the interim scene reads it.
class InterimSceneReference {
public:
    static InterimSceneReference& GetInstance();
    game_LiveManagerRemake* live = nullptr;
};

// A text drawn at a script object (DrawTextAtObject): what to draw and how to place it.
struct ObjectTextRequest {
    static constexpr int32_t kArguments = 5;
    float x = 0.0f, y = 0.0f;                  // layout units (1920 x 1080)
    const char* text = nullptr;                // a text id or a string, at most 32 bytes
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t outlineColour = 0xFF000000u;
    float outlineWidth = 1.0f;
    int32_t fontChoice = 0;                    // 0 the main font, 1 the user-ID font
    int32_t alignH = 0;                        // 0 left, 1 centre, 2 right of x
    int32_t alignV = 1;                        // 1 centred on y, 4 above it, other values below
    int32_t option = 0;
    uint32_t flags = 0;
    const char* arguments[kArguments] = {};    // null: the request's default
    int32_t extra = 0;
    float shown = -1.0f;                       // characters shown; negative: all
    int32_t width = -1;                        // 0 or more: wrap (at 960)
};

// Draws the request at `object` (its scale, rotation, first priority and font number);
// the drawn width and height in layout units into outSize (may be null). Texts and
// arguments longer than their 32-byte fields are cut.
void DrawTextAtObject(float outSize[2], const GAME_CETCObjParam& object, const ObjectTextRequest& request);

// The live line's vertical offset (layout units) by language setting 0..8; 0 otherwise.
float GetLiveLineOffsetY(int32_t language);
// The live line of `live` at the body's current object (nothing while no line plays or
// no character is shown yet).
void DrawLiveLineAtObject(GAME_CETCObjectBase& body, const game_LiveManagerRemake* live);
// The two callbacks: the final result's and the interim result's live manager.
void DrawResultLiveText(GAME_CETCObjectBase& body);
void DrawInterimLiveText(GAME_CETCObjectBase& body);

// Tests see each request instead of the text layer (null: the layer again).
void SetObjectTextRecorder(void (*recorder)(const GAME_CETCObjParam& object, const ObjectTextRequest& request));
