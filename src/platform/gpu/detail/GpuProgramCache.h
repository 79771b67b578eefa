#pragma once
// Internal to the GPU layer: the entries of the program cache, in which the OpenGL device
// keeps linked programs in the driver's own binary form so that later runs skip compiling.
//
// One file per program, "<32 hex digits>.bin" (the MD5 of the driver key and both
// sources), under "<cache home>/ferrolune/programs". Layout, little-endian:
//   0  "FLPB"                     magic
//   4  u32 version (1)
//   8  16 bytes                   MD5 of the driver key (vendor, renderer, version)
//  24  16 bytes                   MD5 of the vertex source, a zero byte, the fragment source
//  40  u32 binary format          the driver's format number
//  44  u32 n                      binary length, 1 .. kMaxProgramBinary
//  48  n bytes                    the binary
//  48+n 16 bytes                  MD5 of everything before it
// An entry is only a shortcut: one that is missing, cut short, of another driver or other
// sources, or whose binary the driver refuses, is compiled again and written anew.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Md5.h"

namespace plat::gpu::detail {

constexpr uint32_t kProgramEntryVersion = 1;
constexpr uint32_t kMaxProgramBinary = 64u << 20;

struct ProgramEntry {
    md5::Digest driver{};
    md5::Digest sources{};
    uint32_t format = 0;
    std::vector<uint8_t> binary;
};

md5::Digest DriverDigest(std::string_view vendor, std::string_view renderer, std::string_view version);
md5::Digest SourcesDigest(std::string_view vertex, std::string_view fragment);
// The entry's file name for these digests.
std::string ProgramEntryName(const md5::Digest& driver, const md5::Digest& sources);

std::vector<uint8_t> EncodeProgramEntry(const ProgramEntry& entry);
// False, with what is wrong in `why`, for anything but a whole, intact entry of the
// expected driver and sources.
bool DecodeProgramEntry(const uint8_t* data, size_t size, const md5::Digest& driver, const md5::Digest& sources,
                        ProgramEntry& out, std::string* why);

// The program folder under the cache home; empty when there is no cache home.
std::string ProgramCacheFolder();

// Reads an entry file whole (up to the largest size an entry can have). False when it
// cannot be read.
bool ReadProgramEntryFile(const std::string& path, std::vector<uint8_t>& out);
// Writes an entry through a temporary file renamed into place, so that a reader never sees
// half an entry. Not flushed to disk: a lost entry is only compiled again.
bool WriteProgramEntryFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes);

} // namespace plat::gpu::detail
