// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

class AppContext;
class QCheckBox;
class QLabel;
class QLineEdit;
class Table;

// What the panels of the guest screen share: boxes bound to the current guest or to the
// settings record, named after their field, and steps run when the user enters or leaves a
// box. Return in a line box moves on to the next box instead of being typed.
class GuestPanel : public QWidget {
  Q_OBJECT

public:
  GuestPanel(AppContext& context, QWidget* parent);

Q_SIGNALS:
  // The user entered a box that puts the quick totals away.
  void boxEntered();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  // A line box bound to `field`; its length is the field's unless `maxLength` is given.
  QLineEdit* boundLine(const QString& field, Table& table, int maxLength = 0);
  // A check box bound to the current guest's `field`.
  QCheckBox* boundCheck(const QString& field, const QString& caption = QString());
  // Entering `box` runs `entered`; leaving it runs `left`. Focus coming back from a message
  // box or a popup list is neither.
  void onFocus(QWidget* box, std::function<void()> entered, std::function<void()> left = {});
  // Entering `box` tells boxEntered().
  void hidesTotals(QWidget* box);

  AppContext& m_context;
  Table& m_guests;
  Table& m_settings;

private:
  struct FocusSteps {
    std::function<void()> entered;
    std::function<void()> left;
  };
  QHash<const QObject*, FocusSteps> m_focusSteps;
};

// A caption that keeps to one line.
QLabel* smallLabel(const QString& text, QWidget* parent);
