#pragma once
// Comparing a drawn image with the expected one. On a mismatch the failure names how many
// pixels differ, the first of them, and the folder that now holds "actual.png",
// "expected.png" and "difference.png": $FERROLUNE_TEST_ARTIFACTS/<Suite>.<Test> when that
// variable is set (ctest sets it to the build folder's "test-artifacts"), otherwise a folder
// under the system's temporary folder.
#include "platform/gpu/Gpu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace test_support {

// Whether every pixel of `actual` is within `tolerance` of `expected` in each of B, G, R
// and A (and both have one size). Use as EXPECT_TRUE(ImagesMatch(actual, expected, 2)).
// "difference.png" shows the pixels that differ in red over a dimmed copy of the expected
// image. A test that compares several images numbers the later ones ("actual-2.png").
::testing::AssertionResult ImagesMatch(const plat::gpu::Image& actual, const plat::gpu::Image& expected,
                                       uint32_t tolerance = 2);

// An image of the given size filled with one colour (ARGB): the start of an expected frame.
plat::gpu::Image SolidImage(uint32_t width, uint32_t height, uint32_t argb);

// The folder the current test leaves its images in (made when missing).
std::filesystem::path ArtifactFolder();

// The w x h part of `image` whose top-left pixel is (x, y); pixels past its edges are 0.
plat::gpu::Image CropImage(const plat::gpu::Image& image, uint32_t x, uint32_t y, uint32_t w, uint32_t h);

// A quarter-size copy (each pixel the mean of a 4 x 4 block): small references, and a
// picture that does not hang on single pixels.
plat::gpu::Image QuarterImage(const plat::gpu::Image& full);

// `drawn` against the reviewed reference image `file` (a PNG kept with the test), as
// ImagesMatch does. With FERROLUNE_WRITE_REFERENCES set (and not "0") `drawn` is written to
// `file` instead and the check passes: look at the image before committing it. A missing
// reference fails, leaving `drawn` in the artifact folder under the reference's file name.
::testing::AssertionResult MatchesReference(const plat::gpu::Image& drawn, const std::filesystem::path& file,
                                            uint32_t tolerance = 2);

} // namespace test_support
