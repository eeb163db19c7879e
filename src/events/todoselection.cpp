// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todoselection.h"

#include "events/todotable.h"
#include "store/shortdateformat.h"
#include "store/table.h"

// The done/not-done condition comes first, and each later condition is joined with "and". When the
// date range is joined to earlier text it is put in parentheses, so its own "and" stays grouped.
ToDoFilter buildToDoFilter(const ToDoSelection& selection, const ShortDateFormat& format) {
  QString filter;
  // Written "By" as the filter always was; field names match without regard to case.
  if (selection.show == ToDoSelection::Show::Unchecked)
    filter = QStringLiteral("By = 'No'");
  else if (selection.show == ToDoSelection::Show::Checked)
    filter = QStringLiteral("By = 'Yes'");

  // A ticked assign box with an empty name adds no condition, so every assignee passes.
  if (selection.assigned && !selection.name.isEmpty()) {
    const QString condition = ToDoField::Init + QStringLiteral(" = ") + filterQuote(selection.name);
    filter = filter.isEmpty() ? condition : filter + QStringLiteral(" and ") + condition;
  }

  if (selection.dated) {
    // Typed text is trimmed, parsed, then written back through the same format, so the filter
    // holds the format's own spelling of the date. The first failed parse returns at once with an
    // empty filter text and the error.
    const QDate start = format.parse(selection.startText.trimmed());
    if (!start.isValid())
      return {QString(), QStringLiteral("Not Valid Start Date")};
    const QDate end = format.parse(selection.endText.trimmed());
    if (!end.isValid())
      return {QString(), QStringLiteral("Not Valid End Date")};
    const QString range = ToDoField::ByDate + QStringLiteral(" >= ") +
                          filterQuote(format.format(start)) + QStringLiteral(" and ") +
                          ToDoField::ByDate + QStringLiteral(" <= ") +
                          filterQuote(format.format(end));
    filter = filter.isEmpty() ? range : filter + QStringLiteral(" and (") + range + u')';
  }
  return {filter, QString()};
}

// The short caption, which reads on from the chosen option, is used only when the box is ticked
// and the option is not All. Otherwise the full sentence stands alone.
QString assignCaption(const ToDoSelection& selection) {
  if (selection.assigned && selection.show != ToDoSelection::Show::All)
    return QStringLiteral("and Assigned to");
  return QStringLiteral("Show and Print Only Items Assigned to");
}
