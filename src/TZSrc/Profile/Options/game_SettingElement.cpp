/*
 * Edits one word of the system save record per row through a working copy. Setup loads the word,
 * Update changes only the working value, and Commit or Revert settles it against the last
 * committed value. Volume sliders are the exception to waiting for a commit: each step goes to the
 * sound at once, so undoing a change has to set the sound again. Rows of a page share a changed
 * flag and, for the volumes, a table through which one slider reads the unsaved values of the
 * others. Initialize clears the language mode that Setup depends on, so the mode has to be set
 * between the two.
 */
#include "TZSrc/Profile/Options/game_SettingElement.h"

#include <algorithm>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "QXLib/Sound/SoundVolumeControl.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/OptionServices.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace Scene::Options {

namespace {

using layout::k23;
using layout::kBrown;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kFontScale30 = 1.0f;
// The slider's bar between the two speaker icons.
constexpr float kBarX = 306.333f, kBarY = 21.333f, kBarWidth = 330.0f, kBarHeight = 21.333f;


// The label's line by language: a little lower for the scripts whose glyphs sit higher.
float SettingLabelShift(int32_t language)
{
    switch (language) {
    case 0:
    case 2:
        return 2.0f;
    case 3:
        return 3.0f;
    case 4:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// Multiplies the colour's alpha by the given one and keeps its RGB. An alpha of 128 on a colour
// that already has 128 gives 128 * 128 / 255 = 64.
uint32_t WithAlpha(uint32_t colour, uint8_t alpha)
{
    const uint32_t a = ((colour >> 24) * alpha) / 255u;
    return (a << 24) | (colour & 0x00FFFFFFu);
}

} // namespace

// Gives each options list the same cursor mode, bar style and scroll step; the caller chooses only
// the view rectangle, the mask value and the bar's offset. The list is created before the
// parameters are handed to it.
void SetupOptionList(Common::UI::game_ElementList& list, float x, float y, float w, float h, uint32_t maskValue,
                     float barOffsetX)
{
    Common::UI::ScrollViewParam p;
    p.originX = x;
    p.originY = y;
    p.viewWidth = w;
    p.viewHeight = h;
    p.mode = Common::UI::kModeCursor;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.barOffsetX = barOffsetX;
    p.scrollStep = 10.0f;
    p.cursorSound = 1;
    p.maskValue = maskValue;
    list.Create();
    list.Setup(p);
}

// Files a row under its save word so that the master slider can find it. Rows with other words are
// ignored, and a second row for the same word replaces the first. Only the pointer is kept, so the
// rows must outlive this table.
void OptionVolumeRows::Add(game_SettingElement* row)
{
    switch (row->GetSaveWord()) {
    case SaveOption::kMasterVolume:
        master = row;
        break;
    case SaveOption::kMusicVolume:
        music = row;
        break;
    case SaveOption::kVoiceVolume:
        voice = row;
        break;
    case SaveOption::kSystemVoiceVolume:
        systemVoice = row;
        break;
    case SaveOption::kSeVolume:
        se = row;
        break;
    default:
        break;
    }
}

// Prefers the value on the page, saved or not, and falls back to the record for a volume that has
// no row. The background effects volume takes the fallback each time, as Add has no place for it.
int32_t OptionVolumeRows::Value(int32_t word) const
{
    const game_SettingElement* row = word == SaveOption::kMasterVolume        ? master
                                     : word == SaveOption::kMusicVolume       ? music
                                     : word == SaveOption::kVoiceVolume       ? voice
                                     : word == SaveOption::kSystemVoiceVolume ? systemVoice
                                     : word == SaveOption::kSeVolume          ? se
                                                                              : nullptr;
    return row ? row->GetWorkingValue() : GetRecordWord(*GetSystemData(), word);
}

// Keeps the label's pointer without copying the text, so the string must outlive the row.
game_SettingElement::game_SettingElement(OptionItemKind kind, const char* label)
    : m_label(label ? label : ""), m_kind(kind)
{
    height = kRowHeight;
    alpha = 0xFF;
    scale = 1.0f;
    selectable = 1;
    m_focus.Init();
    m_focus.SetFocused(false);
}

void game_SettingElement::Initialize()
{
    m_resetting = 0;
    m_languageMode = 0;
    m_lastDirection = 0;
    m_repeatCount = 0;
    m_repeatDirection = 0;
    m_sampleChannel = kCharacterChannel;
    m_focus.ConfigureEx(16.0f, 0.85f, 16.0f, -4.0f);
}

// Selection restarts the arrows at the beginning of their pulse, so a push left over from an
// earlier visit is not continued.
void game_SettingElement::SetSelect(bool selected)
{
    m_selected = m_active = selected ? 1 : 0;
    m_arrowState = selected ? kArrowPulse : kArrowIdle;
    m_arrowDuration = kArrowDurations[m_arrowState];
    m_arrowCounter = 0;
    m_focus.SetFocused(selected);
}

void game_SettingElement::Setup(int32_t saveWord, int32_t def, int32_t max, int32_t min, int32_t* pageChanged,
                                const OptionItem* item)
{
    m_saveWord = saveWord;
    m_max = max;
    m_min = min;
    m_pageChanged = pageChanged;
    m_item = item;
    // A negative word means that the row has no place in the record. It starts from 0, and Commit
    // will skip it.
    const int32_t stored = saveWord >= 0 ? GetRecordWord(*GetSystemData(), saveWord) : 0;
    // A language row works with positions in the list of languages, while the record holds
    // language codes. Both the stored value and the default are converted here, and GetStoredValue
    // converts back.
    if (m_languageMode) {
        m_value = LanguageRowOfCode(stored);
        m_default = LanguageRowOfCode(def);
    } else {
        m_default = def;
        // A stored value outside the range gives way to the default: with a range of 0 to 100 and
        // a default of 80, a stored 130 shows as 80. The record itself keeps the old value until
        // Commit.
        m_value = (stored >= min && stored <= max) ? stored : def;
    }
    // Taken after the fallback, so a replaced value does not count as an unsaved change.
    m_committed = m_value;
}

int32_t game_SettingElement::GetStoredValue() const { return m_languageMode ? LanguageCodeOfRow(m_value) : m_value; }

// Writes the working value to the record in memory and makes it the new point of return for
// Revert. It does not start the save. Buttons and rows without a save word have nothing to write.
void game_SettingElement::Commit()
{
    if (m_kind == OptionItemKind::kButton || m_kind == OptionItemKind::kSaveButton || m_saveWord < 0)
        return;
    SetRecordWord(*GetSystemData(), m_saveWord, GetStoredValue());
    m_committed = m_value;
    // The flag belongs to the whole page. Another row that is still unsaved raises it again on its
    // next Update.
    if (m_pageChanged)
        *m_pageChanged = 0;
}

// The volume has to be applied again because the slider's steps have already reached the sound.
// For rows that are not sliders that call does nothing.
void game_SettingElement::Revert()
{
    if (m_kind == OptionItemKind::kButton || m_kind == OptionItemKind::kSaveButton)
        return;
    m_value = m_committed;
    ApplyVolume();
}

// Changes the working value only. The committed value stays, so a default that differs from it
// counts as an unsaved change and can still be reverted.
void game_SettingElement::ResetToDefault()
{
    if (m_kind == OptionItemKind::kButton || m_kind == OptionItemKind::kSaveButton)
        return;
    m_value = m_default;
    m_resetting = 1;
    ApplyVolume();
    m_resetting = 0;
}

bool game_SettingElement::IsVoiceSlider() const
{
    return m_saveWord == SaveOption::kVoiceVolume || m_saveWord == SaveOption::kSystemVoiceVolume;
}

void game_SettingElement::ApplyVolume()
{
    if (m_kind != OptionItemKind::kSlider)
        return;
    ISoundVolumeControl& sound = GetSoundVolumeControl();
    const auto value = [this](int32_t word) {
        // Without the shared table the row knows only its own unsaved value and takes the other
        // volumes from the record.
        return m_volumes ? m_volumes->Value(word) : (word == m_saveWord ? m_value : GetRecordWord(*GetSystemData(), word));
    };
    switch (m_saveWord) {
    case SaveOption::kMasterVolume:
        // After the master, the other volumes are sent again with the values shown on the page.
        // Taking them from the record would undo an unsaved move of another slider as soon as the
        // master is touched.
        sound.SetMasterVolume(m_value);
        sound.SetMusicVolume(value(SaveOption::kMusicVolume));
        sound.SetVoiceVolume(value(SaveOption::kVoiceVolume));
        sound.SetSVoiceVolume(value(SaveOption::kSystemVoiceVolume));
        sound.SetSeVolume(value(SaveOption::kSeVolume));
        sound.SetBgSeVolume(value(SaveOption::kBgSeVolume));
        break;
    case SaveOption::kMusicVolume:
        sound.SetMusicVolume(m_value);
        break;
    case SaveOption::kSeVolume:
        sound.SetSeVolume(m_value);
        break;
    case SaveOption::kVoiceVolume:
        sound.SetVoiceVolume(m_value);
        break;
    case SaveOption::kSystemVoiceVolume:
        sound.SetSVoiceVolume(m_value);
        break;
    default:
        break;
    }
}

// An out-of-range state is clamped before it indexes the duration table.
void game_SettingElement::StartArrowAnim(int32_t state)
{
    m_arrowState = std::clamp(state, 0, 2);
    m_arrowDuration = std::max(kArrowDurations[m_arrowState], 0);
    m_arrowCounter = 0;
}

void game_SettingElement::PlaySample()
{
    const OptionServices& services = GetOptionServices();
    // Stops the previous sample first, while m_sampleChannel still names the channel it was
    // started on.
    services.stopSample(m_sampleChannel);
    if (m_saveWord == SaveOption::kVoiceVolume) {
        m_sampleChannel = kCharacterChannel;
        const CharaDataTable* table = GetCharaDataTable();
        const CharaRecord* first = table ? table->GetRecord(0) : nullptr;
        // The file name is the first character record's code followed by the fixed ending, so a
        // code of "abc" gives "abc720.wav". If the table or record is missing, the ending stands
        // alone.
        const std::string name = std::string(first ? first->code : "") + "720.wav";
        services.playSample(m_sampleChannel, name.c_str());
    } else if (m_saveWord == SaveOption::kSystemVoiceVolume) {
        m_sampleChannel = kSystemChannel;
        services.playSample(m_sampleChannel, kSystemSample);
    }
}

void game_SettingElement::StepSlider(int32_t direction)
{
    // Left is stored as 0xFF and right as 1, which leaves 0 for no direction held. A change of
    // direction restarts the acceleration.
    const uint8_t wanted = direction > 0 ? 1 : 0xFF;
    if (m_repeatDirection != wanted) {
        m_repeatCount = 0;
        m_repeatDirection = wanted;
    }
    // The first kAccelerationSteps steps move by 1 and later ones by kFastStep. The clamp lets a
    // fast step that would overshoot land exactly on the limit.
    const int32_t step = m_repeatCount < kAccelerationSteps ? 1 : kFastStep;
    m_value = std::clamp(m_value + direction * step, m_min, m_max);
    // The count stops at the threshold, so holding the direction for long cannot overflow it.
    if (m_repeatCount < kAccelerationSteps)
        ++m_repeatCount;
    ApplyVolume();
    PlaySeCursor();
}

void game_SettingElement::UpdateSlider(int32_t pad)
{
    const KeyConfigInput& in = GetKeyConfigInput();
    if (in.trigger(pad, kCodeR2) && !m_resetting)
        PlaySample();
    // Right is tested first and wins if both directions repeat while the value is below its
    // maximum. At a limit no step is taken, so neither the cursor sound nor the volume call runs.
    if (m_value < m_max && in.repeat(pad, kCodeRight))
        StepSlider(1);
    else if (m_value > m_min && in.repeat(pad, kCodeLeft))
        StepSlider(-1);
    else if (!in.press(pad, kCodeRight) && !in.press(pad, kCodeLeft)) {
        // The acceleration is dropped only when both directions are up. Frames between two repeats
        // of a held key reach this test too and must not clear the count.
        m_repeatCount = 0;
        m_repeatDirection = 0;
    }
}

void game_SettingElement::Update()
{
    if (m_active) {
        if (m_arrowState != kArrowIdle) {
            // A finished push falls back to the pulse, and a finished pulse starts over, so an
            // active row's arrows keep moving.
            if (m_arrowCounter >= m_arrowDuration) {
                m_arrowState = kArrowPulse;
                m_arrowDuration = kArrowDurations[kArrowPulse];
                m_arrowCounter = 0;
            } else {
                ++m_arrowCounter;
            }
        }
        m_focus.Update();
        const int32_t pad = GetOptionServices().mainPad();
        const KeyConfigInput& in = GetKeyConfigInput();
        switch (m_kind) {
        case OptionItemKind::kButton:
            // Only the press animation starts here; the row keeps no record of having been chosen.
            if (in.trigger(pad, kCodeWest))
                m_focus.Press();
            break;
        case OptionItemKind::kChoice:
            if (in.trigger(pad, kCodeRight)) {
                // Choices wrap at both ends: with a range of 0 to 3, right from 3 gives 0 and left
                // from 0 gives 3.
                m_value = m_value + 1 > m_max ? m_min : m_value + 1;
                PlaySeCursor();
                m_lastDirection = 1;
                StartArrowAnim(kArrowPush);
            } else if (in.trigger(pad, kCodeLeft)) {
                m_value = m_value - 1 < m_min ? m_max : m_value - 1;
                PlaySeCursor();
                m_lastDirection = 0;
                StartArrowAnim(kArrowPush);
            }
            break;
        case OptionItemKind::kSlider:
            UpdateSlider(pad);
            break;
        case OptionItemKind::kSaveButton:
            break;
        }
    }
    // Runs for inactive rows as well, so a row changed earlier still reports after the cursor has
    // moved on. The result is ORed in because an unchanged row must not wipe out another row's
    // report.
    if (m_pageChanged)
        *m_pageChanged |= (m_value != m_committed) ? 1 : 0;
}

// Gives the outward distance of an arrow from its counter. A push rises until 6, holds through 9
// and is back at 0 at 12; at 3 it gives 6 * k23. The pulse is slower and smaller: it rises until
// 20, holds through 25, returns to 0 at 40 and rests there until its duration ends.
float game_SettingElement::GetArrowBounce() const
{
    const float c = float(m_arrowCounter);
    if (m_arrowState == kArrowPush) {
        if (m_arrowCounter < 6)
            return (c / 6.0f) * 12.0f * k23;
        if (m_arrowCounter > 9)
            return (1.0f - (c - 9.0f) / 3.0f) * 12.0f * k23;
        return 8.0f;
    }
    if (m_arrowState == kArrowPulse) {
        if (m_arrowCounter < 20)
            return (c / 20.0f) * 6.0f * k23;
        if (m_arrowCounter <= 25)
            return 4.0f;
        if (m_arrowCounter <= 40)
            return (1.0f - (c - 25.0f) / 15.0f) * 6.0f * k23;
    }
    return 0.0f;
}

const char* game_SettingElement::GetValueText() const
{
    // A row without an item is treated as a plain on/off switch.
    if (!m_item)
        return m_value != 0 ? "SWITCH_ON" : "SWITCH_OFF";
    return OptionValueText(*m_item, m_value);
}

void game_SettingElement::DrawRowBackground(float x, float y, float s, float depth, int32_t layer,
                                           uint32_t flags) const
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    const KeyConfigDraw back{depth + 0.004f, layer, WithAlpha(kWhite, alpha), flags};
    // The images are drawn at 0.8 of their size, so half of the shrinkage is grow * size * 0.4. At
    // s = 0.9 the 682.67 wide background becomes 614.4 wide and moves right by 34.13, which keeps
    // it centred.
    const float grow = 1.0f - s;
    canvas.Image(m_selected ? "Common_ListButtonBg_01.hip" : "Common_ListButtonBg_00.hip",
                 x + 5.333f + grow * 853.333f * 0.4f, y + 8.533f + grow * 85.333f * 0.4f, 853.333f * 0.8f * s,
                 85.333f * 0.8f * s, 1.0f, false, back);
    canvas.Image(m_selected ? "Common_ListButtonPattern_01.hip" : "Common_ListButtonPattern_00.hip",
                 x + 5.733f + grow * 344.0f * 0.4f, y + 8.533f + grow * 85.333f * 0.4f, 344.0f * 0.8f * s,
                 85.333f * 0.8f * s, 1.0f, false, KeyConfigDraw{depth + 0.003f, layer, back.colour, flags});
}

void game_SettingElement::Draw(float x, float y, float depth, int32_t layer)
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    x += 12.667f;
    y -= 9.333f;
    // Scales the background and the focus frame during a press; the texts keep their size.
    const float s = m_focus.GetPressScale();
    // Inside the page list's view: drawn where its stencil mask is.
    const uint32_t flags = 0x10200u + maskValue;
    const auto style = [&](float offset, uint32_t colour) {
        return KeyConfigDraw{depth + offset, layer, WithAlpha(colour, alpha), flags};
    };
    if (m_kind == OptionItemKind::kButton) {
        const float w = 742.667f, h = 85.333f;
        canvas.Image(m_selected ? "Common_PopButton_01.hip" : "Common_PopButton_00.hip",
                     x - 16.667f + (1.0f - s) * w / 2.0f, y - 8.0f + (1.0f - s) * h / 2.0f, w * 0.8f * s,
                     h * 0.8f * s, 1.0f, false, style(0.004f, kWhite));
        canvas.Text(m_label, x + 344.0f, y + 40.0f, KeyConfigAlign::kCentre, kFontScale30,
                    style(0.002f, m_selected ? kWhite : kBrown));
        return;
    }
    DrawRowBackground(x, y, s, depth, layer, flags);
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    const float lineY = y + (SettingLabelShift(language) + 60.0f) * k23;
    canvas.Text(m_label, x + 136.667f, lineY, KeyConfigAlign::kCentre, kFontScale30, style(0.002f, kBrown));

    if (m_kind == OptionItemKind::kSlider) {
        // Treats the value as a percentage, whatever the row's own range is.
        const float r = float(m_value) * 0.01f;
        canvas.Image("Option_SpeakerIcon_00.hip", x + 275.667f, y + 21.333f, 0.0f, 0.0f, 1.0f, false,
                     style(0.002f, kWhite));
        canvas.Image("Option_SpeakerIcon_01.hip", x + 642.334f, y + 21.333f, 0.0f, 0.0f, 1.0f, false,
                     style(0.002f, kWhite));
        canvas.Image("Option_Slider_00.hip", x + kBarX, y + kBarY, kBarWidth, kBarHeight, 1.0f, false,
                     style(0.003f, kWhite));
        // The fill covers 5% of the bar at 0 and 95% at 100, so neither end looks quite empty or
        // full. A value of 50 gives 0.05 + 0.45, or 165 of the 330 units.
        canvas.Image("Option_Slider_01.hip", x + kBarX, y + kBarY, kBarWidth * (0.05f + 0.9f * r), kBarHeight, 1.0f,
                     false, style(0.0025f, kWhite));
        // The handle and the number below use the same 460 * r travel, so the number stays with
        // the handle as it moves.
        canvas.Image("Option_SliderHandle.hip", x + (460.0f * r + 453.0f) * k23, y + 22.0f, 0.0f, 0.0f, 1.0f, false,
                     style(0.002f, kWhite));
        const std::string number = std::to_string(m_value);
        KeyConfigDraw text = style(0.001f, kBrown);
        text.literal = true;
        canvas.Text(number.c_str(), x + (460.0f * r + 485.5f) * k23, y + 41.333f, KeyConfigAlign::kCentre, 0.51f,
                    text);
    }
    if (m_selected && m_active) {
        float position[2], size[2], frameAlpha = 1.0f;
        m_focus.ComputeFrame(x, y + 12.667f, 693.333f, 61.333f, position, size, &frameAlpha);
        // Two factors are applied in turn, the animation's and the row's. A frame alpha of 0.5
        // becomes 127, and a row alpha of 128 then brings it to 63.
        const uint32_t frame = WithAlpha(WithAlpha(kWhite, uint8_t(frameAlpha * 255.0f)), alpha);
        canvas.Image("Common_SelectFrame.hip", position[0], position[1], size[0] * s, size[1] * s, 1.0f, false,
                     KeyConfigDraw{depth, layer, frame, flags});
    }
    if (m_kind != OptionItemKind::kChoice)
        return;
    // A row with a single possible value gets no arrows, since left and right would change
    // nothing.
    if (m_selected && m_active && m_max - m_min > 0) {
        const float b = GetArrowBounce();
        const bool push = m_arrowState == kArrowPush;
        // During a push only the arrow on the side of the last change moves, with m_lastDirection
        // 1 for right and 0 for left. In the pulse both move outwards together.
        const float left = push && m_lastDirection != 0 ? 0.0f : b;
        const float right = push && m_lastDirection == 0 ? 0.0f : b;
        canvas.Image("Common_Arrow_00.hip", x + 290.533f - left, y + 17.067f, 0.0f, 0.0f, 0.6f, false,
                     style(0.001f, kWhite));
        canvas.Image("Common_Arrow_00.hip", x + 676.134f + right, y + 17.067f, 0.0f, 0.0f, 0.6f, true,
                     style(0.001f, kWhite));
    }
    canvas.Text(GetValueText(), x + 476.667f, lineY, KeyConfigAlign::kCentre, kFontScale30, style(0.002f, kBrown));
}

} // namespace Scene::Options
