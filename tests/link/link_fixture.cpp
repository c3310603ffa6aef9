/*
 * SetUp gives each link test its own user profile, a fresh bench directory and the terminal's
 * slave end opened through the serial port layer; TearDown undoes this in reverse, stopping the
 * device first. Helpers build payloads and device options.
 */
#include "tests/link/link_fixture.h"

#include "platform/serial_port.h"
#include "tests/support/temp_profile.h"

namespace q415v {

void LinkFixture::SetUp() {
    // A profile of the test's own, before anything reads one: the user's own never applies.
    test::ResetUserProfile();
    Enter((std::filesystem::temp_directory_path() / "q415v-link-XXXXXX").string());
    // A failed ASSERT in Enter returned only from Enter; stopping here keeps the port from being
    // opened without a terminal.
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(OpenPortPath(m_terminal.SlavePath().c_str()));
}

void LinkFixture::TearDown() {
    FinishDevice();
    ClosePort();
    Leave();
}

RecordBytes Payload(std::size_t length, unsigned char fill) {
    RecordBytes payload(length, fill);
    // For length 1 both ends are the same single zero byte.
    payload.front() = 0x00;
    payload.back() = 0x00;
    return payload;
}

std::vector<RecordBytes> MakePayloads(unsigned count, unsigned seed, unsigned maxLength) {
    std::vector<RecordBytes> payloads;
    for (unsigned i = 0; i < count; ++i) {
        // With seed 0 and maxLength 255, record 0 has length 1, record 1 length 38, record 7
        // length 1 + 259 % 255 = 5.
        const std::size_t length = 1 + (i * 37 + seed) % maxLength;
        RecordBytes payload = Payload(length, static_cast<unsigned char>(0x41 + i % 26));
        if (length > 2) {
            payload[1] = static_cast<unsigned char>(i); // a body that differs per record
        }
        payloads.push_back(std::move(payload));
    }
    return payloads;
}

DeviceOptions Fast(DeviceFault fault, unsigned record) {
    DeviceOptions options;
    options.paced = false;
    options.fault = fault;
    options.faultRecord = record;
    options.patienceMs = 5000;
    return options;
}

} // namespace q415v
