#pragma once

#include "platform/qt/dialog_template.h"

namespace q415v {

// The exchange page, template 129: 318 x 158 dialog units. Direction choice, start button and
// the transfer's progress on the left, the section choice on the right.
const DialogTemplate& ExchangePageTemplate();

} // namespace q415v
