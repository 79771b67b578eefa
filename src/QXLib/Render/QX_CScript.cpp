/*
 * Manages the five value tables of a model script, which the object owns: each allocation first
 * frees the previous set, and the destructor frees the last one.
 */
#include "QXLib/Render/QX_CScript.h"

#include <cstddef>
#include <new>

QX_CModelScript::~QX_CModelScript() { FreeTables(); }

void QX_CModelScript::FreeTables()
{
    for (int i = 0; i < kTableCount; ++i) {
        delete[] m_tables[i];
        m_tables[i] = nullptr;
        m_sizes[i] = 0;
    }
}

int QX_CModelScript::AllocTables(int32_t n1, int32_t n2, int32_t n3, int32_t n4, int32_t n5)
{
    FreeTables();
    const int32_t counts[kTableCount] = {n1, n2, n4, n3, n5};
    for (int i = 0; i < kTableCount; ++i) {
        // A skipped table keeps the null pointer and zero size that FreeTables gave it.
        if (counts[i] <= 0)
            continue;
        const size_t n = static_cast<size_t>(counts[i]);
        // Tables 4 and 5 are filled by the reader; they start uninitialised.
        m_tables[i] = i < 3 ? new int32_t[n]() : new int32_t[n];
        m_sizes[i] = counts[i];
    }
    return 1;
}
