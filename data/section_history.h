#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace q415v {

// Every section file that is about to be replaced is first kept as a version in
// history/<file name>/ beside it, so that no receive, save, import or restore loses what was
// there. A version is named after the moment it was kept (UTC) and its record count:
// 20261212T204705.123Z_42r ("_invalid" when its header is not a section header).

inline constexpr int kDefaultHistoryLimit = 50;
// Profile key (section "interface") of the number of versions kept per section; 0 keeps none.
inline constexpr const char* kHistoryLimitKey = "historyversions";

struct HistoryVersion {
    std::string name;  // the file name in the history folder
    std::string path;  // the file
    std::string time;  // when it was kept, ISO 8601 UTC: 2026-12-12T20:47:05.123Z
    long records = -1; // -1 when the header is not a section header
    std::uintmax_t size = 0;
};

// The folder that holds the versions of the section file at sectionPath.
std::string HistoryDirOf(const std::string& sectionPath);

// The versions of the section file at sectionPath, oldest first.
std::vector<HistoryVersion> ListHistory(const std::string& sectionPath);

// The limit the profile sets: kDefaultHistoryLimit when absent, or when not a plain number
// (said on standard error).
int HistoryLimit();

// Keeps the file at a section path in its history while it is replaced: KeepCurrent() before
// the new file is written, Finish() after.
class HistoryKeeper {
public:
    HistoryKeeper(std::string sectionPath, int limit);
    explicit HistoryKeeper(std::string sectionPath);

    // Keeps the current file as a new version, written in full before it takes its name.
    // Nothing is kept when there is no file, when history is off (limit 0) or when the newest
    // version holds the same bytes already. False, with errno telling why, when the file could
    // not be kept: it must then not be replaced.
    bool KeepCurrent();
    // replaced: the new file is in place, so the oldest versions beyond the limit go. Otherwise
    // the version KeepCurrent made goes again: a replacement that did not happen adds nothing.
    void Finish(bool replaced);

private:
    std::string m_sectionPath;
    int m_limit;
    std::string m_keptPath;
};

// The versions of a history folder beyond limit, oldest first removed; limit 0 removes none
// (history off touches nothing that is there).
void PruneHistory(const std::string& sectionPath, int limit);

} // namespace q415v
