#pragma once

#include "tools/devicesim/record_edits.h"
#include "tools/devicesim/section_records.h"
#include "tools/devicesim/simulated_device.h"

#include <string>

namespace q415v {

struct ServeOptions {
    std::string dir;  // where the device keeps the sections it holds
    int selector = 0; // the section it sends (1 to 11); 0: the one it received last
    // Made once, to the first section it sends, which it then keeps so edited.
    std::vector<RecordEdit> edits{};
};

// The device for an interactive session: it answers whatever transfer the program starts, as
// often as the program starts one. The program opening the port shows on the line (it sets
// 4800 baud 8N2, which the device can read from its end); the device then waits for the
// program's first byte. A request byte means the program receives: the device sends a section
// it holds. A program that sends waits for a request instead, so while the line stays quiet
// the device asks with a probe of four request bytes once a second; a frame in answer means
// the program sends, and the device stores what it receives in its folder. After it sent, the
// device goes on serving the same opening, so that a sync can send the merge back.
class DeviceServer {
public:
    DeviceServer(SimulatedDevice& device, int masterFd, ServeOptions options);

    // Serves transfers until the device is stopped.
    void Run();

private:
    bool WaitForOpen();
    bool LineOpened() const;
    void ClearOpenMark() const;
    void Session();
    void PlaySend(unsigned probes);
    void PlayReceive();
    bool PickSection(SectionRecords& records) const;
    void EditOnce(SectionRecords& records);
    std::string FilePath(int fileSectionCode) const;

    SimulatedDevice& m_device;
    int m_fd;
    ServeOptions m_options;
    int m_lastStored = -1;
    bool m_edited = false;
};

// A small memo section for a device that holds no section file yet.
SectionRecords SampleSection();

} // namespace q415v
