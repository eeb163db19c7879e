#pragma once

class QString;
struct ShellHooks;

// Joins the file utilities to the shell: the "File Utilities" page's screen.
void registerFiles(ShellHooks& hooks);

// Starts the program again in `dataDirectory` and ends this run (after backup and restore).
void restartProgram(const QString& dataDirectory);
