// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestlodgingspage.h"

#include "shell/appcontext.h"
#include "shell/fieldbinding.h"
#include "shell/guestfields.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Builds the lodgings page as one column: a travel grid with an arrival box and a departure box
// for each question, a form of stay boxes, then a notes box that takes the spare height. Every
// line box comes from boundLine on the guest table with a 36-character limit. Each one is named
// after its field, writes to the current guest and moves on when Return is pressed. The memo is
// bound directly because it is not a line box.
GuestLodgingsPage::GuestLodgingsPage(AppContext& context, QWidget* parent)
    : GuestPanel(context, parent) {
  setObjectName(QStringLiteral("LodgingsPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  // Arrival and departure side by side: the same three questions for each way.
  auto* travel = new QGroupBox(QStringLiteral("Travel"), this);
  auto* travelGrid = new QGridLayout(travel);
  travelGrid->setContentsMargins(6, 2, 6, 2);
  travelGrid->setHorizontalSpacing(4);
  travelGrid->setVerticalSpacing(1);
  // Row 0 holds only the two column headings, so the question rows start at 1 and column 0 carries
  // their captions.
  travelGrid->addWidget(smallLabel(QStringLiteral("Arrival"), travel), 0, 1);
  travelGrid->addWidget(smallLabel(QStringLiteral("Departure"), travel), 0, 2);
  using namespace GuestField;
  // The members refer to the GuestField names rather than holding their own strings, so one loop
  // can place every row.
  const struct {
    const char* caption;
    const QString& arrival;
    const QString& departure;
  } travelRows[] = {{"Airport/Station", AccArriveAt, AccDepartFrom},
                    {"Date and Time", AccArrive, AccDepart},
                    {"Transportation", AccArriveTransport, AccDepartTransport}};
  int row = 1;
  for (const auto& r : travelRows) {
    travelGrid->addWidget(smallLabel(QString::fromLatin1(r.caption), travel), row, 0);
    travelGrid->addWidget(boundLine(r.arrival, m_guests, 36), row, 1);
    travelGrid->addWidget(boundLine(r.departure, m_guests, 36), row, 2);
    ++row;
  }
  // Equal stretch on both box columns keeps arrival and departure the same width as the page
  // widens.
  travelGrid->setColumnStretch(1, 1);
  travelGrid->setColumnStretch(2, 1);
  layout->addWidget(travel);

  auto* stay = new QGroupBox(QStringLiteral("Stay"), this);
  auto* form = new QFormLayout(stay);
  form->setContentsMargins(6, 2, 6, 2);
  form->setVerticalSpacing(1);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  const struct {
    const QString& field;
    const char* caption;
  } stayRows[] = {{AccLocalTransport, "Local Transportation"},
                  {AccStay, "Host/Hotel"},
                  {AccAddress, "Address"},
                  {AccRoom, "Room #"},
                  {AccPhone, "Phone #"},
                  {AccConfirm, "Confirmation #"}};
  for (const auto& r : stayRows)
    form->addRow(QString::fromLatin1(r.caption), boundLine(r.field, m_guests, 36));
  layout->addWidget(stay);
  layout->addWidget(smallLabel(QStringLiteral("Notes for This Party"), this));
  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName(QStringLiteral("GuestMemo"));
  memo->setAccessibleName(QStringLiteral("Notes for this party"));
  // Tab moves on to the next control instead of being typed into the notes. Return still starts a
  // new line, because the memo gets no event filter.
  memo->setTabChangesFocus(true);
  FieldBinding::bind(m_context.dialogs(), memo, m_guests, GuestField::GuestMemo);
  // Stretch factor 1 gives the notes box all the height the two groups above do not use.
  layout->addWidget(memo, 1);
}
