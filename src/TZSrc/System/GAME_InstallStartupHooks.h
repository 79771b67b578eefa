#pragma once
// Connects the game's subsystems to the engine's start-up: every start-up hook
// (GAME_StartupHooks.h), the text entry's window-message hook, the factories the class
// generator hands out for the subsystems built apart from it (movie texture lists, events,
// event instances, MUA models, the on-screen keyboard) and the particle look-up of event
// files and model packs. The game binary calls it once before the engine starts.
void GAME_InstallStartupHooks();

// The generated-factory part alone (GAMESTEAM_GetGeneratedFactories).
void GAME_InstallGeneratedFactories();
