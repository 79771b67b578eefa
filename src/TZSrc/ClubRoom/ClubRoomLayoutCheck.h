#pragma once
// A room's words come from the save record or from the host of a room lobby: outside
// input. Before a room is built from them each placement word is checked and a bad one
// dropped (made an empty entry), so no word indexes past the wall slot table, the grid or
// the catalogue:
//   - a word without the in-use bit is an empty entry and stays as it is;
//   - its category bits must name a category of the catalogue (0-5): the wall list holds
//     wall pieces (category 2) only, the floor list any other category;
//   - a wall piece's position is a wall slot 1-16;
//   - a floor piece's cells are 1-16 with its whole footprint inside the room;
//   - its id is an item of its category (the door and its mat, 250, stand without one);
//     the door mat's cells are the room's to set from the door, whatever the word holds.
// A wall kind or background the catalogue lacks reads 2 and 1, a floor kind it lacks 1.
// Without a catalogue only the categories, slots and cells are checked.
#include <cstdint>

class ClubRoomMasterData;
struct ClubRoomLayout;
struct ClubRoomFloorData;

// Whether one in-use word may stand in the wall list (wall) or the floor list.
bool IsPlacementWordSound(uint32_t word, bool wall, const ClubRoomMasterData& master);
// Drops the bad words of both lists; answers how many were dropped.
int32_t CheckPlacementWords(uint32_t* wall, int32_t wallCount, uint32_t* floor, int32_t floorCount,
                            const ClubRoomMasterData& master);
// A wall kind, background and floor kinds of the catalogue (2, 1 and 1 for those it lacks).
int32_t CheckWallKind(int32_t kind, const ClubRoomMasterData& master);
int32_t CheckBackground(int32_t id, const ClubRoomMasterData& master);
void CheckFloorKinds(ClubRoomFloorData& floor, const ClubRoomMasterData& master);
// The whole layout: its lists, wall kind, background and floor kinds; answers the dropped
// words.
int32_t CheckClubRoomLayout(ClubRoomLayout& layout, const ClubRoomMasterData& master);
// Says once per room on stderr how many words were dropped ("room N": a room slot or -1
// for a host's room); nothing for 0. A room is said again after ForgetDroppedWordReports.
void ReportDroppedWords(int32_t room, int32_t dropped);
void ForgetDroppedWordReports();
