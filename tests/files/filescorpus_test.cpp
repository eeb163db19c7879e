// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs kept from fuzzing the import and merge readers and the vCard reader, read again as the
// fuzz targets read them.
#include "dbasecheck.h"
#include "mergearchivecheck.h"
#include "textimportcheck.h"
#include "vcardcheck.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Corpus {
  const char* folder;
  QString (*check)(QByteArrayView, const QString&);
};

} // namespace

TEST(FilesCorpus, EveryKeptInputIsReadOrRefusedWithItsName) {
  const Corpus corpora[] = {
      {"textimport", fuzzinput::checkTextImport},
      {"dbasetable", fuzzinput::checkDbaseTable},
      {"mergearchive", fuzzinput::checkMergeArchive},
      {"vcardreader", fuzzinput::checkVCard},
  };
  for (const Corpus& corpus : corpora) {
    SCOPED_TRACE(corpus.folder);
    const QString folder =
        QStringLiteral(VOWCRAFT_CORPUS_DIR "/files/corpus/") + QLatin1String(corpus.folder);
    ASSERT_FALSE(fuzzinput::corpusFiles(folder).isEmpty());
    QTemporaryDir scratch;
    EXPECT_EQ(fuzzinput::replay(
                  folder, [&](QByteArrayView data) { return corpus.check(data, scratch.path()); })
                  .toStdString(),
              "");
  }
}
