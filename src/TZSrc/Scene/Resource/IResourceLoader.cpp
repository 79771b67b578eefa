/*
 * Issues whole-file reads into file-buffer slots and follows them by request id. RequestFile sizes
 * the file, takes the slot and starts the read; RequestAll does so for a group and takes the group
 * back when one fails. Once the reads have finished, CheckRead tells failed ones from good ones
 * and ReleaseRequest gives the requests back to the ring. SimpleFileLoader runs these steps for a
 * single file.
 */
#include "TZSrc/Scene/Resource/IResourceLoader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {

void String256::Set(const char* s)
{
    // Clearing everything and then copying at most 255 characters keeps a closing zero; s must not
    // point into text, which is wiped first.
    std::memset(text, 0, sizeof text);
    if (s)
        std::strncpy(text, s, sizeof text - 1);
}

bool IResourceLoader::RequestFile(const char* path, int32_t heapId, int32_t* outRequestId)
{
    if (!path || !path[0]) {
        WriteAssertLog("Invalid Filename.");
        return false;
    }
    // The entry is at most 255 characters; with "data/" before it the whole is cut again.
    char full[256];
    std::string joined = std::string("data/") + std::string(path).substr(0, 255);
    // A path of 255 characters makes 260 with the prefix, so its last five are dropped and the
    // rest fits full with its zero.
    joined.resize(std::min<size_t>(joined.size(), 255));
    std::memcpy(full, joined.c_str(), joined.size() + 1);
    const int64_t size = GetFileSize(full, 1);
    if (size <= 0 || size > INT32_MAX) {
        WriteAssertLog("Invalid File Size. %s", full);
        return false;
    }
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    if (heapId < 0 || !buffers.Alloc(uint32_t(heapId), int32_t(size))) {
        WriteAssertLog("Failed allocate heap. heapID[%d], size[%d]", heapId, int32_t(size));
        return false;
    }
    if (!RequestFileRead(buffers.GetBuffer(uint32_t(heapId)), full, 0, 0, 0, outRequestId)) {
        // No read will fill the slot, so it is given back here rather than left taken.
        buffers.Free(uint32_t(heapId));
        return false;
    }
    return true;
}

bool IResourceLoader::IsFileLoaded(int32_t requestId)
{
    return requestId >= 0 && QX_CFileRequestManager::GetInstance().IsDone(requestId) != 0;
}

bool IResourceLoader::IsFileRead(int32_t requestId)
{
    return IsFileLoaded(requestId) && !QX_CFileRequestManager::GetInstance().IsFailed(requestId);
}

void IResourceLoader::ReleaseRequest(LoaderFile& file)
{
    if (file.requestId >= 0)
        QX_CFileRequestManager::GetInstance().Cancel(file.requestId);
    file.requestId = -1;
}

bool IResourceLoader::RequestAll(LoaderFile* files, int32_t count)
{
    bool all = true;
    for (int32_t i = 0; i < count; ++i) {
        files[i].requestId = -1;
        if (!RequestFile(files[i].path.c_str(), files[i].heapId, &files[i].requestId)) {
            // With the id back at -1 the loop below passes over this file and cancels only reads
            // that were issued.
            files[i].requestId = -1;
            all = false;
        }
    }
    if (!all)
        for (int32_t i = 0; i < count; ++i)
            ReleaseRequest(files[i]);
    return all;
}

bool IResourceLoader::CheckRead(const LoaderFile* files, int32_t count)
{
    m_failedFile = nullptr;
    for (int32_t i = 0; i < count; ++i)
        if (!IsFileRead(files[i].requestId)) {
            // Points into the caller's file entry, so it may be used only while that entry lives.
            m_failedFile = files[i].path.c_str();
            return false;
        }
    return true;
}

SimpleFileLoader::~SimpleFileLoader() { ReleaseRequest(m_file); }

bool SimpleFileLoader::StartLoad() { return RequestAll(&m_file, 1); }

bool SimpleFileLoader::IsLoaded() { return IsFileLoaded(m_file.requestId); }

bool SimpleFileLoader::Build()
{
    if (!IsLoaded())
        return false;
    if (!CheckRead(&m_file, 1))
        return false;
    // Only the request is given up; the slot is not freed here. With the id at -1 a second Build
    // finds nothing loaded and returns false.
    ReleaseRequest(m_file);
    m_built = true;
    return true;
}

void DeleteLoader(IResourceLoader* loader) { delete loader; }

} // namespace Scene::Common::ResourceManagement
