// Turns the UTF-8 source of the installation profile into the 8-bit file the program reads,
// or checks that a committed 8-bit file still matches its source.
//
//   q415v_encode_profile SOURCE.utf8.ini OUTPUT.ini     writes OUTPUT.ini
//   q415v_encode_profile --check SOURCE.utf8.ini FILE   exit status 1 when FILE differs

#include "texts/interface_codec.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Encodes line by line so that a character the interface encoding lacks is named with its
// line number instead of silently disappearing from a text.
bool Encode(const std::string& source, const char* sourcePath, std::string& encoded) {
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(lines, line)) {
        ++number;
        const std::string bytes = q415v::Utf8ToInterface(line);
        if (q415v::InterfaceToUtf8(bytes) != line) {
            std::cerr << sourcePath << ":" << number
                      << ": character outside the interface encoding: " << line << "\n";
            ok = false;
        }
        encoded += bytes;
        encoded += '\n';
    }
    return ok;
}

int Write(const char* sourcePath, const char* outputPath) {
    std::string source;
    std::string encoded;
    if (!ReadFile(sourcePath, source)) {
        std::cerr << "cannot read " << sourcePath << "\n";
        return 1;
    }
    if (!Encode(source, sourcePath, encoded)) {
        return 1;
    }
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out << encoded;
    out.close();
    if (!out) {
        std::cerr << "cannot write " << outputPath << "\n";
        return 1;
    }
    return 0;
}

int Check(const char* sourcePath, const char* committedPath) {
    std::string source;
    std::string encoded;
    std::string committed;
    if (!ReadFile(sourcePath, source) || !ReadFile(committedPath, committed)) {
        std::cerr << "cannot read " << sourcePath << " or " << committedPath << "\n";
        return 1;
    }
    if (!Encode(source, sourcePath, encoded)) {
        return 1;
    }
    if (encoded != committed) {
        std::cerr << committedPath << " is out of date with " << sourcePath
                  << "; run the build target update_profile and commit both files\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--check") == 0) {
        return Check(argv[2], argv[3]);
    }
    if (argc == 3) {
        return Write(argv[1], argv[2]);
    }
    std::cerr << "usage: q415v_encode_profile [--check] SOURCE.utf8.ini OUTPUT.ini\n";
    return 2;
}
