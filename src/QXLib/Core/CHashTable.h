#pragma once
// The engine's string-keyed hash table: buckets are intrusive lists of nodes. Nodes are
// created first (collected in the creation list), their keys set, and then distributed
// into the buckets once by Build.

#include <cstdint>
#include <memory>

#include "QXLib/Core/QX_LooseList.h"

class CHashKey {
public:
    virtual ~CHashKey() = default;
    // Nonzero when equal.
    virtual int IsEqual(const CHashKey* other) const = 0;
    virtual int32_t GetHash() const = 0;
};

// A name of at most 31 characters in 32 bytes (written with CopyString32).
class CHashKeyC32BYTE : public CHashKey {
public:
    CHashKeyC32BYTE();
    explicit CHashKeyC32BYTE(const char* text);

    // Copies the text with CopyString32 (a null text leaves the name unchanged).
    void Set(const char* text);

    // Case-sensitive byte comparison up to the terminator. A key of another kind is
    // never equal.
    int IsEqual(const CHashKey* other) const override;
    // First + middle + last character (signed bytes); 0 for an empty name. Only three
    // characters are touched, so look-ups stay cheap; the bucket walk settles collisions.
    int32_t GetHash() const override;

    char name[32];
};

class CHashNode : public QX_ListNode {
public:
    virtual CHashKey* GetKey() = 0;
};

// A node with a 32-byte name key; the concrete nodes of resources, sounds, scripts and
// so on derive from it and add their values.
class CHashNodeC32BYTE : public CHashNode {
public:
    CHashKeyC32BYTE* GetKey() override { return &key; }

    CHashKeyC32BYTE key;
};

class CHashNodeFactory {
public:
    virtual ~CHashNodeFactory() = default;
    // A new node with an empty key.
    virtual CHashNode* Create() = 0;
};

class CHashTable {
public:
    // A table without buckets: nodes can be created, but Build keeps them in the
    // creation list and Find finds nothing until CreateBuckets is called.
    CHashTable() = default;
    explicit CHashTable(uint32_t bucketCount);
    CHashTable(const CHashTable&) = delete;
    CHashTable& operator=(const CHashTable&) = delete;
    // Deletes the nodes still held (DeleteAll) and frees the buckets.
    ~CHashTable();

    // Replaces the bucket array by `count` empty buckets. Nodes already distributed are
    // moved back to the front of the creation list, in bucket order, so nothing leaks.
    void CreateBuckets(uint32_t count);
    uint32_t GetBucketCount() const { return bucketCount; }
    QX_LooseList* GetBucket(uint32_t index) const
    {
        return index < bucketCount ? &buckets[index] : nullptr;
    }

    // The node made by the factory, appended to the creation list; null when the factory
    // is null or made nothing.
    CHashNode* CreateNode(CHashNodeFactory* factory);
    // Moves every node of the creation list to the tail of bucket (hash, unsigned,
    // modulo the bucket count).
    void Build();
    // The first node of the key's bucket whose key is equal; null when none.
    CHashNode* Find(const CHashKey* key) const;
    // Deletes every node of every bucket (bucket 0 first), then the creation list.
    void DeleteAll();

    QX_LooseList creationList;

private:
    std::unique_ptr<QX_LooseList[]> buckets;
    uint32_t bucketCount = 0;
};
