#pragma once

#include "boxes/message_box.h"
#include "boxes/sync_conflict_box.h"

#include <QFont>
#include <string>

namespace q415v {

// The one way every window runs a modal box. The program runs the real windows; a test puts
// its own runner in place and answers without a modal loop.
class ModalBoxRunner {
public:
    virtual ~ModalBoxRunner() = default;
    // Returns the box's result: 1, 2 or 7.
    virtual int RunMessageBox(LinkMessageBox& box, const MessageBoxParams& params) = 0;
    virtual void RunAboutBox(const QFont& font, const std::string& titleLine) = 0;
    // True when the user accepted the box's choices; the modal box by default.
    virtual bool RunConflictBox(SyncConflictBox& box);
};

// Releases the mouse capture and runs box with params; returns its result.
int RunMessageBox(LinkMessageBox& box, const MessageBoxParams& params);

// Releases the mouse capture and runs the About box with the interface font and its title line
// (both in the caller's hands: the caption tables and fonts belong to the application).
void RunAboutBox(const QFont& font, const std::string& titleLine);

// Releases the mouse capture and runs the sync's conflict box; true when it was accepted.
bool RunConflictBox(SyncConflictBox& box);

// Puts runner in place of the modal one; nullptr puts the modal one back.
void SetModalBoxRunner(ModalBoxRunner* runner);

// Puts a runner in place for one scope (a test's).
class ScopedModalBoxRunner {
public:
    explicit ScopedModalBoxRunner(ModalBoxRunner& runner) { SetModalBoxRunner(&runner); }
    ~ScopedModalBoxRunner() { SetModalBoxRunner(nullptr); }
    ScopedModalBoxRunner(const ScopedModalBoxRunner&) = delete;
    ScopedModalBoxRunner& operator=(const ScopedModalBoxRunner&) = delete;
};

} // namespace q415v
