#pragma once
// The controller tasks the system manager adds for the sound engine and the networker:
// small tasks that drive an engine service once per frame in a fixed place of the frame
// (the file, camera and render controllers live beside their services).
#include "QXLib/Core/QX_TaskList.h"

class QX_CNetworker;
class QX_CSoundEngine;
class QX_CSoundBankManager;

// Sound (QX_TASKPRI_SOUND_CONTROLLER): the sound engine's per-frame work, then the
// sound-bank table's update.
class QX_CSoundController : public QX_TaskNode {
public:
    QX_CSoundController(QX_CSoundEngine* engine, QX_CSoundBankManager* banks) : m_engine(engine), m_banks(banks) {}
    int32_t Update() override;

private:
    QX_CSoundEngine* m_engine;
    QX_CSoundBankManager* m_banks;
};

// Without arguments: the process's sound engine and bank table.
class QX_CSoundCtrlFactory : public QX_TaskNodeFactory {
public:
    QX_CSoundCtrlFactory() = default;
    QX_CSoundCtrlFactory(QX_CSoundEngine* engine, QX_CSoundBankManager* banks) : m_engine(engine), m_banks(banks) {}
    QX_TaskNode* Create() override;

private:
    QX_CSoundEngine* m_engine = nullptr;
    QX_CSoundBankManager* m_banks = nullptr;
};

// Network receiver (QX_TASKPRI_NETWORK_RECEIVER): the networker's Update. Without a
// networker it does nothing.
class QX_CNetworkReceiver : public QX_TaskNode {
public:
    explicit QX_CNetworkReceiver(QX_CNetworker* networker) : m_networker(networker) {}
    int32_t Update() override;
    QX_CNetworker* GetNetworker() const { return m_networker; }

private:
    QX_CNetworker* m_networker;
};

class QX_CNetworkReceiverFactory : public QX_TaskNodeFactory {
public:
    explicit QX_CNetworkReceiverFactory(QX_CNetworker* networker) : m_networker(networker) {}
    QX_TaskNode* Create() override { return new QX_CNetworkReceiver(m_networker); }

private:
    QX_CNetworker* m_networker;
};

// Network sender (QX_TASKPRI_NETWORK_SENDER): the message buffer's repeat step, the
// networker's SendQueued, then the message buffer's next frame. Without a networker it
// does nothing.
class QX_CNetworkSender : public QX_TaskNode {
public:
    explicit QX_CNetworkSender(QX_CNetworker* networker) : m_networker(networker) {}
    int32_t Update() override;
    QX_CNetworker* GetNetworker() const { return m_networker; }

private:
    QX_CNetworker* m_networker;
};

class QX_CNetworkSenderFactory : public QX_TaskNodeFactory {
public:
    explicit QX_CNetworkSenderFactory(QX_CNetworker* networker) : m_networker(networker) {}
    QX_TaskNode* Create() override { return new QX_CNetworkSender(m_networker); }

private:
    QX_CNetworker* m_networker;
};
