#pragma once
// What the match HUD uses of the survival run's in-game UI controller: the held survival
// slots the footer lists and the progress value of the header. The survival run builds the
// controller (with its header, footer and popup content); the HUD object controller holds it
// as `kivtanUi` while a survival match runs. Until the survival run installs one the HUD
// holds none and the survival slot and progress commands leave their objects alone. Tests
// install fakes.
#include <cstdint>

class game_KivtanETCController {
public:
    virtual ~game_KivtanETCController() = default;
    // The number of held survival slots, and the kind byte of one (0..15; others have no
    // image).
    virtual int32_t GetSlotCount() const = 0;
    virtual int32_t GetSlotKind(int32_t slot) const = 0;
    // Adds to the progress value, which the controller keeps within its bounds.
    virtual void AddProgress(float amount) = 0;
    virtual float GetProgress() const = 0;
};
