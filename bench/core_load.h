#pragma once

#include <sys/types.h>

namespace q415v::bench {

// A process that keeps one processor core busy for as long as the object lives, so that a
// benchmark measures what a loaded machine does to a transfer.
class CoreLoad {
public:
    CoreLoad();
    ~CoreLoad();
    CoreLoad(const CoreLoad&) = delete;
    CoreLoad& operator=(const CoreLoad&) = delete;

private:
    pid_t m_child = -1;
};

} // namespace q415v::bench
