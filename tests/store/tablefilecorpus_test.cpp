// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs kept from fuzzing the opening of table files, opened again as the fuzz target
// opens them.
#include "tablefilecheck.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TableFileCorpus, EveryKeptInputOpensOrIsRefusedWithItsName) {
  const QString folder = QStringLiteral(VOWCRAFT_CORPUS_DIR "/store/corpus/tablefile");
  ASSERT_FALSE(fuzzinput::corpusFiles(folder).isEmpty());
  QTemporaryDir scratch;
  EXPECT_EQ(fuzzinput::replay(folder,
                              [&](QByteArrayView data) {
                                return fuzzinput::checkTableFile(data, scratch.path());
                              })
                .toStdString(),
            "");
}
