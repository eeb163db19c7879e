// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/floorplan.h"
#include "seating/floorplanscene.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The floor plan's controls above it: the picked table's shape, seats, size and turn, or the
// picked feature's caption and size; the room's size and a new feature; fitting and printing.
// Lengths show in the locale's unit and are told in metres.
class FloorPlanBar : public QWidget {
  Q_OBJECT

public:
  explicit FloorPlanBar(LengthUnit unit, QWidget* parent = nullptr);

  // The boxes show what is picked (nothing: they are off) and the room's size.
  void showPick(const FloorPlanPick& pick, const FloorPlanContent& content);

Q_SIGNALS:
  void shapeChosen(TableShape shape);
  void seatsChosen(int seats);
  void sizeChosen(const QSizeF& metres); // of the picked table or feature
  void rotateRequested(double degrees);
  void captionEdited(const QString& caption);
  void roomSizeChosen(const QSizeF& metres);
  void featureAddRequested(RoomFeatureKind kind);
  void featureRemoveRequested();
  void fitRequested();
  void printRequested();
  void placeCardsRequested();

private:
  QDoubleSpinBox* lengthBox(const char* name, const QString& label, double maximum);
  QSizeF sizeOf(QDoubleSpinBox* width, QDoubleSpinBox* depth) const;
  void setLength(QDoubleSpinBox* box, double metres);

  LengthUnit m_unit;
  QLabel* m_picked = nullptr;
  QComboBox* m_shape = nullptr;
  QSpinBox* m_seats = nullptr;
  QDoubleSpinBox* m_width = nullptr;
  QDoubleSpinBox* m_depth = nullptr;
  QPushButton* m_rotate = nullptr;
  QLineEdit* m_caption = nullptr;
  QPushButton* m_removeFeature = nullptr;
  QDoubleSpinBox* m_roomWidth = nullptr;
  QDoubleSpinBox* m_roomDepth = nullptr;
  QComboBox* m_featureKind = nullptr;
};
