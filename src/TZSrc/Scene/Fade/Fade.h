#pragma once
// Starting and reversing the screen fades, and the start-up step that creates them.
// Each function looks its fade up in the fade task table and does nothing when the fade
// was not created. "Rescaling" a fade to n frames keeps its progress: an active fade's
// counter becomes trunc(counter x n / duration) (a fade of no length counts as complete),
// an inactive one starts from 0; then duration = n, not finished, active.
#include <cstdint>

class QX_TaskList;

// Black (kind 0): towards covered / back to clear over n frames.
void FadeOut(int32_t n);
void FadeIn(int32_t n);
// White (kind 1).
void FadeOutSub(int32_t n);
void FadeInSub(int32_t n);
// Kind 0 fully covered at once.
void FadeOutInstant();
// Kinds 0 and 1 back over n frames and the loading fade over 20, each only when active.
void FadeInAll(int32_t n);
// Background darkening (kind 2): out sets the darkest cover to opaque black.
void FadeOutBG(int32_t n);
void FadeInBG(int32_t n);
// Loading lines (kind 11) over 20 frames.
void ShowLoadingFade();
void HideLoadingFade();
// Loading lines: the step (values up to 1, taken unsigned, give 1) and the curve's gain
// (clamped to 1.0 .. 8.0).
void SetLoadingFadeParam(uint32_t step, float gain);
// -1: every kind in order; else that kind.
void ResetFade(int32_t kind);
// Kinds 0, 1 and 11 are each inactive or finished.
bool IsFadeFinished();

// The start-up step "InitFade": creates the twelve fades, registers the common images,
// layouts and scene script of the resident packages with the scene-object manager
// (file-buffer slots 14 and 1; slots 14 and 16 are freed afterwards) and adds the fade
// controller task. Returns 1.
int32_t InitFade(QX_TaskList& tasks);
