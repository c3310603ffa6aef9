#include "link/send_engine.h"

#include "data/section_file.h"
#include "data/sync_base.h"
#include "link/protocol.h"
#include "platform/posix_file.h"
#include "platform/profile.h"
#include "platform/serial_port.h"
#include "platform/ticks.h"
#include "texts/text_keys.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace q415v {

namespace {

constexpr std::size_t HeaderSize = kSectionHeaderSize;
constexpr std::size_t WindowSize = 4096;
constexpr const char* FileErrorKey = text_key::kSectionFileMissing;
constexpr const char* SentTextKey = text_key::kRecordsSent;

// The end run in one block; returns once it has left the port, so that the device has it
// before the port is closed.
void SendEndRun(int count, unsigned pauseMs) {
    const std::vector<unsigned char> run(static_cast<std::size_t>(count), EndOfTransfer);
    WriteBytes(run.data(), run.size(), pauseMs);
    DrainOutput();
}

// sentText is the counter's text after the number, looked up once for the whole send.
void ShowCount(TransferObserver& page, unsigned count, const std::string& sentText) {
    page.SetProgressPos(static_cast<int>(count));
    page.SetStatusText(std::to_string(count) + " " + sentText);
}

// True when the file, read from its current position, holds count whole records with a
// length byte of at least 1, so that no frame is ever built from bytes the file lacks.
bool HoldsWholeRecords(PosixFile& file, unsigned count) {
    std::array<unsigned char, WindowSize> chunk{};
    std::size_t have = 0;
    std::size_t at = 0;
    std::size_t skip = 0;
    unsigned records = 0;
    while (records < count || skip > 0) {
        if (at == have) {
            have = file.ReadUpTo(chunk.data(), chunk.size());
            at = 0;
            if (have == 0) {
                return false;
            }
        }
        if (skip > 0) {
            const std::size_t step = std::min(skip, have - at);
            at += step;
            skip -= step;
            continue;
        }
        skip = chunk[at++];
        if (skip == 0) {
            return false;
        }
        ++records;
    }
    return true;
}

// Opens the file and checks its header and records; shows the file error when it fails.
bool OpenSectionFile(TransferObserver& page, const std::string& path, PosixFile& file,
                     std::array<unsigned char, HeaderSize>& header) {
    // Not blocking on open, and only a regular file: a FIFO or a device under the file's name
    // would otherwise hold the transfer for good.
    file = PosixFile(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    bool good = file.IsOpen() && fstat(file.Descriptor(), &st) == 0 && S_ISREG(st.st_mode) &&
                file.ReadUpTo(header.data(), header.size()) == header.size() &&
                CheckSectionHeader(header);
    if (good) {
        const unsigned count = header[40] * 256u + header[41];
        good = HoldsWholeRecords(file, count) && file.SeekTo(HeaderSize);
    }
    if (!good) {
        file.Close();
        page.ShowFileError(FileErrorKey);
    }
    return good;
}

// The read window over the records of the file, refilled when a record nears its end.
class RecordWindow {
public:
    explicit RecordWindow(PosixFile& file) : m_file(file) {
        m_valid = m_file.ReadUpTo(m_bytes.data(), m_bytes.size());
    }

    // The payload of the next record and its length L, or nullptr when the file no longer
    // holds a whole record there (it changed since it was checked).
    const unsigned char* Next(std::size_t& length) {
        length = m_bytes[m_pos];
        if (m_pos + length + 1 >= WindowSize - 1) {
            std::memmove(m_bytes.data(), m_bytes.data() + m_pos, WindowSize - m_pos);
            const std::size_t kept = m_valid - m_pos;
            m_valid = kept + m_file.ReadUpTo(m_bytes.data() + WindowSize - m_pos, m_pos);
            m_pos = 0;
        }
        if (length == 0 || m_pos + length + 1 > m_valid) {
            return nullptr;
        }
        const unsigned char* payload = m_bytes.data() + m_pos + 1;
        m_pos += length + 1;
        return payload;
    }

private:
    PosixFile& m_file;
    std::array<unsigned char, WindowSize> m_bytes{};
    std::size_t m_valid = 0;
    std::size_t m_pos = 0;
};

// The send failed: tells the page when a lost line was the cause. Always false.
bool ReportLostLine(TransferObserver& page) {
    if (PortLost()) {
        page.ReportFault(LinkFault::lineLost);
    }
    return false;
}

// Reads the count waiting bytes; true when the request byte is among them.
bool TakeBatch(std::size_t count) {
    std::array<unsigned char, 256> chunk{};
    bool request = false;
    while (count > 0) {
        const std::size_t got = ReadBytes(chunk.data(), std::min(count, chunk.size()));
        if (got == 0) {
            break;
        }
        request = request ||
                  std::find(chunk.begin(), chunk.begin() + got, RequestByte) != chunk.begin() + got;
        count -= got;
    }
    return request;
}

} // namespace

bool WaitForRequest(TransferObserver& page, bool first, const RequestLimits& limits) {
    const std::uint32_t limit = first ? limits.firstMs : limits.laterMs;
    const std::uint32_t start = GetTickCount();
    int batches = 0;
    for (std::uint32_t waited = 0; waited < limit; waited = GetTickCount() - start) {
        page.PumpMessage();
        if (page.StopRequested()) {
            return false;
        }
        const int waiting = BytesWaiting();
        if (PortLost()) {
            return false;
        }
        if (waiting == 0) {
            // Sleeps until a byte or a window event comes, or the limit is reached.
            page.Idle(PortDescriptor(), static_cast<int>(limit - waited));
            continue;
        }
        if (TakeBatch(static_cast<std::size_t>(waiting))) {
            return true;
        }
        if (++batches > 3) {
            return false;
        }
    }
    return false;
}

unsigned BytePauseFromProfile() {
    const int pause = ApplicationProfile().ReadInt("interface", kBytePauseKey, 0);
    return static_cast<unsigned>(std::clamp(pause, 0, kMaxBytePauseMs));
}

bool SendSectionFile(TransferObserver& page, int selector) {
    return SendSectionFile(page, SectionFilePath(selector), {}, BytePauseFromProfile());
}

bool SendSectionFile(TransferObserver& page, const std::string& path, const RequestLimits& limits,
                     unsigned bytePauseMs) {
    PosixFile file;
    std::array<unsigned char, HeaderSize> header{};
    if (!OpenSectionFile(page, path, file, header)) {
        return false;
    }
    const unsigned count = header[40] * 256u + header[41];
    page.SetProgressRange(0, static_cast<int>(count));
    const auto section = static_cast<unsigned char>(DeviceSectionCode(header[42]));
    RecordWindow window(file);
    const std::string sentText = page.UiText(SentTextKey);
    for (unsigned i = 0; i < count; ++i) {
        if (!WaitForRequest(page, i == 0, limits)) {
            SendEndRun(EndRunAfterFailure, bytePauseMs);
            return ReportLostLine(page);
        }
        std::size_t length = 0;
        const unsigned char* payload = window.Next(length);
        if (payload == nullptr) {
            SendEndRun(EndRunAfterFailure, bytePauseMs);
            page.ShowFileError(FileErrorKey);
            return false;
        }
        // One write a frame: the line paces its bytes while the engine waits for the request.
        const std::vector<unsigned char> frame = BuildFrame(section, payload, length);
        WriteBytes(frame.data(), frame.size(), bytePauseMs);
        ShowCount(page, i, sentText);
    }
    SendEndRun(EndRunAfterSuccess, bytePauseMs);
    if (PortLost()) {
        // The device may have missed the last frame or the end run.
        return ReportLostLine(page);
    }
    // The device now holds what this file held: the base of the next sync.
    KeepSyncBase(path, file);
    file.Close();
    ShowCount(page, count, sentText);
    return true;
}

} // namespace q415v
