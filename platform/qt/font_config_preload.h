#pragma once

#include <thread>

namespace q415v {

// Reads the system's font configuration on a thread of its own while the rest of the start-up
// runs: the first text the window measures would otherwise wait for it. Fontconfig keeps what
// it read for the whole process, so Qt's font database finds it ready.
class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    // Returns once the configuration is read; call before the first use of fonts, which would
    // otherwise read it a second time in parallel.
    void Wait();

private:
    std::thread m_thread;
};

} // namespace q415v
