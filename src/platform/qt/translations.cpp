// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform::qt {
namespace {

// Debian's qt6-translations-l10n puts it in Qt's translations folder.
constexpr auto kCatalogue = "qtbase_zh_CN";

}  // namespace

void InstallChineseTranslations() {
  QCoreApplication* app = QCoreApplication::instance();
  const QString name = QLatin1String(kCatalogue);
  // The object name marks an installed translator, so a second call finds it among the
  // application's children and stops; without an application there is nothing to own one.
  if (app == nullptr || app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr) {
    return;
  }
  auto* translator = new QTranslator(app);
  translator->setObjectName(name);
  if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    // Left as a child, the unloaded translator would make the next call return early instead of
    // trying again.
    delete translator;
  }
}

}  // namespace platform::qt
