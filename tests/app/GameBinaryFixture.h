#pragma once
// The game binary as the end-to-end tests start it: headless (or on SDL's off-screen driver)
// on a copy of the test content set in a folder of the test's own, with its stderr in a
// file, its runtime and data folders private, and helpers that read what the run left.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "platform/gpu/Gpu.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "content/TestContent.h"
#include "support/SourcePaths.h"
#include "support/TestContentSet.h"

namespace game_binary {

namespace fs = std::filesystem;

// The start-up's last note: the frame after it is the title's first.
inline constexpr const char* kHandOver = "startup: hand-over to the scene controller and the title scene";

inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stored file of a logical content path inside a content folder.
inline fs::path StoredFile(const fs::path& content, const std::string& logicalPath)
{
    return content / AssetNameOf(logicalPath).substr(std::string("asset/").size());
}

class GameBinary : public ::testing::Test {
protected:
    // The test run's content set (support/TestContentSet.h), copied into each test's folder:
    // the tests change files of their copies.
    static void SetUpTestSuite()
    {
        const test_support::TestContentSet& built = test_support::SharedTestContent();
        content_ = built.folder;
        contentError_ = built.error;
    }

    void SetUp() override
    {
        ASSERT_TRUE(contentError_.empty()) << contentError_;
        dir_ = fs::temp_directory_path() / ("fl-bin-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        FreshContent();
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The test's content folder as the content set is, whatever a case before changed in it.
    void FreshContent() const
    {
        fs::remove_all(dir_ / "content");
        fs::copy(content_, dir_ / "content", fs::copy_options::recursive);
    }

    // Start-up waits for the player on its popups (the save notices and questions). A run that
    // is to get past them answers with an input script: every 20 frames pad 0 presses right
    // (onto a question's OK) and then A (decide). A scripted run is not paced, so its frame
    // budget reaches past the hand-over even when the archives load slowly (a loaded
    // machine); the settings in force are printed at the last frame.
    static constexpr int kBootFrames = 20000;
    // The frames drawn before each picture of a drawn run (FERROLUNE_DRAW_ONLY_PICTURES).
    static constexpr const char* kPictureDrawLead = "3";
    void AnswerWithOk()
    {
        std::ofstream script(dir_ / "answers.txt");
        for (int frame = 20; frame < kBootFrames; frame += 20)
            script << frame << " 0 right\n" << frame + 5 << " 0\n" << frame + 10 << " 0 a\n" << frame + 15 << " 0\n";
        env_.emplace_back("FERROLUNE_INPUT_SCRIPT", (dir_ / "answers.txt").string());
    }
    // A headless run past the hand-over, every question answered OK.
    pid_t StartAnswered()
    {
        AnswerWithOk();
        return Start(kBootFrames);
    }

    // Starts the game with the given frame budget; its stderr goes to a file. Returns its pid.
    pid_t Start(int frames, bool headless = true, bool withContent = true)
    {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("FERROLUNE_HEADLESS", headless ? "1" : "0", 1);
            setenv("FERROLUNE_RUNTIME_DIR", dir_.c_str(), 1);
            setenv("FERROLUNE_FRAMES", std::to_string(frames).c_str(), 1);
            setenv("FERROLUNE_TRACE_STARTUP", "1", 1);
            setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
            for (const auto& [name, value] : env_)
                setenv(name.c_str(), value.c_str(), 1);
            // A picture run draws only the frames just before its pictures unless the test
            // says otherwise: the frames in between would cost a software rasteriser a tenth
            // of a second each and change nothing in the pictures.
            if (!headless && std::getenv("FERROLUNE_SCREENSHOT") != nullptr)
                setenv("FERROLUNE_DRAW_ONLY_PICTURES", kPictureDrawLead, 0);
            if (withContent)
                setenv("FERROLUNE_DATA", (dir_ / "content").c_str(), 1);
            else
                unsetenv("FERROLUNE_DATA");
            if (chdir(dir_.c_str()) != 0)
                _exit(126);
            const int err = open((dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0)
                dup2(err, 2);
            // The game writes nothing on stdout: what it says goes to stderr, named.
            const int out = open((dir_ / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (out >= 0)
                dup2(out, 1);
            execl(test_support::GameBinary(), test_support::GameBinary(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // `err` holds the lines in this order, each after the one before.
    static void ExpectInOrder(const std::string& err, const std::vector<std::string>& lines)
    {
        size_t at = 0;
        for (const std::string& line : lines) {
            const size_t next = err.find(line, at);
            ASSERT_NE(next, std::string::npos) << "missing after the previous line: " << line << "\n" << err;
            at = next;
        }
    }

    static int Wait(pid_t pid)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // How long a run may take before it counts as hung. The limits are set for the default
    // build; under the sanitizers the game runs several times slower (a quick match paused a
    // hundred times did not end within ten minutes under ASan and UBSan), and a slow run must
    // not pass for a hang.
    static std::chrono::seconds RunLimit(int seconds)
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        constexpr int kSanitizerSlowdown = 4;
#else
        constexpr int kSanitizerSlowdown = 1;
#endif
        return std::chrono::seconds(seconds * kSanitizerSlowdown);
    }

    // Wait, but a run that has not ended after `seconds` (it hangs) is killed: -1.
    static int WaitOrKill(pid_t pid, int seconds)
    {
        const auto end = std::chrono::steady_clock::now() + RunLimit(seconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    bool LockHeld() const
    {
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().extension() == ".sock")
                return true;
        return false;
    }

    // A valid save.dat made from the default record changed by `edit`.
    void WriteSaveFile(const std::function<void(SystemData&)>& edit) const
    {
        CSaveDataManager* save = CSaveDataManager::GetInstance();
        save->InitSystemData();
        static SystemData record;
        record = *save->GetSystemData();
        edit(record);
        QX_CRandom::GetInstance()->Init(4);
        SetCheckSum16(&record, SystemData::kSize);
        fs::create_directories(SaveFolder());
        std::ofstream out(SaveFolder() / "save.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(&record), SystemData::kSize);
    }

    // The codes a system key controller held at the last frame, by bit (empty when the
    // run did not say).
    std::vector<int> KeysInForce(const std::string& which) const
    {
        const std::string err = Stderr();
        const std::string head = "startup: in force: " + which + " keys";
        const size_t at = err.find(head);
        std::vector<int> codes;
        if (at == std::string::npos)
            return codes;
        std::istringstream line(err.substr(at + head.size(), err.find('\n', at) - at - head.size()));
        for (int code; line >> code;)
            codes.push_back(code);
        return codes;
    }

    static std::vector<uint8_t> ReadBytes(const fs::path& path)
    {
        const std::string text = ReadText(path);
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    // Replaces a stored package of the test's content folder by one of the given entries.
    void ReplaceStoredPackage(const std::string& logicalPath, const std::vector<content_tools::PackageEntry>& entries)
    {
        std::vector<uint8_t> package;
        std::string error;
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), package, &error)) << error;
        QX_ScrambleKey key;
        ASSERT_TRUE(QX_ScrambleKey::LoadFile((dir_ / "content" / QX_ScrambleKey::kFileName).string(), key, &error))
            << error;
        ASSERT_TRUE(content_tools::WriteStoredFile((dir_ / "content").string(), logicalPath, package, key, &error))
            << error;
    }

    // Replaces a stored file of the test's content folder by the given bytes.
    void ReplaceStoredFile(const std::string& logicalPath, const std::vector<uint8_t>& bytes)
    {
        std::string error;
        QX_ScrambleKey key;
        ASSERT_TRUE(QX_ScrambleKey::LoadFile((dir_ / "content" / QX_ScrambleKey::kFileName).string(), key, &error))
            << error;
        ASSERT_TRUE(content_tools::WriteStoredFile((dir_ / "content").string(), logicalPath, bytes, key, &error))
            << error;
    }

    // Whether the boot's broken-data question led to a save (it was answered OK): the
    // answering script may meet a question with the cursor on either button, and a "no" is
    // asked again until the player gives up.
    static bool AnsweredOk(const std::string& err)
    {
        const size_t question = err.find("startup: save sequence: yesno SVSQ_DataIsBroken");
        return question != std::string::npos && err.find("startup: save sequence: saving", question) != std::string::npos;
    }
    // A word of the save file's record (0 when there is no whole record).
    int32_t SavedWord(int32_t offset) const
    {
        const std::string bytes = ReadText(SaveFolder() / "save.dat");
        if (bytes.size() != size_t(SystemData::kSize))
            return 0;
        static SystemData record;
        std::memcpy(static_cast<void*>(&record), bytes.data(), SystemData::kSize);
        return GetRecordWord(record, offset);
    }

    std::string Stderr() const { return ReadText(dir_ / "stderr.txt"); }
    std::string Stdout() const { return ReadText(dir_ / "stdout.txt"); }
    std::string AssertLog() const { return ReadText(dir_ / "assert.txt"); }
    fs::path SaveFolder() const { return dir_ / "xdg" / "Kiv Gala Sprint" / "Save"; }

    static inline fs::path content_;
    static inline std::string contentError_;
    fs::path dir_;
    // Further variables of the runs this test starts (set in the child only).
    std::vector<std::pair<std::string, std::string>> env_;
};

} // namespace game_binary
