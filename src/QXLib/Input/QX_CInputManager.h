#pragma once
// The table of input devices: one keyboard and four pads, updated once per frame by the
// input task. A device's index in the table is its handle.
#include <cstdint>
#include <vector>

class QX_CInput;
class QX_CInputFactory;

class QX_CInputManager {
public:
    static QX_CInputManager& GetInstance();

    QX_CInputManager() = default;
    QX_CInputManager(const QX_CInputManager&) = delete;
    QX_CInputManager& operator=(const QX_CInputManager&) = delete;
    ~QX_CInputManager();

    // Releases any previous devices and makes room for `capacity` (negative counts as 0).
    // Returns 1.
    int32_t Create(int32_t capacity);
    // Creates a device through the factory at the next index and writes that index.
    // 0 for a null factory or out pointer, a full table or a factory that made nothing.
    int32_t AddDevice(QX_CInputFactory* factory, int32_t* outIndex);
    // The device at the index, null when the index is not below the count.
    QX_CInput* GetDevice(int32_t index) const;
    // Updates every device from the last index down to 0 (pads 3, 2, 1, 0, then the
    // keyboard). Returns 1.
    int32_t UpdateAll();
    // Deletes the devices from the last index down and empties the table.
    void Release();

    int32_t GetCapacity() const { return static_cast<int32_t>(devices.size()); }
    int32_t GetCount() const { return count; }

    std::vector<QX_CInput*> devices;
    int32_t count = 0;
    QX_CInput* firstKind2 = nullptr;          // the first keyboard added
    QX_CInput* keyboard = nullptr;            // stored by the start-up step that adds it
    QX_CInput* pads[4] = {};                  // the pad devices of slots 0-3
};
