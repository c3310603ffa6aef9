/*
 * Accepts a TZID only when a regular file of that name lies under libical's zone folder, after
 * refusing names that could escape that folder.
 */
#include "exchange/zone_names.h"

#include <libical/ical.h>
#include <string>
#include <sys/stat.h>

namespace q415v {

bool IsSystemZone(std::string_view tzid) {
    // An embedded NUL would cut the built path short at c_str().
    if (tzid.empty() || tzid.starts_with('/') || tzid.find("..") != std::string_view::npos ||
        tzid.find('\0') != std::string_view::npos) {
        return false;
    }
    const char* folder = icaltzutil_get_zone_directory();
    if (folder == nullptr) {
        return false;
    }
    struct stat info {};
    const std::string path = std::string(folder) + "/" + std::string(tzid);
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace q415v
