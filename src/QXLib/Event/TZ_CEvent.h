#pragma once
// EVT0 event files: a small compiled timeline that drives one 3D object. TZ_CEvent binds the
// file in place and answers its six name tables; TZ_CEventInstance (TZ_CEventInstance.h)
// plays it.
//
// File (little-endian): "EVT0", 12 free bytes, the command stream's offset at 16, the size
// of one name record at 20, 8 free bytes, the 16-bit entry counts of name tables 0-3, of
// the label table, of name tables 4 and 5 at 32-44, 2 free bytes, then from 48 name tables
// 0-4 back to back (count x record size bytes of zero-padded names) followed by either the
// label table (16-bit command numbers) or name table 5. The command stream runs from its
// offset to the end of the file in 32-byte commands {type, a1..a7}.
//
// Checked when bound: the magic, the tables lying in the file, every name record holding
// its terminator, a file that carries both a label table and name table 5 (they would
// share their place), the stream start, and label entries naming commands of the stream.
// A refused file is reported through the continue-error path and reads as unbound.
#include "QXLib/Event/QX_CModelScriptInstance.h"
#include "QXLib/Render/QX_CScript.h"

#include <cstdint>

class TZ_CEvent : public QX_CModelScript {
public:
    static constexpr uint32_t kHeaderSize = 48;
    static constexpr uint32_t kCommandSize = 32;
    static constexpr int kNameTables = 6;

    TZ_CEvent() = default;
    ~TZ_CEvent() override = default;

    // Without the file's size nothing can be checked: refused (0).
    int Bind(const void* data) override;
    // 0 for null data, a wrong magic or a refused file; else the tables are resolved, the
    // value arrays of name tables 0-4 sized (tables 0-2 zeroed, 3-4 set to -1) and 1.
    int Bind(const void* data, uint32_t size);

    int32_t GetCount0() const override { return Count(0); }
    const char* GetName0(int32_t i) const override { return Name(0, i); }
    int32_t FindName0(const char* n) const override { return Find(0, n); }
    int32_t GetCount1() const override { return Count(1); }
    const char* GetName1(int32_t i) const override { return Name(1, i); }
    int32_t FindName1(const char* n) const override { return Find(1, n); }
    int32_t GetCount2() const override { return Count(2); }
    const char* GetName2(int32_t i) const override { return Name(2, i); }
    int32_t FindName2(const char* n) const override { return Find(2, n); }
    int32_t GetCount3() const override { return Count(3); }
    const char* GetName3(int32_t i) const override { return Name(3, i); }
    int32_t FindName3(const char* n) const override { return Find(3, n); }
    int32_t GetCount4() const override { return Count(4); }
    const char* GetName4(int32_t i) const override { return Name(4, i); }
    int32_t FindName4(const char* n) const override { return Find(4, n); }
    int32_t GetCount5() const override { return Count(5); }
    const char* GetName5(int32_t i) const override { return Name(5, i); }
    int32_t FindName5(const char* n) const override { return Find(5, n); }

    // By table number 0-5: entry count (-1 when unbound for tables 0-3, 0 for 4-5), the
    // name record (null when absent or out of range), the first entry equal to the name
    // ignoring ASCII letter case (-1 when none).
    int32_t Count(int table) const;
    const char* Name(int table, int32_t index) const;
    int32_t Find(int table, const char* name) const;

    bool IsBound() const { return m_file != nullptr; }
    // The command stream: the number of whole commands and command n (null past the end).
    uint32_t GetCommandCount() const { return m_commandCount; }
    const uint8_t* GetCommand(uint32_t n) const;
    int32_t GetLabelCount() const { return m_labelCount; }
    // The command number in label entry i; -1 outside the table.
    int32_t GetLabelCommand(int32_t i) const;

private:
    const char* Check(const uint8_t* file, uint32_t size);
    void Clear();

    const uint8_t* m_file = nullptr;
    const uint8_t* m_header = nullptr;
    const uint8_t* m_tables[kNameTables] = {};
    int32_t m_counts[kNameTables] = {};
    const uint8_t* m_labels = nullptr;
    int32_t m_labelCount = 0;
    const uint8_t* m_stream = nullptr;
    uint32_t m_commandCount = 0;
    uint32_t m_recordSize = 0;
};

class TZ_CEventFactory : public QX_CScriptFactory, public QX_CResourceFactory {
public:
    QX_CResourceItem* Create() override { return new TZ_CEvent; }
};
