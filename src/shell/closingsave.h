// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;

// Posts every pending edit of the to-do, settings, guest and budget tables, table by
// table: an error in one does not stop the others. Run when the program closes, by
// "Save All Data Files" and before backups.
void saveAllDataFiles(AppContext& context);
