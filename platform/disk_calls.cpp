/*
 * Keeps the system's read, write and fsync in one shared table that tests may replace.
 */
#include "platform/disk_calls.h"

#include <unistd.h>

namespace q415v {

DiskCalls& Disk() {
    static DiskCalls calls{::read, ::write, ::fsync};
    return calls;
}

} // namespace q415v
