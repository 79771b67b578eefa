#include "content/RoomMatchContent.h"

#include "content/UIContent.h"

namespace content_tools {

bool WriteRoomMatchSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    // "OnlineRoom_PlayerIcon_Frame.hip" is 31 characters: the archives keep 64-byte names.
    return WriteDescribedArchives(folder, "gen/roommatch", sourceFolder + "/ui/roommatch_images.json",
                                  {{"roommatch_simg", {}}, {"roommatch_lang", {}}}, error, 64);
}

} // namespace content_tools
