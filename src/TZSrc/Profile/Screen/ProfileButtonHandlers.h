#pragma once
// The one table of button callbacks every page of the profile screen reacts through. A page
// fills the slots it needs when it is entered (the state base empties the table first); the
// page's per-frame update runs Dispatch, which reads the main pad's menu keys and calls at
// most one action callback, or else the direction callbacks. The table knows no pages.
//
// Dispatch does nothing while the table is disabled (from the screen's build until its
// opening is over, and while the screen unwinds to its top page) or while the online flow
// has a request outstanding (its request-result word is 0).
#include <cstdint>
#include <functional>

namespace Scene::Profile {

// Where the table reads the main pad's menu keys (trigger: newly pressed this frame; repeat:
// pressed or auto-repeating). The game's key queries unless a test installs its own.
class ProfileKeySource {
public:
    virtual ~ProfileKeySource() = default;
    virtual bool IsTrigger(int32_t key) = 0;
    virtual bool IsRepeat(int32_t key) = 0;
};
// Null restores the game's key queries.
void SetProfileKeySource(ProfileKeySource* source);
ProfileKeySource& GetProfileKeySource();

class ProfileButtonHandlers {
public:
    // The menu keys the table reads.
    enum Key : int32_t {
        kKeyBack = 2,
        kKeyDecide = 3,
        kKeyStart = 5,
        kKeyUp = 7,
        kKeyDown = 8,
        kKeyLeft = 9,
        kKeyRight = 10,
        kKeyNorth = 11,
        kKeyL1 = 15,
        kKeyR1 = 16,
        kKeyL2 = 17,
        kKeyR2 = 18,
    };
    using Action = std::function<void()>;
    // Direction -1 or +1; whether the key was newly pressed this frame (else an auto-repeat).
    using Direction = std::function<void(int16_t direction, bool newlyPressed)>;
    using Jump = std::function<void(int32_t direction)>;

    ProfileButtonHandlers() = default;
    ProfileButtonHandlers(const ProfileButtonHandlers&) = delete;
    ProfileButtonHandlers& operator=(const ProfileButtonHandlers&) = delete;

    // Empties every callback slot; `disabled` stays as it is.
    void ClearAll();
    // One frame of button handling.
    void Dispatch();

    uint8_t disabled = 0;
    Action onDecide;
    Action onBack;
    Direction onVertical;
    Direction onHorizontal;
    Direction onShoulder;
    Action onKey11;
    Jump onJump;
    Action onKey5;
};

} // namespace Scene::Profile
