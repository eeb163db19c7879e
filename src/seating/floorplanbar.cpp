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

// Sets the object name and the accessible name, then returns the same widget, so a child can be
// made, named and stored in one expression.
template <class T> T* named(T* widget, const char* name, const QString& accessible) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setAccessibleName(accessible);
  return widget;
}

} // namespace

// m_unit is set in the initialiser because lengthBox reads it for every box's decimals, step,
// range and suffix. The unit then stays fixed for the bar's whole life.
FloorPlanBar::FloorPlanBar(LengthUnit unit, QWidget* parent) : QWidget(parent), m_unit(unit) {
  setObjectName(QStringLiteral("FloorPlanBar"));
  // Three short rows, so the page keeps the main window's first size: what is picked, its
  // size, the room.
  auto* pickRow = new QHBoxLayout;
  auto* sizeRow = new QHBoxLayout;
  auto* roomRow = new QHBoxLayout;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(pickRow);
  layout->addLayout(sizeRow);
  layout->addLayout(roomRow);
  // Each button is made a child of the bar, so Qt's parent ownership deletes it along with the
  // bar.
  const auto button = [this](const char* name, const QString& text, const QString& accessible) {
    return named(new QPushButton(text, this), name, accessible);
  };

  m_picked = named(new QLabel(QStringLiteral("Nothing picked"), this), "PickedLabel",
                   QStringLiteral("Picked"));
  pickRow->addWidget(m_picked, 1);
  m_shape = named(new QComboBox(this), "TableShapeBox", QStringLiteral("Table shape"));
  m_shape->addItem(QStringLiteral("Round"), int(TableShape::Round));
  m_shape->addItem(QStringLiteral("Rectangle"), int(TableShape::Rectangle));
  m_shape->addItem(QStringLiteral("Head Table"), int(TableShape::Head));
  // activated fires only on a user's choice, not when showPick sets the index. The item data holds
  // the TableShape as an int, and it is cast back here.
  connect(m_shape, &QComboBox::activated, this,
          [this](int index) { Q_EMIT shapeChosen(TableShape(m_shape->itemData(index).toInt())); });
  pickRow->addWidget(m_shape);
  m_seats = named(new QSpinBox(this), "TableSeatsBox", QStringLiteral("Seats"));
  m_seats->setPrefix(QStringLiteral("Seats "));
  m_seats->setRange(1, TableSeatsMaximum);
  // With keyboard tracking off, valueChanged fires when typing ends (Enter or focus leaving), so
  // typing "12" does not first ask for a one-seat table.
  m_seats->setKeyboardTracking(false);
  connect(m_seats, &QSpinBox::valueChanged, this, &FloorPlanBar::seatsChosen);
  pickRow->addWidget(m_seats);
  m_rotate = button("RotateTableButton", QStringLiteral("&Turn 15°"),
                    QStringLiteral("Turn the table 15 degrees"));
  // Each click asks for a fixed 15 degree turn; the receiver adds it to the table's current
  // rotation.
  connect(m_rotate, &QPushButton::clicked, this, [this] { Q_EMIT rotateRequested(15); });
  pickRow->addWidget(m_rotate);
  QPushButton* fit =
      button("FitRoomButton", QStringLiteral("&Fit"), QStringLiteral("Fit the room (Ctrl+0)"));
  connect(fit, &QPushButton::clicked, this, &FloorPlanBar::fitRequested);
  pickRow->addWidget(fit);
  QPushButton* print =
      button("PrintRoomButton", QStringLiteral("&Print Room"), QStringLiteral("Print the room"));
  connect(print, &QPushButton::clicked, this, &FloorPlanBar::printRequested);
  pickRow->addWidget(print);

  // Tables and features share these two boxes, so both are held to TableSideMaximum.
  m_width = lengthBox("ItemWidthBox", QStringLiteral("Width"), TableSideMaximum);
  m_depth = lengthBox("ItemDepthBox", QStringLiteral("Depth"), TableSideMaximum);
  m_width->setPrefix(QStringLiteral("W "));
  m_depth->setPrefix(QStringLiteral("D "));
  // A change in either box sends width and depth together as one size in metres, so a width edit
  // carries the current depth with it.
  for (QDoubleSpinBox* box : {m_width, m_depth}) {
    sizeRow->addWidget(box);
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this] { Q_EMIT sizeChosen(sizeOf(m_width, m_depth)); });
  }
  m_caption = named(new QLineEdit(this), "FeatureCaptionEdit", QStringLiteral("Caption"));
  m_caption->setPlaceholderText(QStringLiteral("Caption"));
  m_caption->setMaxLength(64);
  // editingFinished comes on Enter or focus loss, so a caption is sent as one edit, not one per
  // key.
  connect(m_caption, &QLineEdit::editingFinished, this,
          [this] { Q_EMIT captionEdited(m_caption->text()); });
  sizeRow->addWidget(m_caption, 1);
  m_removeFeature =
      button("RemoveFeatureButton", QStringLiteral("Remove"), QStringLiteral("Remove the feature"));
  connect(m_removeFeature, &QPushButton::clicked, this, &FloorPlanBar::featureRemoveRequested);
  sizeRow->addWidget(m_removeFeature);
  QPushButton* cards = button("PlaceCardOrderButton", QStringLiteral("Place &Cards"),
                              QStringLiteral("Print the place card order"));
  connect(cards, &QPushButton::clicked, this, &FloorPlanBar::placeCardsRequested);
  sizeRow->addWidget(cards);

  m_roomWidth = lengthBox("RoomWidthBox", QStringLiteral("Room width"), RoomSideMaximum);
  m_roomDepth = lengthBox("RoomDepthBox", QStringLiteral("Room depth"), RoomSideMaximum);
  m_roomWidth->setPrefix(QStringLiteral("Room "));
  m_roomDepth->setPrefix(QStringLiteral("by "));
  for (QDoubleSpinBox* box : {m_roomWidth, m_roomDepth}) {
    // This replaces the 0.2 m lower bound that lengthBox gave, using RoomSideMinimum converted to
    // the shown unit.
    box->setMinimum(toUnit(RoomSideMinimum, unit));
    roomRow->addWidget(box);
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this] { Q_EMIT roomSizeChosen(sizeOf(m_roomWidth, m_roomDepth)); });
  }
  m_featureKind = named(new QComboBox(this), "FeatureKindBox", QStringLiteral("Feature"));
  // Items follow the enum's numbering. Their data keeps the number, which the Add button turns
  // back into a RoomFeatureKind.
  for (int kind = 0; kind < RoomFeatureKindCount; ++kind)
    m_featureKind->addItem(roomFeatureText(RoomFeatureKind(kind)), kind);
  roomRow->addWidget(m_featureKind);
  QPushButton* add = button("AddFeatureButton", QStringLiteral("&Add to Room"),
                            QStringLiteral("Add the feature to the room"));
  connect(add, &QPushButton::clicked, this, [this] {
    Q_EMIT featureAddRequested(RoomFeatureKind(m_featureKind->currentData().toInt()));
  });
  roomRow->addWidget(add);
  roomRow->addStretch(1);
  // An empty pick with empty content turns off every box that needs a pick and shows "Nothing
  // picked" until the panel first calls showPick.
  showPick({}, {});
}

// Feet show one decimal and step by a whole foot. Metres show two decimals and step by 0.25, the
// same as GridStep. Both ends of the range are limits in metres passed through toUnit.
QDoubleSpinBox* FloorPlanBar::lengthBox(const char* name, const QString& label, double maximum) {
  auto* box = named(new QDoubleSpinBox(this), name, label);
  box->setDecimals(m_unit == LengthUnit::Feet ? 1 : 2);
  box->setSingleStep(m_unit == LengthUnit::Feet ? 1 : 0.25);
  box->setRange(toUnit(0.2, m_unit), toUnit(maximum, m_unit));
  box->setSuffix(unitSuffix(m_unit));
  box->setKeyboardTracking(false);
  return box;
}

// Converting back through fromUnit means every signal reports metres, whatever unit the locale
// shows.
QSizeF FloorPlanBar::sizeOf(QDoubleSpinBox* width, QDoubleSpinBox* depth) const {
  return {fromUnit(width->value(), m_unit), fromUnit(depth->value(), m_unit)};
}

void FloorPlanBar::setLength(QDoubleSpinBox* box, double metres) {
  // Blocking the box keeps a shown value from being emitted as a user's choice. Without it, each
  // showPick would send an edit back to the panel.
  const QSignalBlocker block(box);
  box->setValue(toUnit(metres, m_unit));
}

void FloorPlanBar::showPick(const FloorPlanPick& pick, const FloorPlanContent& content) {
  // The room's size is shown on every call, whatever is picked.
  setLength(m_roomWidth, content.room.size.width());
  setLength(m_roomDepth, content.room.size.height());
  const FloorTable* table = nullptr;
  // The table is looked up by its path. If the path is no longer in the content, table stays null
  // and the table controls go off.
  for (const FloorTable& t : content.tables)
    if (t.path == pick.table)
      table = &t;
  const bool isTable = pick.kind != FloorPlanPick::Kind::Feature && table;
  // A feature pick counts only while its index lies inside the feature list, so a pick that
  // outlives a removed feature turns the feature controls off.
  const bool isFeature = pick.kind == FloorPlanPick::Kind::Feature && pick.index >= 0 &&
                         pick.index < content.room.features.size();
  for (QWidget* w : std::initializer_list<QWidget*>{m_shape, m_seats, m_rotate})
    w->setEnabled(isTable);
  m_width->setEnabled(isTable || isFeature);
  // A round table has only a diameter, so depth stays off for it. Testing isTable first keeps
  // table from being dereferenced when it is null.
  m_depth->setEnabled((isTable && table->entry.shape != TableShape::Round) || isFeature);
  m_caption->setEnabled(isFeature);
  m_removeFeature->setEnabled(isFeature);
  // These three blockers last to the end of the function; the length boxes are blocked one at a
  // time inside setLength.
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
    // With nothing picked, width and depth keep their last values and are only greyed out.
    m_picked->setText(QStringLiteral("Nothing picked"));
    m_caption->clear();
  }
}
