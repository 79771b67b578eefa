#pragma once
// Title-managed storage (files the game's makers publish) and user-managed storage (the
// player's own data). The null title storage simulates a read of 180 frames (one frame per
// IsBusy call) that ends with success and delivers nothing.
#include <cstdint>

struct QX_StorageKey;

class QX_CTitleManagedStorage {
public:
    QX_CTitleManagedStorage() = default;
    virtual ~QX_CTitleManagedStorage() = default;
    QX_CTitleManagedStorage(const QX_CTitleManagedStorage&) = delete;
    QX_CTitleManagedStorage& operator=(const QX_CTitleManagedStorage&) = delete;

    virtual int32_t ReservedA() = 0;
    virtual int32_t ReservedB() = 0;
    virtual int32_t Read(const QX_StorageKey* key, void* buffer, uint32_t capacity, uint32_t* sizeOut) = 0;
    virtual bool IsBusy() = 0;
    virtual int32_t GetResult(void* handle) = 0;
    virtual int32_t ReservedC() = 0;
    virtual void ReservedD() = 0;
};

inline constexpr uint32_t QX_NULL_TITLE_STORAGE_FRAMES = 180;

class QX_CTitleManagedStorageNULL final : public QX_CTitleManagedStorage {
public:
    static QX_CTitleManagedStorageNULL* GetInstance();

    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    // Rewinds the simulated read; writes nothing (the size stays as the caller set it).
    int32_t Read(const QX_StorageKey* key, void* buffer, uint32_t capacity, uint32_t* sizeOut) override;
    // One more frame; busy while the count is below 180.
    bool IsBusy() override;
    // -100 while IsBusy says busy, else 0.
    int32_t GetResult(void* handle) override;
    int32_t ReservedC() override { return 0; }
    void ReservedD() override {}

private:
    uint32_t m_counter = 0;
    uint32_t m_word = 0;
};

class QX_CUserManagedStorage {
public:
    QX_CUserManagedStorage() = default;
    virtual ~QX_CUserManagedStorage() = default;
    QX_CUserManagedStorage(const QX_CUserManagedStorage&) = delete;
    QX_CUserManagedStorage& operator=(const QX_CUserManagedStorage&) = delete;

    virtual int32_t ReservedA() = 0;
    virtual int32_t ReservedB() = 0;
    virtual int32_t Upload(const QX_StorageKey* key, const void* data, uint32_t size) = 0;
    virtual int32_t Download(const QX_StorageKey* key, void* buffer, uint32_t capacity, uint32_t* sizeOut) = 0;
    virtual bool IsBusy() = 0;
    virtual int32_t GetResult() = 0;
    virtual int32_t ReservedC() = 0;
};
