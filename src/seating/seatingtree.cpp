// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingtree.h"

#include "seating/seatingicons.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHash>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// This is the side of one square picture in logical pixels. A node's icon is two of them with
// IconGap between, 16 + 2 + 16 = 34 wide.
constexpr int IconSide = 16;
constexpr int IconGap = 2;

// The pixmap is drawn at `scale` times the size and then given that device pixel ratio, so it
// shows at 34 by 16 logical pixels. At scale 2 it is 68 by 32 device pixels.
QPixmap nodePixmap(int state, int image, int scale) {
  QPixmap pixmap((2 * IconSide + IconGap) * scale, IconSide * scale);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const int size = IconSide * scale;
  // 0 and -1 show no state picture.
  if (state > 0)
    painter.drawImage(QPoint(0, 0), seatingPicture(statePictureName(state), size));
  // The image slot always starts at (16 + 2) times scale, so images line up whether or not a state
  // picture is drawn.
  painter.drawImage(QPoint((IconSide + IconGap) * scale, 0),
                    seatingPicture(imagePictureName(image), size));
  painter.end();
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

// Paints a table's note after its name: the name stays the node's own text, so renaming in
// place and the plan's file never see the note.
class TableNoteDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The base class paints the row as usual, name and icon, and the note is painted over it
    // afterwards.
    QStyledItemDelegate::paint(painter, option, index);
    const QString note = index.data(SeatingTreeWidget::TableNoteRole).toString();
    if (note.isEmpty())
      return;
    // This copy, filled by initStyleOption, carries the text, font and metrics the base class
    // used, so the note's x follows the name as drawn.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* view = option.widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    // The note begins 12 pixels after the name's text: a name 80 wide in a text rect starting at
    // 40 puts it at 132.
    const int x = text.left() + item.fontMetrics.horizontalAdvance(item.text) + 12;
    const bool over = index.data(SeatingTreeWidget::TableOverRole).toBool();
    // Font and pen are saved and restored so the painter goes on to the next row unchanged.
    painter->save();
    QFont font = item.font;
    font.setBold(over);
    painter->setFont(font);
    painter->setPen(over ? QColor(Qt::red) : option.palette.color(QPalette::PlaceholderText));
    // The note's rect runs to the row's right edge, and NoteRoom in rowWidth keeps that much room
    // in the column.
    painter->drawText(QRect(x, text.top(), option.rect.right() - x, text.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, note);
    painter->restore();
  }
};

// Room kept after a table's name for its note ("11/10  3 over").
constexpr int NoteRoom = 110;

} // namespace

// Icons are kept in a static table per state and image, under key state * 100 + image: state 2 and
// image 5 give 205.
QIcon seatingNodeIcon(int state, int image) {
  static QHash<int, QIcon> cache;
  const int key = state * 100 + image;
  auto it = cache.constFind(key);
  if (it != cache.constEnd())
    return *it;
  QIcon icon;
  // The selected line shows its pictures as they are, not tinted with the highlight.
  for (int scale : {1, 2}) {
    // Pixmaps at scale 1 and 2 let the icon pick the sharp one for the screen's pixel ratio.
    const QPixmap pixmap = nodePixmap(state, image, scale);
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
  }
  return *cache.insert(key, icon);
}

// Unlike node icons, these are built anew on each call and added for the Normal mode only.
QIcon seatingPictureIcon(const QString& name) {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pixmap = QPixmap::fromImage(seatingPicture(name, IconSide * scale));
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap);
  }
  return icon;
}

SeatingTreeWidget::SeatingTreeWidget(PlanSide side, QWidget* parent)
    : QTreeWidget(parent), m_side(side) {
  // The object name and accessible name follow the side; everything else set here is the same for
  // both trees.
  setObjectName(side == PlanSide::Left ? QStringLiteral("TreeView1") : QStringLiteral("TreeView2"));
  setAccessibleName(side == PlanSide::Left ? tr("Seating plan, left") : tr("Seating plan, right"));
  setColumnCount(1);
  setHeaderHidden(true);
  // Names and menus are shown whole; a narrow tree scrolls sideways instead. The column's
  // width follows the longest text (sizing to contents would measure every row each time).
  header()->setStretchLastSection(false);
  setUniformRowHeights(true);
  setIndentation(16);
  setIconSize(QSize(2 * IconSide + IconGap, IconSide));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setItemDelegate(new TableNoteDelegate(this));
  // Editing in place starts with a click on an already selected row or with the edit key, not with
  // a double click.
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  setDragEnabled(false); // the drag is started here, carrying the node's place in the plan
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  setAutoScroll(false); // scrolling near the edges is done below, one line at a time
  // While a drag rests near an edge, the timer scrolls one more line every 100 ms in
  // m_scrollDirection. scrollNearEdges starts it, and a drop or leave stops it.
  m_scrollTimer = new QTimer(this);
  m_scrollTimer->setInterval(100);
  connect(m_scrollTimer, &QTimer::timeout, this, [this] {
    verticalScrollBar()->triggerAction(m_scrollDirection < 0
                                           ? QAbstractSlider::SliderSingleStepSub
                                           : QAbstractSlider::SliderSingleStepAdd);
  });
  // itemChanged also fires for changes made by fill and by the insert, update and note methods.
  // m_filling keeps those from being reported as renames.
  connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (!m_filling)
      Q_EMIT nodeRenamed(pathOf(item), item->text(0));
  });
}

QTreeWidgetItem* SeatingTreeWidget::makeItem(const SeatNode& node, int level) {
  auto* item = new QTreeWidgetItem;
  // Tables and people alike are selectable, enabled and editable.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
  showNode(item, node, level);
  return item;
}

namespace {

// A node has pictures when its state or its image is above 0.
bool hasPictures(const SeatNode& node) { return node.state > 0 || node.image > 0; }

} // namespace

void SeatingTreeWidget::showNode(QTreeWidgetItem* item, const SeatNode& node, int level) {
  // Outside fill, each node shown may widen the column, while fill measures rows itself.
  if (!m_bulkFill)
    widenFor(node, level);
  item->setText(0, node.text);
  // A line without pictures gives their place to its text.
  if (hasPictures(node))
    item->setIcon(0, seatingNodeIcon(node.state, node.image));
  else
    item->setData(0, Qt::DecorationRole, QVariant());
}

// The width is (level + 1) indents, the 34-wide icon plus 4 when there are pictures, the text, 8
// of margin, and NoteRoom for a table. A table with pictures, text 100 wide and indent 16 gives 16
// + 38 + 100 + 8 + 110 = 272.
int SeatingTreeWidget::rowWidth(const SeatNode& node, int level) const {
  // The branch column, the pictures with their gap, the text and the text's margins.
  const int pictures = hasPictures(node) ? iconSize().width() + 4 : 0;
  return (level + 1) * indentation() + pictures + fontMetrics().horizontalAdvance(node.text) + 8 +
         (level == 0 ? NoteRoom : 0);
}

void SeatingTreeWidget::fitColumn() {
  // The column is as wide as the widest row or the viewport, whichever is more, so a wider row
  // makes the tree scroll sideways.
  header()->resizeSection(0, std::max(m_contentWidth, viewport()->width()));
}

// The width only grows: removing the widest node leaves the column as wide until the next fill
// resets it.
void SeatingTreeWidget::widenFor(const SeatNode& node, int level) {
  const int width = rowWidth(node, level);
  if (width > m_contentWidth) {
    m_contentWidth = width;
    fitColumn();
  }
}

void SeatingTreeWidget::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  // The column is fitted again after the base class has resized the viewport, so it follows the
  // new width.
  fitColumn();
}

void SeatingTreeWidget::fill(const SeatTree& tree) {
  m_filling = true;
  m_bulkFill = true;
  // The widest row is among the longest texts in characters; a few of those are measured.
  qsizetype longest = 0;
  for (const SeatTable& table : tree) {
    longest = std::max(longest, table.node.text.size());
    for (const SeatNode& person : table.people)
      longest = std::max(longest, person.text.size());
  }
  m_contentWidth = 0;
  int measured = 0;
  // A node is measured when its text is within 8 characters of the longest, up to 64 nodes. With
  // the longest at 30, texts of 22 or more count.
  const auto measure = [&](const SeatNode& node, int level) {
    if (node.text.size() + 8 >= longest && measured < 64) {
      ++measured;
      m_contentWidth = std::max(m_contentWidth, rowWidth(node, level));
    }
  };
  for (const SeatTable& table : tree) {
    measure(table.node, 0);
    for (const SeatNode& person : table.people)
      measure(person, 1);
  }
  // Updates stay off while the old items are cleared and the new ones built, so the view does not
  // repaint for each item.
  setUpdatesEnabled(false);
  clear();
  // People are attached before their table goes in, and all tables are added in one call, so the
  // view takes the tree in at once.
  QList<QTreeWidgetItem*> tables;
  tables.reserve(tree.size());
  for (const SeatTable& table : tree) {
    QTreeWidgetItem* item = makeItem(table.node, 0);
    QList<QTreeWidgetItem*> people;
    people.reserve(table.people.size());
    for (const SeatNode& person : table.people)
      people.append(makeItem(person, 1));
    item->addChildren(people);
    tables.append(item);
  }
  addTopLevelItems(tables);
  // Marked expanded while the view's layout is still pending, so it lays out every row once.
  for (QTreeWidgetItem* table : std::as_const(tables))
    table->setExpanded(true);
  // The column is fitted once with the width measured above, because showNode skipped widenFor
  // during the bulk fill.
  fitColumn();
  m_bulkFill = false;
  setUpdatesEnabled(true);
  // m_filling is cleared last, after updates are back on, so no itemChanged raised by the fill is
  // taken as a rename.
  m_filling = false;
}

// The table is built with its people before it is inserted and then opened. Here each node goes
// through widenFor, so the column may grow.
void SeatingTreeWidget::insertTable(int index, const SeatTable& table) {
  m_filling = true;
  QTreeWidgetItem* item = makeItem(table.node, 0);
  for (const SeatNode& person : table.people)
    item->addChild(makeItem(person, 1));
  insertTopLevelItem(index, item);
  item->setExpanded(true);
  m_filling = false;
}

void SeatingTreeWidget::removeTable(int index) {
  m_filling = true;
  // takeTopLevelItem detaches the item, and delete frees it together with its people.
  delete takeTopLevelItem(index);
  m_filling = false;
}

// `table` must name an existing top-level item. It is expanded so the new person can be seen.
void SeatingTreeWidget::insertPerson(int table, int index, const SeatNode& node) {
  m_filling = true;
  QTreeWidgetItem* parent = topLevelItem(table);
  parent->insertChild(index, makeItem(node, 1));
  parent->setExpanded(true);
  m_filling = false;
}

void SeatingTreeWidget::removePerson(int table, int index) {
  m_filling = true;
  delete topLevelItem(table)->takeChild(index);
  m_filling = false;
}

// A path that leads to no item in this tree is ignored. The level comes from whether the path
// names a person.
void SeatingTreeWidget::updateNode(const NodePath& path, const SeatNode& node) {
  if (QTreeWidgetItem* item = itemForPath(path)) {
    m_filling = true;
    showNode(item, node, path.isPerson() ? 1 : 0);
    m_filling = false;
  }
}

// Nothing happens unless an editor is open. commitData writes the typed text into the item, which
// fires itemChanged and so nodeRenamed, before closeEditor removes the editor.
void SeatingTreeWidget::commitOpenEditor() {
  if (state() != QAbstractItemView::EditingState)
    return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

// Invalid paths, paths of the other side and indices past the end give null; person -1 names the
// table itself.
QTreeWidgetItem* SeatingTreeWidget::itemForPath(const NodePath& path) const {
  if (!path.isValid() || path.side != m_side || path.table >= topLevelItemCount())
    return nullptr;
  QTreeWidgetItem* table = topLevelItem(path.table);
  if (path.person < 0)
    return table;
  return path.person < table->childCount() ? table->child(path.person) : nullptr;
}

// Null gives an invalid path. A person gives its table's index and its own, and a table gives
// person -1.
NodePath SeatingTreeWidget::pathOf(const QTreeWidgetItem* constItem) const {
  // Qt's lookups take a non-const item; nothing is changed here.
  auto* item = const_cast<QTreeWidgetItem*>(constItem);
  if (!item)
    return {};
  if (QTreeWidgetItem* parent = item->parent())
    return {m_side, indexOfTopLevelItem(parent), parent->indexOfChild(item)};
  return {m_side, indexOfTopLevelItem(item), -1};
}

NodePath SeatingTreeWidget::selectedPath() const {
  // After Ctrl+click takes the current item out of the selection it is no longer selected, so the
  // first selected item is used then.
  if (QTreeWidgetItem* current = currentItem(); current && current->isSelected())
    return pathOf(current);
  const QList<NodePath> selected = selectedPaths();
  return selected.isEmpty() ? NodePath() : selected.first();
}

QList<NodePath> SeatingTreeWidget::selectedPaths() const {
  QList<NodePath> paths;
  for (const QTreeWidgetItem* item : selectedItems())
    paths.append(pathOf(item));
  return paths;
}

void SeatingTreeWidget::setTableNote(int table, const QString& note, bool over) {
  QTreeWidgetItem* item = topLevelItem(table);
  // Nothing is set when the note and its over flag are unchanged. Otherwise m_filling keeps the
  // data change from reading as a rename.
  if (!item || (item->data(0, TableNoteRole).toString() == note &&
                item->data(0, TableOverRole).toBool() == over))
    return;
  m_filling = true;
  item->setData(0, TableNoteRole, note);
  item->setData(0, TableOverRole, over);
  item->setToolTip(0, note);
  m_filling = false;
}

QItemSelectionModel::SelectionFlags SeatingTreeWidget::selectionCommand(const QModelIndex& index,
                                                                        const QEvent* event) const {
  // Moving the mouse with the button down drags a node; it never sweeps a selection.
  if (event && event->type() == QEvent::MouseMove)
    return QItemSelectionModel::NoUpdate;
  return QTreeWidget::selectionCommand(index, event);
}

void SeatingTreeWidget::selectPath(const NodePath& path) {
  if (QTreeWidgetItem* item = itemForPath(path)) {
    setCurrentItem(item);
    scrollToItem(item);
  }
}

// Side, table and person are written as three values, and pathFromMime reads them back in that
// order. The returned QMimeData goes to the caller, and QDrag takes it.
QMimeData* SeatingTreeWidget::mimeFor(const NodePath& path) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << int(path.side) << path.table << path.person;
  auto* mime = new QMimeData;
  mime->setData(MimeType, bytes);
  return mime;
}

QMimeData* SeatingTreeWidget::mimeForPerson(const SeatPerson& person) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The record id and plus are written in the order personFromMime reads them.
  out << person.recordId << person.plus;
  auto* mime = new QMimeData;
  mime->setData(PersonMimeType, bytes);
  return mime;
}

std::optional<SeatPerson> SeatingTreeWidget::personFromMime(const QMimeData* mime) {
  if (!mime || !mime->hasFormat(PersonMimeType))
    return std::nullopt;
  QDataStream in(mime->data(PersonMimeType));
  SeatPerson person;
  in >> person.recordId >> person.plus;
  // A short or damaged payload sets the stream status, and a record id of 0 or less is refused
  // too.
  if (in.status() != QDataStream::Ok || person.recordId <= 0)
    return std::nullopt;
  return person;
}

std::optional<NodePath> SeatingTreeWidget::pathFromMime(const QMimeData* mime) {
  if (!mime || !mime->hasFormat(MimeType))
    return std::nullopt;
  QDataStream in(mime->data(MimeType));
  int side = 0;
  NodePath path;
  in >> side >> path.table >> path.person;
  // Only sides 0 and 1 are accepted. The table and person are not checked against a tree here;
  // itemForPath does that.
  if (in.status() != QDataStream::Ok || (side != 0 && side != 1))
    return std::nullopt;
  path.side = PlanSide(side);
  return path;
}

NodePath SeatingTreeWidget::targetAt(const QPoint& viewportPoint) const {
  // The whole row counts, its indent included.
  return pathOf(QTreeWidget::itemAt(QPoint(1, viewportPoint.y())));
}

// Each press drops the last drag candidate. Only a left press on a node records one, with its
// position for the drag distance, while the Ctrl state is kept for any button.
void SeatingTreeWidget::mousePressEvent(QMouseEvent* event) {
  m_pressed = {};
  m_pressAdded = event->modifiers().testFlag(Qt::ControlModifier);
  if (event->button() == Qt::LeftButton) {
    m_pressPosition = event->position().toPoint();
    m_pressed = pathOf(QTreeWidget::itemAt(m_pressPosition));
  }
  QTreeWidget::mousePressEvent(event);
}

void SeatingTreeWidget::mouseMoveEvent(QMouseEvent* event) {
  // Once the mouse has moved the platform's drag distance from a left press on a node, a drag
  // starts in place of the base class's move handling. Clearing m_pressed first lets one press
  // start only one drag.
  if ((event->buttons() & Qt::LeftButton) && m_pressed.isValid() &&
      (event->position().toPoint() - m_pressPosition).manhattanLength() >=
          QApplication::startDragDistance()) {
    const NodePath dragged = m_pressed;
    m_pressed = {};
    // The dragged node becomes current before the drag, so it is the one chosen while it moves.
    selectPath(dragged);
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeFor(dragged));
    if (QTreeWidgetItem* item = itemForPath(dragged))
      drag->setPixmap(item->icon(0).pixmap(iconSize()));
    // exec returns once the drag is dropped or cancelled. The move itself is left to whoever
    // handles nodeDropped.
    drag->exec(Qt::MoveAction);
    return;
  }
  QTreeWidget::mouseMoveEvent(event);
}

void SeatingTreeWidget::mouseReleaseEvent(QMouseEvent* event) {
  // The base class handles the click first, and only then is the selection narrowed to the row
  // under the mouse.
  QTreeWidget::mouseReleaseEvent(event);
  // A plain click chooses that node alone, even when it was one of several chosen.
  if (event->button() != Qt::LeftButton ||
      (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
    return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && selectionModel()->selectedRows().size() > 1)
    selectionModel()->select(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void SeatingTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
  // Only payloads that decode as a node path or as a person are accepted; anything else is refused
  // at entry.
  if (pathFromMime(event->mimeData()) || personFromMime(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

// The edge zones are two text lines high: with a 14-pixel line, the top and bottom 28 pixels. Each
// move in a zone scrolls one line at once, and the timer goes on while the drag rests there.
void SeatingTreeWidget::scrollNearEdges(const QPoint& viewportPoint) {
  const int margin = 2 * fontMetrics().height();
  m_scrollDirection = 0;
  if (viewportPoint.y() < margin)
    m_scrollDirection = -1;
  else if (viewportPoint.y() > viewport()->height() - margin)
    m_scrollDirection = 1;
  if (m_scrollDirection == 0) {
    m_scrollTimer->stop();
    return;
  }
  verticalScrollBar()->triggerAction(m_scrollDirection < 0 ? QAbstractSlider::SliderSingleStepSub
                                                           : QAbstractSlider::SliderSingleStepAdd);
  if (!m_scrollTimer->isActive())
    m_scrollTimer->start();
}

void SeatingTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (!pathFromMime(event->mimeData()) && !personFromMime(event->mimeData())) {
    event->ignore();
    return;
  }
  // Each move checks the edge zones again, so leaving a zone stops the timer.
  scrollNearEdges(event->position().toPoint());
  event->acceptProposedAction();
}

void SeatingTreeWidget::dragLeaveEvent(QDragLeaveEvent* event) {
  // The timer is stopped so the tree does not keep scrolling after the drag has gone.
  m_scrollTimer->stop();
  QTreeWidget::dragLeaveEvent(event);
}

void SeatingTreeWidget::dropEvent(QDropEvent* event) {
  // The timer is stopped whatever the payload. A person payload is tried before a node one, and
  // either is acted on only through the signals.
  m_scrollTimer->stop();
  if (const std::optional<SeatPerson> person = personFromMime(event->mimeData())) {
    event->acceptProposedAction();
    Q_EMIT personDropped(*person, m_side, targetAt(event->position().toPoint()));
    return;
  }
  const std::optional<NodePath> dragged = pathFromMime(event->mimeData());
  if (!dragged) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  Q_EMIT nodeDropped(*dragged, m_side, targetAt(event->position().toPoint()));
}
