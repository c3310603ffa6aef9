#pragma once

#include "platform/qt/dialog_template.h"

namespace q415v {

// The editor page, template 131: 316 x 158 dialog units. The section choice on the left, the
// record list with the command bar on the right, and the field group that the record view
// shows in the list's place. The pickers are not in it: the page adds them.
const DialogTemplate& EditorPageTemplate();

} // namespace q415v
