// SPDX-License-Identifier: GPL-3.0-or-later
// Reading card texts: long cards read into the invitation editor's document (the path that
// froze the window for minutes on 200,000 paragraphs), at several lengths so the time per
// paragraph shows that reading grows with the length alone; and a card of twelve pictures
// of 5,500 x 5,500 pixels (1.6 GB once decoded), which the picture budget reads without
// decoding most of them. Each run reports the peak of the process's memory.
#include "richtext/rtfreader.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

QString longCard(int paragraphs) {
  QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n");
  for (int i = 1; i <= paragraphs; ++i)
    rtf +=
        QStringLiteral("\\pard\\qc\\f0\\fs24 Together with their families, line %1\\par\n").arg(i);
  return rtf + QLatin1Char('}');
}

QString pictureCard(int pictures, int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(QColor(240, 230, 250));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const QString group =
      QStringLiteral("{\\pict\\pngblip %1}").arg(QString::fromLatin1(png.toHex()));
  QString rtf = QStringLiteral("{\\rtf1 ");
  for (int i = 0; i < pictures; ++i)
    rtf += QStringLiteral("Picture %1 ").arg(i) + group + QStringLiteral("\\par\n");
  return rtf + QLatin1Char('}');
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Into the editor's own document, laid out as the invitation page shows it.
void BM_ReadLongCardIntoEditor(benchmark::State& state) {
  const int paragraphs = int(state.range(0));
  const QString rtf = longCard(paragraphs);
  QTextEdit editor;
  editor.resize(600, 400);
  editor.show();
  for (auto _ : state) {
    const Rtf::ReadResult result = Rtf::read(rtf, *editor.document());
    benchmark::DoNotOptimize(result);
    QApplication::processEvents(); // the editor lays the text out
  }
  state.counters["paragraphs"] = paragraphs;
  state.counters["us_per_paragraph"] =
      benchmark::Counter(double(paragraphs), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
  state.counters["peak_MB"] = peakMegabytes();
}

void BM_ReadPictureCard(benchmark::State& state) {
  const QString rtf = pictureCard(12, 5500);
  for (auto _ : state) {
    QTextDocument document;
    const Rtf::ReadResult result = Rtf::read(rtf, document);
    benchmark::DoNotOptimize(result);
  }
  state.counters["card_MB"] = double(rtf.size()) / (1024.0 * 1024.0);
  state.counters["peak_MB"] = peakMegabytes();
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_ReadLongCardIntoEditor", BM_ReadLongCardIntoEditor)
      ->Arg(1000)
      ->Arg(5000)
      ->Arg(10000)
      ->Arg(20000)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ReadPictureCard", BM_ReadPictureCard)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
