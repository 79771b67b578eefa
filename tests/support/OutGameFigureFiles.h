#pragma once
// The out-game figures' four files of the built test content (image and palette packs, the
// action document, the status table) put into their file-buffer slots as the set-up screens
// load them, for the suites that build a TeamCharacterSet; and freed again. `packs`, when
// given, rewrites the image and palette packs first (to keep only the characters a picture
// shows: each image becomes a texture list of its own). BuildOutGameFigures goes on to
// build the figures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/OutGameFigureBuild.h"

namespace test_support {

using PackFilter = std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)>;

inline void LoadOutGameFigureFiles(const PackFilter& packs = {})
{
    for (const auto& [path, slot] : {std::pair{"data/char/char_outgame_img.pac", CharaImageSet::kImageSlot},
                                     std::pair{"data/char/char_outgame_pal.pac", CharaImageSet::kPaletteSlot},
                                     std::pair{"data/char/char_outgame_anim.json", TeamCharacterSet::kActionSlot},
                                     std::pair{"data/char/char_outgame_status.json", CharaStatusTable::kFileSlot}}) {
        std::vector<uint8_t> bytes = menutest::Content().Read(path);
        if (packs && (slot == CharaImageSet::kImageSlot || slot == CharaImageSet::kPaletteSlot))
            bytes = packs(bytes);
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        ASSERT_EQ(buffers.Alloc(slot, int32_t(bytes.size())), 1) << path;
        std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
    }
}

// The files loaded, then the image set, the status table and the figures built from them as
// the menus build them.
inline void BuildOutGameFigures(CharaImageSet& images, CharaStatusTable& status, TeamCharacterSet& characters,
                                const PackFilter& packs = {})
{
    LoadOutGameFigureFiles(packs);
    BuildOutGameFiguresFromSlots(images, status, characters);
}

inline void FreeOutGameFigureFiles()
{
    for (uint32_t slot : {CharaImageSet::kImageSlot, CharaImageSet::kPaletteSlot, TeamCharacterSet::kActionSlot,
                          CharaStatusTable::kFileSlot})
        FileBufferTable::GetInstance().Free(slot);
}

} // namespace test_support
