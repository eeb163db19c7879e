// SPDX-License-Identifier: GPL-3.0-or-later
// The floor plan's frame time while the user pans: 5,000 people at 500 tables of ten in a
// room of 100 by 60 metres, the view 1366 by 768 at the zoom where names show, beside a scene
// of plain rectangles in the same places (one for each table and seat). Each iteration moves
// the view by 40 pixels and paints the whole of it.
#include "seating/floorplanscene.h"
#include "seating/floorplanview.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QImage>
#include <QScrollBar>

namespace {

constexpr int Tables = 500;
constexpr int PerTable = 10;

FloorPlanContent bigRoom() {
  SeatingPlan plan;
  for (int t = 0; t < Tables; ++t) {
    SeatTable table{SeatNode{QStringLiteral("Table # %1").arg(t)}, {}};
    for (int p = 0; p < PerTable; ++p)
      table.people.append(
          SeatNode{QStringLiteral("Guest%1 Family%2").arg(t * PerTable + p).arg(t), p % 5});
    plan.tree(PlanSide::Left).append(table);
  }
  FloorPlanContent content;
  content.room.size = {100, 60};
  content.tables = floorTables(plan, {}, content.room, PerTable);
  return content;
}

// The same tables and seats as plain rectangles.
void addRectangles(QGraphicsScene& scene, const FloorPlanContent& content) {
  scene.addRect(QRectF(QPointF(), content.room.size * SceneUnitsPerMetre));
  for (const FloorTable& table : content.tables) {
    const QPointF centre = toScene({*table.entry.x, *table.entry.y});
    const QSizeF size = table.size * SceneUnitsPerMetre;
    scene.addRect(QRectF(centre - QPointF(size.width(), size.height()) / 2, size), QPen(Qt::black),
                  QBrush(QColor(250, 245, 232)));
    for (const QPointF& seat : seatOffsets(table.entry.shape, table.entry.seats, table.size))
      scene.addRect(QRectF(centre + seat * SceneUnitsPerMetre - QPointF(25, 25), QSizeF(50, 50)),
                    QPen(Qt::gray), QBrush(QColor(214, 230, 250)));
  }
}

// Pans `view` one step each iteration and paints what it shows.
void pan(benchmark::State& state, QGraphicsView& view) {
  view.resize(1366, 768);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view.resetTransform();
  view.scale(0.6, 0.6); // names show from 0.45
  view.show();
  QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QScrollBar* bar = view.horizontalScrollBar();
  bar->setValue(bar->minimum());
  int direction = 40;
  for (auto _ : state) {
    if (bar->value() + direction > bar->maximum() || bar->value() + direction < bar->minimum())
      direction = -direction;
    bar->setValue(bar->value() + direction);
    // A whole frame of the viewport, through its own paint event (and the items' caches).
    view.viewport()->render(&frame);
  }
}

void BM_PanFloorPlan(benchmark::State& state) {
  FloorPlanScene scene;
  scene.setContent(bigRoom());
  FloorPlanView view(&scene);
  pan(state, view);
}

void BM_PanRectangles(benchmark::State& state) {
  QGraphicsScene scene;
  addRectangles(scene, bigRoom());
  QGraphicsView view(&scene);
  view.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  pan(state, view);
}

void BM_BuildFloorPlan(benchmark::State& state) {
  const FloorPlanContent content = bigRoom();
  for (auto _ : state) {
    FloorPlanScene scene;
    scene.setContent(content);
    benchmark::DoNotOptimize(scene.items().size());
  }
}

} // namespace

BENCHMARK(BM_PanFloorPlan)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PanRectangles)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BuildFloorPlan)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
