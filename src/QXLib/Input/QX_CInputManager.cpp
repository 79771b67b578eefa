/*
 * Owns the input devices in a table of fixed capacity, filled through factories and updated from
 * the last entry to the first. Create has to run before AddDevice, which refuses devices beyond
 * the capacity. Release deletes the devices and also clears the separate keyboard and pad
 * pointers, which own nothing.
 */
#include "QXLib/Input/QX_CInputManager.h"

#include "QXLib/Input/QX_CInput.h"

#include <cstddef>

QX_CInputManager& QX_CInputManager::GetInstance()
{
    static QX_CInputManager instance;
    return instance;
}

QX_CInputManager::~QX_CInputManager() { Release(); }

int32_t QX_CInputManager::Create(int32_t capacity)
{
    Release();
    // The size is the capacity; count tells how many leading slots are filled.
    devices.assign(static_cast<size_t>(capacity > 0 ? capacity : 0), nullptr);
    count = 0;
    return 1;
}

int32_t QX_CInputManager::AddDevice(QX_CInputFactory* factory, int32_t* outIndex)
{
    if (!factory || !outIndex || count >= GetCapacity())
        return 0;
    QX_CInput* device = factory->Create();
    if (!device)
        return 0;
    devices[static_cast<size_t>(count)] = device;
    *outIndex = count;
    if (factory->GetKind() == 2 && !firstKind2)
        firstKind2 = device;
    ++count;
    return 1;
}

QX_CInput* QX_CInputManager::GetDevice(int32_t index) const
{
    if (index < 0 || index >= count)
        return nullptr;
    return devices[static_cast<size_t>(index)];
}

int32_t QX_CInputManager::UpdateAll()
{
    for (int32_t i = count - 1; i >= 0; --i)
        devices[static_cast<size_t>(i)]->Update();
    return 1;
}

void QX_CInputManager::Release()
{
    for (int32_t i = count - 1; i >= 0; --i) {
        delete devices[static_cast<size_t>(i)];   // a device's destructor releases it
    }
    // The capacity drops to 0 as well, so AddDevice fails until the next Create.
    devices.clear();
    count = 0;
    firstKind2 = nullptr;
    // The stored device pointers would dangle otherwise.
    keyboard = nullptr;
    for (QX_CInput*& p : pads)
        p = nullptr;
}
