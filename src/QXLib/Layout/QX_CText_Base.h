#pragma once
// The text-table interface: rows of texts fetched by row number. Text tables are items of
// the text-table manager and are released with its levels.
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>

class QX_CText_Base : public QX_CResourceItem {
public:
    static constexpr uint32_t kStateBound = 1;

    // Takes the `size` bytes at `data` (kept, not owned); bit 0 of the state word tells
    // whether the table was accepted.
    virtual int Bind(const void* data, uint32_t size) = 0;
    virtual int32_t GetRowCount() const = 0;
    // The row's text (UTF-16, not terminated) and its length in 16-bit units to
    // *outLength when given.
    virtual const char16_t* GetText(int32_t row, int32_t* outLength) const = 0;
    virtual int32_t GetTextLength(int32_t row) const = 0;

    bool IsBound() const { return (m_state & kStateBound) != 0; }

    uint32_t m_state = 0;
    const uint8_t* m_data = nullptr;
    int32_t m_fontHandle = -1; // the font a scene's font package built for this table
};
