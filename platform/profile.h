#pragma once

#include <map>
#include <string>
#include <vector>

namespace q415v {

// An initialisation file read with the rules users of private profiles know: section and key
// names compare case-insensitively, anything missing gives the caller's default, an integer is
// read from the value's leading digits. Values are 8-bit byte strings, passed through unchanged.
class IniFile {
public:
    // Loads the file at path; a missing or unreadable file is simply empty.
    static IniFile Load(const std::string& path);
    // False when the file exists but could not be read whole: writing it back would lose the
    // lines that were not read.
    bool IsWhole() const { return m_whole; }

    bool Find(const std::string& section, const std::string& key, std::string& value) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);
    // Writes through a temporary file beside the target and a rename, so a failed write
    // leaves the old file whole. Returns false when the file could not be written.
    bool Save(const std::string& path) const;

private:
    struct Line {
        std::string text;
        std::string section; // lower-cased section the line belongs to
        std::string key;     // lower-cased key, empty for comments, blanks and headers
    };
    // Appends one line of the file; section is the section the lines are in so far.
    void AddLine(std::string text, std::string& section);

    std::vector<Line> m_lines;
    // A file written on Windows ends its lines with CR LF; it is written back the same way.
    bool m_crlf = false;
    bool m_whole = true;
};

// The application profile: the user's own file, falling back to the read-only installation
// profile for anything the user file does not hold. All writes go to the user file.
class Profile {
public:
    Profile(std::string userPath, std::string installationPath);

    int ReadInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // False, and the file untouched, when it cannot be written whole, or when it is read-only
    // or a link to a missing file (said once on standard error).
    bool WriteInt(const std::string& section, const std::string& key, int value);

    const std::string& UserPath() const { return m_user.path; }

private:
    // A parsed file, read again only when its modification time or size changes, so that
    // the many text lookups of a window do not each parse the file.
    struct CachedFile {
        std::string path;
        IniFile ini;
        long long stamp = -1;
        bool noted = false; // the file's being unreadable was told on standard error
        const IniFile& Get();
    };

    bool Find(const std::string& section, const std::string& key, std::string& value) const;

    mutable CachedFile m_user;
    mutable CachedFile m_installation;
    bool m_writeRefusalNoted = false;
};

// Parses an integer the way a private profile does: an empty value gives the default,
// otherwise an optional sign and the leading decimal digits (none: 0).
int ParseProfileInt(const std::string& value, int defaultValue);

// The process-wide profile at the places AppPaths gives.
Profile& ApplicationProfile();

} // namespace q415v
