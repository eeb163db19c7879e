// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/floorplanbar.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

template <class T> T* named(T* widget, const char* name, const QString& accessible) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setAccessibleName(accessible);
  return widget;
}

} // namespace

FloorPlanBar::FloorPlanBar(LengthUnit unit, QWidget* parent) : QWidget(parent), m_unit(unit) {
  setObjectName(QStringLiteral("FloorPlanBar"));
  auto* tableRow = new QHBoxLayout;
  auto* roomRow = new QHBoxLayout;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(tableRow);
  layout->addLayout(roomRow);

  m_picked = named(new QLabel(QStringLiteral("Nothing picked"), this), "PickedLabel",
                   QStringLiteral("Picked"));
  m_picked->setMinimumWidth(120);
  tableRow->addWidget(m_picked, 1);
  m_shape = named(new QComboBox(this), "TableShapeBox", QStringLiteral("Table shape"));
  m_shape->addItem(QStringLiteral("Round"), int(TableShape::Round));
  m_shape->addItem(QStringLiteral("Rectangle"), int(TableShape::Rectangle));
  m_shape->addItem(QStringLiteral("Head Table"), int(TableShape::Head));
  connect(m_shape, &QComboBox::activated, this,
          [this](int index) { Q_EMIT shapeChosen(TableShape(m_shape->itemData(index).toInt())); });
  tableRow->addWidget(m_shape);
  auto* seatsLabel = new QLabel(QStringLiteral("Seats:"), this);
  m_seats = named(new QSpinBox(this), "TableSeatsBox", QStringLiteral("Seats"));
  m_seats->setRange(1, TableSeatsMaximum);
  m_seats->setKeyboardTracking(false);
  seatsLabel->setBuddy(m_seats);
  connect(m_seats, &QSpinBox::valueChanged, this, &FloorPlanBar::seatsChosen);
  tableRow->addWidget(seatsLabel);
  tableRow->addWidget(m_seats);
  m_width = lengthBox("ItemWidthBox", QStringLiteral("Width"), TableSideMaximum);
  m_depth = lengthBox("ItemDepthBox", QStringLiteral("Depth"), TableSideMaximum);
  for (QDoubleSpinBox* box : {m_width, m_depth}) {
    auto* label = new QLabel(box->accessibleName() + QLatin1Char(':'), this);
    label->setBuddy(box);
    tableRow->addWidget(label);
    tableRow->addWidget(box);
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this] { Q_EMIT sizeChosen(sizeOf(m_width, m_depth)); });
  }
  m_rotate = named(new QPushButton(QStringLiteral("&Turn 15°"), this), "RotateTableButton",
                   QStringLiteral("Turn the table 15 degrees"));
  connect(m_rotate, &QPushButton::clicked, this, [this] { Q_EMIT rotateRequested(15); });
  tableRow->addWidget(m_rotate);
  m_caption = named(new QLineEdit(this), "FeatureCaptionEdit", QStringLiteral("Caption"));
  m_caption->setPlaceholderText(QStringLiteral("Caption"));
  m_caption->setMaxLength(64);
  connect(m_caption, &QLineEdit::editingFinished, this,
          [this] { Q_EMIT captionEdited(m_caption->text()); });
  tableRow->addWidget(m_caption);
  m_removeFeature = named(new QPushButton(QStringLiteral("Remove"), this), "RemoveFeatureButton",
                          QStringLiteral("Remove the feature"));
  connect(m_removeFeature, &QPushButton::clicked, this, &FloorPlanBar::featureRemoveRequested);
  tableRow->addWidget(m_removeFeature);

  auto* roomLabel = new QLabel(QStringLiteral("Room:"), this);
  roomRow->addWidget(roomLabel);
  m_roomWidth = lengthBox("RoomWidthBox", QStringLiteral("Room width"), RoomSideMaximum);
  m_roomDepth = lengthBox("RoomDepthBox", QStringLiteral("Room depth"), RoomSideMaximum);
  roomLabel->setBuddy(m_roomWidth);
  for (QDoubleSpinBox* box : {m_roomWidth, m_roomDepth}) {
    box->setMinimum(toUnit(RoomSideMinimum, unit));
    roomRow->addWidget(box);
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this] { Q_EMIT roomSizeChosen(sizeOf(m_roomWidth, m_roomDepth)); });
  }
  m_featureKind = named(new QComboBox(this), "FeatureKindBox", QStringLiteral("Feature"));
  for (int kind = 0; kind < RoomFeatureKindCount; ++kind)
    m_featureKind->addItem(roomFeatureText(RoomFeatureKind(kind)), kind);
  roomRow->addWidget(m_featureKind);
  auto* add = named(new QPushButton(QStringLiteral("&Add to Room"), this), "AddFeatureButton",
                    QStringLiteral("Add the feature to the room"));
  connect(add, &QPushButton::clicked, this, [this] {
    Q_EMIT featureAddRequested(RoomFeatureKind(m_featureKind->currentData().toInt()));
  });
  roomRow->addWidget(add);
  roomRow->addStretch(1);
  const auto button = [&](const char* name, const QString& text, const QString& accessible,
                          void (FloorPlanBar::*signal)()) {
    auto* b = named(new QPushButton(text, this), name, accessible);
    connect(b, &QPushButton::clicked, this, signal);
    roomRow->addWidget(b);
  };
  button("FitRoomButton", QStringLiteral("&Fit"), QStringLiteral("Fit the room (Ctrl+0)"),
         &FloorPlanBar::fitRequested);
  button("PrintRoomButton", QStringLiteral("&Print Room"), QStringLiteral("Print the room"),
         &FloorPlanBar::printRequested);
  button("PlaceCardOrderButton", QStringLiteral("Place &Card Order"),
         QStringLiteral("Print the place card order"), &FloorPlanBar::placeCardsRequested);
  showPick({}, {});
}

QDoubleSpinBox* FloorPlanBar::lengthBox(const char* name, const QString& label, double maximum) {
  auto* box = named(new QDoubleSpinBox(this), name, label);
  box->setDecimals(m_unit == LengthUnit::Feet ? 1 : 2);
  box->setSingleStep(m_unit == LengthUnit::Feet ? 1 : 0.25);
  box->setRange(toUnit(0.2, m_unit), toUnit(maximum, m_unit));
  box->setSuffix(unitSuffix(m_unit));
  box->setKeyboardTracking(false);
  return box;
}

QSizeF FloorPlanBar::sizeOf(QDoubleSpinBox* width, QDoubleSpinBox* depth) const {
  return {fromUnit(width->value(), m_unit), fromUnit(depth->value(), m_unit)};
}

void FloorPlanBar::setLength(QDoubleSpinBox* box, double metres) {
  const QSignalBlocker block(box);
  box->setValue(toUnit(metres, m_unit));
}

void FloorPlanBar::showPick(const FloorPlanPick& pick, const FloorPlanContent& content) {
  setLength(m_roomWidth, content.room.size.width());
  setLength(m_roomDepth, content.room.size.height());
  const FloorTable* table = nullptr;
  for (const FloorTable& t : content.tables)
    if (t.path == pick.table)
      table = &t;
  const bool isTable = pick.kind != FloorPlanPick::Kind::Feature && table;
  const bool isFeature = pick.kind == FloorPlanPick::Kind::Feature && pick.index >= 0 &&
                         pick.index < content.room.features.size();
  for (QWidget* w : std::initializer_list<QWidget*>{m_shape, m_seats, m_rotate})
    w->setEnabled(isTable);
  m_width->setEnabled(isTable || isFeature);
  m_depth->setEnabled((isTable && table->entry.shape != TableShape::Round) || isFeature);
  m_caption->setEnabled(isFeature);
  m_removeFeature->setEnabled(isFeature);
  const QSignalBlocker blockShape(m_shape), blockSeats(m_seats), blockCaption(m_caption);
  if (isTable) {
    m_picked->setText(table->entry.name);
    m_shape->setCurrentIndex(m_shape->findData(int(table->entry.shape)));
    m_seats->setValue(table->entry.seats);
    setLength(m_width, table->size.width());
    setLength(m_depth, table->size.height());
  } else if (isFeature) {
    const RoomFeature& feature = content.room.features[pick.index];
    m_picked->setText(roomFeatureText(feature.kind));
    m_caption->setText(feature.caption);
    setLength(m_width, feature.rect.width());
    setLength(m_depth, feature.rect.height());
  } else {
    m_picked->setText(QStringLiteral("Nothing picked"));
    m_caption->clear();
  }
}
