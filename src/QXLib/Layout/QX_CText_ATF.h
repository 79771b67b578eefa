#pragma once
// ATF text tables: rows pairing an ASCII label with a UTF-16 text, read in place.
//
// File (little-endian): "ATF\0"; at 16 the offset of the row table and at 20 the row
// count; at 32 the offset of the entry table, at 48 of the label pool, at 64 of the text
// pool (other header words are free). A row is 48 bytes: label entry, text entry (indices
// into the entry table), 40 free bytes. An entry is 16 bytes: offset (bytes into the label
// pool for a label, 16-bit units into the text pool for a text), length (of a text, in
// 16-bit units), 8 free bytes. Labels are zero-terminated; for the search by halving, rows
// are sorted by label in ascending byte order.
//
// Every row is checked when the table is bound: entries inside the file, labels
// terminated inside it, texts inside it and the text pool on a 16-bit boundary. A table
// that fails is refused (reported through the continue-error path) and stays unbound;
// unbound tables and rows out of range answer null texts, length 0 and -1 rows.
#include "QXLib/Layout/QX_CText_Base.h"

#include <cstdint>

class QX_CText_ATF : public QX_CText_Base {
public:
    static constexpr uint32_t kHeaderSize = 68;
    static constexpr uint32_t kRowBytes = 48;
    static constexpr uint32_t kEntryBytes = 16;

    // Stores the file address; a sound table is resolved and marked bound. Always 0; the
    // bound bit of the state word tells the outcome.
    int Bind(const void* data, uint32_t size) override;
    int32_t GetRowCount() const override;
    const char16_t* GetText(int32_t row, int32_t* outLength) const override;
    int32_t GetTextLength(int32_t row) const override;

    // The row's label, or null.
    const char* GetLabel(int32_t row) const;
    // First row (in row order) whose label equals `label`, or -1. Rows with an empty
    // label never match; bytes of `label` at or above 128 never match.
    int32_t FindLabelIndex(const char* label) const;
    // Search by halving over rows first .. end - 1 (cut to the table) of a table sorted
    // by label; the row or -1. An empty label finds nothing.
    int32_t FindLabelInRange(const char* label, int32_t first, int32_t end) const;
    // The text of the label's row found by halving (null when absent).
    const char16_t* GetTextByLabel(const char* label, int32_t* outLength) const;
    // The same with the row-by-row search.
    const char16_t* GetTextByLabelLinear(const char* label, int32_t* outLength) const;

private:
    const char* Check(uint32_t size) const;
    const uint8_t* Entry(uint32_t index) const;

    const uint8_t* m_file = nullptr;
    const uint8_t* m_header = nullptr;
    const uint8_t* m_rows = nullptr;
    const uint8_t* m_entries = nullptr;
    const uint8_t* m_labels = nullptr;
    const uint8_t* m_texts = nullptr;
    int32_t m_rowCount = 0;
};

class QX_CText_ATFFactory : public QX_CResourceFactory {
public:
    QX_CText_ATF* Create() override;
};
