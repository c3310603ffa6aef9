/*
 * Reads the X server's keyboard setup through XKB and switches its active group over a display
 * connection the object owns from Open until it is destroyed. Groups first reads the layout and
 * variant lists recorded on the root window and falls back to the symbols name of the compiled
 * keymap. InstalledLayouts maps each group to a SystemLayout, while ActiveLayout, ActivateLayout
 * and CapsLockOn read or lock the server's keyboard state.
 */
#include "platform/xkb/xkb_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace q415v {
namespace {

// The layouts and variants that setxkbmap (and desktops) record on the root window; empty
// where none are recorded.
std::vector<XkbGroup> GroupsFromRootProperty(Display* display) {
    // With only_if_exists True the atom is not created, so None means no program has ever recorded
    // the rules names.
    const Atom atom = XInternAtom(display, "_XKB_RULES_NAMES", True);
    if (atom == None) {
        return {};
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Reads at most 1024 longs (4096 bytes) of the property as a string. A longer value is cut
    // there, and Xlib allocates data, so it needs the XFree below.
    if (XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 1024, False, XA_STRING,
                           &type, &format, &count, &remaining, &data) != Success ||
        data == nullptr) {
        return {};
    }
    // rules, model, layouts, variants, options: strings one after the other.
    std::vector<std::string> fields;
    std::string field;
    for (unsigned long i = 0; i < count; ++i) {
        if (data[i] == 0) {
            fields.push_back(field);
            field.clear();
        } else {
            field.push_back(static_cast<char>(data[i]));
        }
    }
    // Keeps the text after the last zero byte, so a terminated final string adds an empty field.
    // The layouts are fields[2] and the variants fields[3].
    fields.push_back(field);
    XFree(data);
    if (fields.size() < 4) {
        return {};
    }
    return GroupsFromRulesNames(fields[2], fields[3]);
}

std::vector<XkbGroup> GroupsFromKeymap(Display* display) {
    XkbDescPtr desc = XkbAllocKeyboard();
    if (desc == nullptr) {
        return {};
    }
    std::vector<XkbGroup> groups;
    if (XkbGetNames(display, XkbSymbolsNameMask, desc) == Success && desc->names != nullptr &&
        desc->names->symbols != None) {
        if (char* symbols = XGetAtomName(display, desc->names->symbols)) {
            groups = GroupsFromSymbolsName(symbols);
            XFree(symbols);
        }
    }
    // True frees the description itself together with the names XkbGetNames filled in.
    XkbFreeKeyboard(desc, 0, True);
    return groups;
}

} // namespace

std::unique_ptr<XkbSystemKeyboard> XkbSystemKeyboard::Open(const char* displayName) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbLibraryVersion(&major, &minor)) {
        return nullptr;
    }
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) {
        return nullptr;
    }
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    // The constructor is private, so the pointer is built with new rather than make_unique.
    return std::unique_ptr<XkbSystemKeyboard>(new XkbSystemKeyboard(display));
}

XkbSystemKeyboard::~XkbSystemKeyboard() {
    XCloseDisplay(m_display);
}

std::vector<XkbGroup> XkbSystemKeyboard::Groups() {
    std::vector<XkbGroup> groups = GroupsFromRootProperty(m_display);
    // An empty result from the root window, with nothing recorded or no layouts, falls back to the
    // keymap's symbols name.
    return groups.empty() ? GroupsFromKeymap(m_display) : groups;
}

std::vector<SystemLayout> XkbSystemKeyboard::InstalledLayouts() {
    std::vector<SystemLayout> layouts;
    for (const XkbGroup& group : Groups()) {
        layouts.push_back(SystemLayoutForXkb(group.layout, group.variant));
    }
    return layouts;
}

int XkbSystemKeyboard::ActiveLayout() {
    XkbStateRec state{};
    if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success) {
        return -1;
    }
    // The group counts from 0, which is the same position it has in InstalledLayouts.
    return state.group;
}

bool XkbSystemKeyboard::ActivateLayout(int index) {
    // XKB has at most XkbNumKbdGroups groups; a higher index is refused before any request is
    // sent.
    if (index < 0 || index >= XkbNumKbdGroups) {
        return false;
    }
    if (!XkbLockGroup(m_display, XkbUseCoreKbd, static_cast<unsigned>(index))) {
        return false;
    }
    // XkbLockGroup only queues the request. XSync sends it and waits for the server, so the switch
    // has happened when this returns.
    XSync(m_display, False);
    return true;
}

std::optional<bool> XkbSystemKeyboard::CapsLockOn() {
    XkbStateRec state{};
    if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success) {
        return std::nullopt;
    }
    // Caps Lock shows up as the core Lock modifier among the locked modifiers.
    return (state.locked_mods & LockMask) != 0;
}

} // namespace q415v
