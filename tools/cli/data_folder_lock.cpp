/*
 * Implements LockDataFolder. It builds a WriterLock on the data directory, with a callback that
 * says on err that it is waiting. The held lock is returned, or null after a message that tells a
 * busy folder apart from any other error.
 */
#include "tools/cli/data_folder_lock.h"

#include "platform/app_paths.h"

#include <cerrno>
#include <cstring>

namespace q415v::cli {

std::unique_ptr<WriterLock> LockDataFolder(std::ostream& err) {
    auto lock = std::make_unique<WriterLock>(DataDir(), [&err](const std::string& path) {
        err << "q415v-cli: another program is writing in the data folder (it holds " << path
            << "); waiting up to " << kWriterWaitMs / 1000 << " seconds\n";
    });
    if (lock->Held()) {
        return lock;
    }
    // EWOULDBLOCK means the wait for the other writer ran out. Any other error is shown with its
    // strerror text.
    if (lock->Error() == EWOULDBLOCK) {
        err << "q415v-cli: the data folder stayed busy (" << lock->Path()
            << " held by another program); nothing written, try again when it has finished\n";
    } else {
        err << "q415v-cli: cannot take the data folder's lock " << lock->Path() << ": "
            << std::strerror(lock->Error()) << "\n";
    }
    return nullptr;
}

} // namespace q415v::cli
