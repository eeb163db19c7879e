#include "seating/seatingguests.h"

#include "shell/settingsrecord.h"
#include "store/table.h"

namespace {

const QString FirstMark = QStringLiteral("SeatFirst");
const QString GuestMark = QStringLiteral("SeatGuest");

// Bound controls stay still while a run walks the records; they refresh once at the end.
class QuietControls {
public:
  explicit QuietControls(Table& table) : m_table(table) { m_table.disableControls(); }
  ~QuietControls() { m_table.enableControls(); }
  QuietControls(const QuietControls&) = delete;
  QuietControls& operator=(const QuietControls&) = delete;

private:
  Table& m_table;
};

void postIgnoringErrors(Table& guests) {
  try {
    guests.post();
  } catch (const StoreError&) {
  }
}

void clearFilter(Table& guests) {
  guests.setFiltered(false);
  guests.setFilter(QString());
}

} // namespace

SeatingGuest readSeatingGuest(const Table& guests) {
  SeatingGuest g;
  g.recordId = guests.recordId();
  g.title = guests.asString(QStringLiteral("Title"));
  g.firstName = guests.asString(QStringLiteral("FirstN"));
  g.lastName = guests.asString(QStringLiteral("LastN"));
  g.guest = guests.asString(QStringLiteral("Guest"));
  g.group = guests.asString(QStringLiteral("Group"));
  g.firstAttendant = guests.asString(QStringLiteral("FirstAttendant"));
  g.isAKid = guests.asBoolean(QStringLiteral("IsAKid"));
  g.firstMenu = guests.asInteger(QStringLiteral("FirstNMenu"));
  g.guestMenu = guests.asInteger(QStringLiteral("GuestMenu"));
  g.rsvp = guests.asBoolean(QStringLiteral("RSVP_CkF1"));
  g.guestRsvp = guests.asBoolean(QStringLiteral("GuestRSVP_CkF1"));
  g.seatFirst = guests.asInteger(FirstMark);
  g.seatGuest = guests.asInteger(GuestMark);
  return g;
}

QList<SeatingGuest> readGuestWalk(Table& guests, const SeatingProgress& progress) {
  QList<SeatingGuest> walk;
  walk.reserve(guests.recordCount());
  for (guests.first(); !guests.eof(); guests.next()) {
    walk.append(readSeatingGuest(guests));
    if (progress.step)
      progress.step();
  }
  return walk;
}

void inOneCommit(Table& guests, const std::function<void()>& writes) {
  guests.beginTransaction();
  try {
    writes();
    guests.commitTransaction();
  } catch (...) {
    try {
      guests.rollbackTransaction();
    } catch (const StoreError&) {
    }
    throw;
  }
}

void writeSeatMarks(Table& guests, const SeatMarks& marks, bool keepOthers,
                    const SeatingProgress& progress) {
  for (guests.first(); !guests.eof(); guests.next()) {
    if (progress.step)
      progress.step();
    const qint64 id = guests.recordId();
    const int first = guests.asInteger(FirstMark);
    const int guest = guests.asInteger(GuestMark);
    int wantFirst = marks.first.contains(id) ? 1 : 0;
    int wantGuest = marks.guest.contains(id) ? 1 : 0;
    if (keepOthers) {
      wantFirst = wantFirst ? 1 : first;
      wantGuest = wantGuest ? 1 : guest;
    }
    if (first == wantFirst && guest == wantGuest)
      continue;
    try {
      guests.edit();
    } catch (const StoreError&) {
      continue; // the record could not be edited: it keeps its marks
    }
    guests.setInteger(FirstMark, wantFirst);
    guests.setInteger(GuestMark, wantGuest);
    guests.post();
  }
}

CreateOutcome createSeatingFromGuests(Table& guests, SeatingPlan& plan,
                                      const SeatingOptions& options,
                                      const QStringList& menuCaptions,
                                      const SeatingProgress& progress) {
  QuietControls quiet(guests);
  postIgnoringErrors(guests);
  clearFilter(guests);
  const int total = guests.recordCount();
  if (progress.start)
    progress.start(2 * total);

  if (options.onlyRsvp) {
    guests.setFilter(QStringLiteral("RSVP_CKF1 <> 'false'"));
    guests.setFiltered(true);
    // Nobody replied: the plan, its file and the marks stay as they were.
    if (guests.recordCount() == 0) {
      clearFilter(guests);
      guests.first();
      return CreateOutcome::NoRsvpRecords;
    }
  }
  inOneCommit(guests, [&] {
    guests.setOrderByFields(options.groupsTogether ? QStringLiteral("Group")
                                                   : QStringLiteral("LastN"));
    const QList<SeatingGuest> walk = readGuestWalk(guests);
    SeatingPlan created;
    const SeatMarks marks = createSeatingPlan(created, walk, options, menuCaptions, progress.step);
    guests.setOrderByFields(QStringLiteral("LastN"));
    clearFilter(guests);
    // Every record's marks become what the new plan says: 1 where seated, 0 elsewhere.
    writeSeatMarks(guests, marks, false, progress);
    plan = created;
  });
  guests.first();
  return CreateOutcome::Created;
}

bool findNewGuestsFromGuests(Table& guests, SeatingPlan& plan, const SeatingOptions& options,
                             const QStringList& menuCaptions, const SeatingProgress& progress) {
  QuietControls quiet(guests);
  postIgnoringErrors(guests);
  if (options.onlyRsvp) {
    guests.setFilter(QStringLiteral("RSVP_CKF1 = 'true' or GuestRSVP_CkF1 = 'true'"));
    guests.setFiltered(true);
  } else {
    guests.setFiltered(false);
  }
  if (progress.start)
    progress.start(2 * guests.recordCount());
  const QList<SeatingGuest> walk = readGuestWalk(guests, progress);
  SeatMarks marks;
  const bool found = findNewGuests(plan, walk, options, menuCaptions, marks);
  if (!marks.isEmpty())
    inOneCommit(guests, [&] { writeSeatMarks(guests, marks, true, progress); });
  guests.setFiltered(false);
  guests.first();
  return found;
}

QStringList seatingMenuCaptions(const Table& settings) {
  QStringList captions;
  for (int n = 1; n <= 8; ++n)
    captions << SettingsRecord::readText(settings, QStringLiteral("MenuItem%1").arg(n));
  return captions;
}

void recordSeatingCounter(Table& settings, int guestCount) {
  try {
    settings.edit();
  } catch (const StoreError&) {
  }
  settings.setInteger(QStringLiteral("SeatingCounter"), guestCount);
  settings.post();
}
