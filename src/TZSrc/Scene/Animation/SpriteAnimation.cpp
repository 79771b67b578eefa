/*
 * Reads named flip-book animations from JSON and plays them through a processor that shows each
 * frame and says when it is finished. The list owns the animations, while the player's state holds
 * only plain pointers to them and to the processor. Each Update offers the current frame to the
 * processor; when the last one finishes, a queued animation, the loop flag or the next name
 * decides how playback goes on. A processor must be set before Update does anything.
 */
#include "TZSrc/Scene/Animation/SpriteAnimation.h"

#include <algorithm>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Animation/AnimationJson.h"

namespace Scene::Common::Animation {

namespace {

std::unique_ptr<SpriteAnimationData> ReadAnimation(const nlohmann::json& object)
{
    auto data = std::make_unique<SpriteAnimationData>();
    detail::CopyCut(data->name, object.at("Name"));
    data->loop = object.at("Loop").get_ref<const std::string&>() == "TRUE" ? 1 : 0;
    if (object.contains("Next"))
        detail::CopyCut(data->next, object.at("Next"));
    const nlohmann::json& frames = object.at("AnimData");
    // A missing AnimData member is an error, but one that is not an array gives an animation
    // without frames.
    if (!frames.is_array())
        return data;
    for (const nlohmann::json& element : frames) {
        // Elements without an image are skipped, yet one that has an image must also have Frame or
        // the whole document is refused.
        if (!element.is_object() || !element.contains("Image"))
            continue;
        auto frame = std::make_unique<SpriteAnimationFrame>();
        detail::CopyCut(frame->image, element.at("Image"));
        frame->frameCount = int32_t(uint32_t(uint64_t(detail::WholeNumber(element.at("Frame")))));
        data->frames.push_back(std::move(frame));
    }
    return data;
}

} // namespace

bool SpriteAnimationList::Load(const void* data, size_t size, const char* rootKey, const char* documentName)
{
    // This destroys the old animations at once, even if the new document then fails, so no player
    // may still point to one of them.
    m_entries.clear();
    try {
        const char* text = static_cast<const char*>(data);
        const nlohmann::json document = nlohmann::json::parse(text, text + (data ? size : 0));
        if (!document.is_object())
            throw std::invalid_argument("the document is not an object");
        const auto root = document.find(rootKey ? rootKey : "");
        if (root == document.end() || !root->is_array())
            return true;
        for (const nlohmann::json& element : *root) {
            if (!element.is_object())
                throw std::invalid_argument("an animation is not an object");
            m_entries.push_back(ReadAnimation(element));
        }
        return true;
    } catch (const std::exception& e) {
        m_entries.clear();
        ReportFatalError("%s: %s", documentName ? documentName : "(sprite animation)", e.what());
        return false;
    }
}

SpriteAnimationData* SpriteAnimationList::FindByName(const char* name) const
{
    if (!name)
        return nullptr;
    // Stored names were cut to 31 characters on reading; cutting the key the same way lets a
    // longer name still match.
    char key[32] = {};
    std::strncpy(key, name, 31);
    for (const auto& entry : m_entries)
        if (std::strcmp(entry->name, key) == 0)
            return entry.get();
    return nullptr;
}

struct SpriteAnimationPlayer::State {
    ISpriteAnimationProcesser* processor = nullptr;
    const SpriteAnimationData* current = nullptr;
    const SpriteAnimationData* queued = nullptr;
    uint32_t index = 0;
    int32_t counter = 0;
    // Counts the updates in which a frame stayed, over the whole animation, while the counter
    // restarts with each frame.
    int32_t elapsed = 0;
};

SpriteAnimationPlayer::SpriteAnimationPlayer() : m_state(std::make_unique<State>()) {}
SpriteAnimationPlayer::~SpriteAnimationPlayer() = default;

void SpriteAnimationPlayer::SetProcessor(ISpriteAnimationProcesser* processor) { m_state->processor = processor; }

void SpriteAnimationPlayer::Play(const SpriteAnimationData* data)
{
    // The state is overwritten in place, not reallocated, so the reference held by Update stays
    // valid if a processor callback calls Play.
    ISpriteAnimationProcesser* processor = m_state->processor;
    *m_state = State{};
    m_state->processor = processor;
    m_state->current = data;
}

void SpriteAnimationPlayer::SetNext(const SpriteAnimationData* data) { m_state->queued = data; }

void SpriteAnimationPlayer::Clear() { *m_state = State{}; }

bool SpriteAnimationPlayer::Update()
{
    State& s = *m_state;
    // A looping animation whose frames all end at once would otherwise spin forever
    // within one update: after a whole lap without a frame staying, the update ends.
    int laps = 0;
    for (;;) {
        // An animation that has ended keeps its index past the last frame, so further updates stop
        // here.
        if (!s.current || !s.processor || s.index >= s.current->frames.size())
            return false;
        if (s.processor->ProcessFrame(*s.current->frames[s.index], s.counter) == 0) {
            ++s.counter;
            ++s.elapsed;
            return true;
        }
        // The following frame is offered within the same update, so a finished frame costs no
        // extra step.
        ++s.index;
        s.counter = 0;
        if (s.index < s.current->frames.size())
            continue;
        // Remembered because the queue may replace the current animation below, while the loop
        // flag and next name of the ended one still decide what happens.
        const SpriteAnimationData* ended = s.current;
        if (s.queued) {
            s.current = s.queued;
            s.index = 0;
            s.elapsed = 0;
            s.queued = nullptr;
        }
        if (ended->loop) {
            s.index = 0;
            s.elapsed = 0;
            // An update can begin in the middle of an animation, so only the second end proves a
            // whole lap. With three frames, starting at the last, that is one call and then three
            // more before it gives up.
            if (++laps > 1)
                return false;
            continue;
        }
        // A queued animation is already current here, with its index at 0, so false does not stop
        // it: the next update plays it.
        if (ended->next[0] == '\0')
            return false;
        return s.processor->PlayNext(ended->next);
    }
}

const SpriteAnimationData* SpriteAnimationPlayer::GetCurrent() const { return m_state->current; }
const SpriteAnimationData* SpriteAnimationPlayer::GetQueued() const { return m_state->queued; }
uint32_t SpriteAnimationPlayer::GetFrameIndex() const { return m_state->index; }
int32_t SpriteAnimationPlayer::GetCounter() const { return m_state->counter; }
int32_t SpriteAnimationPlayer::GetElapsed() const { return m_state->elapsed; }

} // namespace Scene::Common::Animation
