#include "platform/profile.h"

#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "platform/disk_calls.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

std::string Lower(std::string_view s) {
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Views, not copies: a profile is parsed at every start, and most of its lines are only looked
// at once.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A value written in matching quotes reads without them.
std::string Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v);
}

long long FileStamp(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        return 0;
    }
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec +
           static_cast<long long>(st.st_size) * 7919LL;
}

enum class FileText { read, missing, failed };

// No profile is near this size; a larger file is not one.
constexpr off_t kMaxProfileBytes = 16 << 20;

// Reads the whole file into bytes. A file that does not exist reads as missing; one that
// cannot be opened, is no regular file of a profile's size (a FIFO, a device, a directory:
// refused before any read, so nothing hangs) or fails while it is read as failed, with the
// bytes read before the failure.
FileText ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? FileText::missing : FileText::failed;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxProfileBytes) {
        close(fd);
        return FileText::failed;
    }
    char block[4096];
    ssize_t got = 0;
    while ((got = Disk().read(fd, block, sizeof block)) != 0) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    close(fd);
    return got == 0 ? FileText::read : FileText::failed;
}

// Why the user profile must not be written, or empty: a read-only file keeps what the user
// put there, and a link whose file is missing stays a link (writing would replace it).
std::string WriteRefusal(const std::string& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) {
        return {};
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        return "is a link to a missing file";
    }
    if (!S_ISREG(st.st_mode)) {
        return "is not a regular file";
    }
    // Mode bits as well as access(): root may write anything, but a file without a write
    // bit was made read-only on purpose.
    if ((st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0) {
        return "is read-only";
    }
    return {};
}

void Note(const std::string& text) {
    std::fputs(("q415v: " + text + "\n").c_str(), stderr);
}

} // namespace

IniFile IniFile::Load(const std::string& path) {
    IniFile file;
    std::string bytes;
    const FileText read = ReadWholeFile(path, bytes);
    file.m_whole = read != FileText::failed;
    std::string section;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        file.AddLine(bytes.substr(start, end - start), section);
        start = end + 1;
    }
    return file;
}

void IniFile::AddLine(std::string text, std::string& section) {
    const bool crlf = !text.empty() && text.back() == '\r';
    if (crlf) {
        text.pop_back();
    }
    if (m_lines.empty()) {
        m_crlf = crlf;
    }
    Line line{std::move(text), section, {}};
    const std::string_view trimmed = Trim(line.text);
    if (!trimmed.empty() && trimmed.front() == '[') {
        const auto close = trimmed.find(']');
        section = Lower(Trim(trimmed.substr(
            1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        line.section = section;
    } else if (!trimmed.empty() && trimmed.front() != ';') {
        const auto eq = trimmed.find('=');
        if (eq != std::string_view::npos) {
            line.key = Lower(Trim(trimmed.substr(0, eq)));
        }
    }
    m_lines.push_back(std::move(line));
}

bool IniFile::Find(const std::string& section, const std::string& key, std::string& value) const {
    const std::string s = Lower(section);
    const std::string k = Lower(key);
    for (const Line& line : m_lines) {
        if (!line.key.empty() && line.key == k && line.section == s) {
            const std::string_view trimmed = Trim(line.text);
            value = Unquote(Trim(trimmed.substr(trimmed.find('=') + 1)));
            return true;
        }
    }
    return false;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    const std::string s = Lower(section);
    const std::string k = Lower(key);
    auto lastOfSection = m_lines.end();
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
        if (it->section != s) {
            continue;
        }
        if (it->key == k) {
            it->text = std::string(Trim(std::string_view(it->text).substr(0, it->text.find('=')))) +
                       "=" + value;
            return;
        }
        if (!Trim(it->text).empty()) {
            lastOfSection = it;
        }
    }
    Line line{key + "=" + value, s, k};
    if (lastOfSection != m_lines.end()) {
        m_lines.insert(lastOfSection + 1, std::move(line));
        return;
    }
    if (!m_lines.empty() && !Trim(m_lines.back().text).empty()) {
        m_lines.push_back(Line{"", m_lines.back().section, {}});
    }
    m_lines.push_back(Line{"[" + section + "]", s, {}});
    m_lines.push_back(std::move(line));
}

bool IniFile::Save(const std::string& path) const {
    if (!MakeParentDirectories(path)) {
        return false;
    }
    AtomicFileWriter file(path);
    const char* const end = m_crlf ? "\r\n" : "\n";
    for (const Line& line : m_lines) {
        file.Write(line.text);
        file.Write(end);
    }
    return file.Commit();
}

const IniFile& Profile::CachedFile::Get() {
    const long long now = FileStamp(path);
    if (now != stamp) {
        ini = IniFile::Load(path);
        stamp = now;
        if (!ini.IsWhole() && !noted) {
            noted = true;
            Note("the profile " + path +
                 " cannot be read (not a regular file, or unreadable); its settings are not used");
        }
    }
    return ini;
}

Profile::Profile(std::string userPath, std::string installationPath) {
    m_user.path = std::move(userPath);
    m_installation.path = std::move(installationPath);
}

bool Profile::Find(const std::string& section, const std::string& key, std::string& value) const {
    return m_user.Get().Find(section, key, value) || m_installation.Get().Find(section, key, value);
}

int Profile::ReadInt(const std::string& section, const std::string& key, int defaultValue) const {
    std::string value;
    return Find(section, key, value) ? ParseProfileInt(value, defaultValue) : defaultValue;
}

std::string Profile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    std::string value;
    return Find(section, key, value) ? value : defaultValue;
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int value) {
    const std::string refusal = WriteRefusal(m_user.path);
    if (!refusal.empty()) {
        if (!m_writeRefusalNoted) {
            m_writeRefusalNoted = true;
            Note("the profile " + m_user.path + " " + refusal + "; settings such as " + key +
                 " are not saved in it");
        }
        return false;
    }
    IniFile file = IniFile::Load(m_user.path);
    if (!file.IsWhole()) {
        return false;
    }
    file.Set(section, key, std::to_string(value));
    if (!file.Save(m_user.path)) {
        return false;
    }
    m_user.ini = std::move(file);
    m_user.stamp = FileStamp(m_user.path);
    return true;
}

int ParseProfileInt(const std::string& value, int defaultValue) {
    if (value.empty()) {
        return defaultValue;
    }
    std::size_t pos = 0;
    const bool negative = value[0] == '-';
    if (value[0] == '-' || value[0] == '+') {
        pos = 1;
    }
    long long result = 0;
    for (; pos < value.size() && std::isdigit(static_cast<unsigned char>(value[pos])); ++pos) {
        result = std::min<long long>(result * 10 + (value[pos] - '0'), INT_MAX);
    }
    return static_cast<int>(negative ? -result : result);
}

Profile& ApplicationProfile() {
    // Paths are taken at first use, so a test or tool may set the environment before that.
    static Profile profile(UserProfilePath(), InstallationProfilePath());
    return profile;
}

} // namespace q415v
