// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/coverpage.h"

#include "shell/coverart.h"
#include "shell/settingsrecord.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
// The picture's fixed size: its pixmap is drawn at this size, and resizeEvent keeps this width and
// caps the label's height at this height.
constexpr QSize PictureSize(342, 428);
// The title label's fixed geometry; its pixmap is drawn at this rectangle's size.
constexpr QRect TitleRect(89, 98, 454, 46);
// Starting geometry of the two names; layoutNames(settings) later keeps their x and width and the
// bride's top, but moves the groom down and sets both heights.
constexpr QRect BrideRect(35, 200, 558, 37);
constexpr QRect GroomRect(34, 270, 558, 37);
constexpr QPoint AndPos(300, 238);
const QColor NameGrey(128, 128, 128);
} // namespace

// With a name font 22 pixels high and an "and" font 16 high: both heights are 24, q is 8, andTop
// is brideTop + 24 + 4 - 4, and groomTop is andTop + 16; for brideTop 200 that gives 224 and 240.
NamesLayout layoutNames(int brideTop, const QFont& nameFont, const QFont& andFont) {
  // A line of text is as high as its font, whatever the letters; both names share one font.
  const int nameHeight = QFontMetrics(nameFont).height();
  NamesLayout layout;
  layout.brideHeight = nameHeight + 2;
  layout.groomHeight = nameHeight + 2;
  const double q = QFontMetrics(andFont).height() * 0.5;
  layout.andTop = int(brideTop + layout.brideHeight + q * 0.5 - 4); // fractions dropped
  // q * 2 is the full height of the "and" font, so the groom's label starts just below the "and"
  // line.
  layout.groomTop = int(layout.andTop + q * 2);
  return layout;
}

CoverPage::CoverPage(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("CoverPanel"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  m_picture = new QLabel(this);
  m_picture->setObjectName(QStringLiteral("CoverPicture"));
  m_picture->setAlignment(Qt::AlignCenter);
  // Both pixmaps are painted for the device pixel ratio the frame has at construction.
  m_picture->setPixmap(CoverArt::picture(PictureSize, devicePixelRatioF()));

  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("CoverTitle"));
  m_title->setGeometry(TitleRect);
  m_title->setPixmap(CoverArt::title(TitleRect.size(), devicePixelRatioF()));

  // Shadows first, so the grey names sit on top of them.
  m_brideShadow = makeLabel(QStringLiteral("BrideShadowLabel"), tr("Bride's Name"), Qt::black);
  m_groomShadow = makeLabel(QStringLiteral("GroomShadowLabel"), tr("Groom's Name"), Qt::black);
  m_bride = makeLabel(QStringLiteral("BrideLabel"), tr("Bride's Name"), NameGrey);
  m_groom = makeLabel(QStringLiteral("GroomLabel"), tr("Groom's Name"), NameGrey);
  m_bride->setGeometry(BrideRect);
  m_groom->setGeometry(GroomRect);
  // All four labels get 19 pixels before the shadows copy their font; layoutNames(settings) may
  // later switch the names to a point size.
  for (QLabel* name : {m_bride, m_groom, m_brideShadow, m_groomShadow}) {
    QFont font = name->font();
    font.setPixelSize(19);
    name->setFont(font);
  }
  placeShadow(m_brideShadow, m_bride);
  placeShadow(m_groomShadow, m_groom);

  m_and = new QLabel(tr("and"), this);
  m_and->setObjectName(QStringLiteral("AndLabel"));
  QFont andFont = m_and->font();
  andFont.setPixelSize(13);
  andFont.setBold(true);
  m_and->setFont(andFont);
  QPalette grey = m_and->palette();
  grey.setColor(QPalette::WindowText, NameGrey);
  m_and->setPalette(grey);
  // adjustSize fits the label to its text once the bold 13-pixel font is set, so the word is not
  // clipped.
  m_and->move(AndPos);
  m_and->adjustSize();
}

QLabel* CoverPage::makeLabel(const QString& name, const QString& text, const QColor& color) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setCursor(Qt::PointingHandCursor);
  label->setToolTip(tr("Click to change the names and their font"));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  // The page filters the label's events, which is how a click on any name or shadow reaches
  // eventFilter.
  label->installEventFilter(this);
  return label;
}

// Copies the font and text as well as the geometry, so it has to run after every change to the
// name label, or the shadow shows stale text or sits off by more than one pixel.
void CoverPage::placeShadow(QLabel* shadow, const QLabel* label) {
  shadow->setFont(label->font());
  shadow->setText(label->text());
  shadow->setGeometry(label->geometry().translated(1, 1));
}

void CoverPage::layoutNames(const Table& settings) {
  m_bride->setText(SettingsRecord::readText(settings, SettingsField::BridesName));
  m_groom->setText(SettingsRecord::readText(settings, SettingsField::GroomsName));
  // Starts from the bride's current font, so an empty family or a size of zero or less keeps what
  // the label already had.
  QFont font = m_bride->font();
  const QString family = SettingsRecord::readText(settings, SettingsField::FontName);
  if (!family.isEmpty())
    font.setFamily(family);
  const int points = SettingsRecord::readInteger(settings, SettingsField::FontSize);
  // setPointSize replaces the pixel size set in the constructor.
  if (points > 0)
    font.setPointSize(points);
  m_bride->setFont(font);
  m_groom->setFont(font);

  // The global function needs :: because this member of the same name hides it.
  const NamesLayout layout = ::layoutNames(m_bride->y(), font, m_and->font());
  m_bride->resize(m_bride->width(), layout.brideHeight);
  m_and->move(m_and->x(), layout.andTop);
  // The groom's label keeps its x and width; only its top and height come from the layout.
  m_groom->setGeometry(m_groom->x(), layout.groomTop, m_groom->width(), layout.groomHeight);
  // Shadows are placed last so they take the new fonts, texts and geometries.
  placeShadow(m_brideShadow, m_bride);
  placeShadow(m_groomShadow, m_groom);
  // Pending events such as repaints run now, while keyboard and mouse input stays queued.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CoverPage::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The picture keeps to the right edge, centred in the height it has.
  const QRect inner = contentsRect();
  // With a contents rectangle at (2, 2) of 600 x 500: height is 428, x is 601 + 1 - 342 = 260 and
  // y is 2 + 72 / 2 = 38; at 400 high the picture shrinks to 400 and y stays 2.
  const int height = qMin(PictureSize.height(), inner.height());
  m_picture->setGeometry(inner.right() + 1 - PictureSize.width(),
                         inner.top() + (inner.height() - height) / 2, PictureSize.width(), height);
}

bool CoverPage::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on one of the four name labels counts; the type is checked before
  // the cast to QMouseEvent.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      (watched == m_bride || watched == m_groom || watched == m_brideShadow ||
       watched == m_groomShadow)) {
    Q_EMIT namesClicked();
    // Returning true consumes the release, so the label itself does not handle it.
    return true;
  }
  return QFrame::eventFilter(watched, event);
}
