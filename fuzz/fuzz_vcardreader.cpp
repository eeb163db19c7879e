// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcardcheck.h"

// The vCard check ignores its folder argument, so an empty one is passed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzinput::stopOnFailure(fuzzinput::checkVCard(fuzzinput::bytes(data, size), {}));
}
