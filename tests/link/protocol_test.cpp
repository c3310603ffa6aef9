/*
 * Checks the frame layout: 0x7E, section code, length, the payload with its first byte sent as
 * 0x00, a checksum, then 0xF3. The sender's checksum is 0xFF minus the low byte of the sum of
 * code, length and sent payload. The receiver recomputes that sum from a section code it is given,
 * leaves out the last payload byte, and accepts a checksum of zero unchecked.
 */
#include "link/protocol.h"

#include <gtest/gtest.h>
#include <vector>

namespace q415v {
namespace {

using Bytes = std::vector<unsigned char>;

TEST(Protocol, MemoRecordTravelsAsTheWorkedExample) {
    const Bytes payload = {0x00, 0x61, 0x62, 0x63, 0xF0, 0x00};
    const Bytes frame = BuildFrame(2, payload.data(), payload.size());
    // 0x02 + 0x06 + 0x00 + 0x61 + 0x62 + 0x63 + 0xF0 + 0x00 = 0x21E, and 0xFF - 0x1E = 0xE1.
    EXPECT_EQ(frame, (Bytes{0x7E, 0x02, 0x06, 0x00, 0x61, 0x62, 0x63, 0xF0, 0x00, 0xE1, 0xF3}));
    EXPECT_EQ(SenderChecksum(2, payload.data(), payload.size()), 0xE1);
    EXPECT_TRUE(ReceiverChecksumPasses(2, frame.data()));
}

TEST(Protocol, TheFirstPayloadByteNeverTravels) {
    const Bytes payload = {0x37, 0x41, 0x00};
    const Bytes frame = BuildFrame(9, payload.data(), payload.size());
    // 0x37 goes out as 0x00; 0x09 + 0x03 + 0x41 = 0x4D gives the checksum 0xB2.
    EXPECT_EQ(frame, (Bytes{0x7E, 0x09, 0x03, 0x00, 0x41, 0x00, 0xB2, 0xF3}));
}

TEST(Protocol, ChecksumOfZeroIsAcceptedWithoutTest) {
    // 0x02 + 0x03 + 0xFA + 0x00 = 0xFF, so K = 0x00.
    const Bytes payload = {0x00, 0xFA, 0x00};
    Bytes frame = BuildFrame(2, payload.data(), payload.size());
    EXPECT_EQ(frame[6], 0x00);
    frame[4] = 0x11; // whatever the body holds
    EXPECT_TRUE(ReceiverChecksumPasses(2, frame.data()));
}

TEST(Protocol, ReceiverRejectsAWrongChecksumButNotTheLastPayloadByte) {
    const Bytes payload = {0x00, 0x61, 0x62, 0x00};
    Bytes frame = BuildFrame(0, payload.data(), payload.size());
    frame[6] = 0x55; // last payload byte: not covered by the receiver's sum
    EXPECT_TRUE(ReceiverChecksumPasses(0, frame.data()));
    // The receiver does sum this byte, so changing it now makes the check fail.
    frame[4] ^= 0x01;
    EXPECT_FALSE(ReceiverChecksumPasses(0, frame.data()));
    // The receiver sums the first frame's section code, not the one in this frame.
    Bytes other = BuildFrame(3, payload.data(), payload.size());
    // The frame carries code 3 but is checked against 0, so the two sums differ by 3.
    EXPECT_FALSE(ReceiverChecksumPasses(0, other.data()));
}

TEST(Protocol, LongestRecordMakesA260ByteFrame) {
    Bytes payload(255, 0x41);
    payload[0] = 0x00;
    payload[254] = 0x00;
    // 255 payload bytes plus start, code, length, checksum and end make 260.
    const Bytes frame = BuildFrame(7, payload.data(), payload.size());
    ASSERT_EQ(frame.size(), 260u);
    EXPECT_EQ(static_cast<int>(frame.size()), MaxFrameSize);
    EXPECT_EQ(frame[2], 255);
    EXPECT_EQ(frame[259], FrameEnd);
    EXPECT_TRUE(ReceiverChecksumPasses(7, frame.data()));
}

TEST(Protocol, SectionCodeTableAndItsEdges) {
    // File codes 0 to 10 map to these device codes and back; values past the table pass through
    // unchanged both ways.
    const int device[] = {0, 9, 2, 10, 1, 3, 4, 5, 6, 7, 8};
    for (int file = 0; file < 11; ++file) {
        EXPECT_EQ(DeviceSectionCode(file), device[file]) << file;
        EXPECT_EQ(FileSectionCodeFromDevice(device[file]), file) << file;
    }
    EXPECT_EQ(DeviceSectionCode(11), 11);
    EXPECT_EQ(DeviceSectionCode(200), 200);
    EXPECT_EQ(FileSectionCodeFromDevice(11), 11);
    EXPECT_EQ(FileSectionCodeFromDevice(255), 255);
}

TEST(Protocol, ByteValues) {
    EXPECT_EQ(RequestByte, 0x5C);
    EXPECT_EQ(FrameStart, 0x7E);
    EXPECT_EQ(FrameEnd, 0xF3);
    EXPECT_EQ(EndOfTransfer, 0xF5);
}

} // namespace
} // namespace q415v
