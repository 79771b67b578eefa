#pragma once
// The parts of the story engine whose own code comes later: the message window, the
// picture-object list and the screen effect. Each is here with the operations the engine
// calls. Until its code exists each is a stand-in that says so on stderr once: the message
// window shows nothing, reports every page complete and takes input; the object list holds
// no object but still advances the engine's colour fade each frame, as the list does; the
// screen effect draws no filter. "Story message window" builds the message window, "Story
// pictures and script commands" the object list and the screen effect.
#include <cstdint>

#include "AdvSrc/AdvLib/script/adv_script.h"

namespace advlib {

class CAdvText {
public:
    CAdvText();
    virtual ~CAdvText() = default;
    CAdvText(const CAdvText&) = delete;
    CAdvText& operator=(const CAdvText&) = delete;

    void Init(const AdvScriptLoadRecord& record);
    // keep: whether the engine keeps the scene's pictures (a reload inside one scene).
    void Reset(const int32_t* keep);
    void Release();
    virtual void Update();
    virtual void Draw();

    bool IsPageComplete() const { return true; }
    // The window's input-enabled flag and whether its backlog is open.
    bool inputEnabled = true;
    bool backlogOpen = false;
    // Set after a skip popup closes: input waits until every key is released.
    bool keyReleaseWait = false;
};

class CAdvObjectList {
public:
    CAdvObjectList();
    virtual ~CAdvObjectList() = default;
    CAdvObjectList(const CAdvObjectList&) = delete;
    CAdvObjectList& operator=(const CAdvObjectList&) = delete;

    void Init();
    void ClearAll();
    // Advances the engine's colour fade one step.
    virtual void Update();
    virtual void Draw();
};

class CAdvScreenEffect {
public:
    CAdvScreenEffect();
    virtual ~CAdvScreenEffect() = default;
    CAdvScreenEffect(const CAdvScreenEffect&) = delete;
    CAdvScreenEffect& operator=(const CAdvScreenEffect&) = delete;

    void Init();
    void StepFilter();
    virtual void Draw();
};

}  // namespace advlib
