// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingicons.h"

#include "seating/file/seatingplan.h"

#include <QHash>

namespace {

// `picture` is the base name of the resource file. `hint` is the tooltip and accessible name of
// the button that sets the picture; empty means no button.
struct IconEntry {
  const char* picture;
  const char* hint;
};

// The position in the table is the state number, so reordering the entries changes which picture a
// stored state shows.
constexpr IconEntry StateIcons[StateIconCount] = {
    {"PLACE", "None"},
    {"COUPLE", "Couple"},
    {"KID", "Child"},
    {"FEMALE", "Female"},
    {"MALE", "Male"},
    {"GUEST", "Guest"},
    {"MEMBER", "Wedding Party Member"},
    {"HAPPY", "Happy With - No More Consideration Needed"},
    {"CHECK", "OK No More Consideration Needed"},
    {"DONT", "Not Allowed"},
    {"QUESTN", ""},
};

constexpr IconEntry ImageIcons[ImageIconCount] = {
    {"FILLER", "None"},
    {"PNTHAPPY", ""},
    {"CHECK", "OK No More Consideration Needed"},
    {"DONT", "Not Allowed"},
    {"NOSMOKE", "No Smoking"},
    {"WHEELCHR", "Disabled"},
    {"HIGHCHR", "Highchair"},
    {"APPLE", "Vegetarian"},
    {"FISH", "Vegetarian - Fish OK"},
    {"BIRD", "Vegetarian - Fowl OK"},
    {"FISHBIRD", "Vegetarian - Fish or Fowl OK"},
    {"KOSHER", "Kosher"},
    {"HAPPY", "Happy With - No More Consideration Needed"},
};

} // namespace

// An index out of range gives an empty name, which seatingPicture turns into a null image.
QString statePictureName(int state) {
  return state >= 0 && state < StateIconCount ? QString::fromLatin1(StateIcons[state].picture)
                                              : QString();
}

QString imagePictureName(int image) {
  return image >= 0 && image < ImageIconCount ? QString::fromLatin1(ImageIcons[image].picture)
                                              : QString();
}

QString stateIconHint(int state) {
  return state >= 0 && state < StateIconCount ? QString::fromLatin1(StateIcons[state].hint)
                                              : QString();
}

QString imageIconHint(int image) {
  return image >= 0 && image < ImageIconCount ? QString::fromLatin1(ImageIcons[image].hint)
                                              : QString();
}

QImage seatingPicture(const QString& name, int size) {
  if (name.isEmpty())
    return QImage();
  // The cache is keyed by full path, so each name is held once per size. A missing resource is
  // stored as a null QImage, so it is not loaded again on later calls.
  static QHash<QString, QImage> loaded;
  // For example, "COUPLE" at 16 gives ":/seating/icons/couple-16.png"; the name is lowercased
  // first, so either case finds the same file.
  const QString path = QStringLiteral(":/seating/icons/%1-%2.png").arg(name.toLower()).arg(size);
  auto it = loaded.constFind(path);
  if (it == loaded.constEnd())
    it = loaded.insert(path, QImage(path));
  return *it;
}
