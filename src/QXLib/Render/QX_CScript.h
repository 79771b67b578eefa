#pragma once
// Script base classes. Event data is a kind of model script: a data object bound to a loaded
// file that drives model instances over time. The event reader (TZ_CEvent) provides the
// operations; this base keeps the bound data and the five value tables the reader fills.
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>

class QX_CScript : public QX_CResourceItem {
public:
    QX_CScript() = default;
    ~QX_CScript() override = default;
    // Binds the file data (kept, not owned).
    virtual int Bind(const void* data) = 0;

    const void* GetData() const { return m_data; }

protected:
    const void* m_data = nullptr;
};

class QX_CModelScript : public QX_CScript {
public:
    static constexpr int kTableCount = 5;

    QX_CModelScript() = default;
    // Frees the five tables.
    ~QX_CModelScript() override;

    // The reader's queries, three per name table 0-5: entry count, the name record of an
    // index (null when absent), the index of a name (-1 when absent).
    virtual int32_t GetCount0() const = 0;
    virtual const char* GetName0(int32_t index) const = 0;
    virtual int32_t FindName0(const char* name) const = 0;
    virtual int32_t GetCount1() const = 0;
    virtual const char* GetName1(int32_t index) const = 0;
    virtual int32_t FindName1(const char* name) const = 0;
    virtual int32_t GetCount2() const = 0;
    virtual const char* GetName2(int32_t index) const = 0;
    virtual int32_t FindName2(const char* name) const = 0;
    virtual int32_t GetCount3() const = 0;
    virtual const char* GetName3(int32_t index) const = 0;
    virtual int32_t FindName3(const char* name) const = 0;
    virtual int32_t GetCount4() const = 0;
    virtual const char* GetName4(int32_t index) const = 0;
    virtual int32_t FindName4(const char* name) const = 0;
    virtual int32_t GetCount5() const = 0;
    virtual const char* GetName5(int32_t index) const = 0;
    virtual int32_t FindName5(const char* name) const = 0;

    // Frees all five tables, then allocates table 1 with n1 entries, table 2 with n2,
    // table 3 with n4, table 4 with n3 and table 5 with n5 (the third and fourth counts
    // are crossed on purpose: that is the readers' order). Tables 1-3 are zero-filled;
    // tables 4 and 5 are left for the reader to fill. A zero (or negative) count leaves
    // that table null. Returns 1.
    int AllocTables(int32_t n1, int32_t n2, int32_t n3, int32_t n4, int32_t n5);

    // Table i (0-based: table 1 is GetTable(0)) and its entry count.
    int32_t* GetTable(int i) const { return i >= 0 && i < kTableCount ? m_tables[i] : nullptr; }
    int32_t GetTableSize(int i) const { return i >= 0 && i < kTableCount ? m_sizes[i] : 0; }

private:
    void FreeTables();

    int32_t* m_tables[kTableCount] = {};
    int32_t m_sizes[kTableCount] = {};
};
