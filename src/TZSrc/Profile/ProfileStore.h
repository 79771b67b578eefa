#pragma once
// The profile store as the main menus use it: registration of the player on the first run
// and the sync of the save record's profile with the online profile before an online
// screen. The online assist, the online profile data and the name-entry popup belong to
// the profile subsystem; until it builds them the store has no online side: Prepare makes
// nothing, BeginSync queues no step and RunRegistration answers 2 (register offline).
//
// The operations are virtual so that the menus' tests can stand in a store of their own.
#include <cstdint>

struct GAME_CETCObjParam;

namespace Scene::Profile {

// The name-entry popup of the registration: the store hands it the script objects of its
// window (draw kinds 20000 to 20005) to update.
class PlayerNamePopup {
public:
    virtual ~PlayerNamePopup() = default;
    virtual void UpdateObject(GAME_CETCObjParam* object);
};

class Store {
public:
    enum Registration : int32_t { kRegistering = 0, kRegisteredOnline = 1, kRegisterOffline = 2 };

    Store() = default;
    virtual ~Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Creates the online assist and the online profile data.
    virtual void Prepare() {}
    // Compares the save record's profile with the online one and queues the sync steps.
    virtual void BeginSync() {}
    virtual int32_t GetQueuedStepCount() const { return 0; }
    virtual void StepQueue() {}
    // Deletes the online data, the assist and the registration popup.
    virtual void Release() {}
    // 0 while the registration runs, 1 registered online, 2 to be registered offline.
    virtual int32_t RunRegistration() { return kRegisterOffline; }
    // The registration's name-entry popup, or null.
    virtual PlayerNamePopup* GetRegistrationPopup() { return nullptr; }

    // Registers the player offline: the localized "Common_DefaultName_Player" and one
    // capital letter "A" to "F" (stream 0) as the profile section's name, the section's
    // change time now. Nothing is saved here.
    static void MakeDefaultPlayerName();
};

} // namespace Scene::Profile
