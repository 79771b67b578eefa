#pragma once
// What both result scenes do with the files they read into file-buffer slots: open a
// slot's package, make a sound slot's bank from one, register the images of an inner
// package (the face icons) in the scene's texture table.
#include <cstdint>

class QX_CPackage;

// The package in a file-buffer slot (false: empty or broken, reported by the opener under
// `what`).
bool OpenResultSlot(int32_t slot, const char* what, QX_CPackage& out);
// Sound slot `soundSlot`'s bank from the package in `fileSlot` (nothing without one).
void SetUpResultSoundSlot(int32_t soundSlot, int32_t fileSlot, const char* what);
// Every image of the inner package `inner` of the package in `slot` into the scene's
// texture table under its file name; an entry that is not an image is named on stderr after
// `note`. The number registered.
int32_t RegisterResultInnerImages(int32_t slot, const char* what, const char* inner, const char* note);
