/*
 * Keeps one standings row as a record that is prepared once and drawn from every frame. Set
 * resolves the name, the digit images and the face icon in advance; Tick moves the entry counter
 * while the row is visible; Draw turns that counter into position, alpha and scale through
 * GetEntry and changes nothing in the record. Textures are looked up by name at each draw.
 */
#include "TZSrc/Result/ReportPanel.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/ResultAwards.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

constexpr float kLayoutToScreen = 2.0f / 3.0f;
constexpr int32_t kLanguageKorean = 3;
// Draw multiplies this by 1.5, so a Korean name sits 2 layout units lower, at 128 instead of 126.
constexpr float kKoreanNameAdjust = 4.0f / 3.0f;
constexpr uint32_t kDigitRgb[4] = {0x205700u, 0x032D65u, 0x7C5C00u, 0x67001Eu};
constexpr uint32_t kNameFlags = 0x101;
constexpr int32_t kNameWidthLimit = 255;

int32_t Texture(const char* name)
{
    int32_t handle = -1;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        return -1;
    return handle;
}

bool IsOwnTeam(int32_t player)
{
    if (!IsOnlineBattle())
        return false;
    // Member slots count from 1 while players count from 0, so slot 1 owns player 0; slot 0
    // matches no player.
    const int32_t own = GAME_CNetworkCtrl::GetInstance().GetOwnMemberSlot();
    return own != 0 && own == player + 1;
}

} // namespace

void ReportPanel::OrderSides(const ResultRanking& ranking, int32_t sides[4])
{
    for (int32_t i = 0; i < ResultAwards::kSides; ++i) {
        int32_t side = i > 0 ? sides[i - 1] : 0;
        // Rank plus tie order gives tied sides places of their own. Ranks 2, 0, 0, 3 with tie
        // orders 0, 0, 1, 0 yield the sides 1, 2, 0, 3 from the top.
        for (int32_t s = 0; s < ResultAwards::kSides; ++s)
            if (ranking.sides[s].rank + ranking.sides[s].tieOrder == i) {
                side = s;
                break;
            }
        sides[i] = side;
    }
}

int32_t ReportPanel::IsComputerSide(int32_t side)
{
    const GameCharaEntry* leader = GetGameState()->GetTeamMember(side, 0);
    return leader == nullptr || leader->settings[GameCharaEntry::kPersonWord] == 0 ? 1 : 0;
}

std::unique_ptr<ReportPanel> ReportPanel::Create() { return std::unique_ptr<ReportPanel>(new ReportPanel); }

void ReportPanel::Set(int32_t player, int32_t computer, int32_t rank, int32_t points, int32_t entryMode)
{
    Record& r = m_record;
    r.player = player;
    r.computer = computer;
    r.rank = rank;
    r.points = points;
    r.entryMode = entryMode;
    // Clearing first leaves the name empty for a player outside the table, and the last character
    // is forced to zero below so that drawing the text always finds an end.
    std::memset(r.name, 0, sizeof r.name);
    GameState& state = *GetGameState();
    if (player >= 0 && player < GameState::kPlayerCount)
        std::memcpy(r.name, state.ownNames[player], sizeof state.ownNames[player]);
    r.name[31] = 0;
    // The entry starts over, but visibility is left as it was: SetVisible alone decides whether
    // Tick counts.
    r.counter = 0;
    r.length = entryMode != 0 ? kPopFrames : kSlideFrames;
    int32_t rest = points;
    bool leading = true;
    static constexpr int32_t kPlaces[kDigits] = {1000, 100, 10, 1};
    // Takes the digits from the thousands down and stores them units first. 1050 fills all four
    // images, the inner zero included; 70 leaves the two highest empty; 0 leaves all four empty,
    // so only the "Pt" image shows.
    for (int32_t i = 0; i < kDigits; ++i) {
        const int32_t place = kPlaces[i];
        const int32_t digit = rest != 0 ? rest / place : 0;
        char* image = r.digitImages[kDigits - 1 - i];
        image[0] = '\0';
        if (digit != 0)
            leading = false;
        if (!leading)
            std::snprintf(image, 32, "Report_TeamPoints_S%02d.hip", digit);
        rest = place != 0 ? rest % place : 0;
    }
    r.nameAdjustY = CSaveDataManager::GetInstance()->GetLanguage() == kLanguageKorean ? kKoreanNameAdjust : 0.0f;
    const GameCharaEntry* leader = state.GetTeamMember(player, 0);
    const CharaRecord* record = leader != nullptr ? GetCharaDataTable()->GetRecord(leader->chara) : nullptr;
    // At most 31 characters: a long code is cut.
    char icon[64];
    std::snprintf(icon, sizeof icon, "cmn_icon_a_%.31s.hip", record != nullptr ? record->code : "");
    // This second cut covers the whole file name. The prefix takes 11 characters and ".hip" 4, so
    // a code of up to 16 characters keeps its extension.
    std::snprintf(r.characterIcon, sizeof r.characterIcon, "%.31s", icon);
}

int32_t ReportPanel::Tick()
{
    if (m_record.visible != 0 && m_record.counter < m_record.length)
        ++m_record.counter;
    return m_record.counter;
}

uint32_t ReportPanel::GetDigitRgb(int32_t player) { return player >= 0 && player < 4 ? kDigitRgb[player] : 0xFFFFFFu; }

ReportPanel::Entry ReportPanel::GetEntry(float x) const
{
    const int32_t c = m_record.counter;
    if (m_record.entryMode == 0) {
        // Frame 0 is 1280 units to the right and fully transparent, frame 5 is about 853 to the
        // right with alpha 85, and frame 15 is in place and opaque.
        const float f = static_cast<float>(c);
        return {x + 1280.0f - 1280.0f * f / kSlideFrames, static_cast<uint8_t>(static_cast<int32_t>(255.0f * f / kSlideFrames)),
                1.0f};
    }
    // The pop grows from 0.8 at frame 0 to 1.2 at frame 4, holds that for frame 5, shrinks to 1.05
    // at frame 8 and stays at 1.0 from frame 9.
    float s = 1.0f;
    if (c <= 3)
        s = 0.8f + 0.1f * static_cast<float>(c);
    else if (c == 4)
        s = 1.2f;
    else if (c <= 8)
        s = 1.2f - 0.05f * static_cast<float>(c - 5);
    return {x, 255, s};
}

void ReportPanel::Draw(float x, float y, float depth, int32_t font) const
{
    const Record& r = m_record;
    if (r.visible == 0)
        return;
    const Entry e = GetEntry(x);
    const float s = e.scale;
    // Shifting the corner by pivot * (1 - scale) keeps the pivot point still while the row grows.
    // At scale 1.2 the left edge moves about 136.5 units to the left.
    const float px = e.x + r.pivotX * (1.0f - s);
    const float py = y + r.pivotY * (1.0f - s);
    const uint32_t alpha = static_cast<uint32_t>(e.alpha) << 24;
    const uint32_t white = alpha | 0xFFFFFFu;
    const uint32_t digits = alpha | GetDigitRgb(r.player);
    const bool numbered = r.player >= 0 && r.player < 4;
    const auto at = [&](float offset, float base) { return base + offset * kLayoutToScreen * s; };
    const auto image = [&](const char* name, float ox, float oy, uint32_t colour) {
        const int32_t handle = Texture(name);
        if (handle >= 0)
            DrawImageScaled(handle, at(ox, px), at(oy, py), depth, colour, 1, font, 0, s, s, nullptr, 0, 0, 0);
    };
    char name[48];
    const int32_t rank = r.rank >= 0 && r.rank < 4 ? r.rank : 0;
    std::snprintf(name, sizeof name, "Report_Bg_%02d.hip", rank);
    image(name, 0.0f, 63.0f, white);
    std::snprintf(name, sizeof name, "Report_Medal_%02d.hip", rank);
    image(name, 235.0f, 0.0f, white);
    // The own team's icon wins over the computer and person icons. Icon files count players from
    // 1, the points label below from 0.
    const char* icon = IsOwnTeam(r.player) ? "Local_TeamYouIcon_" : r.computer != 0 ? "Report_CpuIcon_" : "Report_PlayerIcon_";
    if (numbered)
        std::snprintf(name, sizeof name, "%s%02d.hip", icon, r.player + 1);
    else
        std::snprintf(name, sizeof name, "%s.hip", icon);
    image(name, 428.0f, 96.0f, white);
    image(r.characterIcon, 538.0f, 58.0f, white);
    if (numbered)
        std::snprintf(name, sizeof name, "Report_Points_%02d.hip", r.player);
    else
        std::snprintf(name, sizeof name, "Report_Points_.hip");
    if (const int32_t label = Texture(name); label >= 0) {
        const float box[4] = {at(1448.0f, px), at(64.0f, py), 308.0f * kLayoutToScreen * s, 128.0f * kLayoutToScreen * s};
        const float insets[4] = {64.0f, 0.0f, 0.0f, 128.0f};
        DrawSprite2D(label, box, insets, depth, font, white, 1, 0, nullptr, 0, 0, 0, s, s);
    }
    DrawFontTextEx(r.name, at(1026.0f, px), at(126.0f + 1.5f * r.nameAdjustY, py), font, kNameFlags, depth,
                   alpha | kNameRgb, s, kNameWidthLimit, 0, nullptr, 0, 0);
    image("Report_TeamPoints_S_Pt.hip", 1613.0f, 97.0f, digits);
    // Each place has a fixed spot, units at 1578 and thousands at 1506, so empty leading places
    // leave the others where they are.
    for (int32_t i = 0; i < kDigits; ++i)
        if (r.digitImages[i][0] != '\0')
            image(r.digitImages[i], 1602.0f - 24.0f * static_cast<float>(i + 1), 97.0f, digits);
}
