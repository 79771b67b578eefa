/*
 * Keeps the program title in a fixed buffer, cutting it to 255 bytes plus the terminator; null
 * clears it.
 */
#include "QXLib/System/QX_CApplication.h"

#include <cstring>

char g_QX_ProgramTitle[256] = {};

void QX_SetProgramTitle(const char* title)
{
    std::memset(g_QX_ProgramTitle, 0, sizeof g_QX_ProgramTitle);
    if (title)
        std::strncpy(g_QX_ProgramTitle, title, sizeof g_QX_ProgramTitle - 1);
    g_QX_ProgramTitle[sizeof g_QX_ProgramTitle - 1] = 0;
}
