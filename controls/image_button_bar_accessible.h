#pragma once

namespace q415v {

// Makes every ImageButtonBar known to assistive technologies as a tool bar whose buttons are
// push buttons, each named by ImageButtonBar::SetButtonName, unavailable while disabled, and
// with a press action that clicks it. Safe to call more than once.
void InstallImageButtonBarAccessible();

} // namespace q415v
