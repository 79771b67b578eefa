#pragma once
// The queue of story scenes that the story menu fills and the story scenes work through.
// The story engine owns it; the screens outside the story only clear it (the main menu, on
// entry) or flag it (the character select, when a story match is left unplayed).
#include <cstdint>

class CPlaySceneQueue {
public:
    static constexpr int32_t kNameSize = 256;
    static CPlaySceneQueue& GetInstance();

    // Empties the queue: the three counters, the name and the four further words.
    void Clear();
    // Fills the system data's current story save record from the running story, for the
    // story options' save. No story runs yet, so there is nothing to capture and the record
    // stays as it is; "Story script engine" fills it with the queue's suspend capture.
    void CaptureStoryRecord() {}

    int32_t counters[3] = {};
    char name[kNameSize] = {};
    // Word 0 is the flag the character select sets when it leaves a story match unplayed.
    int32_t words[4] = {};
};
