// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target shares with the test that replays its kept inputs: each target's
// check is a function of the input's bytes that returns an empty text when the parser held,
// and what went wrong otherwise (a crash or a sanitizer report needs no text). The fuzz
// target aborts on a text; the replay test expects none for every file of the corpus.

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzinput {

// Writes the input as the file a parser opens, replacing the last run's file.
inline bool writeFile(const QString& path, QByteArrayView data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(data.data(), data.size()) == data.size();
}

// The kept inputs of one parser: every file of its corpus folder, by name.
inline QStringList corpusFiles(const QString& folder) {
  QStringList paths;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
    paths << dir.filePath(name);
  return paths;
}

// The fuzzer's bytes as the checks take them.
inline QByteArrayView bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), qsizetype(size)};
}

// A fuzz target's answer: a failed check stops the run, saying what failed.
inline int stopOnFailure(const QString& failure) {
  if (failure.isEmpty())
    return 0;
  std::fprintf(stderr, "%s\n", qPrintable(failure));
  std::abort();
}

inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// For the replay tests: `check` over every kept input of `folder`; one line "name: what
// failed" for each input that failed, empty when all held.
template <typename Check> QString replay(const QString& folder, Check check) {
  QStringList failures;
  for (const QString& path : corpusFiles(folder))
    if (const QString failure = check(readFile(path)); !failure.isEmpty())
      failures << QDir(folder).relativeFilePath(path) + QStringLiteral(": ") + failure;
  return failures.join(u'\n');
}

} // namespace fuzzinput
