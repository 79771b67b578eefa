/*
 * Stores nodes under short names and finds them again by a cheap hash and a walk through one
 * bucket. A node goes from CreateNode into the creation list, gets its key from the caller, and is
 * moved into a bucket by Build; Find does not see it before that. The key must not change
 * afterwards, or Find would search the wrong bucket.
 */
#include "QXLib/Core/CHashTable.h"

#include <cstring>

#include "QXLib/Core/QX_Util.h"

CHashKeyC32BYTE::CHashKeyC32BYTE() { std::memset(name, 0, sizeof name); }

CHashKeyC32BYTE::CHashKeyC32BYTE(const char* text) : CHashKeyC32BYTE() { Set(text); }

void CHashKeyC32BYTE::Set(const char* text) { CopyString32(name, text); }

int CHashKeyC32BYTE::IsEqual(const CHashKey* other) const
{
    const auto* key = dynamic_cast<const CHashKeyC32BYTE*>(other);
    if (!key)
        return 0;
    // Both names are terminated inside their 32 bytes (CopyString32 forces the last byte).
    return std::strncmp(name, key->name, sizeof name) == 0 ? 1 : 0;
}

int32_t CHashKeyC32BYTE::GetHash() const
{
    const size_t length = strnlen(name, sizeof name);
    if (length == 0)
        return 0;
    // The cast fixes the sign, so bytes above 127 count as negative on every platform.
    const auto at = [this](size_t i) { return int32_t(static_cast<signed char>(name[i])); };
    // For "abc" this is 97 + 98 + 99 = 294. A single character is counted three times.
    return at(0) + at(length / 2) + at(length - 1);
}

CHashTable::CHashTable(uint32_t count) { CreateBuckets(count); }

CHashTable::~CHashTable() { DeleteAll(); }

void CHashTable::CreateBuckets(uint32_t count)
{
    // Give distributed nodes back to the creation list so that a rebuild finds them.
    for (uint32_t i = bucketCount; i-- > 0;)
        creationList.PrependList(&buckets[i]);
    // The old lists must be empty by now, since this frees them. Walking the buckets backwards
    // while prepending has left bucket 0 at the front.
    buckets.reset(count ? new QX_LooseList[count] : nullptr);
    bucketCount = count;
}

CHashNode* CHashTable::CreateNode(CHashNodeFactory* factory)
{
    if (!factory)
        return nullptr;
    CHashNode* node = factory->Create();
    if (node)
        creationList.AddTail(node);
    return node;
}

void CHashTable::Build()
{
    if (bucketCount == 0)
        return;
    // Empties the creation list, so a later call moves only the nodes added since.
    while (QX_ListNode* node = creationList.RemoveHead()) {
        // Only CHashNodes are ever put in the creation list.
        auto* hashNode = static_cast<CHashNode*>(node);
        // Unsigned, because a negative hash would give a negative remainder: -3 with 16 buckets
        // becomes index 13.
        const uint32_t hash = static_cast<uint32_t>(hashNode->GetKey()->GetHash());
        buckets[hash % bucketCount].AddTail(hashNode);
    }
}

CHashNode* CHashTable::Find(const CHashKey* key) const
{
    if (!key || bucketCount == 0)
        return nullptr;
    const uint32_t hash = static_cast<uint32_t>(key->GetHash());
    // With equal keys, the node that Build moved first is found.
    for (QX_ListNode* node = buckets[hash % bucketCount].head; node; node = node->GetNext()) {
        auto* hashNode = static_cast<CHashNode*>(node);
        if (hashNode->GetKey()->IsEqual(key))
            return hashNode;
    }
    return nullptr;
}

void CHashTable::DeleteAll()
{
    for (uint32_t i = 0; i < bucketCount; ++i)
        buckets[i].DeleteAll();
    creationList.DeleteAll();
}
