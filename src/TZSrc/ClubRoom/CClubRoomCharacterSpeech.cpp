// The club-room character's presentation: its voiced lines with their balloon, its shadow,
// the carry arrows and its draw depth.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "TZSrc/ClubRoom/CClubRoomCharacter.h"
#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

// Speech starts in Speak, which matches a text id to an emote, starts its action and voice, and
// records the line in the shared speech record. From then on DrawBalloon, run by OnDraw, counts
// the frames, rebuilds the text id from that record, measures the text, picks a window size from
// the line count and draws both. The depth set by UpdateDepth orders the balloon, the text and the
// shadow, a smaller value being nearer the front. The carry arrows are drawn in the carried state
// alone.
constexpr int32_t kVoiceType = 4;
constexpr int32_t kVoiceChannel = 13;
constexpr int32_t kBalloonLayer = 143;
constexpr int32_t kBalloonLayerUnderMenu = 141;
constexpr int32_t kArrowLayer = 140;
constexpr uint32_t kBalloonText = 0xFF794016u;
constexpr uint32_t kSpeechWhite = 0xFFFFFFFFu;
constexpr float kSpeechScale = 0.666667f;
constexpr int32_t kMaxBalloonLines = 5;
constexpr float kShadowWidth = 42.666687f;
constexpr float kShadowHeight = 21.333344f;

// Japanese, traditional Chinese, Korean and simplified Chinese take the second balloon.
bool IsCjk(int32_t language) { return language == 0 || language == 2 || language == 3 || language == 4; }

// The option's language (0 Japanese, 1 English, 2 traditional Chinese, 3 Korean, 4
// simplified Chinese, 5-8 the other Western ones), not the text tables' index, which swaps
// 3 and 4.
int32_t TextLanguage()
{
    const CSaveDataManager* save = CSaveDataManager::GetInstance();
    return save != nullptr ? save->GetLanguage() : 1;
}

// The character's row; null for a row that is not valid.
const CharaRecord* SpeakerRow(int32_t id)
{
    const CharaDataTable* table = GetCharaDataTable();
    // The range is tested before IsCharaFilled, so an id outside it never reaches the table.
    if (id < 0 || id >= CharaDataTable::kEffectRecord || !table->IsCharaFilled(id))
        return nullptr;
    return table->GetRecord(id);
}

// The second code (the texts') and the first (the voices'), "" for a row that is not valid.
const char* SecondCode(int32_t id) { return SpeakerRow(id) != nullptr ? SpeakerRow(id)->code2 : ""; }
const char* FirstCode(int32_t id) { return SpeakerRow(id) != nullptr ? SpeakerRow(id)->code : ""; }

// The balloon's window and text placement for a line count (1-5), in layout pixels. The
// CJK languages take the narrow balloon (their lines wrap at 272), the others the wide one
// (476).
ClubRoomBalloonLayout LayoutFor(bool cjk, int32_t lines, bool korean)
{
    // Values are width, height, window top and text top, before kSpeechScale. A taller window
    // grows both ways from the anchor: two lines span -104 to 32, three or four -116 to 58, five
    // -161 to 84.
    if (cjk) {
        // Korean text sits one pixel lower than the other CJK languages' in the balloon they share.
        const float lower = korean ? 1.0f : 0.0f;
        if (lines <= 2)
            return ClubRoomBalloonLayout{380.0f, 136.0f, -116.0f + 12.0f, -45.0f - 2.0f + lower};
        if (lines <= 4)
            return ClubRoomBalloonLayout{380.0f, 174.0f, -116.0f, -45.0f + 5.0f + lower};
        // Five lines need the wide window even here, and the Korean pixel is not applied.
        return ClubRoomBalloonLayout{477.0f, 245.0f, -116.0f - 45.0f, -45.0f - 25.0f};
    }
    if (lines <= 2)
        return ClubRoomBalloonLayout{477.0f, 136.0f, -158.0f + 54.0f, -66.0f + 17.0f};
    if (lines <= 4)
        return ClubRoomBalloonLayout{477.0f, 200.0f, -158.0f, lines == 3 ? -66.0f - 3.0f : -66.0f - 5.0f};
    return ClubRoomBalloonLayout{477.0f, 245.0f, -158.0f - 45.0f, -66.0f - 25.0f};
}

} // namespace

ClubRoomBalloonLayout GetClubRoomBalloonLayout(int32_t language, int32_t lines)
{
    return LayoutFor(IsCjk(language), lines, language == 3);
}

const ClubRoomEmoteVoice* CClubRoomCharacter::FindEmote(const char* furnitureName) const
{
    if (furnitureName == nullptr || furnitureName[0] == '\0')
        return nullptr;
    for (const ClubRoomEmoteVoice& e : emotes)
        if (std::strcmp(e.furnitureId, furnitureName) == 0)
            return &e;
    return nullptr;
}

void CClubRoomCharacter::MakeSpeechTextId(char* out, size_t capacity) const
{
    // Without a speech record the id falls back to monologue number 0.
    const int32_t kind = speech ? speech->kind : 0;
    const int32_t number = speech ? speech->number : 0;
    std::snprintf(out, capacity, kind == 1 ? "Bushitu_Funiture_%s_%02d" : "Bushitu_Monologue_%s_%02d", SecondCode(m_id),
                  number);
}

void CClubRoomCharacter::Speak(int32_t kind, int32_t number, const ClubRoomEmoteVoice* entry)
{
    char id[64] = {};
    if (kind == 0) {
        std::snprintf(id, sizeof id, "Bushitu_Monologue_%s_%02d", SecondCode(m_id), number);
    } else if (entry != nullptr) {
        std::snprintf(id, sizeof id, "%s", entry->localizeId);
        const size_t n = std::strlen(id);
        // MakeSpeechTextId later rebuilds the id from this number with %02d, so the last two
        // characters have to be its digits: an id ending in "_07" gives 7, which prints as 07
        // again.
        number = n >= 2 ? std::atoi(id + n - 2) : 0;
    }
    for (const ClubRoomEmoteVoice& e : emotes) {
        // An emote without a text id is passed over, or it would match the blank id left when kind
        // is not 0 and entry is null.
        if (e.localizeId[0] == '\0' || std::strcmp(e.localizeId, id) != 0)
            continue;
        actionIndex = kEmoteAction;
        StartNamedAction(e.emoteId);
        char voice[64];
        std::snprintf(voice, sizeof voice, "%s%s.wav", FirstCode(m_id), e.voiceId);
        PlaySound(kVoiceType, kVoiceChannel, voice, nullptr, nullptr, 0);
        // The first match wins, so one call starts at most one action and one voice.
        break;
    }
    // The action and voice above do not depend on the speech record; without one the character
    // speaks with no balloon.
    if (!speech)
        return;
    speech->kind = kind;
    speech->number = number;
    speech->active = 1;
    // Restarting the count gives a line that replaces an open one its full time.
    speech->counter = 0;
}

void CClubRoomCharacter::CloseSpeech()
{
    if (!speech)
        return;
    // The counter is left at its limit, as if the line had run its full time.
    speech->counter = actionInterval;
    speech->active = 0;
}

void CClubRoomCharacter::UpdateDepth(bool poseRuleOff)
{
    if (!poseRuleOff && IsPoseIndex() && targetObject != nullptr) {
        // A posing character takes its depth from the object it uses, a hair in front. The step is
        // less than one pixel row of the formula below (0.000025), so it does not jump ahead of
        // things standing lower on the screen.
        depth = targetObject->depth - 0.00001f;
    } else {
        depthJitter = highlighted ? -0.00006f : 0.0f;
        // This reduces to (9936 - depthOffset - y) / 40000: with no offset, y 136 gives 0.245 and
        // y 137 gives 0.244975, so a character lower on the screen is in front. The highlight's
        // 0.00006 is worth about 2.4 rows.
        depth = (-10000.0f - (depthOffset + 64.0f + float(y)) + 20000.0f) / 40000.0f + depthJitter;
    }
    SetDepth(depth);
}

void CClubRoomCharacter::OnDraw()
{
    // This call also advances the speech counter, so the line's duration is counted in draws;
    // drawing twice a frame would halve it.
    DrawBalloon();
    if (!noShadow)
        DrawShadow();
    if (state == kCarried)
        DrawCarryArrows();
}

void CClubRoomCharacter::DrawBalloon()
{
    // Cleared before the early returns, so the count is nonzero only when the text was measured
    // and fits a balloon.
    balloonLines = 0;
    if (!speech || !speech->active)
        return;
    // With an interval of 120 the balloon is up for 120 draws and closes on the 121st. The count
    // runs before the image lookup, so a line whose window image is missing still ends.
    if (++speech->counter > actionInterval) {
        CloseSpeech();
        return;
    }
    const int32_t language = TextLanguage();
    const bool cjk = IsCjk(language);
    FurnitureImage window;
    if (!FindFurnitureImage(cjk ? "ClubRoom_SerifWindow_01.hip" : "ClubRoom_SerifWindow_00.hip", &window))
        return;
    char id[64];
    MakeSpeechTextId(id, sizeof id);
    const int32_t layer = room != nullptr && room->IsMenuOpen() ? kBalloonLayerUnderMenu : kBalloonLayer;
    TextDrawParam text;
    text.textId = id;
    text.size = 36.0f;
    text.colour = kBalloonText;
    text.renderLayer = layer;
    text.depth = depth;
    // The cast drops the fraction: 272 becomes 181 and 476 becomes 317.
    text.wrapWidth = int32_t((cjk ? 272.0f : 476.0f) * kSpeechScale);
    text.styleFlags |= 0x24;
    // The glyph scale has to be set before measuring, since it affects where lines wrap.
    if (language == 1 || (language >= 5 && language <= 8))
        text.glyphScaleX = text.glyphScaleY = 0.9f;
    cons_LocalizeText::MeasureText(&text);
    const int32_t lines = text.lineCount;
    // The layouts cover one to five lines; a text outside that is not drawn, though its time still
    // runs.
    if (lines <= 0 || lines > kMaxBalloonLines)
        return;
    balloonLines = lines;
    const ClubRoomBalloonLayout l = GetClubRoomBalloonLayout(language, lines);
    // The left edge is fixed per language group, so the wider five-line CJK window extends to the
    // right only, from 261 to 358 in layout pixels.
    const float windowX = (cjk ? -119.0f : -176.0f) * kSpeechScale;
    const float textX = (cjk ? -61.0f : -155.0f) * kSpeechScale;
    const float rect[4] = {speech->x + windowX, speech->y + l.windowY * kSpeechScale, l.width * kSpeechScale, l.height * kSpeechScale};
    const float insets[4] = {237.0f, 24.0f, 2.0f, 4.0f};
    DrawSprite2D(window.handle, rect, insets, depth, layer, kSpeechWhite, 1, 0, nullptr, window.frame, 0, 0, 1.0f, 1.0f);
    TextDrawParam line;
    line.textId = id;
    line.size = 36.0f;
    line.colour = kBalloonText;
    line.renderLayer = layer;
    line.depth = depth - 0.00001f;
    // Wrap width, flags and glyph scale are copied from the measured text; if they differed, the
    // lines could break differently from the count the window was sized for.
    line.wrapWidth = text.wrapWidth;
    line.styleFlags = text.styleFlags;
    line.glyphScaleX = text.glyphScaleX;
    line.glyphScaleY = text.glyphScaleY;
    line.posX = speech->x + textX;
    line.posY = speech->y + l.textY * kSpeechScale;
    cons_LocalizeText::DrawTextInLine(&line, 30.0f, 0, -1);
}

void CClubRoomCharacter::DrawShadow()
{
    FurnitureImage shadow;
    if (!FindFurnitureImage("ClubRoom_CharShadow_00.hip", &shadow))
        return;
    const float rect[4] = {float(x) + 26.000011f, float(y) + 84.00004f, kShadowWidth, kShadowHeight};
    const float insets[4] = {0.0f, 0.0f, 128.0f, 128.0f};
    DrawSprite2D(shadow.handle, rect, insets, depth + 0.00001f, kShadowLayer, kSpeechWhite, 1, 0, nullptr, shadow.frame, 0, 0,
                 1.0f, 1.0f);
}

void CClubRoomCharacter::DrawCarryArrows()
{
    FurnitureImage arrow;
    if (!FindFurnitureImage("ClubRoom_Arrow_00.hip", &arrow))
        return;
    // While a cursor exists its cell decides which arrows show, otherwise the character's own cell
    // does.
    const int32_t a = carryCursor != nullptr ? carryCursor->a : cellX;
    const int32_t b = carryCursor != nullptr ? carryCursor->b : cellY;
    // In loop order the arrows sit upper right (smaller a), lower right (larger b), lower left
    // (larger a) and upper left (smaller b). Each is dropped when the cell is near that edge.
    const bool hidden[4] = {a < 2, b > 15, a > 15, b < 2};
    // A 36-frame cycle: out by 10 until frame 10, back by frame 20, then at rest. The radius
    // therefore moves between about 74.7 and 81.3.
    const float pulse = InterpolateThreePhase(carryFrames % 36, 0.0f, 10, 10.0f, 20, 0.0f, 36, 0.0f, -1, 0.0f);
    const float r = (pulse + 112.0f) * 0.6666667f;
    const float arrowDepth = (-10000.0f - float(y + 88) - depth + 20000.0f) / 40000.0f;
    constexpr float kDegrees = 3.14159265f / 180.0f;
    for (int32_t i = 0; i < 4; ++i) {
        if (hidden[i])
            continue;
        const float turn = float(i * 90 + 45) * kDegrees;
        // The position angle trails the picture's rotation by 90 degrees: arrow 0 is turned by 45
        // and placed at -45.
        const float at = float(i * 90 + 45 - 90) * kDegrees;
        const float c = std::cos(turn), s = std::sin(turn);
        float m[16] = {};
        m[0] = c;
        m[1] = s;
        m[4] = -s;
        m[5] = c;
        m[10] = m[15] = 1.0f;
        // Halving the vertical offset flattens the circle to the floor's slant, as the 0.8 by 0.4
        // scale does for the picture. At rest arrow 0 lies about 52.8 right of and 26.4 above the
        // centre.
        DrawImageTransformed(arrow.handle, float(x + 44) + std::cos(at) * r, float(y + 88) + std::sin(at) * r / 2.0f,
                             arrowDepth, kSpeechWhite, 1, kArrowLayer, 0.8f, 0.4f, m, 0);
    }
}
