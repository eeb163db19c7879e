// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// How a long run (backup, restore, merge, import) tells how far it is and learns that the
// user pressed Cancel.
class Progress {
public:
  virtual ~Progress() = default;
  // `done` of `total` steps are finished. False when the user asked to stop.
  virtual bool advance(qint64 done, qint64 total) = 0;
};

// For runs nobody watches.
class NoProgress : public Progress {
public:
  bool advance(qint64, qint64) override { return true; }
};
