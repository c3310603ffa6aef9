#pragma once

#include <span>

namespace q415v {

// One of the program's icons, decoded at build time: the pixels as Qt's PNG reader gives them
// (format is a QImage::Format of 32 bits a pixel, rows without padding).
struct IconPixels {
    const char* path; // as in the resource system, ":/icons/..."
    int width;
    int height;
    int format;
    const unsigned char* pixels;
};

// Every icon of icons.qrc, sorted by path (byte order).
std::span<const IconPixels> IconPixelTable();

} // namespace q415v
