// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class AppContext;
class QString;

// Starts the program again in the data folder and ends this run: what a backup or restore
// does once it is done, so that the program shows the files as they are now.
using RestartProgram = std::function<void(const QString& dataDirectory)>;

// Joins the file utilities to the shell: the "File Utilities" page's screen.
void registerFiles(AppContext& context, RestartProgram restart);
