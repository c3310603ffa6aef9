#include "link/send_engine.h"
#include "tests/link/link_fixture.h"
#include "tests/support/temp_profile.h"

#include <chrono>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace q415v {
namespace {

using Clock = std::chrono::steady_clock;

// A bound on every wait for the engine, so a fault fails instead of hangs.
constexpr int kByteWaitMs = 5000;

// What the device's end of the line saw of a send: every byte in order, and when it asked
// for each record and when each byte was read.
struct Wire {
    std::vector<unsigned char> bytes;
    std::vector<Clock::time_point> requests;
    std::vector<Clock::time_point> arrivals;
};

bool ReadWireByte(int fd, Wire& wire) {
    pollfd watched{fd, POLLIN, 0};
    unsigned char byte = 0;
    if (poll(&watched, 1, kByteWaitMs) <= 0 || read(fd, &byte, 1) != 1) {
        return false;
    }
    wire.bytes.push_back(byte);
    wire.arrivals.push_back(Clock::now());
    return true;
}

// Plays a receiving device that asks for count records and reads each frame and the end run
// byte by byte, keeping them as they came.
Wire RecordWire(int fd, unsigned count) {
    Wire wire;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char request = 0x5C;
        wire.requests.push_back(Clock::now());
        if (write(fd, &request, 1) != 1) {
            return wire;
        }
        // Start, section and length, then the payload, checksum and end byte.
        for (int k = 0; k < 3; ++k) {
            if (!ReadWireByte(fd, wire)) {
                return wire;
            }
        }
        const unsigned length = wire.bytes.back();
        for (unsigned k = 0; k < length + 2; ++k) {
            if (!ReadWireByte(fd, wire)) {
                return wire;
            }
        }
    }
    for (int k = 0; k < 20 && ReadWireByte(fd, wire); ++k) {
    }
    return wire;
}

// Payloads whose bodies vary byte by byte, so that every checksum differs.
std::vector<RecordBytes> VariedPayloads(unsigned count, unsigned seed) {
    std::vector<RecordBytes> payloads;
    unsigned state = seed * 2654435761u + 1;
    for (unsigned i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345;
        RecordBytes payload(1 + (state >> 16) % 255);
        for (unsigned char& byte : payload) {
            state = state * 1103515245u + 12345;
            byte = static_cast<unsigned char>(state >> 16);
        }
        payloads.push_back(std::move(payload));
    }
    return payloads;
}

// The bytes a send puts on the line, built here from the frame layout alone: per record
// 0x7E, the device code, L, 0x00, the body, the complement of the sum, 0xF3; then 20 x 0xF5.
std::vector<unsigned char> ExpectedWire(int deviceCode, const std::vector<RecordBytes>& payloads) {
    std::vector<unsigned char> wire;
    for (const RecordBytes& payload : payloads) {
        unsigned sum = deviceCode + payload.size();
        wire.insert(wire.end(), {0x7E, static_cast<unsigned char>(deviceCode),
                                 static_cast<unsigned char>(payload.size()), 0x00});
        for (std::size_t k = 1; k < payload.size(); ++k) {
            wire.push_back(payload[k]);
            sum += payload[k];
        }
        wire.push_back(static_cast<unsigned char>(~sum));
        wire.push_back(0xF3);
    }
    wire.insert(wire.end(), 20, 0xF5);
    return wire;
}

std::uint64_t Fnv1a(const std::vector<unsigned char>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

struct WireCase {
    const char* name;
    int fileSectionCode;
    int deviceCode;
    unsigned records;
    std::size_t wireSize;
    std::uint64_t wireHash; // of the bytes the sender put on the line before it was paced
};

void PrintTo(const WireCase& c, std::ostream* os) {
    *os << c.name;
}

class WireFixture : public LinkFixture {
protected:
    Wire Send(const std::vector<RecordBytes>& payloads, const std::string& path, bool& result,
              unsigned bytePauseMs = 0) {
        Wire wire;
        const int fd = m_terminal.MasterFd();
        std::thread device([&] { wire = RecordWire(fd, static_cast<unsigned>(payloads.size())); });
        result = SendSectionFile(m_page, path, {}, bytePauseMs);
        device.join();
        return wire;
    }
};

class SendWire : public WireFixture, public ::testing::WithParamInterface<WireCase> {};

TEST_P(SendWire, PutsTheSameBytesOnTheLine) {
    const WireCase& c = GetParam();
    const auto payloads = VariedPayloads(c.records, static_cast<unsigned>(c.fileSectionCode));
    WriteSection(c.fileSectionCode, payloads);
    bool result = false;
    const Wire wire = Send(payloads, DataFile(c.fileSectionCode), result);
    EXPECT_TRUE(result);
    EXPECT_EQ(wire.bytes, ExpectedWire(c.deviceCode, payloads));
    EXPECT_EQ(wire.bytes.size(), c.wireSize);
    EXPECT_EQ(Fnv1a(wire.bytes), c.wireHash);
}

INSTANTIATE_TEST_SUITE_P(
    EverySection, SendWire,
    ::testing::Values(WireCase{"empty", 2, 2, 0, 20, 16312677737979827041ull},
                      WireCase{"privateBook", 0, 0, 40, 5628, 7493948163644707989ull},
                      WireCase{"businessBook", 1, 9, 10, 1110, 5453439985782420971ull},
                      WireCase{"memos", 2, 2, 12, 1934, 2647142663562083475ull},
                      WireCase{"anniversaries", 3, 10, 14, 1645, 16999497123199868725ull},
                      WireCase{"schedule", 4, 1, 16, 1912, 3902975061989726009ull},
                      WireCase{"account", 5, 3, 18, 3129, 5013945495270937143ull},
                      WireCase{"deposits", 6, 4, 20, 2335, 5403966415262159243ull},
                      WireCase{"withdrawals", 7, 5, 22, 3265, 2376055750974957543ull},
                      WireCase{"transfers", 8, 6, 24, 3232, 15548444492507172179ull},
                      WireCase{"germanRussian", 9, 7, 26, 2933, 1657520701452296855ull},
                      WireCase{"russianGerman", 10, 8, 28, 3799, 14261311384863404405ull}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return info.param.name; });

// The extra pause spaces the bytes as they reach the device: the last byte of each frame comes
// no sooner than one pause per byte before it after the request, the end run likewise.
TEST_F(WireFixture, ExtraPauseSpacesEveryByte) {
    constexpr unsigned kPauseMs = 4;
    const std::vector<RecordBytes> payloads = {Payload(6, 0x41), Payload(1, 0), Payload(3, 0x42)};
    WriteSection(2, payloads);
    bool result = false;
    const Wire wire = Send(payloads, DataFile(2), result, kPauseMs);
    EXPECT_TRUE(result);
    ASSERT_EQ(wire.bytes, ExpectedWire(2, payloads));
    std::size_t last = 0;
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        const std::size_t frameBytes = payloads[i].size() + 5;
        last += frameBytes;
        // After the last frame the end run follows without a request.
        const std::size_t spaced = i + 1 < payloads.size() ? frameBytes : frameBytes + 20;
        const auto lastArrival = wire.arrivals[i + 1 < payloads.size() ? last - 1 : last + 19];
        EXPECT_GE(lastArrival - wire.requests[i],
                  std::chrono::milliseconds(kPauseMs * (spaced - 1)))
            << "record " << i;
    }
}

// A device that is busy for a while after each byte loses frames sent back to back, and gets
// them whole with a pause longer than its busy time.
TEST_F(LinkFixture, ASlowDeviceNeedsTheExtraPause) {
    const std::vector<RecordBytes> payloads = {Payload(8, 0x41), Payload(5, 0x42)};
    WriteSection(2, payloads);
    for (const unsigned pauseMs : {0u, 30u}) {
        DeviceOptions options = Fast();
        options.busyMs = 1;
        options.patienceMs = 1000;
        DeviceReceipt receipt;
        StartDevice(options, [&receipt](SimulatedDevice& device) { receipt = device.Receive(); });
        const bool result = SendSectionFile(m_page, DataFile(2), {800, 300}, pauseMs);
        EXPECT_TRUE(AwaitDevice(5000));
        FinishDevice();
        EXPECT_EQ(result, pauseMs > 0) << pauseMs;
        EXPECT_EQ(receipt.Complete(), pauseMs > 0) << pauseMs;
    }
}

struct PauseCase {
    const char* name;
    const char* profile;
    unsigned pauseMs;
};

void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

class BytePauseSetting : public ::testing::TestWithParam<PauseCase> {};

TEST_P(BytePauseSetting, IsReadFromTheInterfaceSection) {
    test::ResetUserProfile(GetParam().profile);
    EXPECT_EQ(BytePauseFromProfile(), GetParam().pauseMs);
}

INSTANTIATE_TEST_SUITE_P(Profile, BytePauseSetting,
                         ::testing::Values(PauseCase{"absent", "", 0},
                                           PauseCase{"set", "[interface]\nbytepause=7\n", 7},
                                           PauseCase{"negative", "[interface]\nbytepause=-3\n", 0},
                                           PauseCase{"huge", "[interface]\nbytepause=5000\n", 100},
                                           PauseCase{"otherSection", "[ports]\nbytepause=7\n", 0}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace q415v
