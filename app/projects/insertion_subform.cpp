// A base of forms rather than a form: it lives with the forms because it needs widgets.
#include "app/projects/insertion_subform.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/projects/amount_text.h"
#include "app/projects/insertion_texts.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/title_strip.h"

namespace ke::projects {
namespace {

namespace tx = texts;

}  // namespace

// Builds the frame the sub-forms share, from top to bottom: the two strips with the project name
// between them, the empty body, and the row of buttons. The texts of LblProyecto and BarraPW21 are
// not set here, and no button exists until anadeBoton is called. Widgets take this form as parent,
// so Qt deletes them with it.
SubformularioInsercion::SubformularioInsercion(ke::shell::PageName nombre, QWidget* parent)
    : PaginaMDI(parent) {
  setObjectName(QString::fromLatin1(nombre.texto()));
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 6);
  BarraPW22 = new ke::ui::BarraPW2(this);
  BarraPW22->setObjectName(QStringLiteral("BarraPW22"));
  BarraPW22->setTitleFont(10, true);
  BarraPW22->setTitulo(ke::shell::texto(tx::kTituloLinea));
  LblProyecto = new QLabel(this);
  LblProyecto->setObjectName(QStringLiteral("LblProyecto"));
  QFont f = LblProyecto->font();
  f.setBold(true);
  LblProyecto->setFont(f);
  LblProyecto->setStyleSheet(QStringLiteral("color: #000080;"));
  BarraPW21 = new ke::ui::BarraPW2(this);
  BarraPW21->setObjectName(QStringLiteral("BarraPW21"));
  BarraPW21->setTitleFont(8, true);
  raiz->addWidget(BarraPW22);
  raiz->addWidget(LblProyecto);
  raiz->addWidget(BarraPW21);
  cuerpo_ = new QWidget(this);
  cuerpo_->setObjectName(QStringLiteral("Cuerpo"));
  // Stretch 1 gives the body the spare height; the strips and the button row keep their own.
  raiz->addWidget(cuerpo_, 1);
  auto* fila = new QHBoxLayout;
  izquierda_ = new QHBoxLayout;
  derecha_ = new QHBoxLayout;
  fila->addLayout(izquierda_);
  // The stretch between the two groups holds them at opposite ends, however few buttons each has.
  fila->addStretch(1);
  fila->addLayout(derecha_);
  raiz->addLayout(fila);
  setWindowState(windowState() | Qt::WindowMaximized);
}

// Within a side, buttons stand in the order of the calls, not of their indexes. A second call for
// an index already filled returns the existing button and ignores the side and icon given.
QPushButton* SubformularioInsercion::anadeBoton(int index, bool izquierda, const char* icono) {
  if (index < 0 || index >= kBotones || Boton[index]) return Boton[index];
  auto* b = new QPushButton(this);
  b->setObjectName(QStringLiteral("Boton_%1").arg(index));
  b->setAutoDefault(false);
  b->setMinimumWidth(110);
  if (icono) b->setIcon(ke::shell::resourceIcon(icono));
  (izquierda ? izquierda_ : derecha_)->addWidget(b);
  // The index is captured by value, so button 2 calls Boton_Click(2) of the derived form. With
  // this form as context, Qt drops the connection when the form is destroyed.
  connect(b, &QPushButton::clicked, this, [this, index] { Boton_Click(index); });
  Boton[index] = b;
  return b;
}

// The hourglass is reset first, so the message does not appear under a busy cursor. Only Fallo is
// shown as an error; the other reported outcomes are notices.
void SubformularioInsercion::avisa(Resultado resultado) {
  ke::ui::hourglassReset();
  switch (resultado) {
    case Resultado::Fallo:
      ke::shell::showTextMessage(tx::kTituloError, tx::kNoGrabado, kMensajeError, kBotonesAceptar);
      break;
    case Resultado::Desbordamiento:
      ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kDemasiadasPersonas, kMensajeAviso,
                                 kBotonesAceptar);
      break;
    case Resultado::NoExiste:
      ke::shell::showTextMessage(tx::kTituloError, tx::kBorradoPorOtro, kMensajeAviso,
                                 kBotonesAceptar);
      break;
    case Resultado::ImporteNoValido:
      ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kImporteIncorrecto, kMensajeAviso,
                                 kBotonesAceptar);
      break;
    case Resultado::Grabado:
    case Resultado::Descuadre:
      break;
  }
}

bool SubformularioInsercion::normalizaCajaImporte(QLineEdit* box) {
  const ImporteNormalizado n = Normaliza_Importe(box->text().toStdString());
  // Written back before the check, so the box shows the normalised text even when it is refused.
  box->setText(QString::fromStdString(n.texto));
  if (n.numero) return true;
  ke::ui::hourglassReset();
  ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kImporteIncorrecto, kMensajeAviso,
                             kBotonesAceptar);
  // Done after the message, so the focus ends in the box to be corrected.
  box->setFocus();
  return false;
}

void SubformularioInsercion::vuelveA(ke::shell::PageName nombre) {
  // The page this form goes back to unloaded itself before opening it, so it is loaded anew.
  ke::shell::showPageInstead(this, nombre);
}

}  // namespace ke::projects
