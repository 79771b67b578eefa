#pragma once
// The numbers the profile's pages and its script objects share: the slots of the named
// script objects the pages bind and release, and the event bits the pages set for the
// objects (each frame's requests, read by the scene body).
#include <cstdint>

namespace Scene::Profile {

struct ProfileSlot {
    enum : int32_t {
        kHeader = 0,
        kFooter = 1,
        kBackground = 3,
        kMenu = 4,
        kWindow = 5,
        kEditMenu = 6,
        kTitleList = 7,
        kHistory = 8,
        kCharacterList = 9,
        kPlayerInformation = 10,
        kUserResource = 11,
        kTutorial = 12,
        kCount = 13,
    };
};

struct ProfileEvent {
    enum : int32_t {
        kCursor = 1,    // a menu cursor moved (parameter 1) or decided (2)
        kOpen = 2,      // a menu opens a page (parameter 5 edit menu, 6 history)
        kClose = 3,     // the edit menu closes (parameter 5)
        kCard = 4,      // the card's texts again (parameter 6: the history opens)
        kSubPage = 5,   // a sub-page's window (parameter 3 opens, 4 closes)
        kClosing = 6,   // the player card closes (parameter 2)
        kClosed = 7,    // the player card has closed (parameter 4)
    };
};

} // namespace Scene::Profile
