#pragma once

#include <cstddef>
#include <vector>

namespace q415v {

// Watches the bytes that a receive drops (those behind the frame that answered a request,
// and groups of four that start no frame) for a whole, well-formed frame: a record that the
// device sent without being asked, which would otherwise be lost without a trace. Noise and
// broken frames pass unnoticed, as before.
class StrayFrameWatch {
public:
    // The transfer's device section code, once the first frame gave it; until then a frame
    // of any section counts.
    void SetSection(unsigned char section) { m_section = section; }
    // The bytes dropped from here on do not continue those dropped before (a frame that
    // answered a request lies between them).
    void Restart() { m_tail.clear(); }
    void Drop(unsigned char byte);
    void Drop(const unsigned char* bytes, std::size_t count);

    bool Found() const { return m_found; }

private:
    bool TailEndsFrame() const;

    std::vector<unsigned char> m_tail; // the last dropped bytes, at most one frame long
    int m_section = -1;
    bool m_found = false;
};

} // namespace q415v
