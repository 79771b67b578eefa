#pragma once
// A resident set made of the test's own sheets, for screenshot suites: the icon sheet and
// both bitmap-font sheets hold one texel pattern, so the expected frame knows every texel.
// The caller installs the class generator that makes the textures (on the device for a
// screenshot) and empties the set again (cons_Base::ResetLoadState).
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "support/ExpectedFrame.h"

namespace consdraw {

// The common archive goes to `common`, which must outlive the set. False with the reason
// when an image, an archive or the set's build failed.
inline bool BuildResidentSheets(const test_support::Texel& texel, int32_t iconW, int32_t iconH, int32_t fontSheet,
                                std::vector<uint8_t>& common, std::string* error)
{
    std::vector<content_tools::PackageEntry> plain(1), fhd(1), dds(1), archive(4);
    plain[0].name = "icon.hip";
    if (!content_tools::HipBytes(iconW, iconH, texel, plain[0].data, error))
        return false;
    fhd[0].name = "tz4font0hikari.hip";
    if (!content_tools::HipBytes(fontSheet, fontSheet, texel, fhd[0].data, error))
        return false;
    std::vector<uint32_t> sheet;
    for (int32_t y = 0; y < fontSheet; ++y)
        for (int32_t x = 0; x < fontSheet; ++x)
            sheet.push_back(texel(x, y));
    dds[0].name = "tz4font0.dds";
    dds[0].data = formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(fontSheet, fontSheet, sheet, false));
    archive[0].name = "fullimg.pac";
    archive[1].name = "fhd_ads.pac";
    archive[2].name = "fhd_hds.pac";
    archive[3].name = "ddsimg.pac";
    const content_tools::PackageOptions options;
    if (!content_tools::BuildPackage(plain, options, archive[0].data, error) ||
        !content_tools::BuildPackage(fhd, options, archive[1].data, error) ||
        !content_tools::BuildPackage({}, options, archive[2].data, error) ||
        !content_tools::BuildPackage(dds, options, archive[3].data, error) ||
        !content_tools::BuildPackage(archive, options, common, error))
        return false;
    return GetResidentImageSet().BuildFromArchives(common.data(), uint32_t(common.size()), nullptr, 0, error);
}

} // namespace consdraw
