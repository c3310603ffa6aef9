#pragma once

#include "tools/devicesim/simulated_device.h"

#include <string>

namespace q415v {

// A memo as it follows the length byte: the per-record byte, title, separator, body.
inline RecordBytes Memo(const std::string& title, const std::string& body = "TEXT") {
    RecordBytes payload{0x00};
    payload.insert(payload.end(), title.begin(), title.end());
    payload.push_back(0xF0);
    payload.insert(payload.end(), body.begin(), body.end());
    payload.push_back(0x00);
    return payload;
}

} // namespace q415v
