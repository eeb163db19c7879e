// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs kept from fuzzing the seating file, read again as the fuzz target reads them.
#include "seatingfilecheck.h"

#include <gtest/gtest.h>

TEST(SeatingFileCorpus, EveryKeptInputReadsAndWritesBack) {
  const QString folder = QStringLiteral(VOWCRAFT_CORPUS_DIR "/seating/corpus/seatingfile");
  ASSERT_FALSE(fuzzinput::corpusFiles(folder).isEmpty());
  EXPECT_EQ(fuzzinput::replay(folder, fuzzinput::checkSeatingFile).toStdString(), "");
}
