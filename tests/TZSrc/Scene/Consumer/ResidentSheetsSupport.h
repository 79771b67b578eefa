#pragma once
// A resident set made of the test's own sheets, for screenshot suites: the icon sheet and
// both bitmap-font sheets hold one texel pattern, so the expected frame knows every texel.
// The caller installs the class generator that makes the textures (on the device for a
// screenshot) and empties the set again (cons_Base::ResetLoadState).
#include <cstdint>
#include <string>
#include <vector>

#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/System/TextureListGenerator.h"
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

// For draw tests without a device: the resident set holding a small icon sheet of its own (a
// plain texture list), so that an icon glyph draws from the icon sheet as in the game (an unbuilt
// set answers no texture, and the glyph is not drawn). Makes the texture table when the test
// has none. The destructor empties the set, puts the earlier class generator back and removes
// the table it made.
class ResidentIconSheet {
public:
    ResidentIconSheet()
    {
        TextureListManager* table = TextureListManager::GetInstance();
        if (table->GetCapacity() == 0) {
            table->Init(8);
            ownsTable_ = true;
        }
        GetResidentImageSet().ResetLoadState();
        previous_ = GetClassGenerator();
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        built_ = Build();
    }
    ~ResidentIconSheet()
    {
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory restore(previous_);
        ClassGeneratorHolder::GetInstance().SetGenerator(restore);
        if (ownsTable_)
            TextureListManager::GetInstance()->Clear();
    }
    ResidentIconSheet(const ResidentIconSheet&) = delete;
    ResidentIconSheet& operator=(const ResidentIconSheet&) = delete;

    bool Built() const { return built_; }
    const std::string& Error() const { return error_; }
    // The icon sheet's texture list.
    static int32_t Icons()
    {
        int32_t handle = -1, found = 0;
        GetResidentImageSet().FindResidentImage(&handle, "icon.hip", &found);
        return found ? handle : -1;
    }

private:
    // The common archive with the icon sheet alone (one texture list).
    bool Build()
    {
        std::vector<content_tools::PackageEntry> plain(1), archive(1);
        plain[0].name = "icon.hip";
        archive[0].name = "fullimg.pac";
        const content_tools::PackageOptions options;
        return content_tools::HipBytes(64, 64, test_support::BlockTexels(8), plain[0].data, &error_) &&
               content_tools::BuildPackage(plain, options, archive[0].data, &error_) &&
               content_tools::BuildPackage(archive, options, common_, &error_) &&
               GetResidentImageSet().BuildFromArchives(common_.data(), uint32_t(common_.size()), nullptr, 0, &error_);
    }

    texture_test::ListGenerator generator_;
    GAME_CClassGenerator* previous_ = nullptr;
    std::vector<uint8_t> common_;
    std::string error_;
    bool built_ = false, ownsTable_ = false;
};

} // namespace consdraw
