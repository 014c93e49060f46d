#include "app/shell/qt_mensaje.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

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

QIcon resourceIcon(const char* name) {
  const QString path = QStringLiteral(":/icons/%1.png").arg(QString::fromLatin1(name));
  return QIcon(path);
}

void initShellResources() {
  static bool done = false;
  if (!done) initIconsResource();
  done = true;
}

}  // namespace ke::shell
