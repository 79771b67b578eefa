#pragma once
// Replay download and upload, and their null variants: the null variants simulate a
// transfer of 600 frames (one frame per IsBusy call) and then end with success.
#include <cstdint>

class QX_CReplayDownloader {
public:
    QX_CReplayDownloader() = default;
    virtual ~QX_CReplayDownloader() = default;
    QX_CReplayDownloader(const QX_CReplayDownloader&) = delete;
    QX_CReplayDownloader& operator=(const QX_CReplayDownloader&) = delete;

    virtual int32_t ReservedA() = 0;
    virtual int32_t ReservedB() = 0;
    virtual int32_t Start(const void* request) = 0;
    // progress: 0 to 1.
    virtual bool IsBusy(float* progress) = 0;
    virtual int32_t GetResult(float* progress) = 0;
    virtual void GetReplayInfo(int32_t* out) = 0;
};

class QX_CReplayUploader {
public:
    QX_CReplayUploader() = default;
    virtual ~QX_CReplayUploader() = default;
    QX_CReplayUploader(const QX_CReplayUploader&) = delete;
    QX_CReplayUploader& operator=(const QX_CReplayUploader&) = delete;

    virtual int32_t ReservedA() = 0;
    virtual int32_t ReservedB() = 0;
    virtual int32_t Start(const void* a, int32_t b, const void* c) = 0;
    virtual bool IsBusy(float* progress) = 0;
    virtual int32_t GetResult(float* progress) = 0;
};

inline constexpr uint32_t QX_NULL_REPLAY_FRAMES = 600;

class QX_CReplayDownloaderNULL final : public QX_CReplayDownloader {
public:
    static QX_CReplayDownloaderNULL* GetInstance();

    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    // Rewinds the simulated transfer.
    int32_t Start(const void* request) override;
    // One more frame (up to 600); progress = frames / 600; busy below 600.
    bool IsBusy(float* progress) override;
    // -100 while IsBusy (asked with the same argument) says busy, else 0.
    int32_t GetResult(float* progress) override;
    // Always 123456.
    void GetReplayInfo(int32_t* out) override;

private:
    uint32_t m_counter = 0;
};

class QX_CReplayUploaderNULL final : public QX_CReplayUploader {
public:
    static QX_CReplayUploaderNULL* GetInstance();

    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    int32_t Start(const void* a, int32_t b, const void* c) override;
    bool IsBusy(float* progress) override;
    int32_t GetResult(float* progress) override;

private:
    uint32_t m_counter = 0;
};
