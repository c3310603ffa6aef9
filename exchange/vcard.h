#pragma once

#include "exchange/exchange_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// vCard 4.0 (RFC 6350) for the two telephone books (selectors 1 and 2), one card per record.
// Personal: name FN and N, telephone TEL;TYPE=voice, mobile TEL;TYPE=cell, address ADR, note
// NOTE. Business: name FN and N, organisation ORG, telephone TEL;TYPE=work,voice, fax
// TEL;TYPE=work,fax, address ADR;TYPE=work, note NOTE.

bool IsVCardSection(int selector);

// One card with VERSION, PRODID, the given UID, N and a never empty FN (a record without a
// name is labelled by its organisation or a number, and its N stays empty); CRLF line ends,
// long lines folded at 75 octets.
std::string WriteVCard(const ExchangeFields& fields, int selector, const std::string& uid);

// Cards of vCard 2.1, 3.0 or 4.0 as records of the section, handed to sink one by one.
// Quoted-printable and base64 values are decoded by their CHARSET. Of several numbers or
// addresses for one field the best fitting is kept (WORK in the business book, HOME in the
// personal one, PREF first); a property the section has no field for, or a value for a field
// already filled, is named in the record's notes.
void ReadVCards(std::string_view utf8, int selector, const ImportSink& sink);

} // namespace q415v
