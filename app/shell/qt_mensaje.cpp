#include "app/shell/qt_mensaje.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>

#include "app/shell/messages.h"
#include "platform/widgets/message_dialog.h"

static void initIconsResource() { Q_INIT_RESOURCE(icons); }

namespace ke::shell {

std::int32_t QtMensaje::Muestra_Mensaje(const std::string& psTitulo, const std::string& psTexto,
                                        std::int32_t plTipo, std::int32_t plBotones,
                                        std::string& psLetraIdioma) {
  const bool basque = !psLetraIdioma.empty() && psLetraIdioma[0] == 'E';
  const ke::ui::MessageDialog::Captions captions =
      basque ? ke::ui::MessageDialog::Captions{"Ados", "Bai", "Ez"}
             : ke::ui::MessageDialog::Captions{"Aceptar", "Sí", "No"};
  const auto answer =
      ke::ui::MessageDialog::ask(QApplication::activeWindow(), QString::fromStdString(psTitulo),
                                 QString::fromStdString(psTexto), plTipo, plBotones, captions);
  // 3 is the one answer that means Yes; the acknowledge button answers 1, No 4.
  switch (answer) {
    case ke::ui::MessageDialog::Answer::Yes:
      return kRespuestaSi;
    case ke::ui::MessageDialog::Answer::No:
      return 4;
    case ke::ui::MessageDialog::Answer::Acknowledged:
      break;
  }
  return 1;
}

void installSystemMessageBox() {
  systemMessageBox() = [](const std::string& title, const std::string& text) {
    QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(title),
                          QString::fromStdString(text));
  };
}

QPixmap resourcePixmap(const char* name) {
  // Read once: the toolbar is made again at each change of language, the pages at each opening.
  static QHash<QString, QPixmap> read;
  const QString key = QString::fromLatin1(name);
  if (const auto it = read.constFind(key); it != read.cend()) return *it;
  // The resources hold PNG files only: Qt's own PNG reader reads them. Left to find the format,
  // Qt would first ask every image-format plugin it has whether it knows the file.
  QImageReader reader(QStringLiteral(":/icons/%1.png").arg(key), "png");
  reader.setAutoDetectImageFormat(false);
  const QPixmap pixmap = QPixmap::fromImage(reader.read());
  if (!pixmap.isNull()) read.insert(key, pixmap);
  return pixmap;
}

void preloadPictures(std::span<const char* const> names) {
  for (const char* name : names) resourcePixmap(name);
}

QIcon resourceIcon(const char* name) {
  const QPixmap pixmap = resourcePixmap(name);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

void initShellResources() {
  static bool done = false;
  if (!done) initIconsResource();
  done = true;
}

}  // namespace ke::shell
