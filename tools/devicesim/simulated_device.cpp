/*
 * Plays the device's side of the transfer protocol over a PacedLine. Send answers each request
 * byte from the PC with the next record's frame and closes with a run of EndOfTransfer bytes.
 * Receive asks with a request byte per record and reads frames until an end run or a failure. The
 * configured fault is injected at most once, at the record index set in the options, through
 * Strikes. Send and Receive share the done flag that Strikes sets.
 */
#include "tools/devicesim/simulated_device.h"

#include "link/protocol.h"

#include <utility>

namespace q415v {

namespace {

// Neither FrameStart, EndOfTransfer nor RequestByte, so the PC can only skip them.
const std::vector<unsigned char> Garbage = {0x11, 0x22, 0x33, 0x44};
// An end byte with line noise behind it: no end, however it starts.
const std::vector<unsigned char> Noise = {EndOfTransfer, EndOfTransfer, 0x13, EndOfTransfer,
                                          0x57,          0x9B,          0x11};
// A device that asks before the PC listens repeats its first request this often.
constexpr int RepeatRequestMs = 1000;
// Longest wait for each byte once a frame has begun.
constexpr int ByteTimeoutMs = 1000;
// The end run is over when the line stays quiet this long.
constexpr int EndRunQuietMs = 100;

} // namespace

// Returns false for an unknown name and then leaves fault as it was.
bool ParseDeviceFault(const std::string& name, DeviceFault& fault) {
    static const std::pair<const char*, DeviceFault> names[] = {
        {"bad-checksum", DeviceFault::badChecksum},
        {"other-section", DeviceFault::otherSection},
        {"garbage", DeviceFault::garbage},
        {"cut-short", DeviceFault::cutShort},
        {"late", DeviceFault::late},
        {"no-end", DeviceFault::noEndRun},
        {"silent", DeviceFault::silent},
        {"hangup", DeviceFault::hangup},
        {"flood", DeviceFault::flood},
        {"give-up", DeviceFault::giveUp},
        {"noise", DeviceFault::noise},
    };
    for (const auto& [text, value] : names) {
        if (name == text) {
            fault = value;
            return true;
        }
    }
    return false;
}

// Fires only for the configured fault at its record index, and only the first time. A record that
// was cut short or garbled is therefore sent whole at the next request.
bool SimulatedDevice::Strikes(DeviceFault fault, unsigned record) {
    if (m_options.fault != fault || record != m_options.faultRecord || m_faultDone) {
        return false;
    }
    m_faultDone = true;
    return true;
}

// Skips any byte that is not a request. Returns false once no byte comes within patienceMs, or the
// line stops or hangs up.
bool SimulatedDevice::AwaitRequest() {
    unsigned char byte = 0;
    while (m_line.Read(byte, m_options.patienceMs)) {
        if (byte == RequestByte) {
            return true;
        }
    }
    return false;
}

// Swallows requests without answering them. It returns only when the line stays quiet for
// patienceMs or stops.
void SimulatedDevice::IdleUntilStopped() {
    while (AwaitRequest()) {
    }
}

std::vector<unsigned char> SimulatedDevice::FrameFor(int section, const RecordBytes& payload,
                                                     unsigned record) {
    auto frame = BuildFrame(static_cast<unsigned char>(section), payload.data(), payload.size());
    // The device sends its own per-record byte, and its checksum covers it.
    frame[3] = payload[0];
    // The checksum byte sits second to last, just before the end byte. It is lowered by
    // payload[0]: a checksum of 0x50 with a first byte of 0x10 becomes 0x40.
    frame[frame.size() - 2] = static_cast<unsigned char>(frame[frame.size() - 2] - payload[0]);
    if (Strikes(DeviceFault::otherSection, record)) {
        // The checksum stays that of the first section, which the PC sums with, so that only
        // the PC's section check can catch this frame.
        frame[1] = static_cast<unsigned char>(section + 1);
    }
    if (Strikes(DeviceFault::badChecksum, record)) {
        unsigned char& checksum = frame[frame.size() - 2];
        checksum = static_cast<unsigned char>(checksum + 1 == 0 ? checksum + 2 : checksum + 1);
    }
    return frame;
}

// Each pass consumes one request, and next advances only after a full frame. Garbage, noise and a
// cut-short frame therefore leave the same record for the PC's repeated request. With two records
// and endRunOnRequest off, the first request gets frame 0 and the second gets frame 1 followed at
// once by the end run. With no records, the first request gets the end run.
bool SimulatedDevice::Send(int deviceSectionCode, const std::vector<RecordBytes>& payloads) {
    const std::vector<unsigned char> endRun(static_cast<std::size_t>(m_options.endRunBytes),
                                            EndOfTransfer);
    unsigned next = 0;
    while (AwaitRequest()) {
        // Every request goes unanswered until the PC stops asking; Send then returns false.
        if (m_options.fault == DeviceFault::silent) {
            continue;
        }
        if (next == payloads.size()) {
            if (m_options.fault == DeviceFault::noEndRun) {
                continue;
            }
            m_line.Write(endRun);
            return true;
        }
        if (Strikes(DeviceFault::hangup, next)) {
            m_line.HangUp();
            return false;
        }
        if (Strikes(DeviceFault::late, next)) {
            m_line.Pause(m_options.lateMs);
            // Requests repeated meanwhile are answered by this one frame.
            m_line.DiscardInput();
        }
        if (Strikes(DeviceFault::flood, next)) {
            for (; next < payloads.size(); ++next) {
                m_line.Write(FrameFor(deviceSectionCode, payloads[next], next));
            }
            m_line.Write(endRun);
            return true;
        }
        if (Strikes(DeviceFault::garbage, next)) {
            m_line.Write(Garbage);
            continue;
        }
        if (Strikes(DeviceFault::giveUp, next)) {
            m_line.Write(std::vector<unsigned char>(EndRunAfterFailure, EndOfTransfer));
            return false;
        }
        if (Strikes(DeviceFault::noise, next)) {
            m_line.Write(Noise);
            continue;
        }
        auto frame = FrameFor(deviceSectionCode, payloads[next], next);
        if (Strikes(DeviceFault::cutShort, next)) {
            frame.resize(frame.size() - 2);
            m_line.Write(frame);
            continue;
        }
        m_line.Write(frame);
        ++next;
        if (next == payloads.size() && !m_options.endRunOnRequest &&
            m_options.fault != DeviceFault::noEndRun) {
            m_line.Write(endRun);
            return true;
        }
    }
    return false;
}

// frameStarted means the caller has already read a FrameStart byte. That frame's body is read
// first and counts as record 0, so the request loop starts at 1.
DeviceReceipt SimulatedDevice::Receive(bool frameStarted) {
    DeviceReceipt receipt;
    if (frameStarted && !ReadFrameBody(receipt)) {
        return receipt;
    }
    for (unsigned record = frameStarted ? 1 : 0;; ++record) {
        if (m_options.fault == DeviceFault::silent || Strikes(DeviceFault::noEndRun, record)) {
            IdleUntilStopped();
            return receipt;
        }
        if (Strikes(DeviceFault::hangup, record)) {
            m_line.HangUp();
            return receipt;
        }
        if (Strikes(DeviceFault::late, record) && !m_line.Pause(m_options.lateMs)) {
            return receipt;
        }
        if (Strikes(DeviceFault::garbage, record)) {
            m_line.Write(Garbage);
            m_line.Pause(30); // a batch of its own on the PC's side
        }
        m_line.Write(RequestByte);
        if (!ReadAnswer(record == 0, receipt)) {
            return receipt;
        }
    }
}

// Only the first request is repeated, once every RepeatRequestMs until patienceMs has passed. A
// patience of 5000 ms sends up to five requests. Bytes other than FrameStart and EndOfTransfer are
// skipped. An end run returns false with its length in endBytes, which ends Receive's loop.
bool SimulatedDevice::ReadAnswer(bool first, DeviceReceipt& receipt) {
    unsigned char byte = 0;
    int waited = 0;
    for (;;) {
        const int slice = first ? RepeatRequestMs : m_options.patienceMs;
        if (!m_line.Read(byte, slice)) {
            waited += slice;
            if (!first || m_line.Stopped() || waited >= m_options.patienceMs) {
                return false;
            }
            m_line.Write(RequestByte);
            continue;
        }
        if (byte == FrameStart) {
            return ReadFrameBody(receipt);
        }
        if (byte == EndOfTransfer) {
            receipt.endBytes = 1;
            while (m_line.Read(byte, EndRunQuietMs) && byte == EndOfTransfer) {
                ++receipt.endBytes;
            }
            return false;
        }
    }
}

// A byte missing mid-frame drops the frame and returns false. A bad checksum, a wrong end byte or
// a zero length only sets badFrame; the payload is still kept, so Receive goes on asking. The
// section code comes from the first frame read.
bool SimulatedDevice::ReadFrameBody(DeviceReceipt& receipt) {
    unsigned char section = 0;
    unsigned char length = 0;
    if (!m_line.Read(section, ByteTimeoutMs) || !m_line.Read(length, ByteTimeoutMs)) {
        receipt.badFrame = true;
        return false;
    }
    RecordBytes payload(length);
    for (auto& byte : payload) {
        if (!m_line.Read(byte, ByteTimeoutMs)) {
            receipt.badFrame = true;
            return false;
        }
    }
    unsigned char checksum = 0;
    unsigned char end = 0;
    if (!m_line.Read(checksum, ByteTimeoutMs) || !m_line.Read(end, ByteTimeoutMs) ||
        end != FrameEnd || length == 0 ||
        checksum != SenderChecksum(section, payload.data(), payload.size())) {
        receipt.badFrame = true;
    }
    if (receipt.deviceSectionCode < 0) {
        receipt.deviceSectionCode = section;
    }
    receipt.payloads.push_back(std::move(payload));
    return true;
}

} // namespace q415v
