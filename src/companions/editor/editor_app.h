// The editor as a program: its start, and the hand-over to an editor that runs already.
#pragma once

#include <memory>

#include "companions/editor/window/main_frame.h"
#include "framework/app/app.h"
#include "framework/ui/companion/single_instance.h"

class EditorApp {
public:
    EditorApp();
    ~EditorApp();

    // False when a running editor took the command line: then this one ends at once.
    bool Start(const CommandLine& arguments);
    EditorFrame& Frame() { return *m_frame; }

private:
    std::unique_ptr<EditorFrame> m_frame;
    SingleInstance m_instance;
};
