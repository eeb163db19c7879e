// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printrun.h"

#include "print/printercanvas.h"
#include "print/stopwindow.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "store/storeerror.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace {

// Keeps a screen page still (disabled) for a scope and enables it again however the scope
// ends, unless it was disabled before.
class PageStill {
public:
  explicit PageStill(QWidget* page) : m_page(page), m_wasEnabled(page && page->isEnabled()) {
    if (m_wasEnabled)
      m_page->setEnabled(false);
  }
  ~PageStill() {
    if (m_wasEnabled && m_page)
      m_page->setEnabled(true);
  }
  PageStill(const PageStill&) = delete;
  PageStill& operator=(const PageStill&) = delete;

private:
  QPointer<QWidget> m_page;
  bool m_wasEnabled;
};

} // namespace

PrintServices PrintServices::of(AppContext& context) {
  return {context.printer(), context.dialogs(), &context.stopWindow()};
}

PrintControl printControl(AppContext& context) {
  return {context.clock(), context.dateFormat(), context.stopWindow().printStop()};
}

bool runPrintJob(const PrintServices& services, PrintTarget target, QWidget* page,
                 const PrintJob& job) {
  if (target == PrintTarget::Printer && job.askPrinter && !services.printer.printDialog(page))
    return false;
  if (job.read) {
    try {
      job.read();
    } catch (const StoreError& error) {
      services.dialogs.showError(error.message());
      return false;
    }
  }
  bool started = true;
  const Printout printout = [&](PrinterCanvas& canvas) {
    std::optional<StopWindowScope> stopWindow;
    if (job.stopWindow && services.stopWindow)
      stopWindow.emplace(*services.stopWindow);
    started = job.draw(canvas) && started;
  };
  if (target == PrintTarget::Preview && showsPreview(services.printer)) {
    // The preview is modal on its own and parented to the page: a disabled page would
    // disable it too.
    showPreview(services.printer, printout, page);
  } else {
    // The page stays still while the job draws; the stop window is apart.
    const PageStill still(page);
    printout(services.printer);
  }
  if (!started)
    services.dialogs.message(QStringLiteral("The printer could not start printing."), job.caption,
                             Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  return started;
}
