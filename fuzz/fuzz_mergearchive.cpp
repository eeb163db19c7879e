// SPDX-License-Identifier: GPL-3.0-or-later
#include "mergearchivecheck.h"

#include <QTemporaryDir>

// The static folder is shared by every input, and the check clears it first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir folder;
  return fuzzinput::stopOnFailure(
      fuzzinput::checkMergeArchive(fuzzinput::bytes(data, size), folder.path()));
}
