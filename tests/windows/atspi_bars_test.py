#!/usr/bin/python3
"""Both button bars and the exchange page's progress bar as a screen reader meets them.

In each interface language: the main bar's five buttons and the exchange page's progress bar
are on the accessibility bus under their names; on the editor tab, so are the editor bar's
five buttons, Save unavailable until a section is loaded. Pressing the buttons through their
Press action acts as a click: the load's question answered, Toggle view turns to the record
view (its name follows), Insert puts the focus in a field, whose context menu (opened with the
Menu key through XTest) shows on the bus, named after its field, with the profile's texts, and
is found among the application's windows. Exits 77 (skipped) with a message where
Xvfb, openbox, D-Bus, at-spi2-core or python3-pyatspi is missing.

Usage: atspi_bars_test.py PROGRAM TEXTS_INI
"""

import sys

from atspi_session import (do_action, find, find_all, press_key, running_program, ui_texts,
                           wait_for)

MENU_KEY = 0xFF67
ESCAPE_KEY = 0xFF1B

MAIN_BAR = ("52", "26", "27", "28", "29")
EDITOR_BAR = ("73", "74", "75", "76", "77")


def names_of_bar(app, keys, texts):
    """The push buttons of the tool bar whose first button has the first key's name."""
    first = texts[keys[0]]
    for bar in find_all(app, "tool bar"):
        names = [button.name for button in bar if button.getRoleName() == "push button"]
        if names and names[0] == first:
            return bar, names
    return None, []


def check_bar(app, keys, texts, what):
    expected = [texts[key] for key in keys]
    bar, names = wait_for(f"the {what} on the bus",
                          lambda: names_of_bar(app, keys, texts)[0] is not None and
                          names_of_bar(app, keys, texts), 10)
    if names != expected:
        raise AssertionError(f"the {what} reads {names}, not {expected}")
    return bar


def sensitive(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def drive_language(program, texts_path, language):
    import pyatspi
    from gi.repository import GLib

    texts = ui_texts(texts_path, language)
    shown_menus = []

    def on_showing(event):
        try:
            if event.source.getRoleName() == "popup menu" and event.detail1 == 1:
                shown_menus.append(event.source)
        except GLib.Error:
            pass  # an object that is gone already: a closed message box

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    with running_program(program, language, window_manager=True) as (app, _, display):
        check_bar(app, MAIN_BAR, texts, "main bar")
        progress = find(app, "progress bar")
        if progress is None or progress.name != texts["63"]:
            raise AssertionError(f"the progress bar is named {progress and progress.name!r}, "
                                 f"not {texts['63']!r}")
        do_action(wait_for("the editor tab", lambda: find(app, "page tab", texts["14"]), 10),
                  "Press")
        bar = wait_for("the editor bar", lambda: names_of_bar(app, EDITOR_BAR, texts)[0], 10)
        check_bar(app, EDITOR_BAR, texts, "editor bar")
        save = bar[0]
        if sensitive(save):
            raise AssertionError("Save is available before a section is loaded")
        # Loading a section that has no file asks whether to make an empty one: yes.
        do_action(find(app, "push button", texts["45"]), "Press")
        do_action(wait_for("the question's yes button",
                           lambda: find(app, "push button", texts["33"]), 10), "Press")
        wait_for("Save available after the load", lambda: sensitive(save), 10)
        # The record list makes its rows only when asked for one: a screen reader does not
        # walk 65,535 of them after a load.
        records = find(app, "list", texts["126"])
        if records is None or not records.getState().contains(pyatspi.STATE_MANAGES_DESCENDANTS):
            raise AssertionError("the record list does not say that it manages its rows")
        do_action(bar[4], "Press")
        wait_for("the toggle named back to the list",
                 lambda: bar[4].name == texts["78"], 10)
        do_action(bar[1], "Press")
        field = wait_for("a focused field", lambda: find_focused(app), 10)
        menu_texts = [texts[str(key)] for key in range(510, 516)]
        press_key(display, MENU_KEY)
        menu = wait_for("the context menu shown on the bus", lambda: shown_menus and shown_menus[-1], 10)
        items = [item.name for item in menu if item.getRoleName() == "menu item"]
        if items != menu_texts:
            raise AssertionError(f"the context menu reads {items}, not {menu_texts}")
        listed = find(app, "popup menu", field.name)
        if listed is None or [item.name for item in listed if item.getRoleName() == "menu item"] \
                != menu_texts:
            raise AssertionError("the open context menu is not among the application's windows")
        if menu.name != field.name:
            raise AssertionError(f"the context menu is named {menu.name!r}, not after its field "
                                 f"{field.name!r}")
        press_key(display, ESCAPE_KEY)
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
    print(f"both bars, the progress bar and the context menu are on the bus in language "
          f"{language}")


def find_focused(app):
    import pyatspi
    for text in find_all(app, "text"):
        if text.getState().contains(pyatspi.STATE_FOCUSED):
            return text
    return None


def drive(program, texts_path):
    for language in (0, 1):
        drive_language(program, texts_path, language)
    return 0


if __name__ == "__main__":
    sys.exit(__import__("atspi_session").run(__file__, __doc__, drive,
                                                            window_manager=True))
