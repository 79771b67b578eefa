#pragma once
// The key-configuration page the pause menu opens over a match. The profile and options
// screens build it and install its maker; until then no page exists and
// CreateKeyConfigPage answers null (the pause menu then says so and goes back to its list).
#include <cstdint>

class KeyConfigPage {
public:
    virtual ~KeyConfigPage() = default;
    virtual void Reset() = 0;
    // Starts the page for the player's pad; `flag` is the caller's page option word.
    virtual void Start(int32_t player, int32_t flag) = 0;
    // True until the player leaves the page.
    virtual bool IsRunning() const = 0;
    virtual void Draw(float x, float y, float scale, int32_t layer) = 0;
    virtual void Shutdown() = 0;
};

// Null restores "no page".
void SetKeyConfigPageMaker(KeyConfigPage* (*maker)());
// A new page from the installed maker, or null when none is installed.
KeyConfigPage* CreateKeyConfigPage();
