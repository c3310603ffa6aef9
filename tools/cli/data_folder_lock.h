#pragma once

#include "platform/writer_lock.h"

#include <memory>
#include <ostream>

namespace q415v::cli {

// Takes the data folder's writer lock for a command that replaces a section file, saying on
// err that it waits while another writer holds it; null, with a message, when the wait ran
// out or the lock cannot be taken.
std::unique_ptr<WriterLock> LockDataFolder(std::ostream& err);

} // namespace q415v::cli
