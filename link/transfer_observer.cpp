#include "link/transfer_observer.h"

#include <poll.h>

namespace q415v {

void TransferObserver::Idle(int fd, int maxMs) {
    pollfd watched{fd, POLLIN, 0};
    // poll ignores a negative descriptor, so fd -1 simply sleeps.
    poll(&watched, 1, maxMs);
}

} // namespace q415v
