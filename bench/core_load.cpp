#include "bench/core_load.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace q415v::bench {

CoreLoad::CoreLoad() {
    m_child = fork();
    if (m_child == 0) {
        // Spins until killed; the volatile counter keeps the compiler from dropping the loop.
        volatile unsigned long spin = 0;
        for (;;) {
            spin = spin + 1;
        }
    }
}

CoreLoad::~CoreLoad() {
    if (m_child > 0) {
        kill(m_child, SIGKILL);
        waitpid(m_child, nullptr, 0);
    }
}

} // namespace q415v::bench
