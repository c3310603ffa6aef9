#pragma once

#include "platform/qt/dialog_template.h"

namespace q415v {

// Control ids of the message box templates.
namespace message_box_id {
inline constexpr int kButton1 = 1;
inline constexpr int kButton2 = 2;
inline constexpr int kButton3 = 3;
inline constexpr int kIcon = 1101;
inline constexpr int kMessage = 1102;
} // namespace message_box_id

// Template 180: every question, error and result message.
const DialogTemplate& SmallMessageBoxTemplate();
// Template 205: the tall prompt that starts a transfer.
const DialogTemplate& LargeMessageBoxTemplate();

} // namespace q415v
