#pragma once
// The save folders the end-to-end runs start from, written through the game's own save
// code: the record is initialised as a new game's, the description's values are set with
// the save manager's accessors (furniture granted by catalogue id, tickets added, rooms
// opened and written as layouts) and the save manager's save request writes
// "<data home>/Kiv Gala Sprint/Save/save.dat".
//
// The description (every key optional):
//   "money": points of the resource bar;
//   "scout_tickets", "room_tickets": tickets bought and held (AddScoutTickets, AddRoomTickets);
//   "furniture": [{"category", "id", "count"}] granted pieces (GrantItem; by the catalogue);
//   "teams": [{"slot" 0-4, "name", "members": up to five character ids}] user teams;
//   "rooms": [{"slot" 0-4, "background", "wall", "bgm", "floor_kinds", "panels": eight row
//             bytes, "door": wall position, "floor": [{"category", "id", "x", "y", "turned"}],
//             "walls": [{"id", "slot"}]}] rooms opened and laid out;
//   "current_room": 0-4;
//   "flags": [masks] of the manager's flag word (the tutorials' seen flags);
//   "main_menu_reached": the first visit of the main menu is behind the player.
#include <string>

namespace save_tools {

// `description` the JSON above; `catalogueSource` the furniture catalogue source of the
// content set (content/test/src/clubroom/catalogue.json); `dataHome` the folder that stands
// for the data home. False with the reason on a bad description or a failed save.
bool WriteSaveFolder(const std::string& description, const std::string& catalogueSource, const std::string& dataHome,
                     std::string* error);

} // namespace save_tools
