// The printing of the application from the export dialog: the program's report engine, a
// progress dialog whose Cancel stops the run in progress, and the plain boxes of the print.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include "app/export/impresion.h"
#include "app/export/imprime_solicitud.h"
#include "app/shell/page_kit.h"
#include "platform/report/report_control.h"
#include "platform/widgets/message_dialog.h"

namespace ke::exporting {
namespace {

constexpr int kTituloProgreso = 6027;  // "Impresión de la solicitud"
constexpr int kEtiquetaInforme = 450;  // "Imprimiendo el informe %1 (%2 de %3)..."
constexpr int kEtiquetaInicio = 451;   // "Preparando la impresión..."
constexpr int kCancelar = ke::shell::texts::kCancelarMinusculas;  // "Cancelar"

class ProgressDialog final : public PrintProgress {
 public:
  explicit ProgressDialog(QWidget* owner) : dialog_(owner) {
    dialog_.setWindowTitle(ke::shell::texto(kTituloProgreso));
    dialog_.setLabelText(ke::shell::texto(kEtiquetaInicio));
    dialog_.setCancelButtonText(ke::shell::texto(kCancelar));
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setMinimumDuration(400);
    dialog_.setMinimumWidth(420);
    dialog_.setRange(0, 1);
    dialog_.setValue(0);
    clock_.start();
  }

  void setTotal(int runs) override { dialog_.setMaximum(runs); }

  void advance(const std::string& report) override {
    ++done_;
    dialog_.setLabelText(
        ke::shell::texto(kEtiquetaInforme, {QString::fromStdString(report), QString::number(done_),
                                            QString::number(dialog_.maximum())}));
    dialog_.setValue(done_ - 1);
    QCoreApplication::processEvents();
  }

  // Asked for every page and row; the events are looked at a few times a second.
  bool cancelled() override {
    if (clock_.elapsed() >= 50) {
      QCoreApplication::processEvents();
      clock_.restart();
    }
    return dialog_.wasCanceled();
  }

  QProgressDialog& dialog() { return dialog_; }

 private:
  QProgressDialog dialog_;
  QElapsedTimer clock_;
  int done_ = 0;
};

}  // namespace

void Imprime_Solicitud(QWidget* owner) {
  std::unique_ptr<ke::report::ReportControl> engine = ke::report::makeReportEngine();
  ProgressDialog progress(owner);
  PrintServices services;
  services.engine = engine.get();
  services.progress = &progress;
  services.plainBox = [owner](const std::string& title, const std::string& text) {
    ke::ui::MessageDialog::ask(owner, QString::fromStdString(title), QString::fromStdString(text),
                               ke::ui::MessageDialog::Warning, ke::ui::MessageDialog::Acknowledge,
                               {ke::shell::texto(9013), {}, {}});
  };
  Imprime_Solicitud(services);
  progress.dialog().close();
}

}  // namespace ke::exporting
