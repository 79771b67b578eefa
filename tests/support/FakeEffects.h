#pragma once
// The fake of the effect manager, its requests logged as text lines for the character and match tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"

namespace chara_test {

// Effects: each play hands out the next of a fixed set of distinct addresses (never
// dereferenced) and logs "play NAME", "stop", "anim NAME"; the points handed to follow are
// kept in `followed`.
class FakeEffects : public game_EffectManager {
public:
    EffectObjectBase* PlayEffect(const EffectPlayRequest& request) override
    {
        if (!quiet)
            lines.push_back(std::string("play ") + request.name + (request.mirror ? " mirrored" : ""));
        if (request.attach != 0)
            followed.push_back(request.position);
        return reinterpret_cast<EffectObjectBase*>(&handles[(next++) % kHandles]);
    }
    EffectObjectBase* PlayNumberedEffect(int32_t number, const EffectPlayRequest& request) override
    {
        if (!quiet)
            lines.push_back("play #" + std::to_string(number) + (request.mirror ? " mirrored" : ""));
        return reinterpret_cast<EffectObjectBase*>(&handles[(next++) % kHandles]);
    }
    void StopEffect(EffectObjectBase*) override
    {
        if (!quiet)
            lines.push_back("stop");
    }
    void ChangeEffectAnim(EffectObjectBase*, const char* animation, int32_t) override
    {
        if (!quiet)
            lines.push_back(std::string("anim ") + animation);
    }
    void SetEffectFloatParam(EffectObjectBase*, float) override {}
    void ActivateEffectHit(EffectObjectBase*, int32_t mode, const float[3], int32_t frames, int32_t tag,
                           int32_t) override
    {
        if (!quiet)
            lines.push_back("hit mode " + std::to_string(mode) + " frames " + std::to_string(frames) + " tag " +
                            std::to_string(tag));
    }
    void SetEffectDrawParam(EffectObjectBase*, int32_t word0, int32_t word1, int32_t) override
    {
        if (!quiet)
            lines.push_back("draw " + std::to_string(word0) + " " + std::to_string(word1));
    }
    void ActivateShapedEffectHit(EffectObjectBase*, int32_t shape, const float[3], int32_t frames, int32_t tag0,
                                 int32_t tag1, const float*) override
    {
        if (!quiet)
            lines.push_back("shape hit " + std::to_string(shape) + " frames " + std::to_string(frames) + " tags " +
                            std::to_string(tag0) + " " + std::to_string(tag1));
    }
    void SetEffectHitSize(EffectObjectBase*, const float size[3]) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "hit size %g", static_cast<double>(size[2]));
        if (!quiet)
            lines.push_back(line);
    }
    void EndEffectHit(EffectObjectBase*) override
    {
        if (!quiet)
            lines.push_back("hit end");
    }

    // Handed-out effects stand at x = their index, 1 up.
    bool GetEffectPosition(const EffectObjectBase* effect, float out[3]) const override
    {
        const char* at = reinterpret_cast<const char*>(effect);
        if (at < handles || at >= handles + kHandles)
            return false;
        out[0] = static_cast<float>(at - handles);
        out[1] = 1.0f;
        out[2] = 0.0f;
        return true;
    }

    // Moves, links and sizes, logged with the effect's index among the handed-out ones.
    void SetEffectPosition(EffectObjectBase* effect, const float point[3]) override
    {
        if (!quiet)
            lines.push_back("move " + std::to_string(Index(effect)) + " " + Numbers(point));
    }
    void LinkEffect(EffectObjectBase* effect, EffectObjectBase* parent) override
    {
        if (!quiet)
            lines.push_back("link " + std::to_string(Index(effect)) + " to " + std::to_string(Index(parent)));
    }
    void ResizeEffect(EffectObjectBase* effect, const float size[3], int32_t frames) override
    {
        if (!quiet)
            lines.push_back("resize " + std::to_string(Index(effect)) + " " + Numbers(size) + " over " +
                            std::to_string(frames));
    }
    void SetEffectAlpha(EffectObjectBase* effect, int32_t alpha) override
    {
        if (!quiet)
            lines.push_back("alpha " + std::to_string(Index(effect)) + " " + std::to_string(alpha));
    }
    // Every handed-out effect has a hit record whose flags tests can set and read.
    struct Hit : EffectHandle {
        uint32_t GetFlags() const override { return flags; }
        void SetFlags(uint32_t bits) override { flags |= bits; }
        void ClearFlags(uint32_t bits) override { flags &= ~bits; }
        uint32_t flags = 0;
    };
    EffectHandle* FindHitEffectOf(EffectObjectBase* effect) override
    {
        const int i = Index(effect);
        return i >= 0 ? &hits[i] : nullptr;
    }
    int Index(const EffectObjectBase* effect) const
    {
        const char* at = reinterpret_cast<const char*>(effect);
        return at >= handles && at < handles + kHandles ? static_cast<int>(at - handles) : -1;
    }
    static std::string Numbers(const float v[3])
    {
        char text[96];
        std::snprintf(text, sizeof text, "%g %g %g", static_cast<double>(v[0]), static_cast<double>(v[1]),
                      static_cast<double>(v[2]));
        return text;
    }

    static constexpr int kHandles = 64;
    char handles[kHandles] = {};
    Hit hits[kHandles];
    int next = 0;
    std::vector<std::string> lines;
    std::vector<const float*> followed;
    bool quiet = false;
};

// The hub's effect spawns (PlayEffect of the hub), logged as the plays are: "play NAME" with
// " mirrored" when mirrored.
class SpawnLogEffects : public FakeEffects {
public:
    EffectObjectBase* SpawnEffect(const EffectSpawnRequest& request) override
    {
        EffectPlayRequest play;
        play.name = request.name;
        play.mirror = request.mirror;
        return PlayEffect(play);
    }
};

// Effects that stay active once played, so that the hub's forwards (which first ask
// whether a handle still names an active effect) reach them.
class LiveEffects : public FakeEffects {
public:
    EffectObjectBase* FindActiveEffect(const EffectObjectBase* handle) override
    {
        return const_cast<EffectObjectBase*>(handle);
    }
};

} // namespace chara_test
