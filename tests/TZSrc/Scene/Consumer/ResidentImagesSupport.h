#pragma once
// The resident image set built from the test content set's own archives (the content tool
// draws them), without a file reader: what the frames, panels and bitmap font look up. The
// textures come from the class generator the caller installs (plain lists for the recorded
// requests, the GL device's for screenshots).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "content/ConsumerContent.h"

namespace consdraw {

class ResidentImages {
public:
    // English (language 1), as the test content set's default.
    bool Build(std::string* error)
    {
        if (!content_tools::BuildResidentArchives(1, common_, language_, error))
            return false;
        return GetResidentImageSet().BuildFromArchives(common_.data(), uint32_t(common_.size()), language_.data(),
                                                       uint32_t(language_.size()), error);
    }
    ~ResidentImages() { GetResidentImageSet().ResetLoadState(); }

    static int32_t Handle(const char* name)
    {
        int32_t handle = -1, found = 0;
        GetResidentImageSet().FindResidentImage(&handle, name, &found);
        EXPECT_EQ(found, 1) << name;
        return handle;
    }

private:
    std::vector<uint8_t> common_, language_;
};

} // namespace consdraw
