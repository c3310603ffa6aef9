#include "platform/app_paths.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;

// A temporary tree in which a test places programs and their data.
class ResourceDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/q415v_paths.XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_root = dir;
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string Dir(const std::string& relative) {
        fs::create_directories(m_root + "/" + relative);
        return m_root + "/" + relative;
    }
    void Profile(const std::string& shareDir) { std::ofstream(Dir(shareDir) + "/q415v.ini"); }

    std::string m_root;
};

TEST_F(ResourceDirTest, AnInstalledProgramReadsTheShareFolderOfItsPrefix) {
    Profile("usr/share/q415v");
    Profile("share/q415v"); // further up: not what an installed tree uses
    EXPECT_EQ(FindResourceDir(Dir("usr/bin")), m_root + "/usr/share/q415v");
}

TEST_F(ResourceDirTest, AProgramInTheBuildTreeReadsTheNearestStagedShareFolder) {
    Profile("build/share/q415v");
    EXPECT_EQ(FindResourceDir(Dir("build")), m_root + "/build/share/q415v");
    EXPECT_EQ(FindResourceDir(Dir("build/tools/cli")), m_root + "/build/share/q415v");
}

TEST_F(ResourceDirTest, WithoutDataTheInstalledPlaceIsNamed) {
    Dir("opt/q415v/share/q415v"); // a folder without a profile does not count
    EXPECT_EQ(FindResourceDir(Dir("opt/q415v/bin")), m_root + "/opt/q415v/share/q415v");
}

// A folder is made with all its parents, found when it is there, and refused when a file
// stands in its place.
TEST_F(ResourceDirTest, FoldersAreMadeFoundOrRefused) {
    EXPECT_TRUE(MakeDirectories(m_root + "/a/b/c"));
    EXPECT_TRUE(fs::is_directory(m_root + "/a/b/c"));
    EXPECT_TRUE(MakeDirectories(m_root + "/a/b/c"));
    std::ofstream(m_root + "/a/file");
    errno = 0;
    EXPECT_FALSE(MakeDirectories(m_root + "/a/file"));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(MakeDirectories(m_root + "/a/file/d"));
}

TEST(ResourceDir, TheEnvironmentOverridesTheLookup) {
    const char* saved = std::getenv("Q415V_RESOURCES");
    const std::string before = saved != nullptr ? saved : "";
    setenv("Q415V_RESOURCES", "/somewhere/else", 1);
    EXPECT_EQ(ResourceDir(), "/somewhere/else");
    EXPECT_EQ(InstallationProfilePath(), "/somewhere/else/q415v.ini");
    if (saved != nullptr) {
        setenv("Q415V_RESOURCES", before.c_str(), 1);
    } else {
        unsetenv("Q415V_RESOURCES");
    }
}

} // namespace
} // namespace q415v
