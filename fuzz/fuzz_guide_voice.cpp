// libFuzzer target: the guide character's package ("ui/ui_guidecharacter.pac": its face
// animations and the voice couplings "ui_guidecharacter_voice.json",
// {"VoiceCouplingList": [{"TextID", "WavFileName"}]}) as the menu footer reads it from its
// file buffer, then each coupling's line spoken and the face run until the line ends.
#include "FuzzHarness.h"

#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/UI/game_GuideCharacter.h"

using namespace Scene::Common::UI;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

namespace {

// Plays nothing: every line lasts as many frames as its file name has characters.
class SilentVoices final : public game_GuideCharacter::IVoiceManager {
public:
    bool LoadVoiceBank(const QX_CPackage* package) override { return package != nullptr; }
    bool PlayVoice(const char* wavFileName, int32_t* frames) override
    {
        *frames = int32_t(std::strlen(wavFileName));
        return true;
    }
    void StopVoice() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    if (size > 0 && buffers.Alloc(game_GuideCharacter::kDataBuffer, int32_t(size)) != 0)
        std::memcpy(buffers.GetBuffer(game_GuideCharacter::kDataBuffer), data, size);
    uint64_t sum = 0;
    {
        game_GuideCharacter guide;
        guide.Setup(new SilentVoices());
        const size_t count = guide.GetCouplings().size();
        sum += count;
        for (size_t i = 0; i < count && i < 8; ++i) {
            guide.Speak(guide.GetCouplings()[i].textId, int32_t(i % 3));
            for (int32_t frame = 0; frame < 64 && guide.GetCounter() < guide.GetLimit(); ++frame) {
                guide.Update();
                const char* face = guide.GetFaceImage();
                sum += uint32_t(guide.GetCounter()) + (face ? uint8_t(face[0]) : 0);
            }
            sum += uint8_t(guide.GetCouplings()[i].wavFileName[0]);
        }
        guide.StopVoice();
    }
    buffers.Free(game_GuideCharacter::kDataBuffer);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
