// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapsmodule.h"

#include "maps/mapform.h"
#include "shell/appcontext.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

PageScreen* createMapScreen(AppContext& context, QWidget* parent) {
  MapScreenServices services{
      context.dialogs(),
      context.printer(),
      context.dataDirectory(),
      [] {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        // With no clipboard, a null image is returned, which the screen services treat as "nothing
        // to paste".
        return clipboard ? clipboard->image() : QImage();
      },
      [](const QUrl& url) { QDesktopServices::openUrl(url); },
  };
  // The services are moved in, including the two lambdas that stand for the clipboard and the
  // browser.
  return new MapForm(std::move(services), parent);
}
