#pragma once

#include "data/record_store.h"
#include "platform/date_locale.h"
#include "platform/file_stamp.h"

#include <cstddef>
#include <functional>
#include <string>

namespace q415v {

enum class LoadResult {
    loaded,
    // The header is valid but the records are not whole: the file ends before its count of
    // records, a length byte is 0 or runs past the data, or bytes follow the last record.
    // The store holds every whole record before the damage. Saving would drop the rest, so
    // the editor tells the user and must not offer to replace the file with an empty one.
    damaged,
    missing, // cannot be opened (or is not a regular file); the store is unchanged
    invalid, // the header is short or fails CheckSectionHeader; the store is unchanged
};

enum class SaveStatus {
    saved,
    tooManyRecords, // more than 65535 records; the file is unchanged
    badRecord,      // record `record` does not fit 255 bytes or holds 0xF0; the file is unchanged
    writeFailed,    // the file could not be written; the old file stays
    folderBusy,     // another writer held the data folder's lock for the whole wait
    changedOnDisk,  // the file is no longer the one that was loaded; it was not replaced
};

struct SaveResult {
    SaveStatus status = SaveStatus::saved;
    std::size_t record = 0;
    // Why it failed, as an errno value for strerror: the failed step's own for writeFailed,
    // EFBIG for tooManyRecords and EINVAL for badRecord; 0 when saved.
    int error = 0;
    explicit operator bool() const { return status == SaveStatus::saved; }
};

// Reads the section file at path into store, converting each record to PC form by the rules of
// selector (code tables, dates in the given locale). Reads through a 4096-byte window.
LoadResult LoadSectionFileAt(const std::string& path, int selector, RecordStore& store,
                             const DateLocale& locale);

// Writes store in device form, exactly n fields per record, through a temporary file beside
// path that replaces it only when all went well.
SaveResult SaveSectionFileAt(const std::string& path, int selector, const RecordStore& store,
                             const DateLocale& locale);

// A header of count 0 and no records, replacing any file at path.
SaveResult CreateEmptySectionFileAt(const std::string& path, int selector);

// Keeps the file at path in its history (data/section_history.h), runs replace, which writes
// the new file, and prunes the history once it succeeded. When the old file cannot be kept,
// replace does not run and the result is writeFailed with the reason.
SaveResult WithHistory(const std::string& path, const std::function<SaveResult()>& replace);

// The same for the section of selector, its file in the data directory (created on demand) and
// g_records, with dates in the user's LC_TIME locale; the file replaced is kept in its history
// first. Saving holds the data folder's writer lock (platform/writer_lock.h); with expected,
// a file that is not the one loaded any more (changed by another program) is left as it is.
LoadResult LoadSectionFile(int selector);
SaveResult SaveSectionFile(int selector, const FileStamp* expected = nullptr);
SaveResult CreateEmptySectionFile(int selector);

} // namespace q415v
