// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/toolkit_options.h"

#include <array>

namespace platform {
namespace {

// What QGuiApplication, QApplication and the xcb plugin take from the command line (Qt 6). Qt
// removes them from the arguments; the program refuses everything else it does not know.
constexpr std::array kQtOptions = {
    ToolkitOption{"-platform", "NAME[:OPTIONS]",
                  "the window system: xcb (X11), wayland, offscreen"},
    ToolkitOption{"-display", "DISPLAY", "the X display to open, such as :0 (implies xcb)"},
    ToolkitOption{"-style", "STYLE", "the widget style, such as fusion", true},
    ToolkitOption{"-stylesheet", "FILE", "a Qt style sheet", true},
    ToolkitOption{"-platformtheme", "NAME", "the platform theme"},
    ToolkitOption{"-platformpluginpath", "PATH", "a folder of platform plugins"},
    ToolkitOption{"-plugin", "NAME", "load a generic input plugin"},
    ToolkitOption{"-qwindowgeometry", "GEOMETRY", "the window's place, such as +100+50"},
    ToolkitOption{"-geometry", "GEOMETRY", "the same, on X11"},
    ToolkitOption{"-qwindowtitle", "TITLE", "the window's title"},
    ToolkitOption{"-title", "TITLE", "the same, on X11"},
    ToolkitOption{"-qwindowicon", "FILE", "the window's icon"},
    ToolkitOption{"-name", "NAME", "the X11 resource name"},
    ToolkitOption{"-visual", "ID", "the X11 visual"},
    ToolkitOption{"-nograb", "", "never grab the mouse or keyboard (X11)"},
    ToolkitOption{"-dograb", "", "grab them even under a debugger (X11)"},
    ToolkitOption{"-reverse", "", "lay the window out right to left"},
    ToolkitOption{"-session", "ID", "restore a session"},
    ToolkitOption{"-widgetcount", "", "count the widgets at the end"},
};

}  // namespace

std::optional<std::span<const ToolkitOption>> ToolkitOptions() { return kQtOptions; }

}  // namespace platform
