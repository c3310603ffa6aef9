/*
 * Tests how a COM number from 1 to 4 becomes a device path: an environment override, then the
 * profile's [Ports] section, then the listed serial ports, then /dev/ttyS. The suite writes one
 * profile for all its tests, pointed to by Q415V_PROFILE, with a pseudo-terminal behind COM3 so
 * that a port can really be opened.
 */
#include "platform/port_names.h"
#include "platform/serial_port.h"
#include "tests/support/pty_pair.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace q415v {
namespace {

class PortNamesTest : public ::testing::Test {
protected:
    // The profile path is taken at the profile's first use: set it before any test runs.
    static void SetUpTestSuite() {
        s_pty = std::make_unique<test::PtyPair>();
        char dir[] = "/tmp/q415v_port_names.XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        s_profile = std::string(dir) + "/q415v.ini";
        setenv("Q415V_PROFILE", s_profile.c_str(), 1);
        // CR LF line endings, a lower-case key with spaces around the equals sign and an empty
        // COM4 entry all go through the profile's parsing.
        std::ofstream(s_profile, std::ios::binary)
            << "[interface]\r\ncom=1\r\n[Ports]\r\ncom2 = /dev/ttyAMA7\r\nCOM3="
            << s_pty->SlavePath() << "\r\nCOM4=\r\n";
    }
    static void TearDownTestSuite() {
        ClosePort();
        unlink(s_profile.c_str());
        // The directory is the profile path up to its last slash, as made by mkdtemp above.
        rmdir(s_profile.substr(0, s_profile.rfind('/')).c_str());
        s_pty.reset();
    }

    static inline std::unique_ptr<test::PtyPair> s_pty;
    static inline std::string s_profile;
};

TEST_F(PortNamesTest, TheProfileNamesThePort) {
    // The key "com2 = " matches COM2 despite its case and spaces.
    EXPECT_EQ(PortDevicePath(2), "/dev/ttyAMA7");
    EXPECT_EQ(PortDevicePath(3), s_pty->SlavePath());
    ASSERT_TRUE(OpenPort(3));
    EXPECT_TRUE(PortIsOpen());
    ClosePort();
}

TEST_F(PortNamesTest, WithoutAProfileEntryTheListedPortsAnswer) {
    // COM1 is absent from the profile and COM4 empty there.
    EXPECT_EQ(PortDevicePath(1), FallbackPortPath(1, ListSerialPorts()));
    // The empty COM4 entry counts as no entry; comparing with the fallback over the same list
    // keeps the test independent of this machine's ports.
    EXPECT_EQ(PortDevicePath(4), FallbackPortPath(4, ListSerialPorts()));
}

TEST_F(PortNamesTest, AnEnvironmentOverrideComesBeforeTheProfile) {
    setenv("Q415V_COM2", s_pty->SlavePath().c_str(), 1);
    const PortChoice overridden = ResolvePort(2);
    unsetenv("Q415V_COM2");
    EXPECT_EQ(overridden.path, s_pty->SlavePath());
    EXPECT_EQ(overridden.origin, PortOrigin::environment);
    // With the variable removed, the profile's entry answers again.
    const PortChoice configured = ResolvePort(2);
    EXPECT_EQ(configured.path, "/dev/ttyAMA7");
    EXPECT_EQ(configured.origin, PortOrigin::profile);
    // An empty override is no override.
    setenv("Q415V_COM3", "", 1);
    EXPECT_EQ(PortDevicePath(3), s_pty->SlavePath());
    unsetenv("Q415V_COM3");
}

TEST_F(PortNamesTest, FallbackTakesTheNthListedPortThenTtyS) {
    const std::vector<std::string> listed = {"/dev/ttyUSB0", "/dev/ttyS0"};
    EXPECT_EQ(FallbackPortPath(1, listed), "/dev/ttyUSB0");
    EXPECT_EQ(FallbackPortPath(2, listed), "/dev/ttyS0");
    // Past the end of the list the fallback is /dev/ttyS with the number less one, so 3 gives
    // ttyS2 even though ttyS0 is listed.
    EXPECT_EQ(FallbackPortPath(3, listed), "/dev/ttyS2");
    EXPECT_EQ(FallbackPortPath(4, {}), "/dev/ttyS3");
    EXPECT_EQ(FallbackPortPath(1, {}), "/dev/ttyS0");
}

TEST_F(PortNamesTest, NumbersOutsideOneToFourNameNoPort) {
    for (int number : {-1, 0, 5, 100}) {
        // Each number outside 1 to 4 yields an empty path, and the open fails without leaving a
        // port open.
        EXPECT_EQ(PortDevicePath(number), "") << number;
        EXPECT_EQ(FallbackPortPath(number, {"/dev/ttyUSB0"}), "") << number;
        EXPECT_FALSE(OpenPort(number)) << number;
        EXPECT_FALSE(PortIsOpen());
    }
}

TEST_F(PortNamesTest, UsbAdaptersComeFirstThenByNameWithNumbersByValue) {
    const std::vector<ListedPort> listed = {{"/dev/ttyS10", false}, {"/dev/ttyUSB1", true},
                                            {"/dev/ttyS2", false},  {"/dev/ttyUSB10", true},
                                            {"/dev/ttyACM0", true}, {"/dev/ttyUSB2", true},
                                            {"/dev/ttyAMA0", false}};
    // Ports flagged true come first; within each part names sort with their digits compared as
    // numbers, so ttyUSB2 precedes ttyUSB10 and ttyS2 precedes ttyS10.
    const std::vector<std::string> expected = {"/dev/ttyACM0",  "/dev/ttyUSB1", "/dev/ttyUSB2",
                                               "/dev/ttyUSB10", "/dev/ttyAMA0", "/dev/ttyS2",
                                               "/dev/ttyS10"};
    EXPECT_EQ(OrderSerialPorts(listed), expected);
}

} // namespace
} // namespace q415v
