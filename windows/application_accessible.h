#pragma once

namespace q415v {

// Lets assistive technologies find an open popup menu (a field's context menu) among the
// application's windows, where they look for what is on screen; Qt lists no popup there.
// Call before the application object exists, so that its accessible face is made this way.
void InstallApplicationAccessible();

} // namespace q415v
