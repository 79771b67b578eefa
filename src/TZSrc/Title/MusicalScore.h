#pragma once
// The title music's score: a timed list of key frames ("MusicalScore" of the title stage
// file, file buffer 168) that make the out-game back objects change animation ("Anim") and
// effects appear ("Effect") on the beat. Frames count from the start of the music; the list
// plays in its order only, so it must be sorted by frame, with frames from 1 on.
//
//   "MusicalScore": [ {"KeyFrame": 43, "Anim": "beat"},
//                     {"KeyFrame": 86, "Effect": "confetti", "Pos": [0, 1, 0], "Scale": 2} ]
#include <cstddef>
#include <cstdint>
#include <vector>

struct ScoreKeyFrame {
    static constexpr int32_t kNameCapacity = 32;  // 31 characters and the terminator
    int32_t frame = 0;
    char name[kNameCapacity] = {};
    float position[3] = {0.0f, 0.0f, 0.0f};
    float scale = 1.0f;
    uint8_t kind = 0;  // 0 animation event, 1 effect
};

class MusicalScore {
public:
    static constexpr uint32_t kStageFileBuffer = 168;
    static constexpr const char* kStageFile = "bg/stage/Title_01_Stage.json";

    // Reads the key frames from file buffer 168 (an empty slot: nothing changes). Missing
    // "MusicalScore" or an empty array leaves no key frames. A file that does not parse or a
    // value of the wrong type is the fatal report naming the file; the score is then empty.
    void Read();
    // Reads from a JSON text (the same rules; `file` names it in the report).
    void ReadText(const char* text, size_t size, const char* file);

    const ScoreKeyFrame& GetKeyFrame(int32_t i) const { return m_frames[size_t(i)]; }
    // True when i is at least the key-frame count. The count is taken from the list the
    // first time it is above 0 and kept from then on.
    bool IsEnd(int32_t i);
    int32_t GetCount() const { return int32_t(m_frames.size()); }

private:
    std::vector<ScoreKeyFrame> m_frames;
    int32_t m_cachedCount = -1;
};
