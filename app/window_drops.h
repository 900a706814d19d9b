#pragma once
// The window program on Qt: a dump dropped onto the converter's window is opened as if the user
// had picked it in the open dialog.

#include "app/program.h"
#include "ui/platform/qt/qt_backend.h"

/// The window's start-up step that lets `backend` hand dropped dumps to it.
inline WindowReady openDroppedDumps(QtBackend& backend)
{
    return [&backend](ConverterWindow& window) {
        backend.acceptFileDrops(window.form(), {[&window] { return window.canOpenDump(); },
                                                [&window](const std::string& path) { window.openDump(path); }});
    };
}
