/*
 * Names the image archives of the options screen and of the profile and passes them, with the JSON
 * file that describes them, to WriteDescribedArchives, whose result both functions return
 * unchanged.
 */
#include "content/OptionContent.h"

#include "content/UIContent.h"

namespace content_tools {

namespace {

// "Common_ConfirmButtonPattern2.hip" is 32 characters: more than a 32-byte name field holds.
constexpr uint32_t kNameLength = 64;

} // namespace

bool WriteOptionSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    return WriteDescribedArchives(folder, "gen/option", sourceFolder + "/ui/option_images.json",
                                  {{"option_simg", {}}, {"option_lang", {}}}, error, kNameLength);
}

bool WriteProfileSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    // The same 64-byte field as the options archives, so names of up to 63 characters fit.
    return WriteDescribedArchives(folder, "gen/profile", sourceFolder + "/ui/profile_images.json",
                                  {{"shogo_simg", {}}, {"profile_simg", {}}, {"profile_lang", {}}}, error, kNameLength);
}

} // namespace content_tools
