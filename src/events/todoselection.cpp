#include "events/todoselection.h"

#include "store/shortdateformat.h"
#include "store/table.h"

ToDoFilter buildToDoFilter(const ToDoSelection& selection) {
  QString filter;
  if (selection.show == ToDoSelection::Show::Unchecked)
    filter = QStringLiteral("By = 'No'");
  else if (selection.show == ToDoSelection::Show::Checked)
    filter = QStringLiteral("By = 'Yes'");

  if (selection.assigned && !selection.name.isEmpty()) {
    const QString condition = QStringLiteral("INIT = ") + filterQuote(selection.name);
    filter = filter.isEmpty() ? condition : filter + QStringLiteral(" and ") + condition;
  }

  if (selection.dated) {
    const ShortDateFormat& format = ShortDateFormat::current();
    const QDate start = format.parse(selection.startText.trimmed());
    if (!start.isValid())
      return {QString(), QStringLiteral("Not Valid Start Date")};
    const QDate end = format.parse(selection.endText.trimmed());
    if (!end.isValid())
      return {QString(), QStringLiteral("Not Valid End Date")};
    const QString range = QStringLiteral("BYDATE >= ") + filterQuote(format.format(start)) +
                          QStringLiteral(" and BYDATE <= ") + filterQuote(format.format(end));
    filter = filter.isEmpty() ? range : filter + QStringLiteral(" and (") + range + u')';
  }
  return {filter, QString()};
}

QString assignCaption(const ToDoSelection& selection) {
  if (selection.assigned && selection.show != ToDoSelection::Show::All)
    return QStringLiteral("and Assigned to");
  return QStringLiteral("Show and Print Only Items Assigned to");
}
