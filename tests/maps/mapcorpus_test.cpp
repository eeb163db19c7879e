// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs kept from fuzzing the map file, opened again as the fuzz target opens them.
#include "mapfilecheck.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MapFileCorpus, EveryKeptInputOpensSavesAndOpensAgain) {
  const QString folder = QStringLiteral(VOWCRAFT_CORPUS_DIR "/maps/corpus/mapfile");
  ASSERT_FALSE(fuzzinput::corpusFiles(folder).isEmpty());
  QTemporaryDir scratch;
  EXPECT_EQ(fuzzinput::replay(
                folder,
                [&](QByteArrayView data) { return fuzzinput::checkMapFile(data, scratch.path()); })
                .toStdString(),
            "");
}
