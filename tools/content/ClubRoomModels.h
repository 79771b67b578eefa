#pragma once
// The club room's floor, walls and grids in the test content set, as the room scene's body
// builds them from its models (the tiles "room_floor-RC", the walls "room_wall", the floor's
// front edge "room_floor_side", the back corner "room_corner", the grids
// "room_grid_floor_S"/"_L" and "room_grid_wall_S"/"_L"), and the room's picture archives.
//
// The room is seen through an orthographic camera tilted down onto the plane z = 0, and the
// body places each part in that plane; the models are flat shapes in it, laid out so that
// they cover the floor cells and wall slots the furniture is drawn on (the 2D grid of
// 48 x 24 cells below the room origin).
//
// Under `out` (gen/clubroom): "model_floor.pac" (the 64 tiles and the front edge) with
// "model_floor_img.pac" (first "floor01_side.dds", then "FURNITURE_G_<id>.dds" of every
// floor kind), "model_wall.pac" (walls and corner) with "model_wall_img.pac" (first
// "FURNITURE_W_001.dds", every wall kind, then the corner's image), "model_grid.pac" with
// its images, "lobbybg_mybg.pac" with "lobbybg_mybg_img.pac" (the own room's background
// model "mybg", a dark backdrop), "clubroom_b_dds.pac" ("FURNITURE_B_<id>.dds" of every
// background the room draws) and "empty.pac" (an image package without images, for the
// archives of images no screen of the room reads yet).
#include <filesystem>
#include <string>
#include <vector>

namespace content_tools {

struct CatalogueSourceItem;

bool WriteClubRoomModels(const std::filesystem::path& out, const std::vector<CatalogueSourceItem>& items,
                         std::string* error);

} // namespace content_tools
