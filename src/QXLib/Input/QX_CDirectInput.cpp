/*
 * Keeps the window in one shared instance and opens the platform's pad input.
 */
#include "QXLib/Input/QX_CDirectInput.h"

#include "platform/Input.h"

QX_CDirectInput& QX_CDirectInput::GetInstance()
{
    static QX_CDirectInput instance;
    return instance;
}

bool QX_CDirectInput::Initialize(uint32_t w)
{
    window = w;
    initialized = plat::input::Open();
    return initialized;
}
