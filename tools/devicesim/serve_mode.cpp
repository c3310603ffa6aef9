#include "tools/devicesim/serve_mode.h"

#include "data/section_file.h"
#include "data/sections.h"
#include "link/protocol.h"

#include <cstdio>
#include <filesystem>
#include <termios.h>

namespace q415v {
namespace {

// The mark of the program's line settings: no other user of the line asks for two stop bits.
constexpr tcflag_t kOpenMark = CSTOPB;
constexpr int kOpenPollMs = 20;
constexpr int kProbeIntervalMs = 1000;
// Probes stay below the terminal's input buffer of 4096 bytes, so that writing one never
// blocks the device while the program lets them pile up (a prompt left open for minutes).
constexpr unsigned kMaxProbes = 600;
// Four bytes at a time: the program's receive reads answers in groups of four, so probes it
// finds in its input never split the frame that follows them.
const std::vector<unsigned char> kProbe(4, RequestByte);
constexpr int kRequestWaitMs = 2000;
constexpr int kEndRunQuietMs = 100;

bool AwaitRequest(PacedLine& line) {
    unsigned char byte = 0;
    while (line.Read(byte, kRequestWaitMs)) {
        if (byte == RequestByte) {
            return true;
        }
    }
    return false;
}

} // namespace

DeviceServer::DeviceServer(SimulatedDevice& device, int masterFd, ServeOptions options)
    : m_device(device), m_fd(masterFd), m_options(std::move(options)) {}

void DeviceServer::Run() {
    // A mark already set counts: the program may have opened the line before the device ran.
    while (WaitForOpen()) {
        Session();
    }
}

bool DeviceServer::LineOpened() const {
    termios settings{};
    return tcgetattr(m_fd, &settings) == 0 && (settings.c_cflag & kOpenMark) != 0;
}

void DeviceServer::ClearOpenMark() const {
    termios settings{};
    if (tcgetattr(m_fd, &settings) == 0) {
        settings.c_cflag &= ~kOpenMark;
        tcsetattr(m_fd, TCSANOW, &settings);
    }
}

bool DeviceServer::WaitForOpen() {
    PacedLine& line = m_device.Line();
    unsigned char byte = 0;
    while (!LineOpened()) {
        // Whatever arrives outside a session (the rest of an end run) is dropped.
        if (!line.Read(byte, kOpenPollMs) && (line.Stopped() || line.HungUp())) {
            return false;
        }
    }
    return true;
}

void DeviceServer::Session() {
    PacedLine& line = m_device.Line();
    ClearOpenMark();
    line.DiscardInput();
    unsigned probes = 0;
    unsigned char byte = 0;
    while (!line.Stopped()) {
        if (LineOpened()) {
            // Opened again: its flush dropped the probes sent so far.
            ClearOpenMark();
            line.DiscardInput();
            probes = 0;
            continue;
        }
        if (!line.Read(byte, kProbeIntervalMs)) {
            if (probes < kMaxProbes && !line.Stopped()) {
                line.Write(kProbe);
                ++probes;
            }
            continue;
        }
        if (byte == RequestByte) {
            PlaySend(probes);
            // A sync sends the merged section back without closing the line in between.
            probes = 0;
            continue;
        }
        if (byte == FrameStart) {
            PlayReceive();
            return;
        }
        if (byte == EndOfTransfer) {
            while (line.Read(byte, kEndRunQuietMs)) {
            }
            std::fprintf(stderr, "devicesim: the program ended without sending a record\n");
            return;
        }
    }
}

void DeviceServer::PlaySend(unsigned probes) {
    // The program reads each probe it finds as an answer and asks again: the request that
    // follows the last probe is the one to answer. Without probes it is the one just read,
    // which the device leaves for the next, as the program repeats an unanswered request.
    for (unsigned i = 1; i < probes; ++i) {
        if (!AwaitRequest(m_device.Line())) {
            return;
        }
    }
    SectionRecords records;
    if (!PickSection(records)) {
        records = SampleSection();
    }
    EditOnce(records);
    const bool sent = m_device.Send(DeviceSectionCode(records.fileSectionCode), records.payloads);
    std::fprintf(stderr, "devicesim: %s %zu records of section file code %d\n",
                 sent ? "sent" : "did not finish sending", records.payloads.size(),
                 records.fileSectionCode);
}

void DeviceServer::PlayReceive() {
    const DeviceReceipt receipt = m_device.Receive(true);
    if (!receipt.Complete() || receipt.payloads.empty()) {
        std::fprintf(stderr, "devicesim: receive failed after %zu records; nothing stored\n",
                     receipt.payloads.size());
        return;
    }
    const SectionRecords records{FileSectionCodeFromDevice(receipt.deviceSectionCode),
                                 receipt.payloads};
    const std::string path = FilePath(records.fileSectionCode);
    if (!StoreSectionRecords(path, records)) {
        std::fprintf(stderr, "devicesim: cannot write %s\n", path.c_str());
        return;
    }
    m_lastStored = records.fileSectionCode;
    std::fprintf(stderr, "devicesim: received %zu records, stored in %s\n", records.payloads.size(),
                 path.c_str());
}

void DeviceServer::EditOnce(SectionRecords& records) {
    if (m_edited || m_options.edits.empty()) {
        return;
    }
    m_edited = true;
    std::string error;
    if (!ApplyRecordEdits(m_options.edits, records, error)) {
        std::fprintf(stderr, "devicesim: edits not made: %s\n", error.c_str());
        return;
    }
    if (!StoreSectionRecords(FilePath(records.fileSectionCode), records)) {
        std::fprintf(stderr, "devicesim: cannot keep the edited section\n");
    }
}

bool DeviceServer::PickSection(SectionRecords& records) const {
    std::string error;
    if (m_options.selector != 0) {
        return LoadSectionRecords(FilePath(m_options.selector - 1), records, error);
    }
    if (m_lastStored >= 0 && LoadSectionRecords(FilePath(m_lastStored), records, error)) {
        return true;
    }
    for (int code = 0; code < kLastSelector; ++code) {
        if (LoadSectionRecords(FilePath(code), records, error)) {
            return true;
        }
    }
    return false;
}

std::string DeviceServer::FilePath(int fileSectionCode) const {
    // Codes beyond the table keep their number, as the program's own receive stores them.
    return (std::filesystem::path(m_options.dir) / ("q415v." + std::to_string(fileSectionCode)))
        .string();
}

SectionRecords SampleSection() {
    constexpr int kMemo = 3;
    const char* const texts[] = {"WILLKOMMEN", "GRUESSE AUS DEM GERAET", "PRIVET"};
    SectionRecords records{FileSectionCode(kMemo), {}};
    for (const char* text : texts) {
        RecordBytes payload{0x00};
        payload.insert(payload.end(), text, text + std::char_traits<char>::length(text));
        for (std::size_t field = 1; field < SectionFieldCount(kMemo); ++field) {
            payload.push_back(static_cast<unsigned char>(FieldSeparator));
        }
        payload.push_back(static_cast<unsigned char>(kRecordEnd));
        records.payloads.push_back(std::move(payload));
    }
    return records;
}

} // namespace q415v
