#pragma once

#include "tests/support/test_env.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace q415v {

// An empty data folder and a profile of the defaults, as a new user has them.
inline void ResetData() {
    test::WriteUserProfile("");
    std::filesystem::remove_all(test::ScratchDir() + "/data");
    std::filesystem::create_directories(test::ScratchDir() + "/data");
}

// Command-line tests that start from an empty data folder and write their inputs as files.
class CliDataTest : public ::testing::Test {
protected:
    void SetUp() override { ResetData(); }
    // Writes bytes to a file of that name in the scratch folder; returns its path.
    static std::string Scratch(const std::string& name, const std::string& bytes) {
        const std::string path = test::ScratchDir() + "/" + name;
        test::WriteFileBytes(path, bytes);
        return path;
    }
};

} // namespace q415v
