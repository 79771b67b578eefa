#pragma once
// The record the profile's pages and the screen's script objects share: the pages set event
// bits (cleared at the start of every frame), cursors, page flags and texts; the objects read
// them every frame (the scene body). Owned by the controller service.
#include <cstdint>
#include <functional>

struct SaveProfileSection;

namespace Scene::Profile {

struct ProfileScreenModel {
    // Bits 0-7: requests from the pages to the script objects this frame.
    uint32_t events = 0;
    // The parameter of the last event set with a non-zero parameter.
    uint8_t eventParam = 0;
    uint8_t topCursor = 0;
    uint8_t editCursor = 0;
    uint8_t timeCursor = 0;
    uint8_t tagCursor = 0;
    // The cursor's value before the last MoveCursor.
    uint8_t previousCursor = 0;
    // 0 while the play-time window shows, 1 for the tag window.
    uint8_t windowKind = 0;
    // The store's working copy of the profile section.
    SaveProfileSection* profile = nullptr;
    // The fan count at the screen's build, with thousands separators (not updated later).
    char amountText[32] = {};
    // The title list was opened from the edit menu (its titles can be chosen).
    uint8_t titleListEditable = 0;
    uint8_t titleListFlags[2] = {};
    // 1 when the display-name option is 0: lists of other players show their profile names.
    uint8_t useProfileNames = 0;
    float glyphX[4] = {};
    // A menu page (top or edit menu) takes input.
    uint8_t menuActive = 0;
    // The edit menu's cursor is the menu cursor (else the top menu's).
    uint8_t editMenuCursor = 0;
    // The next notice page's message and button texts, and its answer callback (moved into
    // the notice page when it opens).
    char noticeMessage[64] = {};
    char noticeButtonText[64] = {};
    std::function<void()> noticeCallback;
    // The user id of the decided match-history row, copied by value: the history may change
    // under a reference while the player-info page fetches the card.
    uint64_t selectedUserId = 0;
};

} // namespace Scene::Profile
