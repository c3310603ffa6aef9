/*
 * Tests Profile, which reads a value from a user file first and an installation file second, and
 * writes only to the user file. Each test gets a fresh directory. The tests cover parsing (case,
 * spaces, comments, integers), in-place writes that keep other lines and their endings, and
 * refusals: disk calls failed through FailingDisk, files read only in part, and user paths that
 * are no writable regular file, each leaving the file as it was.
 */
#include "platform/profile.h"
#include "tests/support/failing_disk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;
using test::FailingDisk;

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs and tests from sharing a directory; leftovers of an
        // earlier run are removed first.
        m_dir = fs::temp_directory_path() /
                ("q415v-profile-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_dir;
};

TEST_F(ProfileTest, NamesCompareCaseInsensitivelyAndMissingGivesDefault) {
    const std::string install = Write("install.ini", "[GermanBased]\r\n14=Bearbeiten\r\n"
                                                     " Key2 = spaced value \r\n;x=comment\r\n");
    // The user file's directory does not exist, so every read falls through to the installation
    // file.
    const Profile profile((m_dir / "absent" / "user.ini").string(), install);
    EXPECT_EQ(profile.ReadString("germanbased", "14", "error"), "Bearbeiten");
    EXPECT_EQ(profile.ReadString("GERMANBASED", "key2", "error"), "spaced value");
    // A line starting with ";" is a comment, so its key is not found.
    EXPECT_EQ(profile.ReadString("germanbased", "x", "error"), "error");
    EXPECT_EQ(profile.ReadString("russian", "14", "error"), "error");
    EXPECT_EQ(profile.ReadInt("interface", "language", 0), 0);
    // Neither file existing is no error: each read gives its default.
    const Profile missingEverything("/nonexistent/a.ini", "/nonexistent/b.ini");
    EXPECT_EQ(missingEverything.ReadInt("interface", "com", 3), 3);
}

TEST_F(ProfileTest, IntegersComeFromLeadingDigits) {
    // In the cases below "abc" reads 0 while an empty value gives the default 7; quotes and spaces
    // around the digits are dropped, and a value too large for int stops at its maximum.
    struct Case {
        const char* value;
        int expected;
    } cases[] = {{"1", 1},   {"12abc", 12}, {"abc", 0},
                 {"", 7},    {"-3", -3},    {"+4", 4},
                 {" 5 ", 5}, {"\"6\"", 6},  {"99999999999", 2147483647}};
    for (const Case& c : cases) {
        const std::string path = Write("i.ini", std::string("[interface]\ncom=") + c.value + "\n");
        const Profile profile(path, "/nonexistent");
        EXPECT_EQ(profile.ReadInt("interface", "com", 7), c.expected) << c.value;
    }
}

TEST_F(ProfileTest, UserFileWinsAndWritesKeepTheInstallationFileUntouched) {
    const std::string install = Write("install.ini", "[interface]\ncom=2\nlanguage=1\n");
    // The user file's directories do not exist yet; the write creates them.
    const std::string user = (m_dir / "cfg" / "q415v" / "q415v.ini").string();
    Profile profile(user, install);
    EXPECT_EQ(profile.ReadInt("interface", "com", 0), 2);
    // A section new to the user file is written with the case given here, as the expected file
    // below shows.
    ASSERT_TRUE(profile.WriteInt("Interface", "com", 3));
    EXPECT_EQ(profile.ReadInt("interface", "com", 0), 3);
    EXPECT_EQ(profile.ReadInt("interface", "language", 0), 1);
    EXPECT_EQ(Read(install), "[interface]\ncom=2\nlanguage=1\n");
    // The user file holds only what was written, not a copy of the installation file.
    EXPECT_EQ(Read(user), "[Interface]\ncom=3\n");
}

// Lines written on Windows (CR LF) keep their ending, as do Linux ones.
TEST_F(ProfileTest, WriteReplacesInPlaceAndKeepsOtherLinesAndBytes) {
    for (const std::string end : {"\n", "\r\n"}) {
        const auto withEnd = [&end](std::string text) {
            // Searching from at + end.size() skips the ending just put in; with "\r\n" a search
            // from at + 1 would find its '\n' again and never end.
            for (auto at = text.find('\n'); at != std::string::npos;
                 at = text.find('\n', at + end.size())) {
                text.replace(at, 1, end);
            }
            return text;
        };
        const std::string user = Write(
            "user.ini",
            withEnd("; mine\n[interface]\nCOM=1\nkbdstate=5\n\n[russian]\n14=\xCF\xF0\xE0\xE2\n"));
        Profile profile(user, "/nonexistent");
        // The existing key "COM" keeps its spelling and only its value changes.
        ASSERT_TRUE(profile.WriteInt("interface", "com", 0));
        // A new key goes after the section's last key, before the blank line that ends it.
        ASSERT_TRUE(profile.WriteInt("interface", "layout1", 2));
        // A new section is added at the end, after a blank line.
        ASSERT_TRUE(profile.WriteInt("ports", "x", 1));
        EXPECT_EQ(Read(user),
                  withEnd("; mine\n[interface]\nCOM=0\nkbdstate=5\nlayout1=2\n\n[russian]\n"
                          "14=\xCF\xF0\xE0\xE2\n\n[ports]\nx=1\n"));
        // Bytes outside ASCII are kept as they were, both in the file and in reads.
        EXPECT_EQ(profile.ReadString("russian", "14", ""), "\xCF\xF0\xE0\xE2");
        EXPECT_EQ(profile.ReadString("interface", "kbdstate", ""), "5");
    }
}

TEST_F(ProfileTest, FailedWriteIsReportedAndChangesNothing) {
    // A plain file where the user file's directory should be makes creating that directory fail.
    Write("blocker", "not a directory");
    Profile profile((m_dir / "blocker" / "u.ini").string(), "/nonexistent");
    EXPECT_FALSE(profile.WriteInt("interface", "com", 1));
    EXPECT_EQ(profile.ReadInt("interface", "com", 9), 9);

    // A disk that fails the write or the flush.
    const std::string user = Write("user.ini", "[interface]\ncom=1\n");
    Profile existing(user, "/nonexistent");
    for (const FailingDisk::Call call : {FailingDisk::Call::write, FailingDisk::Call::fsync}) {
        // The failing disk lasts one round; its Failures count shows the write met the failure
        // exactly once.
        FailingDisk disk(call);
        EXPECT_FALSE(existing.WriteInt("interface", "com", 2));
        EXPECT_EQ(disk.Failures(), 1);
        EXPECT_EQ(Read(user), "[interface]\ncom=1\n");
        EXPECT_EQ(existing.ReadInt("interface", "com", 9), 1);
    }
}

TEST_F(ProfileTest, WritesThroughALinkAndKeepsThePermissions) {
    const std::string target = Write("dotfiles.ini", "[interface]\ncom=1\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    const fs::path link = m_dir / "q415v.ini";
    fs::create_symlink(target, link);
    Profile profile(link.string(), "/nonexistent");
    ASSERT_TRUE(profile.WriteInt("interface", "com", 2));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(target), "[interface]\ncom=2\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(ProfileTest, AFileThatCannotBeReadIsNeitherUsedNorOverwritten) {
    // A directory under the profile's name cannot be read as a file.
    fs::create_directories(m_dir / "q415v.ini");
    EXPECT_FALSE(IniFile::Load((m_dir / "q415v.ini").string()).IsWhole());
    // A missing file counts as whole: an empty profile that may be written.
    EXPECT_TRUE(IniFile::Load((m_dir / "absent.ini").string()).IsWhole());
    Profile profile((m_dir / "q415v.ini").string(), "/nonexistent");
    EXPECT_FALSE(profile.WriteInt("interface", "com", 2));
    EXPECT_TRUE(fs::is_directory(m_dir / "q415v.ini"));
}

// A regular file whose reading fails at once or after its first block: writing it back would
// lose what was not read.
TEST_F(ProfileTest, AFileReadOnlyInPartIsNotWrittenBack) {
    const std::string text = "[interface]\ncom=1\n;" + std::string(5000, 'x') + "\nlanguage=1\n";
    const std::string user = Write("user.ini", text);
    // goodReads is how many reads succeed before one fails: 0 fails at once, 1 after the first
    // block.
    for (const int goodReads : {0, 1}) {
        {
            FailingDisk disk(FailingDisk::Call::read, goodReads);
            EXPECT_FALSE(IniFile::Load(user).IsWhole()) << goodReads;
        }
        // The profile is built with the disk working, so the failure meets the file again during
        // the write.
        Profile profile(user, "/nonexistent");
        FailingDisk disk(FailingDisk::Call::read, goodReads);
        EXPECT_FALSE(profile.WriteInt("interface", "com", 2)) << goodReads;
        // Exactly one failed read, with the file below unchanged, shows that the write read the
        // file again before writing and gave up.
        EXPECT_EQ(disk.Failures(), 1) << goodReads;
        EXPECT_EQ(Read(user), text) << goodReads;
    }
    EXPECT_TRUE(IniFile::Load(user).IsWhole());
}

struct UnwritableProfile {
    const char* name;
    std::string (*make)(const fs::path& dir);
    int com; // what the profile reads for "com" (the installation file says 3)
    const char* note;
};

void PrintTo(const UnwritableProfile& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableProfileTest : public ProfileTest,
                              public ::testing::WithParamInterface<UnwritableProfile> {};

// What is no writable regular file is never written over: a read-only profile keeps what the
// user put there, a link stays a link, and a FIFO or device is not even read (no hang). The
// refusal is told once on standard error.
TEST_P(UnwritableProfileTest, IsNotWrittenAndSaysSoOnce) {
    const std::string install = Write("install.ini", "[interface]\ncom=3\n");
    const std::string user = GetParam().make(m_dir);
    struct stat before {};
    // lstat records the path itself, so a link is compared as a link and not as its target.
    ASSERT_EQ(lstat(user.c_str(), &before), 0);
    Profile profile(user, install);
    ::testing::internal::CaptureStderr();
    // Only the read-only file is read; the dangling link, FIFO and device fall back to the
    // installation file's 3.
    EXPECT_EQ(profile.ReadInt("interface", "com", 0), GetParam().com);
    EXPECT_FALSE(profile.WriteInt("interface", "kbdstate", 1));
    EXPECT_FALSE(profile.WriteInt("interface", "com", 2));
    // Two writes are refused, but the note must appear once only.
    const std::string said = ::testing::internal::GetCapturedStderr();
    const auto first = said.find(GetParam().note);
    EXPECT_NE(first, std::string::npos) << said;
    // Searching again from just past the first match finds a second note if one was printed.
    EXPECT_EQ(said.find(GetParam().note, first + 1), std::string::npos) << said;
    struct stat after {};
    ASSERT_EQ(lstat(user.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // An unchanged mode, time stamp and inode mean the path was neither written nor replaced by a
    // new file.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnwritableProfileTest,
    ::testing::Values(UnwritableProfile{"ReadOnly",
                                        [](const fs::path& dir) {
                                            const std::string path = (dir / "user.ini").string();
                                            std::ofstream(path) << "[interface]\ncom=1\n";
                                            fs::permissions(path, fs::perms::owner_read |
                                                                      fs::perms::group_read);
                                            return path;
                                        },
                                        1, "is read-only"},
                      UnwritableProfile{"DanglingLink",
                                        [](const fs::path& dir) {
                                            fs::create_symlink(dir / "gone.ini", dir / "user.ini");
                                            return (dir / "user.ini").string();
                                        },
                                        3, "is a link to a missing file"},
                      UnwritableProfile{"Fifo",
                                        [](const fs::path& dir) {
                                            const std::string path = (dir / "user.ini").string();
                                            // Opening a FIFO for reading waits for a writer, so
                                            // reading this path would hang the test.
                                            mkfifo(path.c_str(), 0600);
                                            return path;
                                        },
                                        3, "cannot be read"},
                      UnwritableProfile{"Device",
                                        [](const fs::path&) { return std::string("/dev/zero"); }, 3,
                                        "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, SeesChangesMadeToTheFileByOthers) {
    const std::string user = Write("user.ini", "[interface]\ncom=1\n");
    const Profile profile(user, "/nonexistent");
    EXPECT_EQ(profile.ReadInt("interface", "com", 0), 1);
    // The same profile sees the new value, so it is not held from the first read.
    Write("user.ini", "[interface]\ncom=2\nlanguage=1\n");
    EXPECT_EQ(profile.ReadInt("interface", "com", 0), 2);
}

} // namespace
} // namespace q415v
