// The hub's camera forwards and its player queries: the rules, items and computer players
// ask who leads, who stands nearest or next in line, and whether a point lies behind a
// player, without walking the character manager themselves.
#include <algorithm>
#include <array>
#include <cmath>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Status bit of the character data that the rules set on every player and clear on all but
// one (the "marked" players of a rule's special moment).
// The chest's height above a character's position: the point the behind test aims at.
constexpr float kChestHeight = 1.16f;
// Squared distance beyond which FindNearestPlayer finds nobody.
constexpr float kNearestStart = 100000.0f;
// The knocked-down actions, in which a player is no target.
constexpr uint16_t kDownActions[] = {71, 72};
// Basket actions in the ball's way; 140 and 173 only while rising or level.
constexpr int32_t kBasketListed[] = {18, 111, 120, 127, 128, 129, 130, 152, 157, 166};
// Kept apart from the list above because these two need the character's velocity, which an action
// number alone does not give.
constexpr int32_t kBasketListedRising[] = {140, 173};
constexpr int32_t kListedAction = 18;

// Scales the vector to length 1 in place. A zero vector stays zero, which avoids a division by
// zero; callers then get a zero direction and every dot product with it is 0.
void Normalise(float v[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Stamina above 0 and not knocked down. The characters' own untargetable state joins this
// test when the characters offer it.
bool IsTargetable(const gameCharacter& character)
{
    // Checked before the action, so a player without stamina is no target whatever action is
    // running.
    if (character.GetStamina() <= 0)
        return false;
    const uint16_t action = character.GetActionNo();
    return std::find(std::begin(kDownActions), std::end(kDownActions), action) == std::end(kDownActions);
}

} // namespace

// ---- Camera ----------------------------------------------------------------------------------

void game_MainGameCommon::ShakeCamera(int32_t frames, float strength, float speed)
{
    if (cameraManager != nullptr)
        cameraManager->ShakeEx(frames, strength, speed);
}

void game_MainGameCommon::StartCameraEffect2(int32_t frames, float strength)
{
    if (cameraManager != nullptr)
        cameraManager->Shake(frames, strength);
}

void game_MainGameCommon::SetCameraTargetPoint(const float point[3], float value)
{
    if (cameraManager != nullptr)
        cameraManager->SetCameraTargetPoint(point, value);
}

void game_MainGameCommon::SetCameraTarget(const float* point, float value)
{
    if (cameraManager != nullptr)
        cameraManager->SetCameraTarget(point, value);
}

bool game_MainGameCommon::IsCameraTargetActive() const
{
    return cameraManager != nullptr && cameraManager->IsAvatarCameraFlag();
}

// The game type can settle the answer before the camera is asked. One type is true whatever the
// flag, two more are true only for flag 0, and everything else depends on the camera's z.
bool game_MainGameCommon::IsCameraNearCentre(int32_t flag) const
{
    const int32_t type = GetGameType();
    if (type == kGameTypeDidaz)
        return true;
    if ((type == kGameTypeRedorore || type == kGameTypeBasket) && flag == 0)
        return true;
    float position[3];
    // The order of the tests matters: position is uninitialised until the camera manager has
    // filled it and returned true. The limit is exclusive on both sides, so z = 9.9 passes while
    // 10 and -10 do not.
    return cameraManager != nullptr && cameraManager->GetAvatarCameraPosition(position) && std::fabs(position[2]) < 10.0f;
}

// ---- Players ---------------------------------------------------------------------------------

gameCharacter* game_MainGameCommon::GetPlayerByRank() const
{
    if (characterManager == nullptr)
        return nullptr;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        gameCharacter* character = characterManager->GetCharacter(player);
        // The first index with rank 0 wins if several players share it.
        if (character != nullptr && character->GetRank() == 0)
            return character;
    }
    return nullptr;
}

bool game_MainGameCommon::IsListedAction(int32_t player, int32_t action) const
{
    const gameCharacter* character = characterManager != nullptr ? characterManager->GetCharacter(player) : nullptr;
    // An action of -1 means the player's current one, which needs a character. Any other value is
    // tested as given, and the character may then be missing.
    if (action == -1) {
        if (character == nullptr)
            return false;
        action = character->GetActionNo();
    }
    // Outside the basket game a single action counts, and the velocity plays no part.
    if (GetGameType() != kGameTypeBasket)
        return action == kListedAction;
    if (std::find(std::begin(kBasketListed), std::end(kBasketListed), action) != std::end(kBasketListed))
        return true;
    if (std::find(std::begin(kBasketListedRising), std::end(kBasketListedRising), action) ==
        std::end(kBasketListedRising))
        return false;
    // Uses the player's present velocity even when the caller supplied the action. A y of exactly
    // 0 counts, and a missing character or velocity gives false.
    return character != nullptr && character->GetVelocity() != nullptr && character->GetVelocity()->y >= 0.0f;
}

// Tells whether the player's chest lies behind someone at the given point who looks along
// direction. A unit vector goes out as well: towards the chest when there is a player, otherwise
// the normalised direction.
int32_t game_MainGameCommon::IsBehindPlayer(int32_t, const float point[3], const float direction[3], float out[3],
                                            int32_t player) const
{
    float facing[3] = {direction[0], direction[1], direction[2]};
    Normalise(facing);
    // Written before the early returns, so out holds a usable direction even for an invalid
    // player. A result of 0 can therefore also mean that nobody was there to test.
    out[0] = facing[0], out[1] = facing[1], out[2] = facing[2];
    if (player < 0 || player >= GameState::kPlayerCount || characterManager == nullptr)
        return 0;
    const gameCharacter* character = characterManager->GetCharacter(player);
    const CharacterVec3* position = character != nullptr ? character->GetPosition() : nullptr;
    if (position == nullptr)
        return 0;
    float toChest[3] = {position->x - point[0], position->y + kChestHeight - point[1], position->z - point[2]};
    Normalise(toChest);
    out[0] = toChest[0], out[1] = toChest[1], out[2] = toChest[2];
    // Only the sign matters. Facing (1, 0, 0) with the chest at (-2, 0, 0) from the point gives a
    // dot of -1 and the result 1; a chest exactly sideways gives 0 and does not count as behind.
    return Dot(toChest, facing) < 0.0f ? 1 : 0;
}

// Returns the nearest targetable player, preferring those ahead, or -1. The direction is both
// input and output: it says which way is ahead, then receives the unit vector to the chosen
// player.
int32_t game_MainGameCommon::FindNearestPlayer(int32_t excluded, const float point[3], float direction[3]) const
{
    if (characterManager == nullptr)
        return -1;
    int32_t nearest = -1, ahead = -1;
    // These are squared distances, so the start value of 100000 means a reach of about 316 units.
    // A player exactly at that limit is not found.
    float nearestDistance = kNearestStart, aheadDistance = kNearestStart;
    float nearestOffset[3] = {}, aheadOffset[3] = {};
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        const gameCharacter* character = characterManager->GetCharacter(player);
        // The null test must come before IsTargetable, which takes the character by reference.
        if (player == excluded || character == nullptr || !IsTargetable(*character) || character->GetPosition() == nullptr)
            continue;
        const CharacterVec3* position = character->GetPosition();
        const float offset[3] = {position->x - point[0], position->y - point[1], position->z - point[2]};
        const float distance = Dot(offset, offset);
        // Strictly nearer only: a tie keeps the lower index.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = player;
            std::copy(offset, offset + 3, nearestOffset);
        }
        // Ahead includes exactly sideways, where the dot is 0. The input direction has to stay
        // unchanged during the loop, as each player is measured against it.
        if (Dot(offset, direction) >= 0.0f && distance < aheadDistance) {
            aheadDistance = distance;
            ahead = player;
            std::copy(offset, offset + 3, aheadOffset);
        }
    }
    // Any player ahead beats a nearer one behind: with one 2 units behind and another 10 units in
    // front, the one in front is chosen.
    const int32_t chosen = ahead >= 0 ? ahead : nearest;
    // With nobody found the caller's direction is left as it was. A chosen player standing exactly
    // on the point turns it into a zero vector.
    if (chosen >= 0) {
        std::copy(ahead >= 0 ? aheadOffset : nearestOffset, (ahead >= 0 ? aheadOffset : nearestOffset) + 3, direction);
        Normalise(direction);
    }
    return chosen;
}

// Orders the targetable players by x and returns the one after current, wrapping at the end. A
// non-zero ascending runs from low x to high, and 0 the other way.
int32_t game_MainGameCommon::NextPlayerInLine(int32_t excluded, int32_t current, int32_t ascending) const
{
    if (characterManager == nullptr)
        return -1;
    struct Entry {
        int32_t player;
        float x;
    };
    std::array<Entry, GameState::kPlayerCount> line{};
    // Only the first count entries are real. The sort and the search must stop there, or the
    // zeroed rest would join the line as player 0 at x = 0.
    size_t count = 0;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        const gameCharacter* character = characterManager->GetCharacter(player);
        if (player == excluded || character == nullptr || !IsTargetable(*character) || character->GetPosition() == nullptr)
            continue;
        line[count++] = Entry{player, character->GetPosition()->x};
    }
    if (count == 0)
        return -1;
    // Stable, so players at the same x keep their index order.
    std::stable_sort(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(count),
                     [ascending](const Entry& a, const Entry& b) { return ascending != 0 ? a.x < b.x : a.x > b.x; });
    for (size_t i = 0; i < count; ++i) {
        // With players 0, 1 and 2 at x 5, 1 and 3, ascending order is 1, 2, 0: after 2 comes 0,
        // and after 0 it wraps to 1. A player alone in the line is returned as its own successor.
        if (line[i].player == current)
            return line[(i + 1) % count].player;
    }
    // Reached when current is not in the line, for instance because it is excluded or knocked
    // down; the choice then starts from the front.
    return line[0].player;
}

// Clears the mark on everyone but the excluded player, whose bit is left as it is and not set. To
// end with exactly that player marked, the mark must already be there, as after MarkAllPlayers.
void game_MainGameCommon::UnmarkOtherPlayers(int32_t excluded)
{
    if (characterManager == nullptr)
        return;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        gameCharacter* character = characterManager->GetCharacter(player);
        if (player != excluded && character != nullptr && character->GetData() != nullptr)
            character->GetData()->ClearStatusBits(kStatusZoneMark);
    }
}

void game_MainGameCommon::MarkAllPlayers()
{
    if (characterManager == nullptr)
        return;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        gameCharacter* character = characterManager->GetCharacter(player);
        // Players without a character or data are skipped, so the mark is not kept for one who
        // gets them later.
        if (character != nullptr && character->GetData() != nullptr)
            character->GetData()->SetStatusBits(kStatusZoneMark);
    }
}

bool game_MainGameCommon::AnyPlayerHasBuff(int32_t kind) const
{
    if (characterManager == nullptr)
        return false;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        const gameCharacter* character = characterManager->GetCharacter(player);
        // One player with the buff is enough, and the scan stops there without telling whose it
        // is.
        if (character != nullptr && character->HasBuff(kind))
            return true;
    }
    return false;
}

// Asks the characters about their state and does not test the game type itself.
bool game_MainGameCommon::AnyPlayerInRunSpecial() const
{
    if (characterManager == nullptr)
        return false;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        const gameCharacter* character = characterManager->GetCharacter(player);
        if (character != nullptr && character->IsRunSpecialState())
            return true;
    }
    return false;
}
