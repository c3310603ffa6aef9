#pragma once

#include "platform/port_holders.h"

#include <cstddef>
#include <optional>

namespace q415v {

// The program's one serial connection to the device: a single process-wide port on a POSIX
// terminal device (real port or pseudo-terminal), 4800 baud 8N2, DTR and RTS raised.
// Reads never block; every byte written alone is followed by a pause of more than one
// millisecond, a block of bytes is paced by the line.
// The port is held alone: a port that another process already has open is refused, and while
// it is open the lock file of Linux serial tools, TIOCEXCL and flock keep others off it.

// Closes an open port, then opens and configures COM<number> (1 to 4, resolved by
// PortDevicePath). True when the port is open afterwards. When another process holds the
// port, holder (if given) names it; otherwise its pid is 0.
bool OpenPort(int number, PortHolder* holder = nullptr);
// Same, on an explicit device path (command-line use and tests). Only a terminal device is
// accepted: anything else (a plain file, a directory) fails like an absent port.
bool OpenPortPath(const char* devicePath, PortHolder* holder = nullptr);
// Who holds the port at devicePath, by the look-up OpenPortPath makes before it opens: another
// process that has the device open, else the live owner of its lock file. Nothing when no one
// does, or when the path is no character device.
std::optional<PortHolder> PortHeldBy(const char* devicePath);
void ClosePort();
bool PortIsOpen();
// True once the open port hung up or failed with an I/O error (cable pulled, USB adapter
// removed, the other end of a pseudo-terminal closed): nothing more will come through it.
// Reads then return nothing and writes are dropped, without waiting.
bool PortLost();
// Number of received bytes waiting; 0 when closed.
int BytesWaiting();
// Next waiting byte, or 0 when none waits or the port is closed. Never blocks.
unsigned char ReadByte();
// Reads up to count waiting bytes in one call and returns how many it read; 0 when none
// waits or the port is closed. Never blocks.
std::size_t ReadBytes(unsigned char* bytes, std::size_t count);
// Writes the byte when the port is open, then WaitTicks(1) in every case. A line that takes
// no byte for a second (a stalled pseudo-terminal) loses the byte rather than hang the program.
void WriteByte(unsigned char byte);
// Writes the bytes as one block when the port is open. The line's own rate (11 bit times a
// byte at 4800 8N2, more than the millisecond pause WriteByte makes) spaces them, so the call
// only queues them and does not pause per byte. With pauseMs above 0, each byte first leaves
// the port and then pauseMs more pass, for a device that loses bytes sent back to back. A line
// that takes no byte for a second loses the rest rather than hang the program.
void WriteBytes(const unsigned char* bytes, std::size_t count, unsigned int pauseMs = 0);
// Returns once the bytes written so far have left the port, or the queue stopped shrinking
// for a second, or the port is closed or lost.
void DrainOutput();
// Returns once the millisecond tick counter has advanced by more than ms. The thread sleeps
// until the tick that ends the wait instead of spinning on the counter.
void WaitTicks(unsigned int ms);
// Sleeps until at least count bytes (1 to 255) are waiting on the open port, the port is lost
// or timeoutMs passed. Returns at once when the port is closed or lost.
void WaitForInput(int timeoutMs, int count = 1);
// The file descriptor of the open port, or -1 (for event loops that watch it).
int PortDescriptor();

} // namespace q415v
