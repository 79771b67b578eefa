#pragma once
// The game's older menus: one record built once at start-up, its members in a fixed order,
// so that each menu registers in that order whatever order the files are linked in (the
// first frame's sort by draw priority keeps it among equal priorities). The order:
// the battle pause menu, the battle sound options, the challenge command list, the four
// key-configuration screens, the story main, load and tips menus, the second tips menu,
// the story save window, the character option, colour, help and story option windows,
// the training quick-change window and the training menu. Each joins the record, in its
// place, with the issue that builds it; none is built yet.

// Builds the record (once; again does nothing). The menus live for the whole run.
void BuildLegacyMenus();
