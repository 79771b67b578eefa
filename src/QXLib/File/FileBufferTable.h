#pragma once
// The file buffer table: 2,927 numbered buffers that loaded files live in. Slot numbers
// are fixed by the code that uses them: slots 0 to 21 and 277 are resident (kept when a
// scene frees its buffers); every other slot is freed when a scene is left.
#include <cstdint>
#include <memory>
#include <string>

class FileBufferTable {
public:
    static constexpr uint32_t kSlotCount = 2927;
    static constexpr uint32_t kResidentLast = 21;   // slots 0..21 are resident
    static constexpr uint32_t kResidentExtra = 277; // and this one

    FileBufferTable();
    ~FileBufferTable();
    FileBufferTable(const FileBufferTable&) = delete;
    FileBufferTable& operator=(const FileBufferTable&) = delete;

    static FileBufferTable& GetInstance();

    // Frees slot i and gives it n zero-filled bytes: 1. 0 when i is out of range or n < 0
    // (nothing changes), or when n bytes cannot be had (the slot is then left empty).
    int Alloc(uint32_t i, int32_t n);
    // Frees slot i's buffer: 1; 0 when i is out of range.
    int Free(uint32_t i);
    // The slot's buffer and size; null and 0 when empty or out of range.
    uint8_t* GetBuffer(uint32_t i) const;
    int32_t GetSize(uint32_t i) const;
    // The content file last read into the slot (a read asked for into its buffer), for the
    // reports of what is refused in it; empty when none was or the slot was freed since.
    void NoteSource(const void* buffer, const char* path);
    const std::string& GetSource(uint32_t i) const;
    // The source, or "file buffer slot N" when it is not known.
    std::string DescribeSource(uint32_t i) const;
    // Frees every slot but 0..21 and 277 (when a scene is left). Returns 1.
    int FreeNonResident();
    // Empties every slot (engine start and end).
    void Clear();
    void FreeAll();

private:
    struct Slot {
        std::unique_ptr<uint8_t[]> buffer;
        int32_t size = 0;
        std::string source;
    };
    std::unique_ptr<Slot[]> m_slots;
};
