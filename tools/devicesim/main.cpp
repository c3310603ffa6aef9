// devicesim: plays the handheld device on a pseudo-terminal, so that q415v can be tried and
// tested without hardware. It prints the terminal to open as its first line of output.

#include "data/section_file.h"
#include "link/protocol.h"
#include "platform/app_paths.h"
#include "platform/pseudo_terminal.h"
#include "tools/devicesim/record_edits.h"
#include "tools/devicesim/section_records.h"
#include "tools/devicesim/serve_mode.h"
#include "tools/devicesim/simulated_device.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace q415v {
namespace {

// The exit statuses the usage text promises: finished, failed transfer, usage or file error.
constexpr int ExitSuccess = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

const char* const Usage =
    "usage: devicesim receive [--out FILE] [options]\n"
    "       devicesim send (FILE... | --section SELECTOR) [options]\n"
    "       devicesim serve --dir DIR [--section SELECTOR] [options]\n"
    "\n"
    "Opens a pseudo-terminal, prints the path of the terminal that q415v should open as its\n"
    "serial port, and plays the device for one transfer:\n"
    "  receive  asks for every record and stores the section received (in the data\n"
    "           directory, or in FILE with --out) once the program has sent its end run\n"
    "  send     answers every request with a record of the section file, then the end run\n"
    "           (SELECTOR 1 to 11 names the section file in the data directory); several\n"
    "           FILEs are sent one after the other, as a device sends its whole memory\n"
    "  serve    plays the device for every transfer the program starts, until stopped:\n"
    "           keeps the sections it receives in DIR and sends the one named by\n"
    "           --section, else the one it received last, else the first file in DIR,\n"
    "           else a small sample memo section\n"
    "\n"
    "options:\n"
    "  --fast               no 4800-baud pacing: bytes go as fast as the terminal takes them\n"
    "  --fault NAME[@N]     inject a fault at record N (zero-based, default 0): bad-checksum,\n"
    "                       other-section, garbage, cut-short, late, no-end, silent,\n"
    "                       hangup (closes the line as a pulled cable does), flood (sends\n"
    "                       the remaining records and the end run without being asked),\n"
    "                       give-up (ten end bytes, as a device that gives up), noise (an\n"
    "                       answer of end bytes and noise; the record follows next time)\n"
    "  --late-ms MS         how late a late answer comes (default 1500)\n"
    "  --end-on-request     send the end run in answer to a request, not after the last frame\n"
    "  --end-run N          end bytes after the last record (default 20; 1 as some devices do)\n"
    "  --patience-ms MS     give up when the program stays silent this long (default 60000)\n"
    "  --busy-ms MS         a slow device: busy MS milliseconds after each byte it reads, it\n"
    "                       loses the bytes that come meanwhile (see bytepause in the README)\n"
    "  --add FIELDS         send and serve: add a record (fields separated by |) at the end\n"
    "  --change N:FIELDS    send and serve: replace record N (from 1) with these fields\n"
    "  --delete N           send and serve: delete record N (from 1)\n"
    "                       (edits are made in the order given, before the device sends;\n"
    "                       serve makes them once and keeps the edited section)\n"
    "  --help               show this text\n"
    "\n"
    "exit status: 0 transfer finished, 1 transfer failed, 2 usage or file error\n";

// The parsed command line; selector stays 0 when --section is absent, and out and dir stay empty
// unless their mode allowed them.
struct Arguments {
    std::string mode;
    std::vector<std::string> files;
    std::string out;
    std::string dir;
    int selector = 0;
    DeviceOptions options;
    std::vector<RecordEdit> edits;
};

// The running device, set before the signal handlers are installed so that Ctrl+C or SIGTERM can
// stop it.
SimulatedDevice* g_device = nullptr;

// Does nothing before g_device is set; afterwards it only calls Stop on the device.
extern "C" void StopDevice(int) {
    if (g_device != nullptr) {
        g_device->Stop();
    }
}

// Accepts only a whole decimal number from 0 to 10000000: "1500" passes, while "1500ms", "" and
// "-1" fail, and value is left unchanged on failure.
bool ParseNumber(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 10000000) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// Splits NAME@N: "late@4" sets faultRecord 4 and looks up "late"; without @ the record is 0 and
// substr(0, npos) passes the whole text as the name.
bool ParseFault(const std::string& text, DeviceOptions& options) {
    const std::size_t at = text.find('@');
    int record = 0;
    if (at != std::string::npos && !ParseNumber(text.c_str() + at + 1, record)) {
        return false;
    }
    options.faultRecord = static_cast<unsigned>(record);
    return ParseDeviceFault(text.substr(0, at), options.fault);
}

// Parses the command line; false with a message on stderr for anything it does not know.
bool ParseArguments(int argc, char** argv, Arguments& args) {
    // A mode must come first; no argument at all is a usage error.
    if (argc < 2) {
        return false;
    }
    args.mode = argv[1];
    if (args.mode != "send" && args.mode != "receive" && args.mode != "serve") {
        return false;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that takes a value is only recognised when a value follows; otherwise it falls
        // through to the final else and is refused.
        const bool hasValue = i + 1 < argc;
        bool good = true;
        if (arg == "--fast") {
            args.options.paced = false;
        } else if (arg == "--end-on-request") {
            args.options.endRunOnRequest = true;
        } else if (arg == "--out" && hasValue && args.mode == "receive") {
            args.out = argv[++i];
        } else if (arg == "--dir" && hasValue && args.mode == "serve") {
            args.dir = argv[++i];
        } else if (arg == "--section" && hasValue && args.mode != "receive") {
            good = ParseNumber(argv[++i], args.selector) && args.selector >= 1 &&
                   args.selector <= LinkSectionCount;
        } else if (arg == "--fault" && hasValue) {
            good = ParseFault(argv[++i], args.options);
        } else if (arg == "--late-ms" && hasValue) {
            good = ParseNumber(argv[++i], args.options.lateMs);
        } else if (arg == "--busy-ms" && hasValue) {
            good = ParseNumber(argv[++i], args.options.busyMs);
        } else if (arg == "--end-run" && hasValue) {
            // The end run is limited to 1 to 255 bytes.
            good = ParseNumber(argv[++i], args.options.endRunBytes) &&
                   args.options.endRunBytes >= 1 && args.options.endRunBytes <= 255;
        } else if (arg == "--patience-ms" && hasValue) {
            good = ParseNumber(argv[++i], args.options.patienceMs);
        } else if ((arg == "--add" || arg == "--change" || arg == "--delete") && hasValue &&
                   args.mode != "receive") {
            // The edit is appended before it is parsed, so ParseRecordEdit fills it in place; the
            // edit kind is the option name without its dashes.
            args.edits.emplace_back();
            good = ParseRecordEdit(arg.substr(2), argv[++i], args.edits.back());
        } else if (args.mode == "send" && arg[0] != '-') {
            args.files.push_back(arg);
        } else {
            good = false;
        }
        if (!good) {
            std::fprintf(stderr, "devicesim: bad argument: %s\n", arg.c_str());
            return false;
        }
    }
    if (args.mode == "serve") {
        return !args.dir.empty();
    }
    // Send needs files or --section but not both: with files and no selector the two sides differ
    // and the result is true, while both or neither make them equal.
    return args.mode == "receive" || args.files.empty() != (args.selector == 0);
}

// Loads one section file, applies every edit to it and plays the device sending it; load or edit
// errors count as a usage error (2), an unfinished send as a failure (1).
int SendOne(SimulatedDevice& device, const std::string& path,
            const std::vector<RecordEdit>& edits) {
    SectionRecords records;
    std::string error;
    if (!LoadSectionRecords(path, records, error) || !ApplyRecordEdits(edits, records, error)) {
        std::fprintf(stderr, "devicesim: %s\n", error.c_str());
        return ExitUsage;
    }
    // The device is told the link's section code, derived from the file's section code.
    const bool sent = device.Send(DeviceSectionCode(records.fileSectionCode), records.payloads);
    std::fprintf(stderr, "devicesim: %s %zu records of section file code %d\n",
                 sent ? "sent" : "did not finish sending", records.payloads.size(),
                 records.fileSectionCode);
    return sent ? ExitSuccess : ExitFailed;
}

int PlaySend(SimulatedDevice& device, const Arguments& args) {
    if (args.files.empty()) {
        return SendOne(device, SectionFilePath(args.selector), args.edits);
    }
    // Files go out in the given order, each with the same edits; the first status other than
    // success stops the run.
    for (const std::string& path : args.files) {
        if (const int status = SendOne(device, path, args.edits); status != ExitSuccess) {
            return status;
        }
    }
    return ExitSuccess;
}

int PlayReceive(SimulatedDevice& device, const Arguments& args) {
    const DeviceReceipt receipt = device.Receive();
    if (!receipt.Complete()) {
        std::fprintf(stderr, "devicesim: receive failed after %zu records (end run of %d)\n",
                     receipt.payloads.size(), receipt.endBytes);
        return ExitFailed;
    }
    // A complete transfer with no records succeeds but stores nothing, so no file is overwritten.
    if (receipt.payloads.empty()) {
        std::fprintf(stderr, "devicesim: received an empty section; nothing stored\n");
        return ExitSuccess;
    }
    SectionRecords records{FileSectionCodeFromDevice(receipt.deviceSectionCode), receipt.payloads};
    // Without --out the section goes to its file in the data directory, the selector being the
    // file section code plus 1.
    const std::string path =
        args.out.empty() ? SectionFilePath(records.fileSectionCode + 1) : args.out;
    if (!StoreSectionRecords(path, records)) {
        std::fprintf(stderr, "devicesim: cannot write %s\n", path.c_str());
        return ExitUsage;
    }
    std::fprintf(stderr, "devicesim: received %zu records, stored in %s\n", records.payloads.size(),
                 path.c_str());
    return ExitSuccess;
}

int PlayServe(SimulatedDevice& device, int masterFd, const Arguments& args) {
    if (!MakeDirectories(args.dir)) {
        std::fprintf(stderr, "devicesim: cannot create %s\n", args.dir.c_str());
        return ExitUsage;
    }
    // The server gets the master side, the directory, the chosen selector (0 for none) and the
    // edits; after Run returns, serve exits 0 whatever happened.
    DeviceServer server(device, masterFd, {args.dir, args.selector, args.edits});
    server.Run();
    return ExitSuccess;
}

int Run(int argc, char** argv) {
    // --help is honoured anywhere on the line, even after a bad argument, before any parsing.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return ExitSuccess;
        }
    }
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    PseudoTerminal terminal;
    if (!terminal.Open()) {
        std::perror("devicesim: cannot open a pseudo-terminal");
        return ExitUsage;
    }
    // The program refuses a port that another process has open: leave the terminal to it.
    terminal.ReleaseSlave();
    // The slave path goes out first and is flushed at once, so a script reading stdout can open it
    // while the device waits.
    std::printf("%s\n", terminal.SlavePath().c_str());
    std::fflush(stdout);
    // The device works on the master side; SIGINT and SIGTERM are routed to it only after g_device
    // points at it.
    SimulatedDevice device(terminal.MasterFd(), args.options);
    g_device = &device;
    std::signal(SIGINT, StopDevice);
    std::signal(SIGTERM, StopDevice);
    if (args.mode == "serve") {
        return PlayServe(device, terminal.MasterFd(), args);
    }
    // Any mode other than serve or send here is receive, as ParseArguments admitted only these
    // three.
    return args.mode == "send" ? PlaySend(device, args) : PlayReceive(device, args);
}

} // namespace
} // namespace q415v

int main(int argc, char** argv) {
    return q415v::Run(argc, argv);
}
