/*
 * Checks where the atomic writer puts its temporary file and which stale ones the next commit
 * deletes. A folder made by mkdtemp holds hand-made leftovers, aged by moving their modification
 * time back an hour. Beside them sit user files, a folder and a live writer's temporary file. Only
 * the aged leftover that is a plain file may vanish.
 */
#include "platform/atomic_file.h"
#include "platform/atomic_temp_files.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace q415v {
namespace {

namespace fs = std::filesystem;

class AtomicTempFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "q415v-temp-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A file of the writer's temporary name for target, as a killed writer leaves it.
    fs::path LeftOver(const std::string& target, const char* random, bool old) {
        std::string name = AtomicTempTemplate((m_dir / target).string());
        // The template ends in six X characters, which are replaced by the given suffix; for
        // example, q415v.3 with Ab12Cd gives .q415v.3.q415v-tmp.Ab12Cd.
        name.replace(name.size() - 6, 6, random);
        std::ofstream(name) << "half";
        if (old) {
            Age(name);
        }
        return name;
    }
    static void Age(const fs::path& path) {
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
    }

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path m_dir;
};

TEST_F(AtomicTempFilesTest, TheTemporaryNameIsHiddenBesideTheTarget) {
    // The name keeps the target's folder, puts a dot before the file name, and appends .q415v-tmp.
    // and six X characters.
    EXPECT_EQ(AtomicTempTemplate("/data/q415v.3"), "/data/.q415v.3.q415v-tmp.XXXXXX");
    EXPECT_EQ(AtomicTempTemplate("q415v.ini"), ".q415v.ini.q415v-tmp.XXXXXX");
}

// The next write removes what killed writers left, and nothing else: not a running writer's
// file, not one made a moment ago, not the user's own files.
TEST_F(AtomicTempFilesTest, TheNextWriteRemovesOnlyLeftovers) {
    const fs::path killed = LeftOver("q415v.3", "Ab12Cd", true);
    const fs::path justMade = LeftOver("q415v.4", "Zz99zz", false);
    // None of these has the exact hidden temporary form: each lacks the tmp marker, lacks the
    // leading dot, or has another suffix.
    const char* const userFiles[] = {"q415v.3.backup", ".q415v.3.backup", "q415v.3.Ab12Cd",
                                     ".q415v.10.my-backup"};
    for (const char* user : userFiles) {
        std::ofstream(m_dir / user) << "mine";
        Age(m_dir / user);
    }
    // Named like a leftover but it is a folder, so it must stay.
    fs::create_directory(m_dir / ".q415v.2.q415v-tmp.dir123");
    AtomicFileWriter running((m_dir / "q415v.7").string());
    ASSERT_TRUE(running.Write("not yet committed"));
    std::string runningTemp;
    for (const std::string& name : Names()) {
        // Only the running writer's temporary name starts with .q415v.7., so this loop finds it.
        if (name.find(".q415v.7.") == 0) {
            runningTemp = name;
        }
    }
    ASSERT_FALSE(runningTemp.empty());
    // Aging it makes it as old as the killed writer's file, so the test shows that age alone does
    // not get a file deleted.
    Age(m_dir / runningTemp);

    AtomicFileWriter next((m_dir / "q415v.5").string());
    ASSERT_TRUE(next.Write("records"));
    ASSERT_TRUE(next.Commit());

    std::set<std::string> expected(std::begin(userFiles), std::end(userFiles));
    expected.insert(
        {justMade.filename().string(), ".q415v.2.q415v-tmp.dir123", runningTemp, "q415v.5"});
    EXPECT_EQ(Names(), expected);
    EXPECT_FALSE(fs::exists(killed));
    // Committing afterwards shows that the running writer's file was left usable.
    ASSERT_TRUE(running.Commit());
}

} // namespace
} // namespace q415v
