#pragma once

enum class StartMode {
    Normal,
    // Ends as soon as the main window has been shown: for timing the start.
    QuitWhenShown,
};

// Starts Quillon: the application object, the main window and the message loop.
int runQuillon(int argc, char** argv, StartMode mode = StartMode::Normal);
