#pragma once
// What the save record needs of the online back end: the player-list manager binds its
// lists to a new record, the achievement manager queues unlocked achievements, and the
// online battle work knows how many online environment entries there are. The online back
// end installs the implementations; until then inert ones answer (nothing bound, nothing
// queued, no environment entries).
#include <cstdint>

// PlayerListManager::BindLists: binds the five player lists to their areas of the live
// save record and clears them. Called when a new save record is made.
class IPlayerListBinding {
public:
    virtual ~IPlayerListBinding() = default;
    virtual void BindLists() = 0;
};

// AchievementManager::Push: queues an unlocked achievement number.
class IAchievementQueue {
public:
    virtual ~IAchievementQueue() = default;
    virtual void Push(int32_t number) = 0;
};

// NetworkBattleWork::GetDefaultCount: the number of online environment entries.
class INetworkBattleWorkInfo {
public:
    virtual ~INetworkBattleWorkInfo() = default;
    virtual int32_t GetDefaultCount() = 0;
};

IPlayerListBinding& GetPlayerListBinding();
void SetPlayerListBinding(IPlayerListBinding* binding);
IAchievementQueue& GetAchievementQueue();
void SetAchievementQueue(IAchievementQueue* queue);
INetworkBattleWorkInfo& GetNetworkBattleWorkInfo();
void SetNetworkBattleWorkInfo(INetworkBattleWorkInfo* info);
