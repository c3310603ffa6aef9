#include "link/receive_engine.h"

#include "data/section_file.h"
#include "data/sections.h"
#include "data/sync_base.h"
#include "link/end_run.h"
#include "link/frame_reader.h"
#include "link/protocol.h"
#include "link/section_file_replace.h"
#include "link/transfer_file.h"
#include "platform/app_paths.h"
#include "platform/posix_file.h"
#include "platform/serial_port.h"
#include "platform/ticks.h"
#include "platform/writer_lock.h"
#include "texts/text_keys.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>

namespace q415v {

namespace {

constexpr std::size_t OutputSize = 4096;
constexpr int ProgressEnd = 200;
constexpr const char* FileErrorKey = text_key::kTransferFileFailed;
constexpr const char* ReceivedTextKey = text_key::kRecordsReceived;

// receivedText is the counter's text after the number, looked up once for the whole receive.
void ShowCount(TransferObserver& page, unsigned count, const std::string& receivedText) {
    page.SetStatusText(std::to_string(count) + " " + receivedText);
}

// The records of one receive, buffered in 4096-byte blocks on their way to the transfer file.
class RecordCollector {
public:
    explicit RecordCollector(PosixFile& file) : m_file(file) {}

    void Add(const unsigned char* frame) {
        const std::size_t length = frame[2];
        if (m_used + length + 1 >= OutputSize - 1) {
            Flush();
        }
        m_bytes[m_used++] = static_cast<unsigned char>(length);
        std::memcpy(m_bytes.data() + m_used, frame + 3, length);
        m_used += length;
    }

    void Flush() {
        m_good = m_file.WriteAll(m_bytes.data(), m_used) && m_good;
        m_used = 0;
    }

    bool AllWritten() const { return m_good; }

private:
    PosixFile& m_file;
    std::array<unsigned char, OutputSize> m_bytes{};
    std::size_t m_used = 0;
    bool m_good = true;
};

struct ReceiveState {
    std::size_t maxRecords = kMaxRecordCount;
    unsigned count = 0;
    unsigned char s0 = 0;
    bool end = false;
    bool badChecksum = false;
    bool mismatch = false;
    bool tooMany = false; // more records than a section file's count can say
    bool stopped = false;
    std::optional<LinkFault> fault;
    std::string receivedText; // the counter's text after the number

    bool Over() const { return end || badChecksum || mismatch || tooMany || fault; }
};

// Only a proper end run ends the transfer as done; the sender's give-up fails it, and noise
// that merely starts like an end is skipped (the next request asks again).
void TakeEndRun(EndRun run, ReceiveState& state) {
    if (run == EndRun::finished) {
        state.end = true;
    } else if (run == EndRun::givenUp) {
        state.fault = LinkFault::senderGaveUp;
    }
}

// The device's single end byte right after its last frame comes, at the line's pace, just after
// the frame reader took the frame. It then waits alone on the line: fewer bytes than an answer,
// so the next answer window passes empty. Bytes that are no end are dropped as noise.
void TakeLateEndByte(ReceiveState& state, StrayFrameWatch& strays) {
    const int waiting = BytesWaiting();
    if (waiting < 1 || waiting > 3) {
        return;
    }
    std::array<unsigned char, 3> bytes{};
    for (int i = 0; i < waiting; ++i) {
        bytes[static_cast<std::size_t>(i)] = ReadByte();
    }
    const auto count = static_cast<std::size_t>(waiting);
    strays.Drop(bytes.data(), count);
    TakeEndRun(ReadEndRun(bytes.data(), count, 0, &strays), state);
}

// Steps of one frame: section code, checksum, counter, storage, and the end byte behind it;
// read is the number of bytes the frame reader took, the frame and what came behind it.
void TakeFrame(TransferObserver& page, const unsigned char* buffer, std::size_t read,
               ReceiveState& state, RecordCollector& records, StrayFrameWatch& strays) {
    if (state.count == state.maxRecords) {
        state.tooMany = true;
        return;
    }
    if (state.count == 0) {
        state.s0 = buffer[1];
        strays.SetSection(state.s0);
    } else if (buffer[1] != state.s0) {
        state.mismatch = true;
    }
    // A record holds at least one byte; a frame that claims none is as broken as a bad sum
    // and would leave a section file that can be neither loaded nor sent.
    if (!ReceiverChecksumPasses(state.s0, buffer) || buffer[2] == 0) {
        state.badChecksum = true;
    }
    ++state.count;
    page.SetProgressPos(state.count < ProgressEnd ? static_cast<int>(state.count)
                                                  : ProgressEnd - 1);
    ShowCount(page, state.count, state.receivedText);
    records.Add(buffer);
    const std::size_t frameSize = buffer[2] + FrameOverhead;
    if (buffer[frameSize] == EndOfTransfer) {
        const std::size_t kept = std::min(read, FrameBufferSize);
        TakeEndRun(ReadEndRun(buffer + frameSize, kept - frameSize, read - kept, &strays), state);
    }
}

// Builds the header of the received section and replaces its section file.
bool StoreSection(TransferObserver& page, PosixFile& transfer, const ReceiveState& state,
                  ReceivedSection* received, const std::string& intoPath) {
    // A code outside the table keeps its value; the selector cannot hold it, the path can.
    const int fileCode = FileSectionCodeFromDevice(state.s0);
    const SectionHeader header =
        MakeSectionHeader(fileCode, static_cast<std::uint16_t>(state.count));
    const std::string path = intoPath.empty() ? SectionFilePath(fileCode + 1) : intoPath;
    // One writer at a time in the data folder, from keeping the old file to the sync base.
    const WriterLock lock(DataDir());
    if (!lock.Held()) {
        page.ShowFileError(lock.Error() == EWOULDBLOCK ? text_key::kReceiveFolderBusy
                                                       : FileErrorKey);
        return false;
    }
    const bool stored =
        transfer.SeekTo(0) &&
        (intoPath.empty() ? ReplaceSectionFile(path, header.data(), header.size(), transfer)
                          : WriteSectionCopy(path, header.data(), header.size(), transfer));
    if (!stored) {
        page.ShowFileError(FileErrorKey);
        return false;
    }
    if (intoPath.empty()) {
        // The PC now holds what the device sent: the base of the section's next sync.
        PosixFile written(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        KeepSyncBase(SectionFilePath(fileCode + 1), written);
    }
    if (received != nullptr) {
        received->fileSectionCode = fileCode;
        received->path = path;
    }
    return true;
}

} // namespace

bool ReceiveSectionFile(TransferObserver& page, ReceivedSection* received,
                        const ReceiveLimits& limits, const std::string& intoPath) {
    page.SetProgressRange(0, ProgressEnd);
    PosixFile transfer = CreateTransferFile();
    if (!transfer.IsOpen()) {
        page.ShowFileError(FileErrorKey);
        return false;
    }
    RecordCollector records(transfer);
    ReceiveState state;
    state.maxRecords = limits.maxRecords;
    state.receivedText = page.UiText(ReceivedTextKey);
    StrayFrameWatch strays;
    std::array<unsigned char, FrameBufferSize> buffer{};
    std::uint32_t lastByte = GetTickCount();
    bool frameBefore = false; // the last answer was a frame
    while (!state.Over()) {
        page.PumpMessage();
        if (page.StopRequested()) {
            state.stopped = true;
            break;
        }
        if (limits.silenceMs > 0 && GetTickCount() - lastByte >= limits.silenceMs) {
            state.fault = LinkFault::deviceSilent;
            break;
        }
        WriteByte(RequestByte);
        buffer.fill(0);
        const std::size_t read = ReadFrame(buffer.data(), &strays);
        if (read > 0 || BytesWaiting() > 0) {
            lastByte = GetTickCount();
        }
        if (buffer[0] == EndOfTransfer) {
            TakeEndRun(ReadEndRun(buffer.data(), read, 0, &strays), state);
        } else if (buffer[0] == FrameStart) {
            TakeFrame(page, buffer.data(), read, state, records, strays);
        } else if (read == 0 && frameBefore) {
            TakeLateEndByte(state, strays);
        }
        frameBefore = buffer[0] == FrameStart;
        // Every record the device sent is stored, or the old file stays: a dropped whole
        // frame means a record the device counts as delivered is missing.
        if (strays.Found()) {
            state.fault = LinkFault::recordsOutOfTurn;
        } else if (!state.end && PortLost()) {
            state.fault = LinkFault::lineLost;
        }
    }
    records.Flush();
    if (received != nullptr) {
        received->count = state.count;
    }
    if (state.fault) {
        page.ReportFault(*state.fault);
    }
    if (state.stopped || state.badChecksum || state.mismatch || state.tooMany || state.fault) {
        return false;
    }
    if (!records.AllWritten()) {
        page.ShowFileError(FileErrorKey);
        return false;
    }
    if (state.count > 0 && !StoreSection(page, transfer, state, received, intoPath)) {
        return false;
    }
    page.SetProgressPos(ProgressEnd);
    ShowCount(page, state.count, state.receivedText);
    return true;
}

} // namespace q415v
