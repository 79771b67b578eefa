// The older main menu's option entries (scene 6) in the real game binary on the test
// content set: entry 2 opens "System Options", where pad 0 steps the vibration and leaves on
// "SYOP_Exit"; entry 3 opens "Sound and Language Options", where it steps the master volume
// down and leaves on "MOSS_Exit". The saved file holds the new values; on SDL's off-screen
// driver each window is pictured and compared with a reviewed reference.
#include "app/GameBinaryFixture.h"
#include "app/SceneWalkBinary.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using Press = game_binary::WalkPress;
using Walk = game_binary::SceneWalk;

constexpr const char* kOptionMenuUp = "main menu: 2 controllers";

// `downs` downs onto the entry, decide; one value step (the picture), then down onto the
// window's last row and decide.
std::vector<Press> StepAndLeave(int downs, const char* step, int rowsToExit, const char* mark)
{
    std::vector<Press> presses(size_t(downs), Press{{{0, "down"}}, 12});
    presses.push_back({{{0, "a"}}, 40});
    presses.push_back({{{0, step}}, 20, mark});
    for (int i = 0; i < rowsToExit; ++i)
        presses.push_back({{{0, "down"}}, 12});
    presses.push_back({{{0, "a"}}, 40});
    return presses;
}

class LegacyOptionWindowBinary : public game_binary::SceneWalkBinary {
protected:
    std::string Run(bool offscreen, const std::vector<Press>& presses, const std::vector<std::string>& shots)
    {
        Walk walk;
        return RunScene("6", offscreen, presses, shots, 200, &walk, kOptionMenuUp);
    }
    int32_t SavedWord(int32_t offset)
    {
        const std::string bytes = game_binary::ReadText(SaveFolder() / "save.dat");
        EXPECT_EQ(bytes.size(), size_t(SystemData::kSize));
        if (bytes.size() != size_t(SystemData::kSize))
            return -1;
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + offset, sizeof v);
        return v;
    }
    void ExpectPicture(const std::string& name, const std::string& err)
    {
        const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / (name + ".png")).string(), image))
            << name << "\n" << err;
        ASSERT_EQ(image.width, 1920u);
        const plat::gpu::Image quarter = test_support::QuarterImage(image);
        EXPECT_TRUE(test_support::MatchesReference(quarter, references / ("legacy-option-" + name + ".png"), 6)) << name;
    }
};

// Vibration starts on (its default) and steps round to off; seven rows, the last "SYOP_Exit".
TEST_F(LegacyOptionWindowBinary, SystemOptionsStepTheVibrationAndExitWritesIt)
{
    const std::string err = Run(false, StepAndLeave(2, "right", 6, "system"), {});
    ExpectInOrder(err, {kOptionMenuUp, "main menu: entry 2 chosen"});
    EXPECT_EQ(err.find("SystemOptionWindow is not built yet"), std::string::npos) << err;
    EXPECT_EQ(SavedWord(612), 0) << err;
}

// The master volume starts at 100 and steps down to 99; eleven rows, the last "MOSS_Exit".
TEST_F(LegacyOptionWindowBinary, SoundOptionsStepTheMasterVolumeAndItIsWritten)
{
    const std::string err = Run(false, StepAndLeave(3, "left", 10, "sound"), {});
    ExpectInOrder(err, {kOptionMenuUp, "main menu: entry 3 chosen"});
    EXPECT_EQ(err.find("SoundLanguageOptionWindow is not built yet"), std::string::npos) << err;
    EXPECT_EQ(SavedWord(60), 99) << err;
}

TEST_F(LegacyOptionWindowBinary, OffScreenPicturesOfBothOptionWindows)
{
    const std::string system = Run(true, StepAndLeave(2, "right", 6, "system"), {"system"});
    ExpectPicture("system", system);
    const std::string sound = Run(true, StepAndLeave(3, "left", 10, "sound"), {"sound"});
    ExpectPicture("sound", sound);
}

} // namespace
