// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtfcheck.h"

#include <QGuiApplication>

// Created once, before any input, with the offscreen platform so fonts work without a display.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv); // text layout needs the font database
  return 0;
}

// The RTF check works entirely in memory, so it needs no folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzinput::stopOnFailure(fuzzinput::checkRtf(fuzzinput::bytes(data, size)));
}
