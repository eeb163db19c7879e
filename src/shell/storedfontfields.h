// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/stationeryfonts.h"

// The settings fields of the six stored stationery fonts: read at start, written by the font
// buttons of the printing screen.
StoredFontFields labelFontFields();
StoredFontFields envelopeGuestFontFields();
StoredFontFields envelopeReturnFontFields();
StoredFontFields replyEnvelopeGuestFontFields();
StoredFontFields replyEnvelopeAddressFontFields();
StoredFontFields replyCardFontFields();
