#pragma once

#include "tools/cli/cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace q415v {

// What one q415v-cli command line gave: its exit status and both output streams.
struct CliResult {
    int status;
    std::string out;
    std::string err;
};

inline CliResult Cli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace q415v
