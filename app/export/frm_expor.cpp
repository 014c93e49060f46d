#include "app/export/frm_expor.h"

#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QToolButton>
#include <array>

#include "app/export/imprime_solicitud.h"
#include "app/shell/bound_list.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/application_rules.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"
#include "platform/widgets/twips.h"

namespace ke::exporting {
namespace {

using ke::shell::place;
using ke::shell::texto;

// Captions.
constexpr int kUltimaExportacion = 440;  // "Última exportación realizada"
constexpr int kFechaHora = 441;          // "Fecha y hora:"
constexpr int kFichero = 442;            // "Fichero:"
constexpr int kAyuda = 443;              // "Ayuda"
constexpr int kCodigo = 444;             // "Código"
constexpr std::array kTextos = {texts::kExportarSolicitud,
                                texts::kPantallaPrincipal,
                                texts::kExportar,
                                texts::kImprimir,
                                kUltimaExportacion,
                                kFechaHora,
                                kFichero,
                                kAyuda,
                                texts::kDenominacion,
                                kCodigo,
                                texts::kBaseIlegible};

}  // namespace

std::span<const int> FrmExpor::textos() { return kTextos; }

FrmExpor::FrmExpor(QWidget* parent) : DialogoModal(parent) {
  setObjectName(QString::fromLatin1(ke::shell::paginas::kFrmExpor.texto()));
  setWindowTitle(QString());
  setFixedSize(ke::ui::twipsToPixels(10605), ke::ui::twipsToPixels(8400));

  BarraPW21 = new ke::ui::BarraPW2(this);
  BarraPW21->setObjectName(QStringLiteral("BarraPW21"));
  place(BarraPW21, 120, 120, 10335, 480);

  GridPro = new ke::ui::ListGrid(this);
  GridPro->setObjectName(QStringLiteral("GridPro"));
  place(GridPro, 120, 720, 10335, 5535);
  GridPro->setRowHeadersVisible(true);

  DatosExp = new QGroupBox(this);
  DatosExp->setObjectName(QStringLiteral("DatosExp"));
  place(DatosExp, 120, 6300, 10335, 1095);
  QFont bold = DatosExp->font();
  bold.setBold(true);
  DatosExp->setFont(bold);
  const int labels[4][4] = {
      {240, 300, 1680, 255}, {240, 600, 1680, 255}, {1980, 300, 8235, 255}, {1980, 600, 8235, 435}};
  for (int i = 0; i < 4; ++i) {
    Etiqueta[i] = new QLabel(DatosExp);
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
    place(Etiqueta[i], labels[i][0], labels[i][1], labels[i][2], labels[i][3]);
    Etiqueta[i]->setFont(bold);
    Etiqueta[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (i >= 2) {
      QPalette p = Etiqueta[i]->palette();
      p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));  // &H00C00000
      Etiqueta[i]->setPalette(p);
      Etiqueta[i]->setWordWrap(i == 3);
      Etiqueta[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
  }

  const int left[3] = {120, 6840, 8640};
  for (int i = 0; i < 3; ++i) {
    auto* boton = new QToolButton(this);
    boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    boton->setIconSize(QSize(24, 24));
    Boton[i] = boton;
    Boton[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
    place(Boton[i], left[i], 7440, 1800, 855);  // whole pixels: side by side, not over
    connect(Boton[i], &QAbstractButton::clicked, this, [this, i] { Boton_Click(i); });
  }

  // Form_Load
  Inicializa_Formulario();
  Carga_Grid_Proyectos();
  Boton[2]->setEnabled(false);
  Boton[1]->setEnabled(GridPro->rowCount() >= 1);
}

void FrmExpor::Inicializa_Formulario() {
  ke::shell::initShellResources();
  BarraPW21->setPicture(ke::shell::resourceIcon("ENVIO"));
  BarraPW21->setTitulo(texto(texts::kExportarSolicitud));
  DatosExp->setTitle(texto(kUltimaExportacion));
  Etiqueta[0]->setText(texto(kFechaHora));
  Etiqueta[1]->setText(texto(kFichero));
  if (!export_.Recupera_Ultima_Exportacion()) {
    // No export yet, or EXPORTA unreadable: the labels stay blank.
  }
  Muestra_Ultima_Exportacion();
  const std::pair<int, const char*> botones[3] = {{texts::kPantallaPrincipal, "PANPRIN"},
                                                  {texts::kExportar, "ENVIO"},
                                                  {texts::kImprimir, "IMPRIMIR"}};
  for (int i = 0; i < 3; ++i) {
    Boton[i]->setText(texto(botones[i].first));
    Boton[i]->setIcon(ke::shell::resourceIcon(botones[i].second));
  }
}

void FrmExpor::Muestra_Ultima_Exportacion() {
  Etiqueta[2]->setText(QString::fromStdString(export_.msFechaExp));
  Etiqueta[3]->setText(QString::fromStdString(export_.msUbicacion + export_.msFichero));
}

void FrmExpor::Carga_Grid_Proyectos() {
  if (!GridPro->bind(QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
                     QString::fromLatin1(kSqlProyectos),
                     {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi)})) {
    // A list that cannot be read stays empty, and Exportar with it; the bind has said why.
    ke::shell::showTextMessage(
        texts::kExportarSolicitud, texts::kBaseIlegible,
        {ke::shell::applicationDatabasePath(), GridPro->lastError().description.toStdString()},
        kMensajeError, kBotonesAceptar);
  }
  GridPro->setColumnCaption(3, texto(kAyuda));
  GridPro->setColumnCaption(4, texto(texts::kDenominacion));
  // The form's 10000 twips would push the number out of the 10335-twip grid; the name takes
  // what the row selectors, the number and the scroll bar leave.
  GridPro->setColumnWidthTwips(4, 9000);
  GridPro->setColumnCaption(5, texto(kCodigo));
  GridPro->setColumnWidthTwips(5, 600);
  for (int c = 1; c <= 3; ++c) GridPro->setColumnVisible(c, false);
  GridPro->clearGroups();
  GridPro->addGroup(3, true);
  GridPro->clearSortKeys();
  GridPro->addSortKey(5, true);
}

void FrmExpor::Exportar() {
  Exportacion::Dialogos dialogos;
  dialogos.muestraFrmSelCu = [] {
    ke::ui::hourglassReset();
    ke::shell::showPage(ke::shell::paginas::kFrmSelCu);
  };
  dialogos.muestraFrmTiEnv = [] { ke::shell::showPage(ke::shell::paginas::kFrmTiEnv); };
  dialogos.muestraUltimaExportacion = [this] { Muestra_Ultima_Exportacion(); };
  dialogos.imprimeSolicitud = [this] { Imprime_Solicitud(this); };
  const Exportacion::Resultado r = export_.Exportar(dialogos);
  if (r == Exportacion::Resultado::Completada) Boton[2]->setEnabled(true);
  if (r == Exportacion::Resultado::Completada || r == Exportacion::Resultado::Fallida) {
    // The list shows what the database holds now, as the export read it.
    Carga_Grid_Proyectos();
    Boton[1]->setEnabled(GridPro->rowCount() >= 1);
  }
}

void FrmExpor::Boton_Click(int index) {
  if (index == 0) {
    terminar(QDialog::Accepted);
    return;
  }
  if (index != 1 && index != 2) return;
  // One click, one outcome: the export and the print look at their events (for the progress
  // dialog's Cancelar), so a second Exportar or Imprimir that reaches the dialog while they run
  // is not acted on, and one queued behind the first is dropped once they end.
  if (ocupado_) return;
  const QScopedValueRollback<bool> ocupado(ocupado_, true);
  ke::ui::InputGate::markBusy();
  if (index == 1) {
    Exportar();
  } else {
    Imprime_Solicitud(this);
  }
}

void showFrmExpor(QWidget* owner) {
  FrmExpor dialog(owner);
  dialog.exec();
}

}  // namespace ke::exporting
