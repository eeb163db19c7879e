// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesteventspage.h"

#include "guests/guestrules.h"
#include "guests/guesttotals.h"
#include "guests/guesttotalspanel.h"
#include "shell/accessiblenames.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/readablecolor.h"
#include "shell/settingsrecord.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// What the guest's own boxes of an event say, after the event's caption.
constexpr const char* GuestColumnNames[] = {"guest invited", "guest replied yes",
                                            "guest replied no"};
} // namespace

// The event grid, the totals caption, the attendant frame and the guest-of box are stacked in that
// order above a stretch. m_totals is filled both by createEventRows and by the caption below, so
// the keepRoomWhenHidden loop at the end has to run after both.
GuestEventsPage::GuestEventsPage(AppContext& context, QWidget* parent)
    : GuestPanel(context, parent) {
  setObjectName(QStringLiteral("EventsPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  auto* rows = new QGridLayout;
  rows->setHorizontalSpacing(3);
  rows->setVerticalSpacing(1);
  createEventRows(rows);
  layout->addLayout(rows);

  auto* includesGuests = smallLabel(QStringLiteral("Totals Includes Guests"), this);
  includesGuests->setObjectName(QStringLiteral("IncludesGuestsLabel"));
  // The dark red goes through readableOn against this page's window colour, and the name of the
  // returned colour goes into the style sheet.
  includesGuests->setStyleSheet(
      QStringLiteral("color: %1; font-weight: bold;")
          .arg(readableOn(QColor(0xb0, 0, 0), palette().color(QPalette::Window)).name()));
  // The caption is held in m_totals, so setTotalsShown shows and hides it together with the
  // per-event counts.
  m_totals << includesGuests;
  layout->addWidget(includesGuests);
  layout->addWidget(createAttendantBox());
  layout->addWidget(createGuestOfBox());
  layout->addStretch();
  for (QWidget* widget : std::as_const(m_totals))
    keepRoomWhenHidden(widget);
}

void GuestEventsPage::createEventRows(QGridLayout* rows) {
  // Grid columns 0 to 8. The invited count sits left of its box, and the yes count sits right of
  // the Yes box. The guest loop below depends on GuestInvited, GuestYes and GuestNo being
  // consecutive, because it simply increments the column.
  enum Column { Invited, InvitedBox, Caption, YesBox, Yes, NoBox, GuestInvited, GuestYes, GuestNo };
  // Two header rows: "Guest RSVP" stands over its own Yes and No.
  QFont headerFont = font();
  // Headers use 85% of the page font's point size.
  headerFont.setPointSizeF(headerFont.pointSizeF() * 0.85);
  // Places one header label. Labels flagged guestColumn also go into m_guestColumns, so they hide
  // and show with the guest's own boxes.
  auto header = [&](const QString& text, int row, int column, int rowSpan = 1, int columnSpan = 1,
                    bool guestColumn = false) {
    auto* label = smallLabel(text, this);
    label->setFont(headerFont);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    rows->addWidget(label, row, column, rowSpan, columnSpan);
    if (guestColumn)
      m_guestColumns << label;
    return label;
  };
  // Most headers span both header rows. "Guest RSVP" is the exception: it spans two columns of row
  // 0, and its own Yes and No sit in row 1.
  header(QStringLiteral("Inv."), 0, InvitedBox, 2);
  auto* eventHeader = header(QStringLiteral("Event (captions edit allowed)"), 0, Caption, 2);
  eventHeader->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  eventHeader->setWordWrap(true);
  header(QStringLiteral("Yes"), 0, YesBox, 2);
  header(QStringLiteral("No"), 0, NoBox, 2);
  header(QStringLiteral("Guest\nInvited"), 0, GuestInvited, 2, 1, true);
  header(QStringLiteral("Guest RSVP"), 0, GuestYes, 1, 2, true);
  header(QStringLiteral("Yes"), 1, GuestYes, 1, 1, true);
  header(QStringLiteral("No"), 1, GuestNo, 1, 1, true);

  // Both count labels get at least the width of three digits.
  const int countWidth = fontMetrics().horizontalAdvance(QStringLiteral("000"));
  // Events run from 1 to GuestEventCount. m_invited and m_repliedYes have one extra slot so they
  // can be indexed by event number, which leaves index 0 unused.
  for (int n = 1; n <= GuestEventCount; ++n) {
    const QString number = QString::number(n);
    const QString fallback = QStringLiteral("Event ") + number;
    // The count labels start empty and are filled by showTotals.
    m_invited[n] = smallLabel(QString(), this);
    m_invited[n]->setObjectName(QStringLiteral("InviteLabel") + number);
    m_invited[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_invited[n]->setMinimumWidth(countWidth);
    m_repliedYes[n] = smallLabel(QString(), this);
    m_repliedYes[n]->setObjectName(QStringLiteral("RSVPLabel") + number);
    m_repliedYes[n]->setMinimumWidth(countWidth);
    m_totals << m_invited[n] << m_repliedYes[n];

    auto* invited = boundCheck(numberedField(GuestField::EventInvited, n));
    hidesTotals(invited);
    // The caption is bound to m_settings, not m_guests, and its field is numbered by the event.
    auto* caption = boundLine(numberedField(SettingsField::EventCaption, n), m_settings, 34);
    caption->setObjectName(QStringLiteral("EventCaption") + number);
    // Entering the caption runs enterCaption, which emits boxEntered. Leaving it emits
    // captionLeft, which GuestListForm connects to rebuildEventChoices.
    onFocus(
        caption, [this, n] { enterCaption(n); }, [this] { Q_EMIT captionLeft(); });
    caption->setMinimumWidth(fontMetrics().averageCharWidth() * 14);
    if (n == 1)
      caption->setToolTip(QStringLiteral("Best if this caption left unchanged"));
    caption->setAccessibleName(QStringLiteral("Event %1 caption").arg(n));
    m_eventCaptions << caption;
    auto* yes = boundCheck(numberedField(GuestField::RsvpYes, n));
    auto* no = boundCheck(numberedField(GuestField::RsvpNo, n));
    // Accessible names join the caption with a suffix, and "Event n" is passed as the fallback,
    // e.g. "Event 3" for the third row.
    nameAfterCaption(invited, caption, QStringLiteral("invited"), fallback);
    nameAfterCaption(yes, caption, QStringLiteral("replied yes"), fallback);
    nameAfterCaption(no, caption, QStringLiteral("replied no"), fallback);
    hidesTotals(yes);
    hidesTotals(no);
    // Event 1 lands on grid row 2.
    const int row = n + 1; // under the two header rows
    rows->addWidget(m_invited[n], row, Invited);
    rows->addWidget(invited, row, InvitedBox, Qt::AlignCenter);
    rows->addWidget(caption, row, Caption);
    rows->addWidget(yes, row, YesBox, Qt::AlignCenter);
    rows->addWidget(m_repliedYes[n], row, Yes);
    rows->addWidget(no, row, NoBox, Qt::AlignCenter);

    // column starts at GuestInvited and moves one step per stem, so GuestColumnNames[column -
    // GuestInvited] stays in step. GuestEventInvited takes index 0 in column 6, GuestRsvpYes index
    // 1 in column 7, and GuestRsvpNo index 2 in column 8.
    int column = GuestInvited;
    for (const QString& stem :
         {GuestField::GuestEventInvited, GuestField::GuestRsvpYes, GuestField::GuestRsvpNo}) {
      auto* box = boundCheck(numberedField(stem, n));
      nameAfterCaption(box, caption, QString::fromLatin1(GuestColumnNames[column - GuestInvited]),
                       fallback);
      hidesTotals(box);
      rows->addWidget(box, row, column++, Qt::AlignCenter);
      m_guestColumns << box;
    }
  }
  // Only the caption column takes extra width.
  rows->setColumnStretch(Caption, 1);
}

// Builds a framed box: a wrapped title across both columns, then one line bound to
// GuestField::FirstAttendant in the guest table.
QWidget* GuestEventsPage::createAttendantBox() {
  auto* attendant = new QFrame(this);
  attendant->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QGridLayout(attendant);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setVerticalSpacing(1);
  auto* title =
      smallLabel(QStringLiteral("Attendant Assignment ( Bridesmaid, Usher, etc.)"), attendant);
  title->setWordWrap(true);
  layout->addWidget(title, 0, 0, 1, 2);
  layout->addWidget(smallLabel(QStringLiteral("Assignment"), attendant), 1, 0);
  auto* assignment = boundLine(GuestField::FirstAttendant, m_guests, 36);
  assignment->setAccessibleName(QStringLiteral("Attendant assignment"));
  layout->addWidget(assignment, 1, 1);
  layout->setColumnStretch(1, 1);
  return attendant;
}

// Bride and Groom each span two columns of row 0. Groups 3 to 6 fill two per row below, each with
// its caption line in the next column: n=3 goes to row 1 column 0, n=4 to row 1 column 2, n=5 to
// row 2 column 0 and n=6 to row 2 column 2.
QWidget* GuestEventsPage::createGuestOfBox() {
  auto* box = new QGroupBox(QStringLiteral("Guest(s) of"), this);
  box->setObjectName(QStringLiteral("GuestOfBox"));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 2, 6, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  grid->addWidget(boundCheck(GuestField::GuestOfBride, QStringLiteral("Bride")), 0, 0, 1, 2);
  grid->addWidget(boundCheck(GuestField::GuestOfGroom, QStringLiteral("Groom")), 0, 2, 1, 2);
  for (int n = 3; n <= 6; ++n) {
    const int row = 1 + (n - 3) / 2;
    const int column = ((n - 3) % 2) * 2;
    grid->addWidget(boundCheck(numberedField(GuestField::GuestOfGroup, n)), row, column);
    auto* caption = boundLine(numberedField(SettingsField::GuestOfCaption, n), m_settings, 34);
    caption->setObjectName(QStringLiteral("GuestOfCaption") + QString::number(n));
    grid->addWidget(caption, row, column + 1);
  }
  // Columns 1 and 3 hold the group captions, so they take the spare width.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return box;
}

// Entering any caption emits boxEntered. Only event 1's caption also shows ReceptionCaptionNotice.
void GuestEventsPage::enterCaption(int event) {
  Q_EMIT boxEntered();
  if (event == 1)
    m_context.dialogs().message(ReceptionCaptionNotice);
}

void GuestEventsPage::setGuestColumnsShown(bool shown) {
  for (QWidget* widget : std::as_const(m_guestColumns))
    widget->setVisible(shown);
}

// totals.invited and totals.yes are read at the same event numbers, 1 to GuestEventCount, as the
// labels.
void GuestEventsPage::showTotals(const GuestTotals& totals) {
  for (int n = 1; n <= GuestEventCount; ++n) {
    m_invited[n]->setText(QString::number(totals.invited[n]));
    m_repliedYes[n]->setText(QString::number(totals.yes[n]));
  }
}

void GuestEventsPage::setTotalsShown(bool shown) {
  for (QWidget* widget : std::as_const(m_totals))
    widget->setVisible(shown);
}
