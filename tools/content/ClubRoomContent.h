#pragma once
// The club room's share of the test content set: the furniture catalogue "myroom.mrd" in
// "data/clubroom/database.pac", written from content/test/src/clubroom/catalogue.json, and
// the parameter package "data/clubroom/param.pac" ("ReactionFurnitures.json",
// "BaseSettings.json" and "EmoteVoiceDefine_<code>.json" for every playable test
// character, character record 0 among them, each from the one emote voice source).
//
// The furniture's pictures come from the same catalogue: "gen/clubroom/palimg.pac" holds
// "FURNITURE_<letter>_<id>_<frame>.hip" (+ 100 turned, the right wall's for wall pieces, a
// floor kind's only) as indexed images, "paldata.pac" a palette of the same name (".hpl")
// for each; "simg_fhd_hds.pac" the room's images (grid previews, arrow, cursor, plates, the
// characters' balloons and shadow, the avatars' bodies "<code>100_00.hip" and accessories
// "<1000 + id>_avtacc.hip").
//
// The catalogue writer is also what the tests and the fuzz corpus build their catalogues
// with. Its source: {"categories": [six arrays of items]}; an item has "id", "name" (a text
// id) and any of "order", "shop", "possession", "price", "size", "display", "max",
// "usable", "reaction", "mirrored", "use_target", "offset" [x, y], "turned_offset" [x, y],
// "hit" [x, y], "anim" [frames, ticks, mode]; missing numbers are 0, except "order" (the
// item's place in the file) and "possession" (the next free index).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TZSrc/ClubRoom/ClubRoomMasterData.h"

namespace content_tools {

struct CatalogueSourceItem {
    int32_t category = 0;
    ClubRoomCatalogueItem item;
    std::string name;
};

// The bytes of "myroom.mrd": a 64-byte header, the six category records, the items in
// category order, then the names. Items of a category are kept together in the order given.
std::vector<uint8_t> WriteMyRoomCatalogue(const std::vector<CatalogueSourceItem>& items);
// Reads the catalogue source (above). False with the reason when it is not one.
bool ReadCatalogueSource(const std::string& text, std::vector<CatalogueSourceItem>& items, std::string* error);

// Writes gen/clubroom/database.pac, param.pac and the picture packages under `folder` from
// the sources in `sourceFolder`/clubroom (and its bitmap font); the club-room characters'
// actions and cells from clubroom/character_actions.json: "default_anim_clubroom.json" (the
// shared actions), every playable character's and the set effect figure's (code 126)
// "char_<code>_anim_clubroom.json" (the emotes) and "char_<code>_img_clubroom.pac" (the
// cells, "<code><cell>").
bool WriteClubRoomSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The manifest lines of every playable character's and the set effect figure's club-room
// files: its images, its actions, and the shared actions.
std::string ClubRoomCharacterManifest();
// Every playable character's lines: "Bushitu_Monologue_<CODE>_01".."_08" and
// "Bushitu_Funiture_<CODE>_01".."_03" as "id\ntext\n" pairs, from the language's
// "Bushitu_Monologue_Line_NN" and "Bushitu_Funiture_Line_NN" (`text` answers a language
// text by id) with "{name}" the character's name.
std::string ClubRoomLineSource(const std::function<std::string(const std::string&)>& text);

} // namespace content_tools
