/*
 * Routes the open and drive calls through the installed hook table, or through an all-null one
 * while there is none, so a wrapper tests just the function pointer it uses.
 * IsLegacyOptionWindowInstalled looks at the same pointers as the open functions, so a true answer
 * means the matching open call reaches a hook. IsKeyConfigMenuActive bypasses the table and asks
 * the key-configuration code.
 */
#include "TZSrc/Legacy/LegacyOptionWindows.h"

#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"

namespace {

// Kept as a pointer, not a copy: the caller's table must outlive its installation, and edits to it
// show at the next call.
const LegacyOptionWindowHooks* g_hooks = nullptr;

const LegacyOptionWindowHooks& Hooks()
{
    static const LegacyOptionWindowHooks none;
    return g_hooks ? *g_hooks : none;
}

} // namespace

void SetLegacyOptionWindowHooks(const LegacyOptionWindowHooks* hooks) { g_hooks = hooks; }

bool IsLegacyOptionWindowInstalled(int32_t kind)
{
    switch (kind) {
    case kLegacySystemOptionWindow: return Hooks().openSystemOptionWindow != nullptr;
    case kLegacySoundLanguageOptionWindow: return Hooks().openSoundLanguageOptionWindow != nullptr;
    case kLegacyKeyConfigMenu: return Hooks().openKeyConfigMenu != nullptr;
    default: return false;
    }
}

const char* GetLegacyOptionWindowName(int32_t kind)
{
    switch (kind) {
    case kLegacySystemOptionWindow: return "SystemOptionWindow";
    case kLegacySoundLanguageOptionWindow: return "SoundLanguageOptionWindow";
    case kLegacyKeyConfigMenu: return "KeyConfigMenu";
    default: return "";
    }
}

void OpenSystemOptionWindow()
{
    if (Hooks().openSystemOptionWindow)
        Hooks().openSystemOptionWindow();
}

void OpenSoundLanguageOptionWindow()
{
    if (Hooks().openSoundLanguageOptionWindow)
        Hooks().openSoundLanguageOptionWindow();
}

void OpenKeyConfigMenu(int32_t pad)
{
    if (Hooks().openKeyConfigMenu)
        Hooks().openKeyConfigMenu(pad);
}

bool IsKeyConfigMenuActive() { return IsKeyConfigOnTop(); }

void MoveLegacyOptionCursor(int32_t step)
{
    if (Hooks().moveCursor)
        Hooks().moveCursor(step);
}

void StepLegacyOptionValue(int32_t step)
{
    if (Hooks().stepValue)
        Hooks().stepValue(step);
}

// 0 is also the answer without a hook, so it does not prove that the cursor is on an item.
int32_t GetLegacyOptionCursorItemId() { return Hooks().cursorItemId ? Hooks().cursorItemId() : 0; }

int32_t GetLegacyOptionCursorPosition() { return Hooks().cursorPosition ? Hooks().cursorPosition() : 0; }

void WriteBackLegacyOptions(int32_t kind, int32_t position)
{
    if (Hooks().writeBack)
        Hooks().writeBack(kind, position);
}

void SetLegacyOptionDefaults(int32_t kind)
{
    if (Hooks().setDefaults)
        Hooks().setDefaults(kind);
}
