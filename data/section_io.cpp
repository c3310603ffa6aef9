/*
 * Reads section files into a record store and writes them back in device form. Loading accepts
 * only a regular file with a valid header. It then pulls exactly the header's count of records
 * through a sliding 4096-byte window, turning each body into PC fields. Saving encodes a copy of
 * each record and streams the records in chunks to an atomic writer, which replaces the file only
 * on Commit. The public save calls first make the data directory, then take the writer lock,
 * compare the optional stamp and keep the old file in history around the replacement.
 */
#include "data/section_io.h"

#include "data/code_tables.h"
#include "data/device_dates.h"
#include "data/section_file.h"
#include "data/section_history.h"
#include "data/sections.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "platform/writer_lock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

// Size of the load window and the size at which saving flushes its buffer. A record of at most 256
// bytes (length byte 255 plus that byte) always fits in it whole.
constexpr std::size_t kWindowSize = 4096;

// An open file descriptor, closed when it goes out of scope.
class ReadFile {
public:
    // O_NONBLOCK keeps open from waiting on a FIFO or similar special file, which IsRegularFile
    // then turns away. A failed open leaves m_fd at -1, which IsRegularFile also rejects.
    explicit ReadFile(const std::string& path)
        : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~ReadFile() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;

    bool IsRegularFile() const {
        struct stat st {};
        return m_fd >= 0 && fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode);
    }

    // Reads up to size bytes, fewer only at the end of the file; -1 on a read error.
    long ReadUpTo(unsigned char* data, std::size_t size) {
        std::size_t done = 0;
        // read may return fewer bytes than asked, so it loops. An interrupted read is retried, and
        // 0 from read means end of file, which ends the loop with a short count.
        while (done < size) {
            const ssize_t n = read(m_fd, data + done, size - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return -1;
            }
            if (n == 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        return static_cast<long>(done);
    }

private:
    int m_fd;
};

// The records after the header, seen through a window of 4096 bytes that slides forward
// whenever the next record would cross its end.
class RecordWindow {
public:
    explicit RecordWindow(ReadFile& file) : m_file(file) {}

    // The next record (length byte first), or an empty view when the file holds no whole
    // record here.
    std::string_view Next() {
        if (!Ensure(1)) {
            return {};
        }
        // The first byte counts the bytes after it, so a length byte of 5 makes a 6-byte record. A
        // length byte of 0 is rejected, so every record returned has at least 2 bytes and the
        // caller's substr(2) stays in range.
        const std::size_t size = std::size_t{m_window[m_pos]} + 1;
        if (size < 2 || !Ensure(size)) {
            return {};
        }
        // The view points into m_window, so it holds only until the next call, when Ensure may
        // shift the buffer. The load loop finishes with one record before asking for the next.
        const std::string_view record(reinterpret_cast<const char*>(m_window.data()) + m_pos, size);
        m_pos += size;
        return record;
    }

    // True when nothing but the records read so far is in the file.
    bool AtEnd() { return !m_failed && !Ensure(1); }

private:
    // Slides the window: the unread tail moves to the front and the rest is filled from the file.
    // After a read error no further read happens, so AtEnd reports false and a read error counts
    // as damage rather than a clean end.
    bool Ensure(std::size_t size) {
        if (m_pos + size <= m_used) {
            return true;
        }
        std::memmove(m_window.data(), m_window.data() + m_pos, m_used - m_pos);
        m_used -= m_pos;
        m_pos = 0;
        const long n =
            m_failed ? 0 : m_file.ReadUpTo(m_window.data() + m_used, kWindowSize - m_used);
        m_failed = m_failed || n < 0;
        m_used += n > 0 ? static_cast<std::size_t>(n) : 0;
        return size <= m_used;
    }

    ReadFile& m_file;
    std::array<unsigned char, kWindowSize> m_window{};
    std::size_t m_pos = 0;
    std::size_t m_used = 0;
    bool m_failed = false;
};

// What turns the fields of a record of the section into PC form.
struct PcForm {
    int selector;
    std::size_t n;
    CharMap map; // device to PC
    const DateLocale& locale;
    int year;
};

// The fields of one record body in PC form, as SplitRecordBody followed by
// FieldList::ToPcText and DecodeDeviceDates gives them, gathered in one pass into built.
void SplitToPcText(std::string_view body, const PcForm& form, FieldListBuilder& built) {
    built.Clear();
    for (std::size_t i = 0;; ++i) {
        // Each pass takes one field up to the next separator, cut short at a record-end byte. A
        // body with k separators gives k+1 fields, and an empty body gives one empty field.
        const std::size_t separator = body.find(FieldSeparator);
        std::string_view field = body.substr(0, separator);
        field = field.substr(0, field.find(kRecordEnd));
        // Fields within the section's count that the selector converts go through the character
        // map. All others are tried as device dates and are copied unchanged when
        // AppendDecodedField declines them.
        if (i < form.n && IsConvertedField(form.selector, i)) {
            AppendPcText(field, form.map, built.Text());
        } else if (!AppendDecodedField(field, form.selector, i, form.locale, form.year,
                                       built.Text())) {
            built.Text().append(field);
        }
        built.EndField();
        if (separator == std::string_view::npos) {
            return;
        }
        body.remove_prefix(separator + 1);
    }
}

// Only Commit puts the new file at path; when it fails, the writer's own error is reported.
SaveResult Committed(AtomicFileWriter& file) {
    if (file.Commit()) {
        return {};
    }
    return {SaveStatus::writeFailed, 0, file.Error()};
}

// The data directory could not be made; errno says why.
SaveResult DataDirFailed() {
    // Falls back to EIO when errno is 0, so writeFailed never carries error 0, which means saved.
    return {SaveStatus::writeFailed, 0, errno != 0 ? errno : EIO};
}

// Runs write while this process is the data folder's one writer.
SaveResult UnderWriterLock(const std::function<SaveResult()>& write) {
    const WriterLock lock(DataDir());
    if (lock.Held()) {
        return write();
    }
    // EWOULDBLOCK means another writer kept the lock for the whole wait; any other error is a
    // failure to take the lock itself.
    if (lock.Error() == EWOULDBLOCK) {
        return {SaveStatus::folderBusy, 0, EWOULDBLOCK};
    }
    return {SaveStatus::writeFailed, 0, lock.Error()};
}

} // namespace

SaveResult WithHistory(const std::string& path, const std::function<SaveResult()>& replace) {
    HistoryKeeper history(path);
    if (!history.KeepCurrent()) {
        return {SaveStatus::writeFailed, 0, errno != 0 ? errno : EIO};
    }
    const SaveResult result = replace();
    // On success Finish prunes versions beyond the limit; on failure it removes the version just
    // kept.
    history.Finish(static_cast<bool>(result));
    return result;
}

LoadResult LoadSectionFileAt(const std::string& path, int selector, RecordStore& store,
                             const DateLocale& locale) {
    ReadFile file(path);
    if (!file.IsRegularFile()) {
        return LoadResult::missing;
    }
    SectionHeader header{};
    if (file.ReadUpTo(header.data(), header.size()) != static_cast<long>(header.size()) ||
        !CheckSectionHeader(header)) {
        return LoadResult::invalid;
    }
    const std::size_t count = HeaderRecordCount(header);
    const std::size_t n = SectionFieldCount(selector);
    // Cleared only after the header passed, so missing and invalid loads leave the store as it
    // was. From here, a damaged file leaves the records read before the damage.
    store.RemoveAll();
    store.Reserve(count);
    RecordWindow window(file);
    // Code tables and the current year are read once per load and shared by every record through
    // form.
    const CodeTables tables = ReadCodeTables();
    const PcForm form{selector, n, CharMap(tables.device, tables.pc), locale, CurrentYear()};
    FieldListBuilder built;
    // Reused for every record: SetFields refills it from built before each Append.
    FieldList record{std::string(), std::string()};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view bytes = window.Next();
        if (bytes.empty()) {
            return LoadResult::damaged;
        }
        // substr(2) skips the length byte and the per-record byte.
        SplitToPcText(bytes.substr(2), form, built);
        record.SetFields(built);
        store.Append(std::move(record)); // moves the fields alone
    }
    // After exactly count records, any further byte or a read error makes the file damaged.
    return window.AtEnd() ? LoadResult::loaded : LoadResult::damaged;
}

SaveResult SaveSectionFileAt(const std::string& path, int selector, const RecordStore& store,
                             const DateLocale& locale) {
    // Checked before anything is written, since the header holds the count in 16 bits.
    if (store.Count() > kMaxRecordCount) {
        return {SaveStatus::tooManyRecords, 0, EFBIG};
    }
    const std::size_t n = SectionFieldCount(selector);
    AtomicFileWriter file(path);
    const SectionHeader header =
        MakeSectionHeader(FileSectionCode(selector), static_cast<std::uint16_t>(store.Count()));
    file.Write({reinterpret_cast<const char*>(header.data()), header.size()});
    std::string buffer;
    buffer.reserve(kWindowSize);
    FieldList working;
    for (std::size_t i = 0; i < store.Count(); ++i) {
        // A copy, because encoding dates and converting text change the record, and the store is
        // const.
        working = store.Records()[i];
        EncodeDeviceDates(working, selector, locale);
        working.ToDeviceText(selector, n);
        // Flushing before any record that might not fit keeps the buffer at or below the window
        // size.
        if (buffer.size() + kMaxRecordSize > kWindowSize) {
            file.Write(buffer);
            buffer.clear();
        }
        if (AppendRecord(buffer, working, n) != RecordFit::ok) {
            // Returning before Commit leaves path as it was; record i names the offender.
            return {SaveStatus::badRecord, i, EINVAL};
        }
    }
    file.Write(buffer);
    return Committed(file);
}

SaveResult CreateEmptySectionFileAt(const std::string& path, int selector) {
    AtomicFileWriter file(path);
    const SectionHeader header = MakeSectionHeader(FileSectionCode(selector), 0);
    file.Write({reinterpret_cast<const char*>(header.data()), header.size()});
    return Committed(file);
}

LoadResult LoadSectionFile(int selector) {
    // Loading takes no writer lock.
    return LoadSectionFileAt(SectionFilePath(selector), selector, g_records, UserDateLocale());
}

SaveResult SaveSectionFile(int selector, const FileStamp* expected) {
    if (!EnsureDataDir()) {
        return DataDirFailed();
    }
    const std::string path = SectionFilePath(selector);
    return UnderWriterLock([&]() -> SaveResult {
        // The stamp is compared while the lock is held, so no other lock-holding writer can change
        // the file between this check and the replacement.
        if (expected != nullptr && StampOf(path) != *expected) {
            return {SaveStatus::changedOnDisk, 0, EEXIST};
        }
        return WithHistory(
            path, [&] { return SaveSectionFileAt(path, selector, g_records, UserDateLocale()); });
    });
}

SaveResult CreateEmptySectionFile(int selector) {
    if (!EnsureDataDir()) {
        return DataDirFailed();
    }
    const std::string path = SectionFilePath(selector);
    return UnderWriterLock([&] {
        return WithHistory(path, [&] { return CreateEmptySectionFileAt(path, selector); });
    });
}

} // namespace q415v
