// SPDX-License-Identifier: GPL-3.0-or-later
#include "seatingfilecheck.h"

// Parsing works from memory, so this target needs no folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzinput::stopOnFailure(fuzzinput::checkSeatingFile(fuzzinput::bytes(data, size)));
}
