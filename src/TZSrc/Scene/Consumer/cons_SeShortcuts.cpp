/*
 * Plays menu effects with one PlaySound call each, always with the same type, channel and play
 * word. The named entry returns the cue that call wrote, while the fixed-file entries return the
 * call's own result.
 */
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

constexpr int32_t kSeType = 4;
constexpr int32_t kSeChannel = 2;
constexpr int32_t kSePlayWord = 57;

int PlayFixed(const char* file)
{
    const Name32 name = MakeName32(file);
    int32_t bank = 0;
    int32_t cue = 0;
    return PlaySound(kSeType, kSeChannel, name.text, &bank, &cue, kSePlayWord);
}

} // namespace

int32_t PlaySeByName(Name32 name)
{
    // A caller may have filled all 32 bytes itself, so the last one is forced to end the string.
    name.text[sizeof(name.text) - 1] = '\0';
    int32_t bank = 0;
    int32_t cue = 0;
    PlaySound(kSeType, kSeChannel, name.text, &bank, &cue, kSePlayWord);
    return cue;
}

int PlaySeConfirm() { return PlayFixed("se000.wav"); }
int PlaySeDecide() { return PlayFixed("se001.wav"); }
int PlaySeCursor() { return PlayFixed("se002.wav"); }
int PlaySeWindowOpen() { return PlayFixed("se004.wav"); }
int PlaySeCancel() { return PlayFixed("se007.wav"); }
int PlaySeBuzzer() { return PlayFixed("se008.wav"); }
int PlaySe015() { return PlayFixed("se015.wav"); }
int PlaySe023() { return PlayFixed("se023.wav"); }
int PlaySe024() { return PlayFixed("se024.wav"); }
int PlaySeWaitTick() { return PlayFixed("se531.wav"); }
int PlaySe3010() { return PlayFixed("se3010.wav"); }
