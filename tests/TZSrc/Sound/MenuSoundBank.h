#pragma once
// The consumer layer's menu effects on the effect slot (type 4, channel 2), written by the
// bank writer as short tones: cues "se000" ... "se3010" and "se1030", so a test can tell which menu
// sound a call played. Needs the sound engine started (sound_test::HeadlessSoundEngine).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "content/PackageWriter.h"
#include "platform/Audio.h"
#include "xactwriter/XactWriter.h"

namespace sound_test {

inline const std::vector<std::string>& MenuCues()
{
    static const std::vector<std::string> cues = {"se000", "se001", "se002", "se004", "se007", "se008",
                                                  "se015", "se023", "se024", "se531", "se3010", "se1030"};
    return cues;
}

class MenuSoundBank {
public:
    // Writes the bank and sets it up on the slot; false (with a test failure) otherwise.
    bool Install()
    {
        GetSoundSlotTable() = SoundSlotTable{};
        std::vector<xact_tools::PcmWave> waves(MenuCues().size(), xact_tools::MakeToneWave(8000, 800));
        std::string error;
        if (!xact_tools::WriteSimpleBankSet("menu", MenuCues(), waves, &sets, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        std::vector<content_tools::PackageEntry> entries = {{"sounds", sets.soundBank}, {"waves", sets.waveBank}};
        if (!content_tools::BuildPackage(entries, content_tools::PackageOptions{}, package_, &error) ||
            !image.Open(package_.data(), package_.size(), "menu", nullptr)) {
            ADD_FAILURE() << "menu sound package: " << error;
            return false;
        }
        if (SetupSoundSlot(GetSoundSlotIndex(4, 2), &image, 1, 0) != 1) {
            ADD_FAILURE() << "the effect slot refused the menu bank";
            return false;
        }
        return true;
    }
    // Empties the slot table again.
    void Remove() { GetSoundSlotTable() = SoundSlotTable{}; }

    // The menu cues that the "Play menu <n>" lines among `calls` started, in order.
    static std::vector<std::string> Played(const std::vector<std::string>& calls)
    {
        std::vector<std::string> out;
        const std::string prefix = "Play menu ";
        for (const std::string& line : calls)
            if (line.rfind(prefix, 0) == 0) {
                const size_t cue = size_t(std::stoul(line.substr(prefix.size())));
                out.push_back(cue < MenuCues().size() ? MenuCues()[cue] : line);
            }
        return out;
    }

    // The menu cues played since the last call, from the headless output's calls (cleared).
    static std::vector<std::string> TakePlayed(plat::audio::HeadlessControl& control)
    {
        std::vector<std::string> played = Played(control.Calls());
        control.ClearCalls();
        return played;
    }

    xact_tools::BankSet sets;
    QX_CPackage image;

private:
    std::vector<uint8_t> package_;
};

} // namespace sound_test
