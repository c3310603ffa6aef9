/*
 * Fills the context-menu labels from one language's profile texts; a missing text leaves the
 * missing-text word.
 */
#include "texts/edit_menu_texts.h"

#include "texts/text_keys.h"
#include "texts/ui_texts.h"

namespace q415v {

EditMenuTexts EditMenuTextsIn(InterfaceLanguage language) {
    const auto text = [language](const char* key) { return UiText(language, key); };
    // The braced values follow the struct's member order, undo first and selectAll last.
    return {text(text_key::kMenuUndo),   text(text_key::kMenuCut),
            text(text_key::kMenuCopy),   text(text_key::kMenuPaste),
            text(text_key::kMenuDelete), text(text_key::kMenuSelectAll)};
}

} // namespace q415v
