#pragma once
// The script interfaces of 3D objects: a script instance plays one bound model script for
// one object; the factories make scripts and instances (the event reader provides them).
#include "QXLib/Render/QX_CScript.h"

#include <cstdint>

struct TZ_EventTarget;

class QX_CScriptInstance {
public:
    virtual ~QX_CScriptInstance() = default;
};

class QX_CModelScriptInstance : public QX_CScriptInstance {
public:
    // One queued or stored block command's arguments.
    struct Words {
        int32_t w[4];
    };

    virtual int SetEvent(QX_CModelScript* event) = 0;
    virtual QX_CModelScript* GetEvent() const = 0;
    virtual int Start(TZ_EventTarget* target) = 0;
    virtual int Step() = 0;
    virtual int JumpToFrame(int32_t frame) = 0;
    virtual int32_t GetValue(int32_t code) const = 0;
    virtual float GetFloat(int32_t code) const = 0;
    virtual int32_t GetSlotCapacity() const = 0;
    virtual int GetBlock(int32_t slot, Words* out) const = 0;
    virtual int RunBlock(int32_t slot) = 0;
    virtual int32_t GetQueueCapacity() const = 0;
    virtual int GetQueued(int32_t slot, Words* out) const = 0;
    virtual int ClearQueue() = 0;
    virtual int32_t GetPairCapacity() const = 0;
    virtual int32_t GetPairA(int32_t i) const = 0;
    virtual int32_t GetPairB(int32_t i) const = 0;
    virtual void Reset() = 0;
};

class QX_CScriptFactory {
public:
    virtual ~QX_CScriptFactory() = default;
};

class QX_CScriptInstanceFactory {
public:
    virtual ~QX_CScriptInstanceFactory() = default;
};
