#pragma once
// File helpers the title's pieces share: the whole-file reads into file-buffer slots (the
// caution screen, the title scene, the character loader and the background viewer queue
// theirs the same way), the language suffix of the title image archives, and the images of
// a title archive registered as scene textures.
#include <cstdint>
#include <string>

namespace Scene::Title {

// The file of the language's title images: "ETC/title_simg_lang/title_simg_" + suffix
// (0 "jpn.pac", 2 "chi.pac", 3 "kor.pac", 4 "sim.pac", 5 "fre.pac", 6 "ita.pac",
// 7 "ger.pac", 8 "spa.pac", "eng.pac" for 1 and any other value).
const char* TitleLanguageSuffix(int32_t language);
std::string TitleLanguageArchive(int32_t language);

// Queues the read of "data/" + path, whole, into the slot (sized by the file). The request
// id, or -1 when the file does not exist or cannot be queued: the slot is then empty and the
// read counts as done with nothing (the users' loaders handle empty slots).
int32_t RequestSlotRead(const char* path, uint32_t slot);
// A request is done (-1 is always done).
bool IsSlotReadDone(int32_t request);

// Every image of the archive's inner "fhd_ads.pac" in the slot becomes a static texture
// list registered with the scene-object manager under its file name. A slot without an
// archive or an archive without that entry registers nothing and reports nothing (the title
// still runs); an image that gets no list (a full texture-list table, an image that does not
// decode) is skipped alone. The number registered.
int32_t RegisterTitleImages(uint32_t slot, const char* archiveName);

} // namespace Scene::Title
