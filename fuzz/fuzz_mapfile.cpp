// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapfilecheck.h"

#include <QGuiApplication>
#include <QTemporaryDir>

// The offscreen platform lets QGuiApplication start without a display; being static, it lives
// across every input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv); // labels carry fonts
  return 0;
}

// One temporary folder serves the whole run; the check empties it before each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir folder;
  return fuzzinput::stopOnFailure(
      fuzzinput::checkMapFile(fuzzinput::bytes(data, size), folder.path()));
}
