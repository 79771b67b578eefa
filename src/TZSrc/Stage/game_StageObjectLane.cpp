/*
 * Links the way points of computer runners and animates the lane arrows. Guide successors arrive
 * as layout indices, and Init turns them into object handles that GetSuccessor looks up through
 * the guide manager. An arrow is switched by SetLit, and Update plays one pulse of brightness
 * before switching it off again through the same method.
 */
#include "TZSrc/Stage/game_StageObjectLane.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {
// At full fade the alpha falls from 255 to about 72, the dim value.
constexpr float kFadeDepth = 0.7176471f;   // (255 - 72) / 255

game_RunAILaneGuideStageObjectManager* Guides()
{
    const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    return background != nullptr ? background->GetRunAILaneGuideManager() : nullptr;
}
}  // namespace

void game_StageObjectLaneGuide::AddSuccessor(int32_t index) { m_successors.emplace_back(index, -1); }

// Needs the other guides to exist already, since indices count the live guides. With live handles
// 12, 10 and 15, index 0 becomes 10, index 1 becomes 12, -1 becomes 15 and index 3 is dropped.
// Without live guides every entry goes, -1 included.
void game_StageObjectLaneGuide::Init()
{
    const game_RunAILaneGuideStageObjectManager* guides = Guides();
    std::vector<int32_t> handles;
    if (guides != nullptr) {
        for (int32_t i = 0; i < guides->GetCount(); ++i) {
            const game_StageObject* guide = guides->GetGuide(i);
            if (guide != nullptr && !guide->IsObjectDead())
                handles.push_back(guide->GetHandle());
        }
    }
    // Handles grow in creation order: sorted, they give the guides in layout order.
    std::sort(handles.begin(), handles.end());
    const int32_t count = static_cast<int32_t>(handles.size());
    size_t i = 0;
    while (i < m_successors.size()) {
        std::pair<int32_t, int32_t>& entry = m_successors[i];
        if (entry.first == -1 && count > 0) {
            entry.second = handles.back();
        } else if (entry.first >= 0 && entry.first < count) {
            entry.second = handles[static_cast<size_t>(entry.first)];
        } else {
            // Swapped with the last pair, which is examined at this position.
            entry = m_successors.back();
            // Removal changes the order GetSuccessor sees: indices 9, 0, 2 with three guides end
            // as 2, 0. Not advancing i lets the moved pair be checked too.
            m_successors.pop_back();
            continue;
        }
        ++i;
    }
}

game_StageObjectLaneGuide* game_StageObjectLaneGuide::GetSuccessor(int32_t n) const
{
    const game_RunAILaneGuideStageObjectManager* guides = Guides();
    if (m_successors.empty() || guides == nullptr)
        return nullptr;
    const int32_t last = static_cast<int32_t>(m_successors.size()) - 1;
    const int32_t at = n < 0 ? 0 : std::min(n, last);
    // Going through the handle means a guide that has left the manager's list yields null instead
    // of a stale pointer.
    return dynamic_cast<game_StageObjectLaneGuide*>(
        guides->FindGuideByHandle(m_successors[static_cast<size_t>(at)].second));
}

game_StageObjectLaneEffect::game_StageObjectLaneEffect() { SetPauseWithMatch(1); }

void game_StageObjectLaneEffect::Init()
{
    FindAnimSet("LaneEffect");
    SetAnimNo(0);
    GetRotation()[0] = 20.0f * std::numbers::pi_v<float> / 180.0f;
}

void game_StageObjectLaneEffect::SetLit(bool on)
{
    const bool basket = GetGameType() == kGameTypeBasket;
    StageObjectData* data = GetData();
    if (on) {
        // Each lighting starts its pulse from the first frame, at the dim alpha.
        m_record.counter = 0;
        SetAlpha(kDimAlpha);
        data->Scale[1] = kLitScaleY;
        if (basket) {
            const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
            const bool side = sequence != nullptr && sequence->GetBasketFlag();
            data->Offset[0] = side ? -kBasketOffsetX : kBasketOffsetX;
        }
        Show();
        m_record.lit = 1;
        return;
    }
    SetAlpha(kDimAlpha);
    // A dimmed arrow stays visible; it is not hidden again.
    if (!IsObjectActive())
        Show();
    data->Scale[1] = m_record.restScaleY;
    if (basket)
        data->Offset[0] = 0.0f;
    m_record.lit = 0;
}

void game_StageObjectLaneEffect::Update()
{
    const int32_t setting = GetDebugParam(kDbgLaneEffectShowFrame);
    // A period the debug table does not give (0 before it is filled) is the default one.
    const int32_t period = setting > 0 ? setting : kDefaultPeriod;
    m_record.period = static_cast<uint16_t>(period);
    if (!m_record.lit)
        return;
    m_record.counter = static_cast<uint16_t>(m_record.counter + 1);
    const int32_t counter = m_record.counter;
    // c is the frame of full brightness. For period 30 it is 14: frames 1 to 14 brighten, 15 to 17
    // hold, and 18 to 30 fade.
    const int32_t c = (period - 3) / 2 + 1;
    float f = 0.0f;
    // f is the share of fading, 0 at full brightness. With period 30, frame 1 gives 13/14 (alpha
    // 85), frame 18 gives 2/14 and frame 30 gives 1. The checks on the divisors cover very short
    // periods, such as 1, where c is 0.
    if (counter <= c)
        f = c > 0 ? static_cast<float>(c - counter) / static_cast<float>(c) : 0.0f;
    else if (counter > c + 3 && period - (c + 2) > 0)
        f = static_cast<float>(counter - (c + 2)) / static_cast<float>(period - (c + 2));
    SetAlpha(static_cast<uint8_t>((1.0f - f * kFadeDepth) * 255.0f));
    if (counter >= period) {
        // Comes after the SetAlpha above so that the arrow rests at exactly kDimAlpha and its own
        // y scale.
        SetLit(false);
        m_record.counter = 0;
    }
}
