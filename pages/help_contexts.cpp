/*
 * Maps the shown page's index to its help context, and a context to its anchor in the HTML help;
 * anything unmatched falls back to the contents.
 */
#include "pages/help_contexts.h"

namespace q415v {

unsigned HelpContextForPage(int page) {
    switch (page) {
    case 0:
        return kHelpExchange;
    case 1:
        return kHelpEditor;
    case 2:
        return kHelpSettings;
    default:
        return kHelpContents;
    }
}

std::string HelpAnchor(unsigned context) {
    switch (context) {
    case kHelpExchange:
        return "exchange";
    case kHelpEditor:
        return "editor";
    case kHelpSettings:
        return "settings";
    default:
        return "contents";
    }
}

} // namespace q415v
