#!/usr/bin/python3
"""The exchange page driven through the accessibility bus, as a screen reader drives it.

Starts the program on a private Xvfb display inside a private D-Bus session with the AT-SPI
bus, finds the radio "receive from the device" by its accessible name, runs its Toggle action
(the only action Qt offers for a radio besides SetFocus) and expects the start button to read
the receive text; the send radio brings the send text back. Exits 77 (skipped) with a message
where Xvfb, D-Bus, at-spi2-core or python3-pyatspi is missing.

Usage: atspi_exchange_test.py PROGRAM TEXTS_INI
"""

import sys

from atspi_session import do_action, find, running_program, ui_texts, wait_for


def toggle(radio):
    do_action(radio, "Toggle")


def drive(program, texts_path):
    import pyatspi

    texts = ui_texts(texts_path)
    receive_radio, send_radio = texts["12"], texts["13"]
    send_text, receive_text = texts["40"], texts["41"]
    with running_program(program) as (app, _, _):
        radio = wait_for(f"the radio '{receive_radio}'",
                         lambda: find(app, "radio button", receive_radio), 10)
        wait_for(f"the start button reading '{send_text}'",
                 lambda: find(app, "push button", send_text), 10)
        toggle(radio)
        wait_for(f"the start button reading '{receive_text}'",
                 lambda: find(app, "push button", receive_text), 10)
        if not radio.getState().contains(pyatspi.STATE_CHECKED):
            raise AssertionError("the radio is not checked after its Toggle action")
        toggle(find(app, "radio button", send_radio))
        wait_for(f"the start button reading '{send_text}' again",
                 lambda: find(app, "push button", send_text), 10)
    print("the exchange page follows the radio checked through the accessibility bus")
    return 0


if __name__ == "__main__":
    sys.exit(__import__("atspi_session").run(__file__, __doc__, drive))
