#pragma once
// The out-game figures built from their four files already in their file-buffer slots, as the
// menus build them: the image set, the status table, then the figures (no test framework, so
// that the benchmarks build them too).
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"

namespace test_support {

inline void BuildOutGameFiguresFromSlots(CharaImageSet& images, CharaStatusTable& status,
                                         TeamCharacterSet& characters)
{
    images.Create();
    images.Load(1);
    status.Create();
    status.Load();
    characters.Create();
    characters.Build(&images, &status);
}

} // namespace test_support
