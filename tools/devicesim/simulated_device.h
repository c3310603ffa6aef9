#pragma once

#include "tools/devicesim/paced_line.h"

#include <string>
#include <vector>

namespace q415v {

// The faults that the simulated device can put into a transfer, at one record.
enum class DeviceFault {
    none,
    badChecksum,  // the frame carries a wrong, non-zero checksum
    otherSection, // the frame names another section (its checksum passes the PC's test)
    garbage,      // four bytes of garbage instead of the frame (or before the request)
    cutShort,     // the frame stops two bytes early; the next request gets it whole
    late,         // the answer (or the request) comes lateMs late
    noEndRun,     // the device stops after the last frame without the end run (or stops asking)
    silent,       // the device never answers (or never asks)
    hangup,       // the device closes its end of the line instead of answering (or asking)
    flood,        // the device sends the remaining frames and the end run without being asked
    giveUp,       // the device gives up instead of answering: the short end run, and no more
    noise,        // noise that starts like an end answers the request; the frame comes next time
};

struct DeviceOptions {
    bool paced = true;
    DeviceFault fault = DeviceFault::none;
    unsigned faultRecord = 0; // zero-based record at which the fault strikes
    int lateMs = 1500;
    bool endRunOnRequest = false; // end run in answer to a request instead of after the frame
    int endRunBytes = 20;         // the end run after the last record (1: the single end byte)
    int patienceMs = 60000;       // the device gives up when the PC stays silent this long
    int busyMs = 0; // a slow device: busy this long after each byte, it loses what comes then
};

using RecordBytes = std::vector<unsigned char>;

// What the device received from the PC.
struct DeviceReceipt {
    int deviceSectionCode = -1;
    std::vector<RecordBytes> payloads; // each as it follows the length byte in a section file
    int endBytes = 0;                  // length of the end run (20: finished, 10: gave up)
    bool badFrame = false;             // a frame was cut off, misframed or failed its checksum

    bool Complete() const { return endBytes >= 20 && !badFrame; }
};

// The device's side of the link over one end of a pseudo-terminal.
class SimulatedDevice {
public:
    SimulatedDevice(int fd, const DeviceOptions& options)
        : m_line(fd, options.paced, options.busyMs), m_options(options) {}

    // The device sends: answers each request with the next record's frame, then sends the end
    // run. True when the end run went out.
    bool Send(int deviceSectionCode, const std::vector<RecordBytes>& payloads);
    // The device receives: asks for records until the PC sends its end run. With frameStarted
    // the PC's first frame is on its way already (its start byte has been read).
    DeviceReceipt Receive(bool frameStarted = false);

    // Ends the device's waits (from another thread).
    void Stop() { m_line.Stop(); }

    // The device's end of the line, for a caller that talks before a transfer starts.
    PacedLine& Line() { return m_line; }

private:
    bool Strikes(DeviceFault fault, unsigned record);
    bool AwaitRequest();
    void IdleUntilStopped();
    std::vector<unsigned char> FrameFor(int section, const RecordBytes& payload, unsigned record);
    // Reads the PC's answer to a request: false when the receive is over.
    bool ReadAnswer(bool first, DeviceReceipt& receipt);
    bool ReadFrameBody(DeviceReceipt& receipt);

    PacedLine m_line;
    DeviceOptions m_options;
    bool m_faultDone = false;
};

// Parses a fault name as the command line spells it (bad-checksum, other-section, garbage,
// cut-short, late, no-end, silent, hangup, flood, give-up, noise); false for an unknown name.
bool ParseDeviceFault(const std::string& name, DeviceFault& fault);

} // namespace q415v
