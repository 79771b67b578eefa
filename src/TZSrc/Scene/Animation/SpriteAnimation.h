#pragma once
// Flip-book animation of 2D scene objects. A SpriteAnimationList holds named animations
// read from a JSON document; a SpriteAnimationPlayer steps through one of them once per
// update and hands each frame to its owner, which decides how long a frame lasts and what
// showing it means. The list owns the animations; players only point into it, so the list
// outlives every player playing from it.
//
// Document: an object whose member named by the caller's root key is an array of
// {"Name", "Loop" ("TRUE" exactly loops), optional "Next", "AnimData": [{"Image", "Frame"}]}.
// Names are kept to 31 characters. The document comes from outside the program: a
// malformed one is a fatal report naming it, and the list is left empty.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Scene::Common::Animation {

struct SpriteAnimationFrame {
    char image[32] = {};
    int32_t frameCount = 0;
};

class SpriteAnimationData {
public:
    virtual ~SpriteAnimationData() = default;
    char name[32] = {};
    uint8_t loop = 0;
    char next[32] = {}; // empty: none
    std::vector<std::unique_ptr<SpriteAnimationFrame>> frames;
};

class SpriteAnimationList {
public:
    SpriteAnimationList() = default;
    virtual ~SpriteAnimationList() = default;
    SpriteAnimationList(SpriteAnimationList&&) = default;
    SpriteAnimationList& operator=(SpriteAnimationList&&) = default;
    // Replaces the content with the document's animations under `rootKey` (a missing or
    // non-array member gives an empty list). False, after a fatal report naming
    // `documentName`, when the document is malformed; the list is then empty.
    bool Load(const void* data, size_t size, const char* rootKey, const char* documentName = nullptr);
    // The first animation whose name equals `name` cut to 31 characters, or null.
    SpriteAnimationData* FindByName(const char* name) const;
    SpriteAnimationData* GetAt(size_t index) const { return m_entries[index].get(); }
    size_t Count() const { return m_entries.size(); }

private:
    std::vector<std::unique_ptr<SpriteAnimationData>> m_entries;
};

class ISpriteAnimationProcesser {
public:
    virtual ~ISpriteAnimationProcesser() = default;
    // 0 to stay on the frame (the counter then advances), 1 when the frame is finished.
    virtual int32_t ProcessFrame(const SpriteAnimationFrame& frame, int32_t counter) = 0;
    // Starts the named animation; whether the name exists.
    virtual bool PlayNext(const char* name) = 0;
};

class SpriteAnimationPlayer {
public:
    SpriteAnimationPlayer();
    virtual ~SpriteAnimationPlayer();
    SpriteAnimationPlayer(const SpriteAnimationPlayer&) = delete;
    SpriteAnimationPlayer& operator=(const SpriteAnimationPlayer&) = delete;

    void SetProcessor(ISpriteAnimationProcesser* processor);
    // Makes `data` current (null stops) and clears the queue, index, counter and elapsed.
    void Play(const SpriteAnimationData* data);
    // Queues `data` to follow the current animation at its end (null clears the queue).
    void SetNext(const SpriteAnimationData* data);
    // One step; true while the current frame stays on screen.
    bool Update();
    // Back to idle, the processor included.
    void Clear();

    const SpriteAnimationData* GetCurrent() const;
    const SpriteAnimationData* GetQueued() const;
    uint32_t GetFrameIndex() const;
    int32_t GetCounter() const;
    int32_t GetElapsed() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Scene::Common::Animation
