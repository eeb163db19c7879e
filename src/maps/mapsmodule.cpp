#include "maps/mapsmodule.h"

#include "maps/mapform.h"
#include "printing/printercanvas.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

PageScreen* createMapScreen(QWidget* parent) {
  MapScreenServices services{
      Dialogs::instance(),
      PrinterCanvas::instance(),
      AppState::instance().dataDirectory,
      [] {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->image() : QImage();
      },
      [](const QUrl& url) { QDesktopServices::openUrl(url); },
  };
  return new TMapForm(std::move(services), parent);
}

void registerMaps(ShellHooks& hooks) { hooks.screens[int(Page::Printing)] = createMapScreen; }
