#pragma once
// The part of the story engine whose own code comes later: the message window, here with
// the operations the engine calls. Until its code exists it is a stand-in that says so on
// stderr once: it shows nothing, reports every page complete and takes input. "Story
// message window" builds it. The picture objects and the screen effect are in object/.
#include <cstdint>

#include "AdvSrc/AdvLib/object/CAdvObjectList.h"
#include "AdvSrc/AdvLib/object/CAdvScreenEffect.h"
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

}  // namespace advlib
