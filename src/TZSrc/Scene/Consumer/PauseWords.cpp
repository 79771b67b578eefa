/*
 * Keeps one pad number, stored and returned as given.
 */
#include "TZSrc/Scene/Consumer/PauseWords.h"

namespace {
int32_t g_pausePad = 0;
}

int32_t GetPausePad() { return g_pausePad; }
void SetPausePad(int32_t pad) { g_pausePad = pad; }
