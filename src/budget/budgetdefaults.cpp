// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetdefaults.h"

// Each list is a function-local static, built once on the first call and returned by reference, so
// the references that the data module keeps while it fills a new budget stay valid for the rest of
// the run.
const QStringList& BudgetDefaults::categories() {
  // This order is the order createDefaults appends the categories in, so it fixes their record ids
  // and their order in a new budget. createDefaults also finds each item list's category by its
  // position in this list.
  static const QStringList names{"Ceremony",
                                 "Reception",
                                 "Rehearsal",
                                 "Catering Reception",
                                 "Catering Rehearsal",
                                 "Bakery",
                                 "Dinners and Parties",
                                 "Videography",
                                 "Photography",
                                 "Music",
                                 "Flowers",
                                 "Brides Attire",
                                 "Grooms Attire",
                                 "Attendant's Attire",
                                 "Beauty",
                                 "Printing/Stationery",
                                 "Transportation",
                                 "Rings",
                                 "Favors/Gifts",
                                 "Wedding Consultant",
                                 "Wedding Software",
                                 "Honeymoon",
                                 "Miscellaneous"};
  return names;
}

// Every entry's category must be spelled exactly as in categories(), since createDefaults looks it
// up with indexOf and uses that position to pick the category's id and its blank item. Every list
// needs at least one name, because the first one goes on the blank item. The entries need not
// follow the category order.
const QList<DefaultItems>& BudgetDefaults::items() {
  // Shared by both catering categories below. Each of them still gets its own six item records,
  // because createDefaults appends one record per name for each entry.
  static const QStringList catering{"Food",
                                    "Special Food/Services",
                                    "Beverages (non Alcoholic)",
                                    "Alcoholic Beverages",
                                    "Waiters/Waitresses",
                                    "Bartenders"};
  // Transportation, Wedding Consultant and Wedding Software have no entry here, so a new budget
  // leaves each of them with only its blank, unnamed item. Every name fits the 34-character Item
  // field of the item table; the longest, "Bride and Groom (to each other)", has 31.
  static const QList<DefaultItems> lists{
      {"Miscellaneous",
       {"Marriage License", "Blood Tests", "Bridal Suite", "Ring Pillow", "Toast Glasses",
        "Baby Sitters", "Sales Tax", "Insurance", "Bridal Gown Storage"}},
      {"Honeymoon", {"Accommodations", "Transportation", "Sight Seeing", "Meals", "Tips"}},
      {"Rings", {"Bride's Ring", "Groom's Ring"}},
      {"Beauty", {"Hair Stylist", "Make up", "Manicure/Pedicure"}},
      {"Dinners and Parties",
       {"Engagement Party", "Bridesmaid's Party", "Bachelor's Dinner", "Rehearsal Dinner"}},
      {"Printing/Stationery",
       {"Postage", "Calligraphy", "Announcements and Envelopes", "Invitations and Envelopes",
        "Thank-You Cards and Envelopes", "Seating Place Cards", "Stationery and Envelopes",
        "Ceremony Cards", "Reception Cards", "Pew Cards", "RSVP Cards", "Matches", "Napkins",
        "Programs", "Guest Book and Pen", "Mass Books", "Map and Direction Cards"}},
      {"Favors/Gifts",
       {"Attendants", "Bride and Groom (to each other)", "Bridesmaids", "Parents", "Party Favors",
        "Ushers", "Flower Girl", "Ring Bearer"}},
      {"Rehearsal", {"Parking", "Officiant"}},
      {"Music",
       {"Ceremony", "Reception", "Organist", "Cartage Fees", "Disk Jockey", "Microphone for Toasts",
        "Sound System Rental"}},
      {"Bakery",
       {"Wedding Cake", "Top of Cake", "Groom's Cake", "Cake Knife", "Delivery", "Setup",
        "Cutting Fee"}},
      {"Catering Reception", catering},
      {"Catering Rehearsal", catering},
      {"Flowers",
       {"Bride's Bouquet", "Bridemaids' Bouquet", "Maid of Honor's Bouquet", "Bride's Headpiece",
        "Other Headpieces", "Corsages", "Chuppah", "Flower Baskets", "Flowergirl", "Boutonnieres",
        "Alter, Aisle and Pew", "Floor Arrangements", "Reception Flowers", "Tossing Bouquet",
        "Table Centerpiece"}},
      {"Brides Attire",
       {"Dress or Suit", "Alterations", "Headpiece/Veil", "Gloves", "Undergarments", "Shoes",
        "Stockings", "Accessories"}},
      {"Grooms Attire",
       {"Tuxedo/Suit", "Alterations", "Cufflinks and Studs", "Shoes", "Cummerbund", "Tie",
        "Waistcoat", "Accessories"}},
      {"Attendant's Attire",
       {"Dresses", "Alterations", "Hats", "Shoes", "Gloves", "Accessories", "Tuxedoes/Suits",
        "Cummerbunds", "Waistcoat", "Flower Girl's", "Ring Bearers'"}},
      {"Ceremony", {"Buildings", "Tents", "Officiant", "Parking", "Security", "Decorations"}},
      {"Reception",
       {"Buildings", "Tents", "Band Platform", "Dance Floor", "Lighting", "Parking",
        "Valet/Coat Check", "Security", "Tables/Chairs", "Decorations", "Linens", "Silverware",
        "China, Glassware Rental", "Misc. Equipment Rental", "Disposable Cameras", "Gratuities",
        "Restroom Toiletries", "Restroom Attendants"}},
      {"Videography", {"Before The Wedding", "Ceremony", "Reception", "Duplicates"}},
      {"Photography",
       {"Casual Engagement Session", "In Studio, Full Length Formal", "Head & Shoulder/Announce",
        "Bridal Luncheon Candids", "Rehearsal Party Candids", "Bridal Preparations & Candids",
        "Bride and Family", "Bride, Ringbearer, Flower Girl", "Groom & Groomsmen Formal",
        "Groom and Family", "Miscellaneous Candids", "Wedding Party", "Extra Prints", "Negatives",
        "Albums"}},
  };
  // The same list object on every call; nothing here ever changes it after it is built.
  return lists;
}

// createPayerTable writes each name into the 16-character Who field and each key into Key, in this
// order. The longest name, "Bride and Groom", has 15 characters.
const QList<DefaultPayer>& BudgetDefaults::payers() {
  // The keys are what the grids hand to PayerPictures::picture for a category's Image. "Other"
  // carries -1, the same value createDefaults writes into the Image field of every new category.
  static const QList<DefaultPayer> list{
      {"Bride's Family", 0},  {"Groom's Family", 1}, {"Bride", 2},     {"Groom", 3},
      {"Bride and Groom", 4}, {"Bridesmaid", 5},     {"Groomsman", 6}, {"Other", -1}};
  return list;
}
