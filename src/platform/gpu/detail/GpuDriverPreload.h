#pragma once
// Internal to the GPU layer: the list of driver libraries behind StartDriverPreload.
//
// "<cache home>/ferrolune/gl-driver-libraries", text:
//   line 1: "ferrolune gl driver libraries 1 " and the MD5 of the driver key (32 hex digits)
//   then one absolute library path per line (at most kMaxDriverLibraries).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Md5.h"

namespace plat::gpu::detail {

constexpr size_t kMaxDriverLibraries = 256;
constexpr size_t kMaxDriverLibraryListBytes = 64 * 1024;

std::string EncodeDriverLibraryList(const md5::Digest& driver, const std::vector<std::string>& paths);
// False for anything but a list of this layout (header, digest, absolute paths, within the
// limits).
bool DecodeDriverLibraryList(std::string_view text, md5::Digest& driver, std::vector<std::string>& paths);
// The list file; empty when there is no cache home.
std::string DriverLibraryListPath();
// An absolute path of a regular file that root owns and nobody else may write, in a folder
// of which the same holds: what the system's loader would load anyway.
bool IsSystemLibrary(const std::string& path);
// The files of every shared object loaded now, in load order.
std::vector<std::string> LoadedLibraries();

// The OpenGL device, once its context is current: waits for the preload, then records the
// libraries loaded since the entry when there was no list, or drops a list recorded under
// another driver key. Nothing when StartDriverPreload did not run.
void NoteDriverLoaded(const md5::Digest& driver);
// Back to the state of a process that never started the preload (tests).
void ResetDriverPreloadForTests();
// The libraries the last preload loaded (tests).
std::vector<std::string> PreloadedLibrariesForTests();

} // namespace plat::gpu::detail
