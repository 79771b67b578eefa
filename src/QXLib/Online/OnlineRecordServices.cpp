/*
 * Gives save record code three online interfaces that can be called without testing for null. Each
 * setter stores a pointer, and the matching getter returns that object or, while the pointer is
 * null, an inert one that does nothing or answers 0.
 */
#include "QXLib/Online/OnlineRecordServices.h"

namespace {

class InertPlayerLists final : public IPlayerListBinding {
public:
    void BindLists() override {}
};

class InertAchievements final : public IAchievementQueue {
public:
    void Push(int32_t) override {}
};

class InertBattleWork final : public INetworkBattleWorkInfo {
public:
    int32_t GetDefaultCount() override { return 0; }
};

InertPlayerLists g_inertLists;
InertAchievements g_inertAchievements;
InertBattleWork g_inertBattleWork;
IPlayerListBinding* g_lists = nullptr;
IAchievementQueue* g_achievements = nullptr;
INetworkBattleWorkInfo* g_battleWork = nullptr;

} // namespace

IPlayerListBinding& GetPlayerListBinding() { return g_lists != nullptr ? *g_lists : g_inertLists; }
// The pointer is stored without taking ownership, so the installed object must outlive its use
// here; nullptr brings the inert one back.
void SetPlayerListBinding(IPlayerListBinding* binding) { g_lists = binding; }
IAchievementQueue& GetAchievementQueue() { return g_achievements != nullptr ? *g_achievements : g_inertAchievements; }
void SetAchievementQueue(IAchievementQueue* queue) { g_achievements = queue; }
INetworkBattleWorkInfo& GetNetworkBattleWorkInfo()
{
    return g_battleWork != nullptr ? *g_battleWork : g_inertBattleWork;
}
void SetNetworkBattleWorkInfo(INetworkBattleWorkInfo* info) { g_battleWork = info; }
