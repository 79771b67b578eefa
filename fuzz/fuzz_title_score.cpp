// libFuzzer target: the title music's score ("MusicalScore" of the title stage file
// "bg/stage/Title_01_Stage.json") as the title screen reads it from its file buffer, then
// walked as the title plays it: each key frame in turn until the end the score gives.
#include "FuzzHarness.h"

#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Title/MusicalScore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    if (size > 0 && buffers.Alloc(MusicalScore::kStageFileBuffer, int32_t(size)) != 0)
        std::memcpy(buffers.GetBuffer(MusicalScore::kStageFileBuffer), data, size);
    MusicalScore score;
    score.Read();
    uint64_t sum = uint32_t(score.GetCount());
    for (int32_t i = 0; !score.IsEnd(i); ++i) {
        const ScoreKeyFrame& key = score.GetKeyFrame(i);
        sum += uint32_t(key.frame) + key.kind + uint8_t(key.name[0]) + (key.scale != 0.0f) +
               (key.position[0] + key.position[1] + key.position[2] != 0.0f);
    }
    buffers.Free(MusicalScore::kStageFileBuffer);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
