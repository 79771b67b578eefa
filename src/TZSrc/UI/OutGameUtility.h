#pragma once
// Small services the out-game screens share (profile, online rooms and rankings, shop, club
// room, match set-up, story menu, survival hub): a counted wait for scripted UI sequences,
// values chosen by the language setting, icons and texts drawn at a scene script object,
// setting an object's text, the display-name option, a character's open state and a
// wrap-around index. Several screens know these by other names; docs/ui.md lists them.
//
// Script objects are placed in 1920 x 1080 script units; the draws here bring them to the
// 1280 x 720 drawing space by the factor kObjectToScreen.
#include <cstdint>
#include <functional>

class GAME_CETCObjParam;
struct TextDrawParam;
struct TextTransform;

constexpr float kObjectToScreen = 0.666667f;

namespace Scene::Common::UI::Utility {

// Counts frames for a scripted sequence and then runs its hook: Start (frames, hook), then
// one Update per frame answers true while waiting; from the frames-th call on every Update
// runs the hook and answers false.
class WaitState {
public:
    virtual ~WaitState() = default;
    virtual void Enter() {}
    virtual void Leave() {}
    virtual bool Update();
    // What the owning screen does when the wait is over (the stored callable by default).
    virtual void OnDone()
    {
        if (m_onDone)
            m_onDone();
    }

    void Start(int32_t frames, std::function<void()> onDone);
    int32_t Frames() const { return m_frames; }
    int32_t Count() const { return m_count; }

private:
    int32_t m_frames = 0;
    int32_t m_count = 0;
    std::function<void()> m_onDone;
};

} // namespace Scene::Common::UI::Utility

// printf into a 64-byte buffer, cut to it and terminated; the length printf answers, -1 on
// an error.
int32_t FormatText64(char (&buffer)[64], const char* format, ...) __attribute__((format(printf, 2, 3)));

// The object's depth: its two depth values plus 20,000, over 40,000 (the script range
// -20,000 .. 20,000 maps to 0 .. 1).
float GetObjectDepth(const GAME_CETCObjParam& object);

// One of five values by the language setting: Japanese a; English, French, Italian, German
// and Spanish b; traditional Chinese c; simplified Chinese d; Korean e; any other 0.
int32_t PickIntByLanguage(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
float PickByLanguage(float a, float b, float c, float d, float e);
// The language's font group: 0 Japanese; 1 English, French, Italian, German, Spanish;
// 2 traditional Chinese; 3 simplified Chinese; 4 Korean; 5 any other.
int32_t GetLanguageFontGroup();

// Where an object draws: its scale multiplied up the parent chain and its position carried
// up it (at each parent: parent position + child position x parent scale, the product
// skipped for a scale of exactly 1), in script units.
struct ObjectPlacement {
    float x = 0.0f, y = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
};
ObjectPlacement GetObjectPlacement(const GAME_CETCObjParam& object);
// One step of that: the placement so far (the child's) carried into the parent's.
ObjectPlacement CarryPlacement(const ObjectPlacement& child, const GAME_CETCObjParam& parent);
// Where an icon at that placement goes in the drawing space: the position x 2/3 plus the
// offset.
void GetObjectIconPosition(const ObjectPlacement& placement, float offsetX, float offsetY, float out[2]);

// Icon `icon` of the icon sheet at the object (its placement x 2/3 plus the offset),
// coloured RGB with the object's draw alpha times `alpha` (0..255), at the object's depth
// (0.01 nearer when inFront) and layer.
void DrawObjectIconEx(const GAME_CETCObjParam& object, int32_t icon, float offsetX, float offsetY, uint32_t rgb,
                      int32_t alpha, bool inFront);
void DrawObjectIcon(const GAME_CETCObjParam& object, int32_t icon, float offsetX, float offsetY);
// The greyed icon: RGB 0x48404D at alpha 76, in front.
void DrawObjectIconFaint(const GAME_CETCObjParam& object, int32_t icon, float offsetX, float offsetY);
// A UTF-16 string (a saved name) at the object's summed position x 2/3, unscaled, white with
// the object's draw alpha, AND the mask (callers pass 0xFFFFFFFF).
void DrawObjectWideText(const GAME_CETCObjParam& object, const char16_t* text, uint32_t colourMask);
// The width of the object's current text id (drawing-space units; x 1.5 in script units).
int32_t MeasureObjectText(const GAME_CETCObjParam& object, bool inScriptUnits);
// The object's text buffer filled and made its current text: formatted from (text, byte)
// with FormatText64, or the text copied as it is (cut to the buffer).
void SetObjectTextFormatted(GAME_CETCObjParam& object, const char* format, const char* text, int32_t byte);
void SetObjectText(GAME_CETCObjParam& object, const char* text);

// Decodes a zero-terminated UTF-8 text into `out`, at most maxCount units with the
// terminator; a character beyond the basic plane takes two units. False for an invalid or
// incomplete sequence (overlong forms, surrogates and values past U+10FFFF included) or a
// text that does not fit; `out` is then empty, never an unterminated half text.
bool DecodeMultiByteText(char16_t* out, size_t maxCount, const char* text);

// A text request cleared as a new one with its glyph scale at 0/0 (the caller sets it),
// then the number, alignment, text id, first inserted id, layer and the draw-mode word
// (flags | 0x10200); size 36 and colour 0xFF000000.
void InitTextDrawParamEx(TextDrawParam& param, int32_t value, int32_t anchor, const char* textId, const char* id,
                         int32_t layer, uint32_t flags);
// The draw transform reset, its matrix scale (sx, sy, 1) then translation (x, y, 0).
void MakeScaleTranslateMatrix(TextTransform& transform, float x, float y, float scaleX, float scaleY);
// The draw transform reset; answers it.
TextTransform& InitSpriteDrawParam2(TextTransform& transform);

// 0 for a character without any scout condition; with one: 1 when it may be scouted now but
// is not yet, 0 when scouted, 2 while its condition is not met.
int32_t GetCharacterOpenState(int32_t character);
// The display-name option (save word at byte 88) is 0: the saved name shows, not the
// platform's user name.
bool IsSaveOption22Off();
// value below lo gives hi, above hi gives lo, else value.
int32_t WrapIndex(int32_t value, int32_t lo, int32_t hi);
