#include "data/section_history.h"

#include "data/section_file.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "platform/profile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

constexpr std::size_t kStampSize = 20; // 20261212T204705.123Z
// Versions kept within one millisecond take the next free millisecond.
constexpr int kMaxNameTries = 1000;

// Reads the whole regular file at path; 0, ENOENT when there is none, or the errno of the
// failure (EISDIR for a folder, EINVAL for anything else that is not a regular file).
int ReadWhole(const std::string& path, std::string& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // The open error is returned unchanged, so a missing file yields ENOENT.
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    // Any nonzero error here skips the read loop but still reaches close.
    int error = fstat(fd, &st) != 0   ? errno
                : S_ISDIR(st.st_mode) ? EISDIR
                : S_ISREG(st.st_mode) ? 0
                                      : EINVAL;
    char block[4096];
    while (error == 0) {
        const ssize_t got = read(fd, block, sizeof block);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // A read of 0 bytes is the end of the file and leaves error at 0.
            error = got < 0 ? errno : 0;
            break;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    close(fd);
    return error;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 20261212T204705.123Z for a moment given in milliseconds since the epoch.
std::string Stamp(long long millis) {
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis % 1000));
    return text;
}

long long NowMillis() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Seconds and nanoseconds are combined into whole milliseconds, dropping the remaining
    // nanoseconds.
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The record count a version's name gives: a number, -1 for "invalid", nothing for a name
// that is no version (a temporary file of a writer, a file someone put there).
bool ParseVersionName(const std::string& name, HistoryVersion& version) {
    // A version name needs the 20-character stamp, an underscore and a tag of at least one
    // character, so at least 22 characters with fixed characters at positions 8, 15, 19 and 20.
    if (name.size() < kStampSize + 2 || name[8] != 'T' || name[15] != '.' ||
        name[kStampSize - 1] != 'Z' || name[kStampSize] != '_') {
        return false;
    }
    const std::string_view stamp(name.data(), kStampSize);
    if (!AllDigits(stamp.substr(0, 8)) || !AllDigits(stamp.substr(9, 6)) ||
        !AllDigits(stamp.substr(16, 3))) {
        return false;
    }
    const std::string tail = name.substr(kStampSize + 1);
    if (tail == "invalid") {
        version.records = -1;
    } else if (tail.size() > 1 && tail.back() == 'r' &&
               AllDigits(std::string_view(tail).substr(0, tail.size() - 1)) && tail.size() < 8) {
        version.records = std::stol(tail.substr(0, tail.size() - 1));
    } else {
        return false;
    }
    // Rewrites the compact stamp as year-month-day, T, hour:minute:second, followed by its .mmmZ
    // part.
    version.time = name.substr(0, 4) + '-' + name.substr(4, 2) + '-' + name.substr(6, 2) + 'T' +
                   name.substr(9, 2) + ':' + name.substr(11, 2) + ':' + name.substr(13, 2) +
                   name.substr(15, 5);
    return true;
}

std::string CountTag(const std::string& bytes) {
    // Content that is short or has no valid header is still kept, but tagged invalid.
    if (bytes.size() < kSectionHeaderSize || !CheckSectionHeader(std::string_view(bytes))) {
        return "invalid";
    }
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    return std::to_string(HeaderRecordCount(
               std::span<const unsigned char, kSectionHeaderSize>(header, kSectionHeaderSize))) +
           "r";
}

// Writes bytes as a new version under the first free name; 0 or the errno of the failure.
int WriteVersion(const std::string& dir, const std::string& bytes, std::string& keptPath) {
    const std::string tag = "_" + CountTag(bytes);
    long long millis = NowMillis();
    // When the name is taken, the next millisecond is tried, up to 1000 times.
    for (int attempt = 0; attempt < kMaxNameTries; ++attempt, ++millis) {
        const std::string path = dir + "/" + Stamp(millis) + tag;
        AtomicFileWriter out(path);
        out.Write(bytes);
        if (out.CommitAsNew()) {
            keptPath = path;
            return 0;
        }
        // Only EEXIST moves on to the next name. Any other failure ends the attempt, with EIO
        // returned when Error reports 0.
        if (out.Error() != EEXIST) {
            return out.Error() != 0 ? out.Error() : EIO;
        }
    }
    return EEXIST;
}

} // namespace

std::string HistoryDirOf(const std::string& sectionPath) {
    const std::size_t slash = sectionPath.find_last_of('/');
    // A path without a slash puts the history folder relative to the current directory.
    const std::string dir = slash == std::string::npos ? "" : sectionPath.substr(0, slash + 1);
    return dir + "history/" + FileNameOf(sectionPath);
}

std::vector<HistoryVersion> ListHistory(const std::string& sectionPath) {
    std::vector<HistoryVersion> versions;
    const std::string dir = HistoryDirOf(sectionPath);
    DIR* folder = opendir(dir.c_str());
    if (folder == nullptr) {
        return versions;
    }
    // The entries . and .. and any foreign files fail the name check and are skipped.
    while (const dirent* entry = readdir(folder)) {
        HistoryVersion version;
        version.name = entry->d_name;
        version.path = dir + "/" + version.name;
        struct stat st {};
        if (ParseVersionName(version.name, version) && stat(version.path.c_str(), &st) == 0 &&
            S_ISREG(st.st_mode)) {
            version.size = static_cast<std::uintmax_t>(st.st_size);
            versions.push_back(std::move(version));
        }
    }
    closedir(folder);
    std::sort(versions.begin(), versions.end(),
              [](const HistoryVersion& a, const HistoryVersion& b) { return a.name < b.name; });
    return versions;
}

int HistoryLimit() {
    const std::string value = ApplicationProfile().ReadString("interface", kHistoryLimitKey, "");
    if (value.empty()) {
        return kDefaultHistoryLimit;
    }
    // Only a plain number counts: a typo must not turn the history off (it would read as 0).
    const bool number = value.size() <= 9 && std::all_of(value.begin(), value.end(), [](char c) {
                            return std::isdigit(static_cast<unsigned char>(c)) != 0;
                        });
    if (!number) {
        std::fprintf(stderr,
                     "q415v: %s=%s in the profile is not a number of versions; %d are kept\n",
                     kHistoryLimitKey, value.c_str(), kDefaultHistoryLimit);
        return kDefaultHistoryLimit;
    }
    return std::stoi(value);
}

void PruneHistory(const std::string& sectionPath, int limit) {
    // A limit of 0 or below keeps every version.
    if (limit <= 0) {
        return;
    }
    const std::vector<HistoryVersion> versions = ListHistory(sectionPath);
    const std::size_t keep = static_cast<std::size_t>(limit);
    // Deletes the oldest versions beyond the limit. With 7 versions and a limit of 5, indexes 0
    // and 1 are removed.
    for (std::size_t i = 0; i + keep < versions.size(); ++i) {
        unlink(versions[i].path.c_str());
    }
}

HistoryKeeper::HistoryKeeper(std::string sectionPath, int limit)
    : m_sectionPath(std::move(sectionPath)), m_limit(limit) {}

HistoryKeeper::HistoryKeeper(std::string sectionPath)
    : HistoryKeeper(std::move(sectionPath), HistoryLimit()) {}

bool HistoryKeeper::KeepCurrent() {
    m_keptPath.clear();
    // A limit of 0 or below turns history off: KeepCurrent succeeds without copying anything.
    if (m_limit <= 0) {
        return true;
    }
    std::string bytes;
    int error = ReadWhole(m_sectionPath, bytes);
    // When there is no file yet there is nothing to keep, and the call succeeds.
    if (error == ENOENT) {
        return true;
    }
    if (error == 0) {
        const std::vector<HistoryVersion> versions = ListHistory(m_sectionPath);
        std::string newest;
        // If the newest version already holds the same bytes, no duplicate is written. m_keptPath
        // stays empty, so Finish(false) deletes nothing.
        if (!versions.empty() && ReadWhole(versions.back().path, newest) == 0 && newest == bytes) {
            return true;
        }
        const std::string dir = HistoryDirOf(m_sectionPath);
        // When MakeDirectories returns false, the errno current at that point becomes the error.
        error = MakeDirectories(dir) ? WriteVersion(dir, bytes, m_keptPath) : errno;
    }
    // errno carries the cause for the caller after a false return, and is 0 on success.
    errno = error;
    return error == 0;
}

void HistoryKeeper::Finish(bool replaced) {
    // Without a replacement, the copy made for it is removed so that a failed save leaves no extra
    // version.
    if (replaced) {
        PruneHistory(m_sectionPath, m_limit);
    } else if (!m_keptPath.empty()) {
        unlink(m_keptPath.c_str());
    }
    // Clearing the path means a second Finish cannot delete the same file again.
    m_keptPath.clear();
}

} // namespace q415v
