#include "link/transfer_file.h"

#include "data/section_file.h"
#include "platform/app_paths.h"
#include "platform/atomic_temp_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

namespace q415v {

PosixFile CreateTransferFile() {
    if (!EnsureDataDir()) {
        return PosixFile();
    }
    // The atomic writer's kind of name: should the process die before the unlink, the next
    // writer in the folder removes the file as a leftover.
    std::string path = AtomicTempTemplate(DataDir() + "/" + kTransferFileName);
    PosixFile file(mkostemp(path.data(), O_CLOEXEC));
    if (file.IsOpen()) {
        flock(file.Descriptor(), LOCK_EX | LOCK_NB);
        unlink(path.c_str());
    }
    return file;
}

} // namespace q415v
