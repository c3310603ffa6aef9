/*
 * Builds a UID from a 64-bit FNV-1a hash over all field bytes and counts each hash in m_seen.
 * Repeated content gets the suffixes -2, -3 and so on.
 */
#include "exchange/record_uid.h"

#include <cstdio>

namespace q415v {

std::string RecordUids::Next(const ExchangeFields& fields) {
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (const std::string& field : fields) {
        for (const char c : field) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        // The 0x1F separator after each field keeps {"ab", ""} and {"a", "b"} apart.
        hash = (hash ^ 0x1Fu) * 1099511628211ull;
    }
    const std::size_t copy = ++m_seen[hash];
    char uid[64];
    std::snprintf(uid, sizeof uid, "q415v-%d-%016llx", m_selector,
                  static_cast<unsigned long long>(hash));
    return copy == 1 ? std::string(uid) : std::string(uid) + "-" + std::to_string(copy);
}

} // namespace q415v
