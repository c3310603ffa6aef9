#pragma once

#include "exchange/exchange_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// vCard 4.0 (RFC 6350) for the two telephone books (selectors 1 and 2), one card per record.
// Personal: name FN, telephone TEL;TYPE=voice, mobile TEL;TYPE=cell, address ADR, note NOTE.
// Business: name FN, organisation ORG, telephone TEL;TYPE=work,voice, fax TEL;TYPE=work,fax,
// address ADR;TYPE=work, note NOTE.

bool IsVCardSection(int selector);

// The cards, CRLF line ends, long lines folded at 75 octets.
std::string WriteVCards(const std::vector<ExchangeFields>& records, int selector);

// Cards of vCard 2.1, 3.0 or 4.0 as records of the section. A property the section has no
// field for, or a second value for a field already filled, is named in the record's notes.
std::vector<ImportedRecord> ReadVCards(std::string_view utf8, int selector);

} // namespace q415v
