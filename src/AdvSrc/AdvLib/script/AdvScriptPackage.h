#pragma once
// A loaded script package handed to the story scripts: each entry of the package is one
// compiled script.
#include <cstddef>
#include <cstdint>

#include "AdvSrc/AdvLib/script/adv_script.h"

namespace advlib {

// Appends every entry of the package to the record's files, in entry order, each named
// "<package>:<entry>" for the reports. The record points into `bytes`, which must outlive
// it. False, with the package and its fault named on stderr and the record unchanged, for
// bytes that are no sound package.
bool AddScriptPackage(const uint8_t* bytes, std::size_t size, const char* packageName, AdvScriptLoadRecord& record);

}  // namespace advlib
