#pragma once

#include "exchange/exchange_record.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace q415v {

// Identifiers for the cards and events of one export: the same for the same record content
// (so that importing an export again updates instead of doubling), and distinct for identical
// records, whose second and later copies are numbered in order.
class RecordUids {
public:
    explicit RecordUids(int selector) : m_selector(selector) {}
    std::string Next(const ExchangeFields& fields);

private:
    int m_selector;
    std::unordered_map<std::uint64_t, std::size_t> m_seen;
};

} // namespace q415v
