#include "data/section_file.h"
#include "data/sections.h"
#include "link/protocol.h"
#include "link/receive_engine.h"
#include "platform/serial_port.h"
#include "platform/ticks.h"
#include "platform/writer_lock.h"
#include "tests/link/link_fixture.h"
#include "tests/support/failing_disk.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <gtest/gtest.h>

namespace q415v {
namespace {

class ReceiveTransfer : public LinkFixture {
protected:
    bool Run(const DeviceOptions& options, int deviceCode, const std::vector<RecordBytes>& payloads,
             ReceivedSection* received = nullptr, const ReceiveLimits& limits = {}) {
        StartDevice(options, [deviceCode, payloads](SimulatedDevice& device) {
            device.Send(deviceCode, payloads);
        });
        const bool result = ReceiveSectionFile(m_page, received, limits);
        FinishDevice();
        return result;
    }

    // An old section file that a failed receive must leave as it is.
    void WriteOldSection(int fileSectionCode) {
        WriteSection(fileSectionCode, MakePayloads(2, 99));
    }
    void ExpectOldSection(int fileSectionCode) {
        EXPECT_EQ(ReadSection(fileSectionCode).payloads, MakePayloads(2, 99));
    }
};

TEST_F(ReceiveTransfer, DeviceChoosesTheSectionAndTheFileIsReplaced) {
    ASSERT_TRUE(SetCurrentSectionSelector(3));
    WriteOldSection(1);
    std::vector<RecordBytes> payloads = {Payload(6, 0x61), Payload(255, 0x42), Payload(1, 0)};
    payloads[0][0] = 0x37; // a download stores whatever the device sent there
    ReceivedSection received;
    EXPECT_TRUE(Run(Fast(), 9, payloads, &received)); // business telephone book
    const SectionRecords stored = ReadSection(1);
    EXPECT_EQ(stored.fileSectionCode, 1);
    EXPECT_EQ(stored.payloads, payloads);
    EXPECT_EQ(received.count, 3u);
    EXPECT_EQ(received.fileSectionCode, 1);
    EXPECT_EQ(received.path, DataFile(1));
    EXPECT_EQ(CurrentSectionSelector(), 3); // the window's choice is not the engine's to change
    EXPECT_FALSE(TransferFileExists());
    EXPECT_EQ(m_page.range, std::make_pair(0, 200));
    EXPECT_EQ(m_page.positions, (std::vector<int>{1, 2, 3, 200}));
    EXPECT_EQ(m_page.status, "3 text70");
    // Nothing but the new file is left in the data directory, beside the history that keeps
    // the file it replaced and the writers' lock.
    EXPECT_EQ(std::count_if(std::filesystem::directory_iterator(m_dir / "data"),
                            std::filesystem::directory_iterator(),
                            [](const auto& entry) {
                                const auto name = entry.path().filename();
                                return name != "history" && name != ".q415v-writer.lock";
                            }),
              1);
}

// The end comes as the byte right after the last frame, or as the answer to a request.
TEST_F(ReceiveTransfer, TwoHundredFiftyRecordsWithEitherEnd) {
    for (const bool endOnRequest : {false, true}) {
        const auto payloads = MakePayloads(250, endOnRequest ? 1 : 2);
        DeviceOptions options = Fast();
        options.endRunOnRequest = endOnRequest;
        m_page.positions.clear();
        EXPECT_TRUE(Run(options, 4, payloads)); // deposits
        EXPECT_EQ(ReadSection(6).payloads, payloads);
        ASSERT_EQ(m_page.positions.size(), 251u);
        EXPECT_EQ(m_page.positions[197], 198);
        EXPECT_EQ(m_page.positions[198], 199);
        EXPECT_EQ(m_page.positions[249], 199);
        EXPECT_EQ(m_page.positions[250], 200);
        EXPECT_EQ(m_page.status, "250 text70");
    }
}

struct EndRunCase {
    const char* name;
    int bytes;
    bool onRequest; // in answer to a request, else right after the last frame
    bool succeeds;
    bool paced = false; // at the line's pace: the end byte comes after the frame was read
};

void PrintTo(const EndRunCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceiveEndRun : public ReceiveTransfer, public ::testing::WithParamInterface<EndRunCase> {};

// Only the sender's short run of ten is its give-up; every other run of end bytes, down to the
// device's single byte right after the last frame, is a proper end.
TEST_P(ReceiveEndRun, EndsOrFailsAsTheRunSays) {
    const EndRunCase& run = GetParam();
    WriteOldSection(2);
    const auto payloads = MakePayloads(5);
    DeviceOptions options = Fast();
    options.paced = run.paced;
    options.endRunBytes = run.bytes;
    options.endRunOnRequest = run.onRequest;
    ReceivedSection received;
    EXPECT_EQ(Run(options, 2, payloads, &received), run.succeeds);
    EXPECT_EQ(received.count, 5u);
    if (run.succeeds) {
        EXPECT_EQ(ReadSection(2).payloads, payloads);
        EXPECT_TRUE(m_page.faults.empty());
    } else {
        ExpectOldSection(2);
        EXPECT_EQ(m_page.faults, std::vector<LinkFault>{LinkFault::senderGaveUp});
    }
    EXPECT_FALSE(TransferFileExists());
}

INSTANTIATE_TEST_SUITE_P(Device, ReceiveEndRun,
                         ::testing::Values(EndRunCase{"SingleByteAfterFrame", 1, false, true},
                                           EndRunCase{"SingleByteAtTheLinePace", 1, false, true,
                                                      true},
                                           EndRunCase{"FourOnRequest", 4, true, true},
                                           EndRunCase{"ElevenAfterFrame", 11, false, true},
                                           EndRunCase{"TwentyOnRequest", 20, true, true},
                                           EndRunCase{"TenAfterFrame", 10, false, false},
                                           EndRunCase{"TenOnRequest", 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiveTransfer, AnEndBeforeAnyFrameWritesNoFile) {
    ASSERT_TRUE(SetCurrentSectionSelector(1));
    WriteOldSection(0);
    ReceivedSection received;
    EXPECT_TRUE(Run(Fast(), 0, {}, &received));
    ExpectOldSection(0);
    EXPECT_EQ(received.count, 0u);
    EXPECT_TRUE(received.path.empty());
    EXPECT_FALSE(TransferFileExists());
    EXPECT_EQ(CurrentSectionSelector(), 1);
    EXPECT_EQ(m_page.status, "0 text70");
}

// A record holds at least one byte: a frame that claims none fails the receive, even with a
// checksum that passes, instead of storing a file that cannot be loaded or sent.
TEST_F(ReceiveTransfer, AFrameWithoutRecordBytesKeepsTheOldFile) {
    WriteOldSection(0);
    std::vector<unsigned char> frame = {FrameStart, 0, 0, 0, FrameEnd};
    while (!ReceiverChecksumPasses(0, frame.data())) {
        ++frame[3];
    }
    StartDevice(Fast(), [frame](SimulatedDevice& device) {
        unsigned char request = 0;
        while (device.Line().Read(request, 5000) && request != RequestByte) {
        }
        device.Line().Write(frame);
        device.Line().Write(std::vector<unsigned char>(20, EndOfTransfer));
    });
    EXPECT_FALSE(ReceiveSectionFile(m_page));
    FinishDevice();
    ExpectOldSection(0);
}

TEST_F(ReceiveTransfer, ACodeOutsideTheTableKeepsItsValue) {
    EXPECT_TRUE(Run(Fast(), 12, MakePayloads(2)));
    std::ifstream file(SectionFilePath(13), std::ios::binary);
    ASSERT_TRUE(file);
    SectionHeader header{};
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    EXPECT_EQ(header[42], 12);
    EXPECT_EQ(HeaderRecordCount(header), 2);
}

struct ReceiveFaultCase {
    const char* name;
    DeviceFault fault;
    unsigned record;
    bool succeeds;
    std::vector<LinkFault> reported;
};

void PrintTo(const ReceiveFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceiveFault : public ReceiveTransfer,
                     public ::testing::WithParamInterface<ReceiveFaultCase> {};

TEST_P(ReceiveFault, EndsAsTheProtocolSays) {
    const ReceiveFaultCase& fault = GetParam();
    WriteOldSection(2);
    const auto payloads = MakePayloads(4);
    DeviceOptions options = Fast(fault.fault, fault.record);
    options.lateMs = 1300; // after the one second that an answer may take
    // Devices that never end are stopped by the page.
    const bool endless = fault.fault == DeviceFault::noEndRun || fault.fault == DeviceFault::silent;
    m_page.stopAfterPumps = !endless ? -1 : fault.fault == DeviceFault::silent ? 1 : 5;
    EXPECT_EQ(Run(options, 2, payloads), fault.succeeds);
    EXPECT_EQ(m_page.faults, fault.reported);
    if (fault.succeeds) {
        EXPECT_EQ(ReadSection(2).payloads, payloads);
    } else {
        ExpectOldSection(2);
    }
    EXPECT_FALSE(TransferFileExists());
}

INSTANTIATE_TEST_SUITE_P(
    Device, ReceiveFault,
    ::testing::Values(
        ReceiveFaultCase{"badChecksum", DeviceFault::badChecksum, 2, false, {}},
        ReceiveFaultCase{"otherSection", DeviceFault::otherSection, 1, false, {}},
        ReceiveFaultCase{"garbage", DeviceFault::garbage, 1, true, {}},
        ReceiveFaultCase{"cutShort", DeviceFault::cutShort, 2, true, {}},
        ReceiveFaultCase{"late", DeviceFault::late, 0, true, {}},
        ReceiveFaultCase{"noEndRun", DeviceFault::noEndRun, 0, false, {}},
        ReceiveFaultCase{"silent", DeviceFault::silent, 0, false, {}},
        // A pulled cable.
        ReceiveFaultCase{"hangup", DeviceFault::hangup, 2, false, {LinkFault::lineLost}},
        // Records sent faster than they are asked for would be dropped unnoticed.
        ReceiveFaultCase{"flood", DeviceFault::flood, 1, false, {LinkFault::recordsOutOfTurn}},
        // A device that gives up after two records: the two are not the section.
        ReceiveFaultCase{"giveUp", DeviceFault::giveUp, 2, false, {LinkFault::senderGaveUp}},
        // Noise that starts like an end ends nothing: the records after it still come.
        ReceiveFaultCase{"noise", DeviceFault::noise, 2, true, {}}),
    [](const ::testing::TestParamInfo<ReceiveFaultCase>& info) { return info.param.name; });

// A pulled cable ends the receive at once; without it the receive would ask for ever.
TEST_F(ReceiveTransfer, AHangUpEndsTheReceiveWithinASecond) {
    WriteOldSection(2);
    const std::uint32_t start = GetTickCount();
    EXPECT_FALSE(Run(Fast(DeviceFault::hangup, 3), 2, MakePayloads(6)));
    EXPECT_LT(GetTickCount() - start, 1500u);
    EXPECT_EQ(m_page.faults, std::vector<LinkFault>{LinkFault::lineLost});
    ExpectOldSection(2);
}

// A device that sends all its records at the first request: whichever of them arrive behind the
// first frame are dropped, so the receive fails instead of storing a few of them.
TEST_F(ReceiveTransfer, AFloodingDeviceFailsTheReceiveAndKeepsTheOldFile) {
    for (const unsigned count : {2u, 20u, 60u}) {
        ASSERT_TRUE(OpenPortPath(m_terminal.SlavePath().c_str())); // nothing left of the last
        WriteOldSection(2);
        m_page.faults.clear();
        EXPECT_FALSE(Run(Fast(DeviceFault::flood, 0), 2, MakePayloads(count, count, 40))) << count;
        EXPECT_EQ(m_page.faults, std::vector<LinkFault>{LinkFault::recordsOutOfTurn}) << count;
        ExpectOldSection(2);
    }
}

// An unasked frame whose start lands behind an answer and whose rest comes as the next answer
// is dropped in two parts: together they still fail the receive.
TEST_F(ReceiveTransfer, AnUnaskedFrameDroppedInTwoPartsFailsTheReceive) {
    WriteOldSection(2);
    const RecordBytes record = Payload(6, 0x61);
    const auto frame = BuildFrame(2, record.data(), record.size());
    StartDevice(Fast(), [frame](SimulatedDevice& device) {
        PacedLine& line = device.Line();
        const auto awaitRequest = [&line] {
            unsigned char byte = 0;
            while (line.Read(byte, 5000) && byte != RequestByte) {
            }
        };
        awaitRequest();
        std::vector<unsigned char> answer = frame;
        answer.insert(answer.end(), frame.begin(), frame.begin() + 5);
        line.Write(answer);
        awaitRequest();
        line.Write(std::vector<unsigned char>(frame.begin() + 5, frame.end()));
        awaitRequest();
        line.Write(std::vector<unsigned char>(EndRunAfterSuccess, EndOfTransfer));
    });
    EXPECT_FALSE(ReceiveSectionFile(m_page));
    FinishDevice();
    EXPECT_EQ(m_page.faults, std::vector<LinkFault>{LinkFault::recordsOutOfTurn});
    ExpectOldSection(2);
}

// An unattended receive gives up after its limit without a byte from the device.
TEST_F(ReceiveTransfer, TheSilenceLimitEndsAReceiveFromAMuteDevice) {
    WriteOldSection(2);
    const std::uint32_t start = GetTickCount();
    EXPECT_FALSE(Run(Fast(DeviceFault::silent), 2, MakePayloads(2), nullptr, {300}));
    EXPECT_GE(GetTickCount() - start, 300u);
    EXPECT_EQ(m_page.faults, std::vector<LinkFault>{LinkFault::deviceSilent});
    ExpectOldSection(2);
}

struct RecordLimitCase {
    const char* name;
    unsigned records;
    bool succeeds;
};

void PrintTo(const RecordLimitCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceiveRecordLimit : public ReceiveTransfer,
                           public ::testing::WithParamInterface<RecordLimitCase> {};

// More records than a section file's count can say fail the receive; the limit stands in for
// the 65,535 of the count.
TEST_P(ReceiveRecordLimit, OneRecordMoreKeepsTheOldFile) {
    WriteOldSection(2);
    const auto payloads = MakePayloads(GetParam().records);
    ReceiveLimits limits;
    limits.maxRecords = 3;
    EXPECT_EQ(Run(Fast(), 2, payloads, nullptr, limits), GetParam().succeeds);
    if (GetParam().succeeds) {
        EXPECT_EQ(ReadSection(2).payloads, payloads);
    } else {
        ExpectOldSection(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Device, ReceiveRecordLimit,
                         ::testing::Values(RecordLimitCase{"AtTheLimit", 3, true},
                                           RecordLimitCase{"OneMore", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReceiveDiskCase {
    const char* name;
    unsigned records; // 4 fit one block of the transfer file, 60 take several
    test::FailingDisk::Call call;
    int failingCalls;
    const char* file; // a part of the failing file's path
};

void PrintTo(const ReceiveDiskCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceiveDiskFault : public ReceiveTransfer,
                         public ::testing::WithParamInterface<ReceiveDiskCase> {};

// A transfer file or a section file that did not reach the disk whole never replaces the old
// section file, and the engine says so.
TEST_P(ReceiveDiskFault, KeepsTheOldFileAndShowsTheFileError) {
    const ReceiveDiskCase& fault = GetParam();
    WriteOldSection(2);
    const auto payloads = MakePayloads(fault.records);
    test::FailingDisk disk(fault.call, 0, fault.failingCalls, fault.file);
    EXPECT_FALSE(Run(Fast(), 2, payloads));
    EXPECT_GE(disk.Failures(), 1);
    EXPECT_EQ(m_page.errors, std::vector<std::string>{"50"});
    ExpectOldSection(2);
}

// The section file is written under a hidden temporary name beside it: .q415v.2.<mark>.
using Call = test::FailingDisk::Call;
INSTANTIATE_TEST_SUITE_P(
    Disk, ReceiveDiskFault,
    ::testing::Values(ReceiveDiskCase{"TransferFileEnd", 4, Call::write, 1, kTransferFileName},
                      ReceiveDiskCase{"TransferFileFirstBlock", 60, Call::write, 1,
                                      kTransferFileName},
                      ReceiveDiskCase{"SectionFile", 4, Call::write, INT_MAX, "/.q415v.2."},
                      ReceiveDiskCase{"SectionFileFlush", 4, Call::fsync, INT_MAX, "/.q415v.2."}),
    [](const auto& info) { return std::string(info.param.name); });

// Another writer in the data folder for the whole wait: the receive fails and keeps the old file
// rather than replace what that writer builds on.
TEST_F(ReceiveTransfer, AnotherWriterInTheFolderKeepsTheOldFile) {
    WriteOldSection(2);
    const WriterLock other((m_dir / "data").string());
    ASSERT_TRUE(other.Held());
    EXPECT_FALSE(Run(Fast(), 2, MakePayloads(3)));
    EXPECT_EQ(m_page.errors, std::vector<std::string>{"103"});
    ExpectOldSection(2);
}

TEST_F(ReceiveTransfer, StopWhileAskingSendsNothingMore) {
    m_page.stopAfterPumps = 1;
    EXPECT_FALSE(Run(Fast(DeviceFault::silent), 0, MakePayloads(1)));
    EXPECT_EQ(m_page.pumps, 2);
    EXPECT_FALSE(TransferFileExists());
}

// A stop tells how many records had come, for the caller's message.
TEST_F(ReceiveTransfer, AStopAfterRecordsTellsTheirNumber) {
    WriteOldSection(2);
    m_page.stopAfterPumps = 3;
    ReceivedSection received;
    EXPECT_FALSE(Run(Fast(DeviceFault::noEndRun), 2, MakePayloads(2), &received));
    EXPECT_EQ(received.count, 2u);
    ExpectOldSection(2);
    EXPECT_FALSE(TransferFileExists());
}

// The transfer file is no longer a name in the current directory: whatever lies there under
// the old name is not touched.
TEST_F(ReceiveTransfer, NeverTouchesTheOldTransferFileName) {
    const auto victim = m_dir / "victim";
    std::ofstream(victim) << "keep";
    std::filesystem::create_symlink(victim, kTransferFileName);
    EXPECT_TRUE(Run(Fast(), 2, MakePayloads(3)));
    std::ifstream in(victim);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(kTransferFileName));
    EXPECT_EQ(ReadSection(2).payloads, MakePayloads(3));
}

TEST_F(ReceiveTransfer, ATransferFileThatCannotBeCreatedIsReported) {
    std::ofstream(m_dir / "data") << "a file where the data directory should be";
    EXPECT_FALSE(ReceiveSectionFile(m_page));
    EXPECT_EQ(m_page.errors, std::vector<std::string>{"50"});
}

} // namespace
} // namespace q415v
