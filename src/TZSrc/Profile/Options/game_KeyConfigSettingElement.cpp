/*
 * Animates and draws one key-configuration row from state that its owner pushes in. The row holds
 * a pointer to the bound byte and reads it afresh on each draw, so a change to the byte shows
 * without any notice to the row. Update advances the arrows and the focus frame only while the row
 * is selected, and Draw turns the resulting offsets into positions. A push replaces the idle arrow
 * motion for one run and then falls back to it.
 */
#include "TZSrc/Profile/Options/game_KeyConfigSettingElement.h"

#include "TZSrc/Profile/Options/KeyBindingData.h"
#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/UI/GlyphCrossfade.h"
#include "TZSrc/UI/InputGuideGlyphs.h"

namespace Scene::Options {

namespace {

struct Key {
    float frame, offset;
};
constexpr Key kIdleLeft[] = {{0, 0}, {20, -6}, {25, -6}, {40, 0}, {50, 0}};
constexpr Key kIdleRight[] = {{0, 0}, {20, 6}, {25, 6}, {40, 0}, {50, 0}};
constexpr Key kPushLeft[] = {{0, 0}, {6, -12}, {9, -12}, {12, 0}};
constexpr Key kPushRight[] = {{0, 0}, {6, 12}, {9, 12}, {12, 0}};

// Interpolates linearly between the two keys around t and holds the last offset beyond them. For
// kPushLeft, t = 3 lies halfway between frames 0 and 6 and gives -6. The keys must be in rising
// frame order, or the division gets a zero or negative span.
template <size_t N>
float Sample(const Key (&keys)[N], float t)
{
    for (size_t i = 0; i + 1 < N; ++i) {
        if (t < keys[i + 1].frame)
            return keys[i].offset + (t - keys[i].frame) / (keys[i + 1].frame - keys[i].frame) *
                                        (keys[i + 1].offset - keys[i].offset);
    }
    return keys[N - 1].offset;
}

constexpr float kTwoThirds = 2.0f / 3.0f;
constexpr uint32_t kLabelColour = 0x794016;
constexpr uint32_t kWaitingColour = 0xFF911C;
constexpr uint32_t kCellSelected = 0xEFC73D;
constexpr uint32_t kCellIdle = 0x9A98A7;
constexpr float kFocusSize = 10.0f;
const char* const kFrameSuffix[4] = {".hip", "_02.hip", "_03.hip", "_04.hip"};
const char* const kArrowSuffix[4] = {"_00.hip", "_01.hip", "_02.hip", "_03.hip"};

float LabelShift(int32_t language)
{
    switch (language) {
    case 0:
    case 2: return 1.0f;
    case 3: return 2.0f;
    case 4: return 0.0f;
    default: return -1.0f;
    }
}

} // namespace

// The byte and both labels are kept as pointers, so they must outlive the row. Null labels become
// empty strings, while a null byte is allowed and checked where it is read.
game_KeyConfigSettingElement::game_KeyConfigSettingElement(int32_t player, uint8_t* byte, const char* label,
                                                           const char* secondLabel, int32_t isSwitch)
    : m_player(player), m_label(label ? label : ""), m_secondLabel(secondLabel ? secondLabel : ""), m_byte(byte),
      m_isSwitch(isSwitch)
{
    height = kRowHeight;
    alpha = 0xFF;
    scale = 1.0f;
    selectable = 1;
    m_focus.Init();
    m_focus.Configure(kFocusSize);
    m_focus.SetFocused(false);
    ResetArrows();
}

void game_KeyConfigSettingElement::Initialize()
{
    m_focus.Configure(kFocusSize);
    ResetArrows();
}

void game_KeyConfigSettingElement::SetSelect(bool selected)
{
    m_selected = selected ? 1 : 0;
    m_focus.SetFocused(selected);
}

void game_KeyConfigSettingElement::ResetArrows()
{
    m_arrowCounter = 0;
    m_arrowLoop = kIdleLoop;
    m_leftOffset = 0.0f;
    m_rightOffset = 0.0f;
    m_arrowMode = kArrowIdle;
}

void game_KeyConfigSettingElement::StartPush(int32_t mode)
{
    // The reset also puts back the idle mode and loop length, so it has to come before the push's
    // own values are set.
    ResetArrows();
    m_arrowMode = mode;
    m_arrowLoop = kPushLoop;
}

void game_KeyConfigSettingElement::StepArrows()
{
    // Counting comes before sampling, so a left push first shows frame 1, an offset of -2. When
    // the counter reaches 12 the push is reset to the idle mode, which then starts from zero.
    ++m_arrowCounter;
    if (int32_t(m_arrowCounter) >= m_arrowLoop) {
        ResetArrows();
        return;
    }
    const float t = float(m_arrowCounter);
    switch (m_arrowMode) {
    case kArrowLeftPush:
        m_leftOffset = Sample(kPushLeft, t);
        m_rightOffset = 0.0f;
        break;
    case kArrowRightPush:
        m_leftOffset = 0.0f;
        m_rightOffset = Sample(kPushRight, t);
        break;
    default:
        m_leftOffset = Sample(kIdleLeft, t);
        m_rightOffset = Sample(kIdleRight, t);
        break;
    }
}

void game_KeyConfigSettingElement::Update()
{
    // An unselected row keeps its arrow counter where it stopped. SetSelect does not reset it, so
    // the motion resumes from there.
    if (!m_selected)
        return;
    if (m_isSwitch)
        StepArrows();
    m_focus.Update();
}

const char* game_KeyConfigSettingElement::GetGlyphName() const
{
    // In a switch row the byte holds the choice, not a key code, so it has no glyph.
    if (m_isSwitch || m_byte == nullptr)
        return "";
    return m_padMode ? key_binding::PadCodeGlyphName(*m_byte) : key_binding::KeyGlyphName(*m_byte);
}

void game_KeyConfigSettingElement::Draw(float x, float y, float depth, int32_t layer)
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    const float s = scale;
    const uint32_t a = uint32_t(alpha) << 24;
    // Inside the list's view: drawn where its stencil mask is.
    const uint32_t flags = 0x10200u + maskValue;
    // Depth offsets run from 0.004 for the background down to 0 for the focus frame, which keeps
    // the overlapping pieces in a fixed order.
    const auto style = [&](float offset, uint32_t rgb) { return KeyConfigDraw{depth + offset, layer, a | rgb, flags}; };

    canvas.Image(m_selected ? "Option_ConfigButton_01.hip" : "Option_ConfigButton_00.hip", x, y + 2.67f * s,
                 485.33f * s, 40.0f * s, 1.0f, false, style(0.004f, 0xFFFFFF));
    if (!m_isSwitch)
        canvas.Image("Option_ConfigButton_Bg.hip", x + 426.67f * s, y + 2.67f * s, 58.67f * s, 40.0f * s, 1.0f, false,
                     style(0.003f, m_selected ? kCellSelected : kCellIdle));
    if (m_selected) {
        float position[2], size[2], frameAlpha = 1.0f;
        m_focus.ComputeFrame(x - 4.0f * s, y - 1.33f * s, 493.33f * s, 48.0f * s, position, size, &frameAlpha);
        char name[64];
        // The frame's own alpha is multiplied by the row's, so it fades with the row: 255 at a
        // frame alpha of 0.5 gives 127.
        const uint32_t frameA = uint32_t(float(alpha) * frameAlpha) << 24;
        canvas.Image(PlayerImageName(name, "Common_SelectFrame_Mini", m_player, kFrameSuffix), position[0],
                     position[1], size[0], size[1], 1.0f, false, KeyConfigDraw{depth, layer, frameA | 0xFFFFFF, flags});
        if (m_isSwitch) {
            // The name buffer can be reused because the frame image has already been drawn. Both
            // arrows share this image.
            PlayerImageName(name, "Option_TriangleIcon", m_player, kArrowSuffix);
            canvas.Image(name, x + (m_leftOffset + 20.0f) * kTwoThirds * s, y + 8.0f * s, 0.0f, 0.0f, s, false,
                         style(0.001f, 0xFFFFFF));
            canvas.Image(name, x + (m_rightOffset + 710.0f) * kTwoThirds * s, y + 8.0f * s, 0.0f, 0.0f, s, true,
                         style(0.001f, 0xFFFFFF));
        }
    }
    if (!m_isSwitch) {
        const char* glyph = GetGlyphName();
        if (*glyph != '\0') {
            const int32_t icon = GetIconIndexByName(MakeName32(glyph));
            // The glyph style is shared state outside this row. It is narrowed to pad glyphs for
            // this one icon and then set to the menu style, whatever it held before, so later
            // drawing does not inherit the pad style.
            if (m_padMode)
                GlyphInputStyle = Common::UI::kGlyphPadOnly;
            canvas.Icon(icon, x + 444.0f * s, y + 7.33f * s, 0.87f * s, style(0.002f, 0xFFFFFF));
            GlyphInputStyle = Common::UI::kGlyphMenuKeys;
        }
    }
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    const float labelY = y + (30.0f + LabelShift(language)) * kTwoThirds * s;
    const KeyConfigDraw label = style(0.002f, m_waiting ? kWaitingColour : kLabelColour);
    // Zero or a missing byte shows the first label, and any other value the second.
    if (m_isSwitch)
        canvas.Text((m_byte && *m_byte != 0) ? m_secondLabel : m_label, x + 248.0f * s, labelY,
                    KeyConfigAlign::kCentre, s, label);
    else
        canvas.Text(m_label, x + 29.33f * s, labelY, KeyConfigAlign::kLeft, s, label);
}

} // namespace Scene::Options
