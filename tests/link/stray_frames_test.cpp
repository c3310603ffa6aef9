/*
 * Checks when StrayFrameWatch reports a frame: only when the bytes dropped into it hold a whole
 * frame built by BuildFrame, with a matching checksum, at least one record byte, and the section
 * set by SetSection. Each parameterised case feeds one or more byte runs through Drop, calling
 * Restart between runs, then reads Found once at the end. Frame supplies the well-formed frame
 * that the cases cut, corrupt, re-section or put behind noise. Two standalone tests cover a frame
 * split over two Drop calls with no Restart between them, and a watch whose section was never set.
 */
#include "link/protocol.h"
#include "link/stray_frames.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

using Bytes = std::vector<unsigned char>;

// A well-formed memo frame (device section code 2) of a three-letter record.
Bytes Frame(unsigned char section = 2) {
    const Bytes payload = {0x00, 0x61, 0x62, 0x63, 0xF0, 0x00};
    // BuildFrame takes the section code as its own argument, so Frame(9) carries the same body as
    // Frame() under another section.
    return BuildFrame(section, payload.data(), payload.size());
}

// Concatenates the parts in order into one run, so noise can sit in front of a frame within a
// single drop.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct StrayCase {
    const char* name;
    // The watch is restarted before every drop except the first.
    std::vector<Bytes> drops; // dropped in this order, the watch restarted between them
    bool found;
};

void PrintTo(const StrayCase& c, std::ostream* os) {
    *os << c.name;
}

class StrayFrames : public ::testing::TestWithParam<StrayCase> {};

// The first drop goes in without Restart, and every later drop follows one, so a case with two
// drops always has an answer between them.
TEST_P(StrayFrames, OnlyAWholeWellFormedFrameOfTheSectionCounts) {
    StrayFrameWatch watch;
    watch.SetSection(2);
    bool first = true;
    for (const Bytes& drop : GetParam().drops) {
        if (!first) {
            watch.Restart();
        }
        first = false;
        watch.Drop(drop.data(), drop.size());
    }
    EXPECT_EQ(watch.Found(), GetParam().found);
}

// Flips the lowest bit of the byte just before the end byte and leaves the start, section and
// length bytes as they were, so the frame's own check is what has to reject it.
Bytes BadChecksum() {
    Bytes frame = Frame();
    frame[frame.size() - 2] ^= 0x01;
    return frame;
}

// Copies the half-open range [from, to) of the frame, which is taken by value.
Bytes Cut(Bytes frame, std::size_t from, std::size_t to) {
    return Bytes(frame.begin() + static_cast<long>(from), frame.begin() + static_cast<long>(to));
}

// cutShort keeps only bytes 0 to 8; splitAcrossAnAnswer drops bytes 0 to 4 and then bytes 5 to 10
// with a Restart between them; withoutRecordBytes is a frame shape whose length byte is 0.
INSTANTIATE_TEST_SUITE_P(
    Dropped, StrayFrames,
    ::testing::Values(
        StrayCase{"wholeFrame", {Frame()}, true},
        StrayCase{"behindNoiseAndEndBytes", {Join({{EndOfTransfer, 0x11, 0x7E}, Frame()})}, true},
        StrayCase{"noise", {{0x11, 0x22, FrameStart, 0x33, FrameEnd, 0x44}}, false},
        StrayCase{"badChecksum", {BadChecksum()}, false},
        StrayCase{"otherSection", {Frame(9)}, false},
        StrayCase{"cutShort", {Cut(Frame(), 0, 9)}, false},
        StrayCase{"withoutRecordBytes", {{FrameStart, 2, 0, 0, FrameEnd}}, false},
        // The rest of a frame dropped in a later read counts only without an answer between.
        StrayCase{"splitAcrossAnAnswer", {Cut(Frame(), 0, 5), Cut(Frame(), 5, 11)}, false}),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return info.param.name; });

// The same split at byte 5 as splitAcrossAnAnswer, but with no Restart, so the watch joins both
// drops and Found turns true only after the second one.
TEST(StrayFramesTest, AFrameSplitAcrossDropsWithoutAnAnswerBetweenCounts) {
    StrayFrameWatch watch;
    watch.SetSection(2);
    const Bytes frame = Frame();
    watch.Drop(frame.data(), 5);
    EXPECT_FALSE(watch.Found());
    watch.Drop(frame.data() + 5, frame.size() - 5);
    EXPECT_TRUE(watch.Found());
}

// SetSection is never called, so the Frame(9) that the otherSection case rejects still counts
// here.
TEST(StrayFramesTest, BeforeTheFirstFrameAnySectionCounts) {
    StrayFrameWatch watch;
    const Bytes frame = Frame(9);
    watch.Drop(frame.data(), frame.size());
    EXPECT_TRUE(watch.Found());
}

} // namespace
} // namespace q415v
