#pragma once
// Every image of a package (a nested archive of a loaded file) as a texture of its own,
// registered in the scene's texture table under its file name, so that widgets draw it by
// name (GAME_CETCManager::FindTexture). The set-up screens' image, team-window, status-icon,
// skill-icon and common-icon packages go through it. Each image gets one texture list of
// its own size and format with one level, marked high-resolution (authored for 1920 x
// 1080); a later package's image of the same name replaces the earlier registration. The
// lists live until the scene's resources are released.
//
// An image that gets no list (the texture-list table is full, or the image does not
// decode) is skipped and the others go on; the skipped count is reported once per package.
#include <cstdint>

class QX_CPackage;

// The number of images registered. `packageName` names the package in the report.
int32_t CreateRenderTargetsFromList(const QX_CPackage& package, const char* packageName);

// The same for package `entry` of the archive loaded into file-buffer slot `slot` (`archive`
// names it). A slot that holds no such package is said on stderr after `who` (the screen's
// tag) and registers nothing; the screen draws without those images. The number registered.
int32_t RegisterSlotPackage(int32_t slot, const char* archive, const char* entry, const char* who);
