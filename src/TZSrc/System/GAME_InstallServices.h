#pragma once
// Joins the subsystems that were built against each other's interfaces: the save record
// writes configs.ini through the settings facade, reaches the key controllers and sets
// the sound front end's category volumes; the key controllers and key queries read the
// game state and the save record's key settings; the sound front end reads save record
// words. The game's start-up calls GAME_InstallServices once, after the service registry
// exists and before anything saves, loads or reads keys.
//
// Also joined: the online layer's player lists, achievement queue and battle work
// (OnlineRecordServices) and the renderer's cameras and joint texture pool
// (CameraAndTexturePoolAccess).
//
// The consumer layer's engine-side links: the localized fonts and draw parameters of the
// text drawers (LegacyTextServices) and the message history's texts (ILocalizedText).
//
// Still answered by their inert stand-ins, because nothing implements them yet: the online
// flow's in-progress word (NetworkFlowStatus), the battle input record
// (BattleInputRecordAccess, and the legacy pad menu and own-pad answers of
// GAME_InputServices).
//
// The club room answers the online layer's room questions (IClubRoomWork) and the save
// record's item lookup (IClubRoomItemLookup) over its work block and catalogue.
#include <cstdint>

// Installs every link above. Calling it again changes nothing.
void GAME_InstallServices();
// Puts the stand-ins back (tests, and the end of the run).
void GAME_UninstallServices();

// The save record reader of the sound front end: the live record's int32 word at a byte
// offset; 0 outside the record.
int32_t GAME_ReadSaveRecordWord(uint32_t offset);
