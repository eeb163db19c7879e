// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todolibrary.h"

#include "events/todotable.h"
#include "shell/frozencontrols.h"
#include "store/table.h"
#include "store/transaction.h"

#include <QCoreApplication>

// Stores the two callbacks. `between` may be empty; each caller checks it before running it, so a
// library built with only `add` just collects items.
DefaultToDoLibrary::DefaultToDoLibrary(AddItem add, std::function<void()> between)
    : m_add(std::move(add)), m_between(std::move(between)) {}

// The i-th text lands on start + floor(i * span / parts). With span 210 and the default parts of
// 100, item 5 gives 1050 / 100 = 10, so it falls on start + 10, and item 99 gives 20790 / 100 =
// 207. With span 0, every text falls on `start` itself.
void DefaultToDoLibrary::AddSpreadItems(const QDate& start, const QStringList& texts, int span,
                                        int parts) {
  // The product is formed in qint64, so i * span cannot overflow int even for large spans.
  for (int i = 0; i < texts.size(); ++i) {
    // Floor division: a past wedding gives a negative span and dates running backwards.
    const qint64 scaled = qint64(i) * span;
    // C++ division truncates toward zero. For span -3 and i = 1 this gives -3 / 100 = 0, which the
    // next step corrects.
    qint64 offset = scaled / parts;
    // A nonzero remainder on a negative product means the truncated quotient is one day too late.
    // Subtracting one turns -3 / 100 from 0 into -1, the floor. Positive products are already
    // floored.
    if (scaled % parts != 0 && scaled < 0)
      --offset;
    // Texts reach `add` in list order, whatever their dates.
    m_add(start.addDays(offset), texts[i]);
  }
  // `between` runs once per batch, after all the texts of this call, not once per text.
  if (m_between)
    m_between();
}

// Adds one item and then runs `between`. Code that lists items one by one therefore yields to the
// event loop after every item.
void DefaultToDoLibrary::AddDatedItem(const QDate& date, const QString& text) {
  m_add(date, text);
  if (m_between)
    m_between();
}

// Event 1 is the wedding and event 0 the miscellaneous list. Any other value gets the short
// generic plan with `caption` spliced in. Only the wedding plan uses `today`.
void DefaultToDoLibrary::FillDefaultToDoList(int event, const QDate& eventDate, const QDate& today,
                                             const QString& caption) {
  if (event == 1)
    fillWedding(eventDate, today);
  else if (event == 0)
    fillMiscellaneous(eventDate);
  else
    fillEvent(eventDate, caption);
}

// Items go out in a fixed order: first the spread list over the months before the day, then the
// dated tasks of the last ten days, then three groups on the day itself, the day after and two
// weeks after.
void DefaultToDoLibrary::fillWedding(const QDate& d, const QDate& today) {
  // The result is negative when the wedding is already past. A past day leads to a negative span
  // below.
  const int daysAway = int(today.daysTo(d));
  // A wedding far off spreads the early tasks over its last seven months; a near one from
  // the day after tomorrow up to the wedding.
  QDate start;
  int span;
  // Exactly 210 days away still takes the near branch. For 300 days away the spread starts 210
  // days before the wedding. Item 99 then lands on d - 210 + 207 = d - 3.
  if (daysAway > 210) {
    start = d.addDays(-210);
    span = 210;
  } else {
    // A near wedding spreads the texts over daysAway days starting at today + 2. For 100 days
    // away, item 50 lands on today + 52. For a wedding 20 days past, item 1 gives floor(-20 / 100)
    // = -1, so it lands on today + 1.
    start = today.addDays(2);
    span = daysAway;
  }
  // The default of 100 parts is used, so a text's position in spreadList() alone fixes its share
  // of the span.
  AddSpreadItems(start, spreadList(), span);

  // Offsets are days relative to the wedding day; negative values fall before it.
  struct Fixed {
    int offset;
    const char* text;
  };
  // The table is static and built once; each call converts its UTF-8 texts to QString anew.
  static const Fixed fixed[] = {
      {-10, "Contact Guests who have not RSVP"},
      {-9, "Finalize Seating Plan"},
      {-8, "One Last Check - Bridesmaids' and Groomsmen have Attire and have been Sized"},
      {-8, "One Last Check on Wedding Cake"},
      {-8, "One Last Check on Transportation"},
      {-8, "One Last Check of Professionals and Reservations"},
      {-7, "Check Studio's Backup Photographer Will Be Available (in case of illness)"},
      {-7, "Give Attendants Their Gifts"},
      {-6, "Make the Place Cards for the Reception"},
      {-5, "Inform Caterer of Final Head Count (including # of Children)"},
      {-5, "Practice Wedding Day Makeup"},
      {-4, "Break-in your Wedding Shoes"},
      {-3, "If wanted, Decide on Car Decorations"},
      {-3, "Make sure you have the Marriage License"},
      {-3, "Confirm Wedding Day Schedule and Responsibilities with all Participants"},
      {-3, "Talk to Ushers about Special Seating and Pew Cards"},
  };
  // Each entry lands on d + offset and is followed by its own `between` call.
  for (const Fixed& item : fixed)
    AddDatedItem(d.addDays(item.offset), QString::fromUtf8(item.text));

  // A span of 0 puts every text of the group on the wedding day itself, whatever their index, with
  // a single `between` after the group.
  AddSpreadItems(
      d,
      {
          QStringLiteral("WEDDING DAY - Check that Food, Flowers, etc. Have been, or Will be "
                         "Delivered On Time."),
          QStringLiteral("WEDDING DAY - Bring the Marriage License and any other Legal Documents"),
          QStringLiteral("WEDDING DAY - Give Payment Envelopes to Best Man for Delivery"),
          QStringLiteral("WEDDING DAY - Give the Brides Wedding Ring to Best Man"),
          QStringLiteral("WEDDING DAY - Give the Grooms Wedding Ring to Maid of Honor"),
          QStringLiteral("Have Someone Move Gifts to After-Wedding Location"),
      },
      0);
  // The day after the wedding, again with all texts on one date.
  AddSpreadItems(
      d.addDays(1),
      {
          QStringLiteral("If wanted, Have designated person Mail Marriage Announcements"),
          QStringLiteral("Send Wedding Announcement and Picture to Newspaper"),
      },
      0);
  // Two weeks after the wedding.
  AddSpreadItems(d.addDays(14),
                 {
                     QStringLiteral("Check All Thank You Notes Sent"),
                     QStringLiteral("Meet With Photographer to Arrange Album"),
                     QStringLiteral("Decide which Gifts to Return"),
                 },
                 0);
}

// Every entry embeds the caption `c`, so the texts are built on each call rather than held in a
// static table. The offsets run from 45 to 7 days before the event.
void DefaultToDoLibrary::fillEvent(const QDate& d, const QString& c) {
  // Holds a QString rather than a const char* because each text is joined with the caption at run
  // time.
  const struct {
    int offset;
    QString text;
  } items[] = {
      {-45, QStringLiteral("Decide ") + c + QStringLiteral(" Budget")},
      {-45, QStringLiteral("Decide Size of ") + c},
      {-45, QStringLiteral("Decide Type of ") + c},
      {-37, QStringLiteral("Reserve a Bartender for ") + c},
      {-35, QStringLiteral("Start your ") + c + QStringLiteral(" Guest List")},
      {-33, QStringLiteral("Decide on Wording for Invitaions for the ") + c},
      {-32, QStringLiteral("Order or Make Invitations for ") + c},
      {-31, QStringLiteral("Reserve ") + c + QStringLiteral(" Location")},
      {-31, QStringLiteral("Reserve ") + c + QStringLiteral(" Catering")},
      {-30, QStringLiteral("Decide if you need Babysitters for the ") + c},
      {-30, QStringLiteral("Create Map and Directions to ") + c},
      {-30, QStringLiteral("Mail ") + c + QStringLiteral(" Invitations")},
      {-30, QStringLiteral("If wanted, Hire Photographer for ") + c},
      {-30, QStringLiteral("If wanted, Hire Videographer for ") + c},
      {-7, QStringLiteral("If wanted, Purchase Flowers for ") + c},
  };
  // Each item lands on d + offset, in table order, with `between` after each one.
  for (const auto& item : items)
    AddDatedItem(d.addDays(item.offset), item.text);
}

// Offsets run both ways around the day, from 75 days before to 15 days after. Items reach `add` in
// table order, not date order. For example, the -10 entry comes before the -14 one.
void DefaultToDoLibrary::fillMiscellaneous(const QDate& d) {
  struct Misc {
    int offset;
    const char* text;
  };
  // A static table, built on first use and shared by later calls.
  static const Misc items[] = {
      {-75, "Start Planning other Events"},
      {-60, "Have Engagement Party"},
      {-58, "Start Making Honeymoon Arrangements"},
      {-45, "Book a Hotel for the Wedding Night"},
      {-45, "Plan the Bridesmaid's Luncheon"},
      {-44, "Plan the Bachelorette Party"},
      {-31, "Have Bridesmaid's Luncheon"},
      {-30, "If wanted, Decide on how to Store / Preserve Wedding Dress"},
      {-30, "If wanted, Talk to Florist about Preserving the Wedding Bouquet"},
      {-25, "Plan the Rehearsal and Rehearsal Dinner"},
      {-23, "Plan the Bridal Shower"},
      {-21, "Arrange Visas/Vaccinations and (New) Passport for Honeymoon"},
      {-10, "Plan the Bachelor Party"},
      {-14, "Have Bridal Shower"},
      {-13, "Make sure you have Enough Luggage for the Honeymoon"},
      {-9, "Confirm Honeymoon Reservations and Tickets"},
      {-9, "Decide on what to Pack for the Honeymoon"},
      {-7, "Have Rehearsal"},
      {-5, "Get Honeymoon Traveler's Checks, Camera, Film, or Video"},
      {-3, "Update Insurance Policies"},
      {-2, "Have Bachelorette Party"},
      {-2, "Have Bachelor Party"},
      {-2, "Arrange to have Bride's and Groom's Attire Stored After Reception"},
      {-1, "Arrange for Honeymoon Suitcases to be Taken To Reception"},
      {-1, "Day Before Wedding - Finish Packing for Honeymoon"},
      {1, "Day After Wedding - Have Best Man Return Formalwear"},
      {14, "If wanted, Store / Preserve Wedding Dress"},
      {14, "If wanted, Store / Preserve Wedding Bouquet"},
      {15, "If wanted, Legally Change Brides Name"},
  };
  for (const Misc& item : items)
    AddDatedItem(d.addDays(item.offset), QString::fromUtf8(item.text));
}

// The list is a function-local static, built on the first call and returned by reference. Every
// later call gets the same object. Each text's index is what AddSpreadItems turns into its date.
const QStringList& DefaultToDoLibrary::spreadList() {
  static const QStringList texts = {
      QStringLiteral("Set a Date and Time"),
      QStringLiteral("Inform your Families and Close Friends"),
      QStringLiteral("Decide Size of Wedding and Reception"),
      QStringLiteral("Decide your Wedding Budget"),
      QStringLiteral("Decide if you want/need to use a Wedding Consultant"),
      QStringLiteral("Decide Type of Wedding and Reception (religious, non-denominational, etc."),
      QStringLiteral("Buy some Wedding Magazines"),
      QStringLiteral("Consider using a Theme or Style for your Reception"),
      QStringLiteral("Start Looking for a Cermony Location"),
      QStringLiteral("Start Looking for a Reception Location"),
      QStringLiteral("If wanted, Hire Wedding Consultant and Reserve services"),
      QStringLiteral("Start your Guest List"),
      QStringLiteral("Select China, Crystal and Silver Patterns"),
      QStringLiteral("Start Making Music Arrangements"),
      QStringLiteral("Start looking for a a Stationer (invitations, envelopes, thank-yous)"),
      QStringLiteral("Start looking for a Calligrapher"),
      QStringLiteral("Send Engagement Announcements"),
      QStringLiteral("Decide on Wording for Invitations"),
      QStringLiteral("Interview and Hire Photographer"),
      QStringLiteral("Make Sure Backup Photographer Will Be Available (in case of illness)"),
      QStringLiteral("Interview and Hire Videographer"),
      QStringLiteral("Interview and Reserve Caterer"),
      QStringLiteral("Interview and Reserve Baker"),
      QStringLiteral("Interview and Reserve Florist"),
      QStringLiteral("Register Gift Preferences"),
      QStringLiteral("Reserve Reception Location"),
      QStringLiteral("Reserve Cermony Location"),
      QStringLiteral("Reserve Clergy or Officiant"),
      QStringLiteral("Have a Talk with Clergy about Procedures"),
      QStringLiteral("Decide if you want to include Menu Selections in your RSVP card"),
      QStringLiteral("Select a Stationer (invitations, envelopes, thank-yous)"),
      QStringLiteral("Order Invitations"),
      QStringLiteral("Select and Reserve a Calligrapher"),
      QStringLiteral("Decide if the Bride wants to Change Her Name"),
      QStringLiteral("Decide if you want a Color Scheme"),
      QStringLiteral("Select Ceremony Decorations"),
      QStringLiteral("Shop for Household and Personal Trousseau"),
      QStringLiteral("Shop for Wedding Dress"),
      QStringLiteral("Shop for Bridesmaid's Gowns"),
      QStringLiteral("Shop for Bride and Bridesmaid's Accessories"),
      QStringLiteral("Shop for Groom's and Groomsmen Attire"),
      QStringLiteral("Select Bridesmaid's Attire and Accessories"),
      QStringLiteral("Select and Reserve the Wedding Entertainment"),
      QStringLiteral("Select and Reserve a Party Rental Supplier"),
      QStringLiteral("Hire Limosines for Bridal Party for Transportation to Church and Reception"),
      QStringLiteral("If wanted, Get Something Old, New, Borrowed, and Blue"),
      QStringLiteral("Purchase Bride and Groom's Rings"),
      QStringLiteral("Decide what Alcohol you want to Serve at your Reception"),
      QStringLiteral("Choose and Reserve a Bartender"),
      QStringLiteral("Create List of Accommodations for Out-Of-Town Guests"),
      QStringLiteral("Arrange Transportation for Out-Of-Town Guests. Ask for Group Discounts."),
      QStringLiteral("Start Addressing and Stuffing Invitations"),
      QStringLiteral("Order Wedding Cake"),
      QStringLiteral("Backup Your Vowcraft Data Files after each session"),
      QStringLiteral("Weigh Invitations (with inserts) at the Post Office"),
      QStringLiteral("Purchase Stamps for Outer and Inner Envelopes"),
      QStringLiteral("Send Out Invitations"),
      QStringLiteral("Decide if you want a Ceremony Program"),
      QStringLiteral(
          "Choose your Attendants and ask them if they want to serve (Best Man, Ushers, ect)."),
      QStringLiteral("Choose your Flower Girl and Ring Bearer"),
      QStringLiteral("Reserve Equipment and any Speciality Items"),
      QStringLiteral("Check on Bridesmaid's Fittings and Accessories"),
      QStringLiteral("Take Formal Bridal Photographs"),
      QStringLiteral("Purchase Gifts for Attendants"),
      QStringLiteral("Reserve Hair Stylist and Decide on Hair Style"),
      QStringLiteral("Purchase a Weddng Guest Book"),
      QStringLiteral("Select your Flowers"),
      QStringLiteral("Discuss Music Selections with Entertainers"),
      QStringLiteral("Consider Wedding Insurance"),
      QStringLiteral("Start a List of Gifts and from Whom (with this software)"),
      QStringLiteral("Start Writing Gift Thank-you Notes"),
      QStringLiteral("Get Blood Tests"),
      QStringLiteral("Check on Blood Tests"),
      QStringLiteral("Get Marriage License"),
      QStringLiteral("Send Wedding Announcement to the Newspapers (include portrait)"),
      QStringLiteral("Decide on your Wedding Vows"),
      QStringLiteral("Give Reception Site a List of all your Vendors"),
      QStringLiteral("Assign someone to handle the Wedding Guest Book"),
      QStringLiteral("Start Making Seating Arrangements for the Reception"),
      QStringLiteral("Confirm Out-Of-Town Guest Accommodations"),
      QStringLiteral("Make sure all Accessories have been Purchased/Borrowed"),
      QStringLiteral("Schedule Last Attire Fittings"),
      QStringLiteral(
          "Discuss Details with Caterer, Expected Number of Guests, Seating, Menu, etc."),
      QStringLiteral("If Outdoors; Arrange Spraying of Ceremony/Reception Location(s) for "
                     "Insects and Spraying Timetable."),
      QStringLiteral("Confirm Guest Accommodations"),
      QStringLiteral("Check on Parking for Ceremony and Reception"),
      QStringLiteral("Consider Disposable Cameras at Each Table (you get the pictures)"),
      QStringLiteral("Purchase Candles if needed"),
      QStringLiteral("If wanted, Print your Ceremony Programs"),
      QStringLiteral("Have a Practice Session with Hairdresser"),
      QStringLiteral("Decide Wedding Day Timing and Draw Up a Schedule"),
      QStringLiteral("Keep Writing Gift Thank-you Notes"),
      QStringLiteral("Get Documents for Change of Address and/or Name, for Driver's License, "
                     "Social Security Card, Credit Cards, and Bank Accounts etc."),
      QStringLiteral("Confirm Wedding Entertainment"),
      QStringLiteral("Confirm Party Rental Supplier"),
      QStringLiteral(
          "Advise Bride's Father, Groom, and Best Man to Prepare Reception Speech/Toast"),
      QStringLiteral("Decide your Wedding Car Procession"),
      QStringLiteral("Confirm All Professionals and Reservations"),
      QStringLiteral("If wanted, Prepare Marriage Announcements"),
      QStringLiteral("Arrange for someone to Mail the Marriage Announcements"),
  };
  return texts;
}

// Runs the fill with no `between`, so no events are processed. It returns the items in exactly the
// order `add` received them.
QList<ToDoItem> defaultToDoItems(int event, const QDate& eventDate, const QDate& today,
                                 const QString& caption) {
  QList<ToDoItem> items;
  // The lambda holds a reference to `items`. This is sound only because `library` lives no longer
  // than this function.
  DefaultToDoLibrary library([&items](const QDate& date, const QString& text) {
    items.append({date, text});
  });
  library.FillDefaultToDoList(event, eventDate, today, caption);
  return items;
}

// Each default item becomes one record, appended and posted on its own, all inside a single
// transaction.
void fillDefaultToDoList(Table& table, int event, const QDate& eventDate, const QDate& today,
                         const QString& caption) {
  DefaultToDoLibrary library(
      [&table](const QDate& date, const QString& text) {
        table.append();
        table.setDate(ToDoField::ByDate, date);
        table.setString(ToDoField::Item, text);
        table.setString(ToDoField::By, QStringLiteral("No"));
        // Posting each record before the next append keeps one record in edit at a time.
        table.post();
      },
      [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  // One commit for the whole list: a fill that fails leaves no half-made list behind.
  FrozenControls frozen(table);
  Transaction fill(table);
  library.FillDefaultToDoList(event, eventDate, today, caption);
  // This line is reached only when the fill returns normally; an exception from `add` skips the
  // commit.
  fill.commit();
}
