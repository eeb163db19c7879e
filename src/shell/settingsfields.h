// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The field names of the settings record (WedDat2.dat), named once here; their types and the
// values of a new record are in the table of SettingsRecord::fieldDefs. Numbered runs are
// stems: SettingsField::numbered(SettingsField::EventCaption, 3) is "Event3".
namespace SettingsField {
// RecordID is the AutoInc key. openOrCreate indexes and orders by it, and RecoveryFile::putBack
// looks records up by the same text.
inline const QString RecordId = QStringLiteral("RecordID");
// WedDay is a Date with no initial value, so a new record leaves it unset.
inline const QString WedDay = QStringLiteral("WedDay");
// The two names are Text of 36 characters; a new record starts them with placeholder text.
inline const QString BridesName = QStringLiteral("BridesName");
inline const QString GroomsName = QStringLiteral("GroomsName");
// SeatingCounter is an Integer that starts at 0.
inline const QString SeatingCounter = QStringLiteral("SeatingCounter");
inline const QString Title = QStringLiteral("Title");
// FontName and CoverFontName are Text of 34; their sizes are Integers starting at 14.
inline const QString FontName = QStringLiteral("FontName");
inline const QString FontSize = QStringLiteral("FontSize");
inline const QString CoverFontName = QStringLiteral("CoverFontName");
inline const QString CoverFontSize = QStringLiteral("CoverFontSize");
// BackupPath is Text of 64.
inline const QString BackupPath = QStringLiteral("BackupPath");

// Stems of the numbered runs.
inline const QString EventCaption = QStringLiteral("Event");          // Event0..Event9
// Only numbers 3 to 6 exist. A new record fills GuestOf3 to GuestOf5 and leaves GuestOf6 unset.
inline const QString GuestOfCaption = QStringLiteral("GuestOf");      // GuestOf3..GuestOf6
// MenuItem1 to MenuItem3 start with menu names; the other five are unset.
inline const QString MenuCaption = QStringLiteral("MenuItem");        // MenuItem1..MenuItem8
// Text of 16 with no initial values; unlike the menu and GuestOf runs it starts at 0.
inline const QString EventToDoDate = QStringLiteral("EventToDoDate"); // EventToDoDate0..9
// There is no range check. For example, numbered(MenuCaption, 12) gives "MenuItem12", a field the
// record lacks, which readText then reads as empty.
inline QString numbered(const QString& stem, int number) { return stem + QString::number(number); }

// LabelLandscape is a Boolean starting true. The two margins are Text of 12 starting "0", and
// LabelFontSize is a Float.
inline const QString LabelLandscape = QStringLiteral("LabelLandscape");
inline const QString LabelTopMargin = QStringLiteral("LabelTopMargin");
inline const QString LabelLeftMargin = QStringLiteral("LabelLeftMargin");
inline const QString LabelFont = QStringLiteral("LabelFont");
inline const QString LabelFontSize = QStringLiteral("LabelFontSize");
// Colour fields are Integers. Only LabelFontColor starts with a value,
// StationeryFonts::DefaultColor.
inline const QString LabelFontColor = QStringLiteral("LabelFontColor");
inline const QString LabelFontBold = QStringLiteral("LabelFontBold");
inline const QString LabelFontItalic = QStringLiteral("LabelFontItalic");
// LandEnvl and LandRSVP are Booleans that start true.
inline const QString LandEnvl = QStringLiteral("LandEnvl");
inline const QString LandRSVP = QStringLiteral("LandRSVP");
// InvEnvCols and InvEnvRows start at 3 and 2. The height and width are kept as Text of 16, "3.125"
// and "3.625", not as numbers.
inline const QString InvEnvCols = QStringLiteral("InvEnvCols");
inline const QString InvEnvRows = QStringLiteral("InvEnvRows");
inline const QString InvEnvHeight = QStringLiteral("InvEnvHeight");
inline const QString InvEnvWidth = QStringLiteral("InvEnvWidth");
inline const QString InviteLandEnvl = QStringLiteral("InviteLandEnvl");
// InvMemo has no initial value in the spec; openOrCreate fills it from sample.rtf, and ReceptMemo
// from sample2.rtf.
inline const QString InvMemo = QStringLiteral("InvMemo");
inline const QString InvCkLock = QStringLiteral("InvCkLock");
// InvEd1 is Text of 34 starting as the default font family, InvEd2 a Float starting at the default
// point size, and InvEd4 and InvEd5 Text of 16.
inline const QString InvEd1 = QStringLiteral("InvEd1");
inline const QString InvEd2 = QStringLiteral("InvEd2");
inline const QString InvEd4 = QStringLiteral("InvEd4");
inline const QString InvEd5 = QStringLiteral("InvEd5");
inline const QString InvFontColor = QStringLiteral("InvFontColor");
inline const QString InvFontBold = QStringLiteral("InvFontBold");
inline const QString InvFontItalic = QStringLiteral("InvFontItalic");
// The Recept fields have the same types and initial values as the Inv ones.
inline const QString ReceptLandEnvl = QStringLiteral("ReceptLandEnvl");
inline const QString ReceptMemo = QStringLiteral("ReceptMemo");
inline const QString ReceptCkLock = QStringLiteral("ReceptCkLock");
inline const QString ReceptEd1 = QStringLiteral("ReceptEd1");
inline const QString ReceptEd2 = QStringLiteral("ReceptEd2");
inline const QString ReceptEd4 = QStringLiteral("ReceptEd4");
inline const QString ReceptEd5 = QStringLiteral("ReceptEd5");
inline const QString ReceptFontColor = QStringLiteral("ReceptFontColor");
inline const QString ReceptFontBold = QStringLiteral("ReceptFontBold");
inline const QString ReceptFontItalic = QStringLiteral("ReceptFontItalic");
// The Add and Return groups have matching members. AddEd3 starts at the envelope address point
// size, ReturnEd3 at the default point size, and both Ed14 fields at 1.
inline const QString AddMemo2 = QStringLiteral("AddMemo2");
inline const QString AddEd2 = QStringLiteral("AddEd2");
inline const QString AddEd3 = QStringLiteral("AddEd3");
inline const QString AddEd5 = QStringLiteral("AddEd5");
inline const QString AddEd6 = QStringLiteral("AddEd6");
inline const QString AddEdR2 = QStringLiteral("AddEdR2");
inline const QString AddEdR3 = QStringLiteral("AddEdR3");
inline const QString AddEdR5 = QStringLiteral("AddEdR5");
inline const QString AddEdR6 = QStringLiteral("AddEdR6");
inline const QString AddEd8 = QStringLiteral("AddEd8");
inline const QString AddEd14 = QStringLiteral("AddEd14");
// Each G and A set has a colour, a bold and an italic field, none with an initial value.
inline const QString AddFontColorG = QStringLiteral("AddFontColorG");
inline const QString AddFontBoldG = QStringLiteral("AddFontBoldG");
inline const QString AddFontItalicG = QStringLiteral("AddFontItalicG");
inline const QString AddFontColorA = QStringLiteral("AddFontColorA");
inline const QString AddFontBoldA = QStringLiteral("AddFontBoldA");
inline const QString AddFontItalicA = QStringLiteral("AddFontItalicA");
inline const QString ReturnMemo2 = QStringLiteral("ReturnMemo2");
inline const QString ReturnEd2 = QStringLiteral("ReturnEd2");
inline const QString ReturnEd3 = QStringLiteral("ReturnEd3");
inline const QString ReturnEd5 = QStringLiteral("ReturnEd5");
inline const QString ReturnEd6 = QStringLiteral("ReturnEd6");
inline const QString ReturnEdR2 = QStringLiteral("ReturnEdR2");
inline const QString ReturnEdR3 = QStringLiteral("ReturnEdR3");
inline const QString ReturnEdR5 = QStringLiteral("ReturnEdR5");
inline const QString ReturnEdR6 = QStringLiteral("ReturnEdR6");
inline const QString ReturnEd8 = QStringLiteral("ReturnEd8");
inline const QString ReturnEd14 = QStringLiteral("ReturnEd14");
inline const QString ReturnFontColorG = QStringLiteral("ReturnFontColorG");
inline const QString ReturnFontBoldG = QStringLiteral("ReturnFontBoldG");
inline const QString ReturnFontItalicG = QStringLiteral("ReturnFontItalicG");
inline const QString ReturnFontColorA = QStringLiteral("ReturnFontColorA");
inline const QString ReturnFontBoldA = QStringLiteral("ReturnFontBoldA");
inline const QString ReturnFontItalicA = QStringLiteral("ReturnFontItalicA");
// RSVPMemo starts with a short hint text.
inline const QString RSVPMemo = QStringLiteral("RSVPMemo");
inline const QString RSVPEd1 = QStringLiteral("RSVPEd1");
inline const QString RSVPEd2 = QStringLiteral("RSVPEd2");
// RSVPLineFeed, RSVPLock and RSVPLand are Booleans starting true, false and true.
inline const QString RSVPLineFeed = QStringLiteral("RSVPLineFeed");
inline const QString RSVPEd4 = QStringLiteral("RSVPEd4");
inline const QString RSVPEd5 = QStringLiteral("RSVPEd5");
inline const QString RSVPFontColor = QStringLiteral("RSVPFontColor");
inline const QString RSVPFontBold = QStringLiteral("RSVPFontBold");
inline const QString RSVPFontItalic = QStringLiteral("RSVPFontItalic");
inline const QString RSVPLock = QStringLiteral("RSVPLock");
inline const QString RSVPLand = QStringLiteral("RSVPLand");
} // namespace SettingsField
