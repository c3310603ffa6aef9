#include "link/stray_frames.h"

#include "link/protocol.h"

namespace q415v {

void StrayFrameWatch::Drop(unsigned char byte) {
    if (m_tail.size() == MaxFrameSize) {
        m_tail.erase(m_tail.begin());
    }
    m_tail.push_back(byte);
    if (byte == FrameEnd && TailEndsFrame()) {
        m_found = true;
    }
}

void StrayFrameWatch::Drop(const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        Drop(bytes[i]);
    }
}

// True when the dropped bytes end with FrameStart, S, L, L payload bytes, K and FrameEnd, of
// this transfer's section, holding a record (L of 1 or more) and passing the receiver's test.
bool StrayFrameWatch::TailEndsFrame() const {
    const std::size_t size = m_tail.size();
    for (std::size_t start = 0; start + FrameOverhead < size; ++start) {
        const unsigned char* frame = m_tail.data() + start;
        const std::size_t length = frame[2];
        const bool shaped = frame[0] == FrameStart && length > 0 &&
                            start + length + FrameOverhead == size &&
                            (m_section < 0 || frame[1] == m_section);
        if (shaped && ReceiverChecksumPasses(frame[1], frame)) {
            return true;
        }
    }
    return false;
}

} // namespace q415v
