/*
 * Starts the networker with zeroed words, counters and history entries.
 */
#include "QXLib/Online/QX_CNetworker.h"

QX_CNetworker::QX_CNetworker()
    : m_words{0, 0, 0}, m_historyCount(0), m_historySerial(0), m_historyTail(0)
{
    for (MessageEntry& entry : m_history)
        entry.Clear();
}
