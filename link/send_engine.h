#pragma once

#include "link/transfer_observer.h"

#include <cstdint>
#include <string>

namespace q415v {

// How long the sender waits for the device to ask for a record.
struct RequestLimits {
    std::uint32_t firstMs = 30000; // before the first record
    std::uint32_t laterMs = 5000;  // before each later record
};

// Profile key in [interface]: an extra pause in milliseconds after each byte sent, for a device
// that loses bytes sent back to back (0, the default, lets the line's rate alone space them).
inline constexpr const char* kBytePauseKey = "bytepause";
inline constexpr int kMaxBytePauseMs = 100;

// The extra pause that the profile asks for, limited to 0 .. kMaxBytePauseMs.
unsigned BytePauseFromProfile();

// Sends the records of the section file of selector to the device over the open port, with
// the profile's extra pause after each byte.
// True when every record and the end run went out. A lost line ends it at once as a failure,
// told to page through ReportFault. Only a regular file is sent.
bool SendSectionFile(TransferObserver& page, int selector);
// The same for the section file at path (tests and benchmarks), with bytePauseMs after each
// byte.
bool SendSectionFile(TransferObserver& page, const std::string& path,
                     const RequestLimits& limits = {}, unsigned bytePauseMs = 0);

// Waits for RequestByte, dispatching one window message per pass and sleeping while nothing
// comes. False on Stop, on the time limit, on the fourth batch of input that held no request,
// or when the port is lost.
bool WaitForRequest(TransferObserver& page, bool first, const RequestLimits& limits = {});

} // namespace q415v
