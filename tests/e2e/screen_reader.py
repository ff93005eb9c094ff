#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Plays the part of a screen reader on the accessibility bus. "start" tells the session that a screen reader runs, as
# one does when it starts, so that programs started afterwards show themselves on the bus. The others find a control
# of the running game by its name, then press it, or say its description, or say what it is and whether it is checked,
# or what it is alone, or read it out: what it is, then the name of everything shown inside it, a line each:
#   screen_reader.py start | press "Юбка 3" | describe "Кукла" | checked "Юбка 3" | role "Ассортимент" | read "dollshop"
# Prints what it found and exits 0; exits 1 when the game or the control does not show within ten seconds.
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# These bindings warn that the action calls on an accessible object are deprecated; they are still how it offers them.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def start():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)
    print("started")
    return 0


# Only what shows on the screen: a closed window stays in the game's tree, hidden.
def find(accessible, name, depth=0):
    if accessible is None or depth > 12 or not accessible.get_state_set().contains(Atspi.StateType.SHOWING):
        return None
    if accessible.get_name() == name:
        return accessible
    for index in range(accessible.get_child_count()):
        found = find(accessible.get_child_at_index(index), name, depth + 1)
        if found is not None:
            return found
    return None


def names_inside(accessible, depth=0):
    names = []
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None or depth > 12 or not child.get_state_set().contains(Atspi.StateType.SHOWING):
            continue
        if child.get_name():
            names.append(child.get_name())
        names.extend(names_inside(child, depth + 1))
    return names


def control(name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == "dollshop":
            for window in range(application.get_child_count()):
                found = find(application.get_child_at_index(window), name)
                if found is not None:
                    return found
    return None


def main():
    if sys.argv[1:] == ["start"]:
        return start()
    command, name = sys.argv[1], sys.argv[2]
    deadline = time.monotonic() + 10
    found = control(name)
    while found is None and time.monotonic() < deadline:
        time.sleep(0.2)
        found = control(name)
    if found is None:
        print(f"no control named {name}", file=sys.stderr)
        return 1
    if command == "press":
        names = [found.get_action_name(i) for i in range(found.get_n_actions())]
        if "Press" not in names:
            print(f"{name} offers no press, only {names}", file=sys.stderr)
            return 1
        found.do_action(names.index("Press"))
        print("pressed")
    elif command == "describe":
        print(found.get_description())
    elif command == "checked":
        checked = found.get_state_set().contains(Atspi.StateType.CHECKED)
        print(f"{found.get_role_name()}, {'checked' if checked else 'not checked'}")
    elif command == "role":
        print(found.get_role_name())
    elif command == "read":
        print("\n".join([found.get_role_name()] + names_inside(found)))
    else:
        print(f"unknown command {command}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
