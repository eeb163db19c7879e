// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;
class QString;

// Joins the file utilities to the shell: the "File Utilities" page's screen.
void registerFiles(AppContext& context);

// Starts the program again in `dataDirectory` and ends this run (after backup and restore).
void restartProgram(const QString& dataDirectory);
