#include "TZSrc/Legacy/BattlePauseWords.h"

namespace {

// The pause menu object's base words; the menu itself reads and writes these same words
// once it is built, so they live apart from it.
struct PauseWords {
    int32_t active = 0;
    int32_t pad = 0;
    int32_t retire = 0;
    int32_t storyBranch = 0;
};

PauseWords g_words;

} // namespace

int32_t IsGamePaused() { return g_words.active; }
void SetGamePaused(int32_t paused) { g_words.active = paused; }
int32_t GetPausePad() { return g_words.pad; }
void SetPausePad(int32_t pad) { g_words.pad = pad; }
int32_t GetRetireRequest() { return g_words.retire; }
void SetRetireRequest(int32_t request) { g_words.retire = request; }
int32_t GetStoryBranchFlag() { return g_words.storyBranch; }
void SetStoryBranchFlag(int32_t flag) { g_words.storyBranch = flag; }
