#pragma once

#include "platform/posix_file.h"

namespace q415v {

// The file a receive collects its records in: a hidden file in the data directory that has
// no name from the moment it exists, so no stop, failure or signal can leave it behind and
// no other user or link can reach it. Not open when the data directory cannot take it.
PosixFile CreateTransferFile();

} // namespace q415v
