/*
 * Gives a test fixture a temporary folder that lives from SetUp to TearDown, with helpers to read
 * and write whole files.
 */
#pragma once
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace config_test {

namespace fs = std::filesystem;

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.emplace("fl_config_");
        dir_ = folder_->Path();
    }
    void TearDown() override { folder_.reset(); }

    std::string Read(const fs::path& p) const
    {
        // Binary mode here and in Write leaves line ends untouched, so exact text compares hold.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Write(const fs::path& p, const std::string& text) const
    {
        std::ofstream out(p, std::ios::binary);
        out << text;
    }

    // Optional so that the folder is made in SetUp, not with the fixture object.
    std::optional<test_support::TempDir> folder_;
    fs::path dir_;
};

} // namespace config_test
