#pragma once
// The key-configuration page the pause menu opens over a match. The options' key
// configuration installs its maker at start-up; without one no page exists and
// CreateKeyConfigPage answers null (the pause menu then says so and goes back to its list).
#include <cstdint>

class KeyConfigPage {
public:
    virtual ~KeyConfigPage() = default;
    virtual void Reset() = 0;
    // Starts the page for the player's pad; `flag` is the caller's page option word.
    virtual void Start(int32_t player, int32_t flag) = 0;
    // One frame of the page; true until the player leaves it.
    virtual bool Update() = 0;
    virtual void Draw(float x, float y, float depth, int32_t layer) = 0;
    virtual void Shutdown() = 0;
};

// Null restores "no page".
void SetKeyConfigPageMaker(KeyConfigPage* (*maker)());
// A new page from the installed maker, or null when none is installed.
KeyConfigPage* CreateKeyConfigPage();
