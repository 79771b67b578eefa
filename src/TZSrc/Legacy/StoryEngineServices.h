#pragma once
// The game's side of the story engine's services: the key queries and key controllers,
// the game state's story words, the save record's story block, the common popups with the
// exclusive input names, the screen fades, the sound front end, the story options window
// and the game's assertion report. GAME_InstallServices installs it.
#include "AdvSrc/AdvLib/AdvGameServices.h"

advlib::AdvGameServices& GetStoryEngineServices();
