/*
 * Each typist opens its own X connection and drops it, leaving it null, when the server lacks
 * XTEST. Every method then does nothing on a closed typist. Type and Press send fake key events
 * stamped with CurrentTime. Type flushes its events itself, while Press leaves sending to a later
 * Sync, which waits until the server has handled every request.
 */
#include "tests/support/xtest_typist.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace q415v::test {

XTestTypist::XTestTypist(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Only whether XTEST answers matters; the returned event, error and version numbers are not
    // used.
    if (m_display != nullptr && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

XTestTypist::~XTestTypist() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

void XTestTypist::Type(const std::vector<unsigned>& keycodes) {
    if (m_display == nullptr) {
        return;
    }
    for (const unsigned keycode : keycodes) {
        XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
        XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    }
    // Flush only sends the queued events and does not wait for the server to process them.
    XFlush(m_display);
}

void XTestTypist::Press(unsigned keycode, bool down) {
    if (m_display != nullptr) {
        XTestFakeKeyEvent(m_display, keycode, down ? True : False, CurrentTime);
    }
}

void XTestTypist::Sync() {
    if (m_display != nullptr) {
        XSync(m_display, False);
    }
}

} // namespace q415v::test
