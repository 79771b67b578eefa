/*
 * Animates and draws the story menu's scenario and chapter buttons. Update advances the cursor
 * pulse of a selected button, while Draw, through BeginDraw, advances the pressed animation and
 * then lays out images and text from the resulting scales. Pulse and press share one key table
 * with a single frame counter and index, so only one of them may run at a time and a press has to
 * restart the keys. Image calls end in DrawNamedImage, which skips missing names, and menu sounds
 * go through a replaceable player function.
 */
#include "TZSrc/Scene/AdvMenu/StoryMenuButtons.h"

#include <cstring>

#include "platform/Math.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuDraw.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::AdvMenu {

namespace story_draw {

namespace {
void PlayThroughFrontEnd(const char* file) { PlaySeByName(MakeName32(file)); }
// Never null: it starts at the default player, and SetMenuSoundPlayer turns a null argument back
// into that default. PlayMenuSound can therefore call it without a check.
void (*g_soundPlayer)(const char*) = PlayThroughFrontEnd;
} // namespace

void PlayMenuSound(const char* file) { g_soundPlayer(file); }
void SetMenuSoundPlayer(void (*player)(const char* file)) { g_soundPlayer = player ? player : PlayThroughFrontEnd; }

int32_t LanguageSetting() { return CSaveDataManager::GetInstance()->GetLanguage(); }

void DrawNamedImage(const char* image, const float rect[4], const float insets[4], float scaleX, float scaleY,
                    uint32_t colour, float depth, int32_t layer, int32_t flags, const TextTransform* transform)
{
    // A null, empty or unknown name draws nothing. The buttons rely on this for optional parts,
    // such as the clear mark of a chapter that has none.
    int32_t handle = -1;
    if (!image || !image[0] || !Common::UI::FindUIImage(image, &handle))
        return;
    DrawSprite2D(handle, rect, insets, depth, layer, colour, 1, 0, transform, 0, flags, 0, scaleX, scaleY);
}

} // namespace story_draw

namespace {

namespace sd = story_draw;
namespace m = plat::math;

// A named image centred on the design point (cx, cy) of the button's origin (ox, oy),
// design size w x h scaled by (sx, sy).
void DrawButtonPart(const char* image, float ox, float oy, float cx, float cy, float w, float h,
                    const float insets[4], float sx, float sy, uint32_t colour, float depth, int32_t layer,
                    int32_t flags, const TextTransform* block = nullptr)
{
    // The scale moves the top left corner but is left out of the width and height, because
    // DrawSprite2D receives sx and sy separately; multiplying it in here as well would apply it
    // twice. For a plate 626 wide centred on 338 at scale 0.85, the left edge lies at 338 - 266.05
    // = 71.95 design pixels.
    const float rect[4] = {ox + (cx - w * sx / 2.0f) * sd::kToScreen, oy + (cy - h * sy / 2.0f) * sd::kToScreen,
                           w * sd::kToScreen, h * sd::kToScreen};
    sd::DrawNamedImage(image, rect, insets, sx, sy, colour, depth, layer, flags, block);
}

// The select frame's draw block: identity, alpha factors 1, the alternative blend.
TextTransform SelectFrameBlock()
{
    TextTransform block;
    block.words[0] = 1;
    return block;
}

// The buttons' texts: scale(sx, sy) then a move to the origin plus the design offset.
TextTransform ButtonTextMatrix(float ox, float oy, float dx, float dy, float sx, float sy, float depth)
{
    TextTransform t;
    // The offset itself is not scaled, so a caller whose text must follow a shrinking plate has to
    // work sx and sy into dx and dy.
    const m::Matrix matrix =
        m::Scaling(sx, sy, 1.0f) * m::Translation(ox + dx * sd::kToScreen, oy + dy * sd::kToScreen, depth);
    std::memcpy(t.matrix, matrix.data(), sizeof t.matrix);
    return t;
}

} // namespace

void CopyName32(char (&out)[32], const char* text)
{
    // Clearing first supplies the terminator, since strncpy adds none when the text fills all 31
    // characters. It also means `text` must not point into `out`.
    std::memset(out, 0, sizeof out);
    if (text)
        std::strncpy(out, text, sizeof out - 1);
}

// ---- Keys ---------------------------------------------------------------------------------

ButtonAnimationKeys::ButtonAnimationKeys(float baseHeight)
{
    const float h = baseHeight;
    // With a base height of 220 the pulse grows from 626x220 to 642x236 by frame 20, holds to 22,
    // shrinks back by 40 and rests until 50. Within each run the frames must rise strictly, or the
    // interpolation divides by zero. The pressed size and pressed scale runs must also keep
    // identical frames (0, 1, 2, 5, 7, 10), because StepPressed takes its time from the size keys
    // alone.
    const Key table[kKeyCount] = {
        {0, 626, h, 1},       {20, 642, h + 16, 1}, {22, 642, h + 16, 1}, {40, 626, h, 1},  {50, 626, h, 1},
        {0, 642, h + 16, 1},  {1, 642, h + 16, 1},  {2, 622, h - 4, 1},   {5, 626, h, 1},   {7, 626, h, 1},
        {10, 626, h, 1},      {0, 1, 1, 1},         {1, 1, 1, 1},         {2, 1, 1, 1},     {5, 0.85f, 0.85f, 1},
        {7, 0.85f, 0.85f, 1}, {10, 1, 1, 0},
    };
    std::memcpy(keys, table, sizeof keys);
}

void ButtonAnimationKeys::StepPulse(float* width, float* height)
{
    // Key index + 1 is read below, so the index has to stay under 4: key 5 already belongs to the
    // pressed size.
    if (index >= uint32_t(kPulseLast))
        Restart();   // a press ended elsewhere in the table: the pulse starts over
    // Counting comes before interpolating, so the first call shows frame 1: t = 1/20 and the width
    // is 626.8.
    ++counter;
    const Key& from = keys[kPulseFirst + index];
    const Key& to = keys[kPulseFirst + index + 1];
    const float t = (float(counter) - from.frame) / (to.frame - from.frame);
    *width = sd::Lerp(from.a, to.a, t);
    *height = sd::Lerp(from.b, to.b, t);
    // The frame that reaches a key still shows that key's value, and the next call starts the
    // following segment. The last segment ends at frame 50, so one cycle takes 50 calls.
    if (float(counter) >= to.frame) {
        ++index;
        if (index >= uint32_t(kPulseLast)) {
            index = 0;
            counter = 0;
        }
    }
}

// Ten calls play the animation, with the index moving on at frames 1, 2, 5, 7 and 10. The eleventh
// call finds index 5, rewinds the keys and reports done.
ButtonAnimationKeys::PressedStep ButtonAnimationKeys::StepPressed()
{
    PressedStep step;
    // A done step carries default sizes of 0, so the caller must test `done` before using the
    // other values.
    if (index >= kPressedSegments) {
        Restart();
        step.done = true;
        return step;
    }
    ++counter;
    const Key& sizeFrom = keys[kPressedSizeFirst + index];
    const Key& sizeTo = keys[kPressedSizeFirst + index + 1];
    const Key& scaleFrom = keys[kPressedScaleFirst + index];
    const Key& scaleTo = keys[kPressedScaleFirst + index + 1];
    // One t serves both size and scale. On frame 3 the segment runs from 2 to 5, so t = 1/3, the
    // width is about 623.3 and the scale is 0.95.
    const float t = (float(counter) - sizeFrom.frame) / (sizeTo.frame - sizeFrom.frame);
    step.width = sd::Lerp(sizeFrom.a, sizeTo.a, t);
    step.height = sd::Lerp(sizeFrom.b, sizeTo.b, t);
    step.scaleX = sd::Lerp(scaleFrom.a, scaleTo.a, t);
    step.scaleY = sd::Lerp(scaleFrom.b, scaleTo.b, t);
    step.frameAlpha = sd::Lerp(scaleFrom.c, scaleTo.c, t);
    if (float(counter) >= sizeTo.frame)
        ++index;
    return step;
}

// ---- Shared button ------------------------------------------------------------------------

StoryButtonBase::StoryButtonBase(float itemHeight, float baseHeight, bool pulseRestoresFrame)
    : m_keys(std::make_unique<ButtonAnimationKeys>(baseHeight)), m_baseHeight(baseHeight),
      m_pulseRestoresFrame(pulseRestoresFrame)
{
    // The two heights are separate measures: itemHeight is the list element's height, while
    // baseHeight is the plate height in design pixels that the keys and the pulse ratio use. A
    // scenario button has 85.333 and 142.
    height = itemHeight;
    maskValue = 5;
    selectable = 1;
    alpha = 0xFF;
    scale = 1.0f;
}

// Cancels a running press and makes the select frame opaque again. Selection, pulse factors, text
// and clear state are left as they were.
void StoryButtonBase::Initialize()
{
    m_pressed = 0;
    m_pressedScale[0] = m_pressedScale[1] = 1.0f;
    m_frameAlpha = 1.0f;
    m_keys->Restart();
}

void StoryButtonBase::SetSelect(bool selected)
{
    // The pulse factors return to 1 at once, but the keys are not rewound, so the next Update
    // carries the pulse on from its current frame.
    m_selected = selected ? 1 : 0;
    m_pulse[0] = m_pulse[1] = 1.0f;
}

// The restart is needed because the pulse leaves its own counter and index behind; an index of 3
// would begin the press at its fourth segment. The animation advances only while the button is
// selected and drawn, so IsPressed stays true until those draws finish it or Initialize clears it.
void StoryButtonBase::StartPressed()
{
    m_pressed = 1;
    m_keys->Restart();
}

void StoryButtonBase::SetTextId(const char* textId) { CopyName32(m_textId, textId); }

void StoryButtonBase::Update()
{
    // The pulse pauses during a press, since both would otherwise advance the same counter.
    if (!m_selected || m_pressed)
        return;
    float w = 0.0f, h = 0.0f;
    m_keys->StepPulse(&w, &h);
    // Sizes become factors of the resting plate: 642 / 626 is about 1.026, and 236 / 220 about
    // 1.073.
    m_pulse[0] = w / kPlateWidth;
    m_pulse[1] = h / m_baseHeight;
    // A press ends with the frame alpha at 0. When the flag is set, the first pulse step
    // afterwards shows the frame again; otherwise it stays hidden until Initialize or another
    // press.
    if (m_pulseRestoresFrame)
        m_frameAlpha = 1.0f;
}

// Each Draw plays one animation frame, so drawing a button twice in a frame would double the speed
// of its press.
void StoryButtonBase::StepPressedForDraw()
{
    if (!m_selected || !m_pressed)
        return;
    const ButtonAnimationKeys::PressedStep step = m_keys->StepPressed();
    // The values of frame 10 stay in place here: scale and pulse 1, frame alpha 0.
    if (step.done) {
        m_pressed = 0;
        return;
    }
    m_pressedScale[0] = step.scaleX;
    m_pressedScale[1] = step.scaleY;
    m_frameAlpha = step.frameAlpha;
    // The pressed scale is multiplied in because DrawSelectFrame uses only the pulse factors. At
    // frame 5 the size is back to 626 and the scale is 0.85, so the frame shrinks to 0.85 along
    // with the plate.
    m_pulse[0] = step.width / kPlateWidth * step.scaleX;
    m_pulse[1] = step.height / m_baseHeight * step.scaleY;
}

// Steps the press before reading the scales, so the picture shows the current animation frame.
// Call it once per Draw.
StoryButtonBase::Look StoryButtonBase::BeginDraw()
{
    StepPressedForDraw();
    Look look;
    look.sx = m_pressedScale[0];
    look.sy = m_pressedScale[1];
    look.a = alpha;
    look.flags = int32_t(m_drawFlags);
    look.selected = m_selected != 0;
    look.white = sd::WithAlpha(sd::kWhiteRgb, look.a);
    return look;
}

void StoryButtonBase::DrawSelectFrame(float x, float y, float cx, float cy, float depth, int32_t layer) const
{
    if (!m_selected)
        return;
    const TextTransform block = SelectFrameBlock();
    const float frameInsets[4] = {42.0f, 46.0f, 44.0f, 36.0f};
    // The fade multiplies the button's own alpha and is cut to a whole number, so a
    // half-transparent button never gets a frame stronger than itself.
    DrawButtonPart("Common_SelectFrame.hip", x, y, cx, cy, kPlateWidth, m_baseHeight, frameInsets, m_pulse[0], m_pulse[1],
                sd::WithAlpha(sd::kWhiteRgb, uint32_t(m_frameAlpha * float(alpha))), depth, layer, 0, &block);
}

const char* StoryButtonBase::ClearMarkImage(int32_t clearState)
{
    switch (clearState) {
    case 1:
        return "Story_ClearIcon_00.hip";
    case 2:
        return "Story_ClearIcon_01.hip";
    default:
        return nullptr;
    }
}

// ---- Chapter button -----------------------------------------------------------------------

ChapterButtonElement::ChapterButtonElement() : StoryButtonBase(kHeight, 220.0f, false) {}

// A language without a case takes the default, here and in TitleOffsetFor.
int32_t ChapterButtonElement::NumberOffsetFor(int32_t language)
{
    switch (language) {
    case 0:
    case 2:
        return 4;
    case 3:
        return 5;
    default:
        return 3;
    }
}

int32_t ChapterButtonElement::TitleOffsetFor(int32_t language)
{
    switch (language) {
    case 0:
        return 0;
    case 2:
        return 10;
    case 3:
        return 13;
    case 4:
        return 9;
    default:
        return 4;
    }
}

void ChapterButtonElement::Draw(float x, float y, float depth, int32_t layer)
{
    // These names bind by position, so they must follow the member order of Look; reordering that
    // struct would swap values without an error wherever the types convert.
    const auto [sx, sy, a, flags, selected, white] = BeginDraw();

    const float plateInsets[4] = {48.0f, 48.0f, 32.0f, 32.0f};
    DrawButtonPart(selected ? "Common_BattleButton_01.hip" : "Common_BattleButton_00.hip", x, y, 338.0f, 106.5f,
                626.0f, 220.0f, plateInsets, sx, sy, white, depth, layer, flags);
    const float patternInsets[4] = {0.0f, 0.0f, 256.0f, 256.0f};
    // Distances from the plate's centre are scaled along with the parts, which keeps the layout
    // together during a press: at 0.85 the pattern's centre moves from 535 to 505.45.
    DrawButtonPart(selected ? "Story_BattlePattern_01.hip" : "Story_BattlePattern_00.hip", x, y, 338.0f + 197.0f * sx,
                106.5f, 256.0f, 256.0f, patternInsets, sx, sy, white, depth, layer, flags);
    const float lineInsets[4] = {4.0f, 0.0f, 25.0f, 32.0f};
    DrawButtonPart("Common_White_00.hip", x, y, 338.0f, 106.5f - 50.0f * sy, 590.0f, 2.0f, lineInsets, sx, sy,
                sd::WithAlpha(selected ? 0xD3B547u : 0xB5B2C0u, a), depth, layer, flags);
    const float markInsets[4] = {0.0f, 0.0f, 256.0f, 64.0f};
    DrawButtonPart(ClearMarkImage(m_clearState), x, y, 338.0f + 160.0f * sx, 106.5f - 75.0f * sy, 256.0f, 64.0f,
                markInsets, sx, sy, white, depth, layer, flags);
    DrawSelectFrame(x, y, 338.0f, 106.5f, depth, layer);
    const float checkInsets[4] = {0.0f, 0.0f, 64.0f, 64.0f};
    DrawButtonPart("Common_CheckIcon.hip", x, y, 338.0f - 266.0f * sx, 106.5f - 73.0f * sy, 64.0f, 64.0f, checkInsets,
                sx, sy, sd::WithAlpha(sd::kTextBrown, a), depth, layer, flags);

    const int32_t language = sd::LanguageSetting();
    {
        // The offsets make the text shrink about the plate's centre: -52 + 390 = 338 and -123.5 +
        // 230 = 106.5. At scale 0.85 the text's x offset moves from -52 to 6.5. The language
        // offset is added unscaled.
        const TextTransform t = ButtonTextMatrix(x, y, -52.0f + 390.0f * (1.0f - sx),
                                           -123.5f + 230.0f * (1.0f - sy) + float(NumberOffsetFor(language)), sx,
                                           sy, depth);
        TextDrawParam number;
        number.renderLayer = layer + 1;
        number.textId = "Story_Chapter_image_1";
        number.number = m_number;
        number.colour = sd::WithAlpha(sd::kTextBrown, a);
        number.renderParam = flags;
        number.transform = &t;
        cons_LocalizeText::DrawTextInLine(&number, 30.0f * sx, 1, 0);
    }
    {
        // The same centre is reached with the title's own numbers: -72 + 410 = 338 and -33.5 + 140
        // = 106.5. Changing one number of a pair alone makes the title drift during a press.
        const TextTransform t = ButtonTextMatrix(x, y, -72.0f + 410.0f * (1.0f - sx),
                                           -33.5f + 140.0f * (1.0f - sy) + float(TitleOffsetFor(language)), sx, sy,
                                           depth);
        TextDrawParam title;
        title.renderLayer = layer + 1;
        title.textId = m_textId;
        title.colour = white;
        title.size = 26.0f;
        title.renderParam = flags;
        title.transform = &t;
        cons_LocalizeText::DrawTextInLine(&title, 30.0f, 1, 0);
    }
}

// ---- Scenario button ----------------------------------------------------------------------

ScenarioButtonElement::ScenarioButtonElement() : StoryButtonBase(kHeight, 142.0f, true) {}

void ScenarioButtonElement::SetImages(const char* baseImage, const char* normalImage, const char* selectedImage)
{
    // The names are copied, so the caller's strings need not outlive the call. An emptied name
    // makes Draw leave out that image.
    CopyName32(m_baseImage, baseImage);
    CopyName32(m_normalImage, normalImage);
    CopyName32(m_selectedImage, selectedImage);
}

int32_t ScenarioButtonElement::TextOffsetFor(int32_t language) { return language == 0 || language == 3 ? 0 : -2; }

void ScenarioButtonElement::Draw(float x, float y, float depth, int32_t layer)
{
    const auto [sx, sy, a, flags, selected, white] = BeginDraw();

    const float bannerInsets[4] = {0.0f, 0.0f, 1024.0f, 128.0f};
    // The base banner is drawn in both states; the selected or normal image then goes over the
    // same rectangle.
    DrawButtonPart(m_baseImage, x, y, 342.0f, 92.0f, 1024.0f, 128.0f, bannerInsets, sx, sy, white, depth, layer, flags);
    DrawButtonPart(selected ? m_selectedImage : m_normalImage, x, y, 342.0f, 92.0f, 1024.0f, 128.0f, bannerInsets, sx,
                sy, white, depth, layer, flags);
    const float markInsets[4] = {0.0f, 0.0f, 256.0f, 64.0f};
    DrawButtonPart(ClearMarkImage(m_clearState), x, y, 342.0f + 152.0f * sx, 92.0f - 62.0f * sy, 256.0f, 64.0f,
                markInsets, sx, sy, white, depth, layer, flags);
    DrawSelectFrame(x, y, 342.0f, 92.0f, depth, layer);

    // The text starts 110 design pixels left of the centre, a distance that shrinks with the
    // plate: 232 at scale 1, 248.5 at 0.85.
    const TextTransform t = ButtonTextMatrix(x, y, 342.0f - 110.0f * sx, 92.0f - 2.0f * sy + float(TextOffsetFor(sd::LanguageSetting())),
                                       sx, sy, depth);
    TextDrawParam text;
    text.posX = 0.0f;
    text.posY = 0.0f;
    text.depth = 0.0f;
    text.renderLayer = layer;
    text.textId = m_textId;
    // The text turns white under the cursor and is brown otherwise, unlike the chapter title,
    // which is white in both states.
    text.colour = selected ? white : sd::WithAlpha(sd::kTextBrown, a);
    text.renderParam = flags;
    text.transform = &t;
    cons_LocalizeText::DrawTextInLine(&text, 30.0f * sy, 1, 0);
}

} // namespace Scene::AdvMenu
