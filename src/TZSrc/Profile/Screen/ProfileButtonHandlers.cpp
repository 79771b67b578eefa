#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Network/NetworkFlow.h"

namespace Scene::Profile {

namespace {

// The main pad with the empty focus name: no exclusive window may hold the keys.
class GameKeys final : public ProfileKeySource {
public:
    bool IsTrigger(int32_t key) override { return ::IsKeyTrigger(GAME_MENU_PAD, key, ""); }
    bool IsRepeat(int32_t key) override { return ::IsKeyRepeat(GAME_MENU_PAD, key, ""); }
};

GameKeys g_gameKeys;
ProfileKeySource* g_keys = &g_gameKeys;

// One direction group: the first key pressed or repeating gives -1, else the second +1.
void RunDirection(ProfileKeySource& keys, const ProfileButtonHandlers::Direction& slot, int32_t less, int32_t more)
{
    if (!slot)
        return;
    const ProfileButtonHandlers::Direction callback = slot;
    if (keys.IsRepeat(less))
        callback(-1, keys.IsTrigger(less));
    else if (keys.IsRepeat(more))
        callback(1, keys.IsTrigger(more));
}

} // namespace

void SetProfileKeySource(ProfileKeySource* source) { g_keys = source ? source : &g_gameKeys; }
ProfileKeySource& GetProfileKeySource() { return *g_keys; }

void ProfileButtonHandlers::ClearAll()
{
    onDecide = nullptr;
    onBack = nullptr;
    onVertical = nullptr;
    onHorizontal = nullptr;
    onShoulder = nullptr;
    onKey11 = nullptr;
    onJump = nullptr;
    onKey5 = nullptr;
}

void ProfileButtonHandlers::Dispatch()
{
    // The flow's request-result word starts at 1 and is answered for every request it
    // serves or drops, so 0 only ever means a request still outstanding.
    if (disabled != 0 || NetworkFlow::GetInstance().requestResult == 0)
        return;
    ProfileKeySource& keys = *g_keys;
    // A callback may empty the table (a page change), so each is copied before it runs.
    const auto run = [](const Action& slot) {
        Action action = slot;
        action();
    };
    if (onKey5 && keys.IsTrigger(kKeyStart))
        return run(onKey5);
    if (onDecide && keys.IsTrigger(kKeyDecide))
        return run(onDecide);
    if (onBack && keys.IsTrigger(kKeyBack))
        return run(onBack);
    if (onKey11 && keys.IsRepeat(kKeyNorth))
        return run(onKey11);
    RunDirection(keys, onVertical, kKeyUp, kKeyDown);
    RunDirection(keys, onHorizontal, kKeyLeft, kKeyRight);
    RunDirection(keys, onShoulder, kKeyL1, kKeyR1);
    if (onJump) {
        const Jump jump = onJump;
        if (keys.IsTrigger(kKeyL2))
            jump(-1);
        else if (keys.IsTrigger(kKeyR2))
            jump(1);
    }
}

} // namespace Scene::Profile
