/*
 * Queues what the dish table reports and plays it back one item at a time, as timed records,
 * sounds, voices and effects on the dishes. Combos and breaks wait in a queue per player, and
 * Update shows the next one when the current one has run out. Dish lists travel in a second queue
 * that must stay in step with the combo records. Announcements have a queue of their own, shared
 * by all players. Finish empties the players' queues and stops Update for good.
 */
#include "TZSrc/Scene/MainGame/Didaz/DidazDisplays.h"

#include <algorithm>
#include <string>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazEventData.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

constexpr int32_t kAttachDish = 11;  // the effect follows the dish of its attach id
constexpr int32_t kSeCombo = 25;
constexpr int32_t kSeBreak = 81;
constexpr int32_t kSeDishesBig = 78;
constexpr int32_t kSeDishes = 77;
constexpr int32_t kSeSpeedUp = 5;

bool ValidPlayer(int32_t player) { return player >= 0 && player < GameState::kPlayerCount; }

// A dish effect: the front part, then the back part, on the dish and following it.
void PlayDishPair(const DidazDish& dish, const std::string& front, const std::string& back)
{
    const float onDish[3] = {0.0f, 0.0f, 0.0f};
    // The effect is tied to the dish by its id, so the position given is only an offset of zero.
    PlayEffect(front.c_str(), onDish, 0, kAttachDish, 0, 0, 0, 1.0f, dish.GetId());
    PlayEffect(back.c_str(), onDish, 0, kAttachDish, 0, 0, 0, 1.0f, dish.GetId());
}

const char* CategoryLetter(int32_t category)
{
    // The letter completes the effect names in Update. A category outside 59 to 63 gives null and
    // gets no effect.
    switch (category) {
    case 59: return "w";
    case 60: return "y";
    case 61: return "c";
    case 62: return "f";
    case 63: return "s";
    default: return nullptr;
    }
}

} // namespace

void DidazDisplays::QueueComboName(int32_t player, const std::string& name, int32_t points, int32_t gauge,
                                   int32_t crossed)
{
    if (finished != 0 || !ValidPlayer(player))
        return;
    DidazDisplayRecord r;
    r.serial = ++recordSerial;
    r.type = DidazDisplayRecord::kCombo;
    r.name = name;
    // More than 4 points selects the bigger sound when the dishes light up.
    r.big = points > 4 ? 1 : 0;
    // The gauge is stored as it was right after this combo, because the record may be shown only
    // after others, when the real gauge has moved on.
    r.gauge = gauge;
    r.points = points;
    r.crossed = crossed;
    r.displayTime = kComboFrames;
    records[player].push_back(std::move(r));
}

void DidazDisplays::QueueComboDishes(int32_t player, const int32_t* ids, int32_t count)
{
    if (!ValidPlayer(player))
        return;
    DidazDishList list;
    // Capped at the five ids a list can hold.
    for (int32_t i = 0; i < std::min(count, 5); ++i)
        list.ids[i] = ids[i];
    dishQueues[player].push_back(list);
}

void DidazDisplays::QueueComboBreak(int32_t player, int32_t lost, int32_t gauge, int32_t dishId)
{
    if (!ValidPlayer(player))
        return;
    DidazDisplayRecord r;
    r.serial = ++recordSerial;
    r.type = DidazDisplayRecord::kBreak;
    r.gauge = gauge;
    r.displayTime = kBreakFrames;
    // The id of the dish that broke the combo, or -1 when the gauge fell because the stack ran
    // empty.
    r.dishId = dishId;
    r.lost = lost;
    records[player].push_back(std::move(r));
}

void DidazDisplays::MarkCombo(int32_t player)
{
    if (ValidPlayer(player))
        marks[player] = {++markSerial, 0};
}

void DidazDisplays::MarkBreak(int32_t player)
{
    if (ValidPlayer(player))
        marks[player] = {++markSerial, 1};
}

void DidazDisplays::QueueAnnouncement(uint8_t kind, int32_t seconds, int32_t defaultTime)
{
    // With defaultTime set the announcement is framed by two others, 60 + 180 + 180 = 420 frames
    // together, and seconds is ignored. Otherwise it runs alone, 5 seconds giving 300 frames.
    if (defaultTime != 0) {
        announcements.push_back({kAnnounceNext, 60});
        announcements.push_back({kind, 180});
        announcements.push_back({kAnnounceAttention, 180});
    } else {
        announcements.push_back({kind, seconds * 60});
    }
}

void DidazDisplays::ShowSpeedUp()
{
    if (finished != 0)
        return;
    // A second call while the banner is up starts the time again.
    speedUpCountdown = kSpeedUpFrames;
    speedUpBanner = 1;
    PlaySe(kSeSpeedUp, 0);
}

uint8_t DidazDisplays::GetAnnouncement() const
{
    return announcement.frames > 0 ? announcement.kind : kAnnounceNone;
}

void DidazDisplays::Update(const DidazDishTable* table)
{
    if (finished != 0)
        return;
    // Running records are aged before new ones are taken, so the next one can start in the same
    // call in which the last one ends.
    for (DidazDisplayRecord& r : current)
        if (r.displayTime > 0 && --r.displayTime == 0)
            r = DidazDisplayRecord();
    if (speedUpCountdown > 0 && --speedUpCountdown == 0)
        speedUpBanner = 0;
    if (announcement.frames > 0 && --announcement.frames == 0)
        announcement.kind = kAnnounceNone;
    // Comes after the countdown above, so queued announcements follow each other without a gap.
    if (announcement.frames == 0 && !announcements.empty()) {
        announcement = announcements.front();
        announcements.pop_front();
    }
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        gaugeShown[p] = table != nullptr && table->GetComboGauge(p) != 0 ? 1 : 0;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        DidazDisplayRecord& r = current[p];
        if (r.displayTime == 0 && !records[p].empty()) {
            r = records[p].front();
            records[p].pop_front();
            if (r.type == DidazDisplayRecord::kCombo) {
                // Takes the list queued along with this combo. Breaks have no list, so they must
                // not touch this queue.
                if (!dishQueues[p].empty()) {
                    dishLists[p] = dishQueues[p].front();
                    dishQueues[p].pop_front();
                }
                // The voice follows the highest mark reached: a stored gauge of 31 plays "423",
                // and 50 or more plays "426".
                if (r.crossed != 0)
                    PlayVoice(p, r.gauge >= 50 ? "426" : (r.gauge >= 30 ? "423" : "420"), -1);
                PlaySe(kSeCombo, 0);
            } else {
                // Clears the list so that dishes of an earlier combo are not lit during the break.
                dishLists[p] = DidazDishList();
                // The dish may have been eaten while the record waited; then the effect is left
                // out and only the sound plays.
                const DidazDish* dish = table != nullptr && r.dishId != -1 ? table->FindStackDish(r.dishId) : nullptr;
                if (dish != nullptr)
                    PlayDishPair(*dish, "food_break_f", "food_break_b");
                PlaySe(kSeBreak, 0);
            }
        }
        DidazDishList& list = dishLists[p];
        // The shown flag makes the effects and the sound play once per list and not on every
        // update.
        if (list.ids[0] != 0 && list.shown == 0) {
            for (const int32_t id : list.ids) {
                const DidazDish* dish = table != nullptr && id != 0 ? table->FindStackDish(id) : nullptr;
                const char* c = dish != nullptr ? CategoryLetter(didaz::GetFoodCategory(dish->GetKind())) : nullptr;
                if (c != nullptr)
                    PlayDishPair(*dish, std::string("food_combo_f_") + c, std::string("food_combo_b_") + c);
            }
            list.shown = 1;
            PlaySe(r.big != 0 ? kSeDishesBig : kSeDishes, 0);
        }
        ++frameCounters[p];
    }
}

void DidazDisplays::Finish()
{
    if (finished != 0)
        return;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        // Both queues are emptied together, so no dish list is left without its combo record.
        records[p].clear();
        dishQueues[p].clear();
        current[p] = DidazDisplayRecord();
        gaugeShown[p] = 0;
        playerFlags[p][0] = playerFlags[p][1] = 0;
    }
    speedUpBanner = 0;
    // From here on Update, new combo names and the speed-up banner are refused, and a second
    // Finish does nothing.
    finished = 1;
}
