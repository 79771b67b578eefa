#pragma once
// The application object: owns the one task list and runs it once per idle turn of the
// message loop. The back end (window and message pump) derives from it.
#include "QXLib/Core/QX_TaskList.h"

#include <cstdint>

// Parameters of the application window.
struct QX_ApplicationParam {
    char name[260] = {};
    int32_t width = 0;
    int32_t height = 0;
};

class QX_CApplication {
public:
    QX_CApplication() = default;
    virtual ~QX_CApplication() = default;
    QX_CApplication(const QX_CApplication&) = delete;
    QX_CApplication& operator=(const QX_CApplication&) = delete;

    virtual int Create(const QX_ApplicationParam& param) = 0;
    virtual int Run() = 0;
    virtual int Destroy() = 0;

    QX_TaskList& GetTaskList() { return m_taskList; }
    uint32_t GetFrameCount() const { return m_frameCount; }

protected:
    QX_TaskList m_taskList;
    uint32_t m_frameCount = 0;
};

// The process-wide program title buffer: window class name, caption and the name the
// single-instance check looks for.
extern char g_QX_ProgramTitle[256];
void QX_SetProgramTitle(const char* title);
