/*
 * Defines the single shared block that message box callers fill before each box.
 */
#include "pages/message_box_params.h"

namespace q415v {

MessageBoxParams g_messageBoxParams;

} // namespace q415v
