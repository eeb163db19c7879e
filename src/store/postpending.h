// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Table;

// Posts the record being edited, if any, and goes past a refusal: the record stays in edit,
// so the next move or the closing save tries again, and the log names the table and `why`
// the post was made ("before counting", say). False when the store refused.
bool postPending(Table& table, const char* why);
