#pragma once

namespace q415v {

// The program's one serial connection to the device: a single process-wide port on a POSIX
// terminal device (real port or pseudo-terminal), 4800 baud 8N2, DTR and RTS raised.
// Reads never block; every written byte is followed by a pause of more than one millisecond.
// The port is held exclusively (TIOCEXCL and flock): another program cannot open it meanwhile.

// Closes an open port, then opens and configures COM<number> (1 to 4, resolved by
// PortDevicePath). True when the port is open afterwards.
bool OpenPort(int number);
// Same, on an explicit device path (command-line use and tests). Only a terminal device is
// accepted: anything else (a plain file, a directory) fails like an absent port.
bool OpenPortPath(const char* devicePath);
void ClosePort();
bool PortIsOpen();
// Number of received bytes waiting; 0 when closed.
int BytesWaiting();
// Next waiting byte, or 0 when none waits or the port is closed. Never blocks.
unsigned char ReadByte();
// Writes the byte when the port is open, then WaitTicks(1) in every case. A line that takes
// no byte for a second (a stalled pseudo-terminal) loses the byte rather than hang the program.
void WriteByte(unsigned char byte);
// Returns once the millisecond tick counter has advanced by more than ms. The thread sleeps
// until the tick that ends the wait instead of spinning on the counter.
void WaitTicks(unsigned int ms);
// Blocks until a byte is waiting on the open port or about timeoutMs passed (no spinning
// in the wait loops). Returns at once when the port is closed.
void WaitForInput(int timeoutMs);
// The file descriptor of the open port, or -1 (for event loops that watch it).
int PortDescriptor();

} // namespace q415v
