/*
 * Keeps up to four names and a fade, and draws the names as a column on the result screen. Adding
 * entries fills one of two lists according to the mode; FadeIn, FadeOut and Tick move the state,
 * from which GetAlpha derives the opacity. Draw combines that alpha with the row heights of
 * GetRowY. The end of a fade-out empties the board, so the names stay visible while they fade.
 * Scene objects come in through DrawForObject, which finds the board in ResultSceneReference.
 */
#include "TZSrc/Result/ResultNameBoard.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

namespace {

constexpr int32_t kLanguageKorean = 3;
// Layout units of the 1920 x 1080 space to the 1280 x 720 screen.
constexpr float kLayoutToScreen = 2.0f / 3.0f;
constexpr float kTextDepthOffset = 0.415f;

// Rows by entry count (the four-entry rows also serve larger counts), layout units.
constexpr float kTextIdRows[4][4] = {{338}, {307, 370}, {276, 340, 403}, {257, 320, 385, 448}};
// Cells past a row's entry count are 0, so the row index has to stay below the count.
constexpr float kPlayerRows[4][4] = {{366}, {325, 414}, {298, 387, 476}, {204, 295, 384, 472}};

constexpr float kTextIdX = 948.0f;
constexpr float kTextIdRowOffset = 25.0f;
constexpr float kTextIdScale = 1.07f;
constexpr float kTextLineHeight = 30.0f;
constexpr uint32_t kLineMiddle = 1;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kTextOption = 1;

constexpr float kPlayerX = 970.0f;
constexpr int32_t kPlayerFont = 42;
constexpr uint32_t kPlayerFlags = 0x101;
constexpr float kPlayerScale = 1.57f * kLayoutToScreen;
constexpr int32_t kPlayerWidthLimit = 255;
constexpr int32_t kPlayerStencil = 0;

} // namespace

std::unique_ptr<ResultNameBoard> ResultNameBoard::Create()
{
    return std::unique_ptr<ResultNameBoard>(new ResultNameBoard);
}

void ResultNameBoard::Reset()
{
    m_record.state = kHidden;
    m_record.mode = kModePlayers;
    m_record.count = 0;
    std::memset(m_record.textIds, 0, sizeof m_record.textIds);
    std::memset(m_record.players, 0, sizeof m_record.players);
    if (CSaveDataManager::GetInstance()->GetLanguage() == kLanguageKorean)
        m_record.extraY = kKoreanExtraY;
}

void ResultNameBoard::AddTextId(TextIdEntry entry)
{
    // The count is dropped ahead of the capacity test, so a board full of players still takes the
    // first text id.
    if (m_record.mode == kModePlayers)
        m_record.count = 0;
    m_record.mode = kModeTextIds;
    if (m_record.count < 0 || m_record.count >= kEntries)
        return;
    std::snprintf(m_record.textIds[m_record.count], sizeof m_record.textIds[0], "%.31s", entry.textId);
    ++m_record.count;
}

void ResultNameBoard::AddPlayer(int32_t, int32_t player, int32_t)
{
    if (m_record.mode == kModeTextIds)
        m_record.count = 0;
    m_record.mode = kModePlayers;
    if (m_record.count < 0 || m_record.count >= kEntries)
        return;
    m_record.players[m_record.count] = player;
    ++m_record.count;
}

void ResultNameBoard::FadeIn()
{
    m_record.state = kFadingIn;
    m_record.counter = 0;
    m_record.total = kFadeInFrames;
}

void ResultNameBoard::FadeOut(int32_t fast)
{
    if (m_record.state == kFadingOut)
        return;
    m_record.counter = 0;
    m_record.total = fast != 0 ? kFastFadeOutFrames : kFadeOutFrames;
    m_record.state = kFadingOut;
}

int32_t ResultNameBoard::Tick()
{
    if (m_record.state != kFadingIn && m_record.state != kFadingOut)
        return 0;
    if (m_record.counter < m_record.total)
        ++m_record.counter;
    // Reaching the total settles the fade in the same tick: a fade-in of 5 frames is shown on the
    // fifth Tick, and a finished fade-out also empties the board.
    if (m_record.counter == m_record.total) {
        if (m_record.state == kFadingIn) {
            m_record.state = kShown;
        } else {
            m_record.state = kHidden;
            m_record.count = 0;
        }
    }
    return 0;
}

// Only the counter moves here; the state changes in the next Tick, which finds the counter at the
// total and leaves it there.
void ResultNameBoard::FinishFade()
{
    if (m_record.total < 0)
        m_record.total = 0;
    m_record.counter = m_record.total;
}

uint8_t ResultNameBoard::GetAlpha() const
{
    const Record& r = m_record;
    // Once the counter reaches the total the alpha is the maximum, so a fade-out relies on Tick
    // having hidden the board by then. Before that, frame 15 of a 30-frame fade-out gives 255 -
    // 127.5, cut to 127.
    if (r.counter >= r.total || r.total <= 0)
        return r.maxAlpha;
    const float ramp = static_cast<float>(r.maxAlpha) * static_cast<float>(r.counter) / static_cast<float>(r.total);
    float a = static_cast<float>(r.maxAlpha);
    if (r.state == kFadingIn)
        a = ramp;
    else if (r.state == kFadingOut)
        a = static_cast<float>(r.maxAlpha) - ramp;
    if (a < 0.0f)
        a = 0.0f;
    return static_cast<uint8_t>(static_cast<int32_t>(a));
}

// The font argument reaches only the text-id rows, as their render layer; player rows use
// kPlayerFont.
void ResultNameBoard::Draw(float depth, int32_t font) const
{
    const Record& r = m_record;
    if (r.state == kHidden || r.count <= 0)
        return;
    const uint32_t colour = static_cast<uint32_t>(GetAlpha()) << 24 | 0x00FFFFFFu;
    const int32_t count = r.count < kEntries ? r.count : kEntries;
    if (r.mode == kModeTextIds) {
        for (int32_t i = 0; i < count; ++i) {
            TextDrawParam request;
            request.posX = kTextIdX * kLayoutToScreen;
            request.posY = GetRowY(i);
            request.depth = depth + kTextDepthOffset;
            request.renderLayer = font;
            request.textId = r.textIds[i];
            request.colour = colour;
            request.renderParam = kTextOption;
            request.glyphScaleX = request.glyphScaleY = kTextIdScale;
            cons_LocalizeText::DrawTextInLine(&request, kTextLineHeight, kLineMiddle, kAlignCentre);
        }
        return;
    }
    GameState* state = GetGameState();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t player = r.players[i];
        // An index outside 0 to 3 is skipped while its row stays empty, so the other rows do not
        // move.
        if (player < 0 || player >= 4)
            continue;
        DrawFontTextEx(state->ownNames[player], kPlayerX * kLayoutToScreen,
                       GetRowY(i), kPlayerFont, kPlayerFlags,
                       depth + kTextDepthOffset, colour, kPlayerScale, kPlayerWidthLimit, kPlayerStencil, nullptr, 0,
                       0);
    }
}

float ResultNameBoard::GetRowY(int32_t row) const
{
    const Record& r = m_record;
    if (r.count <= 0 || row < 0 || row >= kEntries)
        return 0.0f;
    const int32_t table = (r.count < kEntries ? r.count : kEntries) - 1;
    // Two text ids put row 0 at (307 + 25) * 2 / 3, about 221.3; two players put it at 325 * 2 /
    // 3, about 216.7. The Korean offset of 3 moves either down by 2.
    const float y = r.mode == kModeTextIds ? kTextIdRows[table][row] + kTextIdRowOffset : kPlayerRows[table][row];
    return (y + r.extraY) * kLayoutToScreen;
}

void ResultNameBoard::DrawForObject(const GAME_CETCObjParam* object)
{
    ResultNameBoard* board = ResultSceneReference::GetInstance().nameBoard;
    if (board == nullptr || object == nullptr)
        return;
    board->Draw(object->GetDepth(), kObjectFont);
}
