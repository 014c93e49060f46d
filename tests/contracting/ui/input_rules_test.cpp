// What the user types, pastes or drops into the contracting pages' boxes is held to each box's
// rule, and every amount survives being shown and collected unchanged.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/contracting/frm_pn21.h"
#include "app/contracting/frm_pn22.h"
#include "app/contracting/frm_pn23.h"
#include "app/contracting/frm_pn31.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "tests/contracting/ui/support/contracting_ui.h"

namespace {

using contracting_ui_test::ContractingUi;
using ke::contracting::FrmPN21;
using ke::contracting::FrmPN22;
using ke::contracting::FrmPN23;
using ke::contracting::FrmPN31;

void paste(QLineEdit* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  box->selectAll();
  box->paste();
}

class ContractingInput : public ContractingUi {
 protected:
  void SetUp() override {
    ContractingUi::SetUp();
    openStored();
  }
  void newContract() {
    ModVar::gsModoContrato = "NUEVO";
    ModVar::gtContratoFecha = ModVar::goClsIL->Inicializa_ContratoFecha(
        ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), "IL", 3,
        ke::shell::workgroupPath(), ModVar::gsContrasena);
  }
  void newLater() {
    ModVar::gtContratoPosterior = ModVar::goClsIL->Inicializa_ContratoPosterior(
        ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), "IL", 3,
        ke::shell::workgroupPath(), ModVar::gsContrasena);
  }
};

// Every amount box of the contracting pages: a stored amount is shown whole, collected as it
// was, and Salir right after opening asks nothing.
TEST_F(ContractingInput, EveryAmountIsShownWholeAndCollectedUnchanged) {
  struct Caja {
    const char* name;
    std::function<double&()> field;  // the module-state field the box shows
    bool grouped;                    // shown "###,##0.00" (else "0.00")
  };
  auto& c = ModVar::gtContratoFecha;
  auto& l = ModVar::gtContratoPosterior;
  const std::vector<Caja> cajas = {
      {"QXKE_SALARIO", [&]() -> double& { return c.QXKE_SALARIO; }, false},
      {"QXKE_COSTSS", [&]() -> double& { return c.QXKE_COSTSS; }, false},
      {"QXKE_PAGEXTRA", [&]() -> double& { return c.QXKE_PAGEXTRA; }, false},
      {"QXKE_RETRIBUCION", [&]() -> double& { return c.QXKE_RETRIBUCION; }, true},
      {"QXKE_IMPCON", [&]() -> double& { return l.QXKE_IMPCON; }, false},
  };
  for (const double valor : {1234567.89, 12345778.0, 123456789012.34, 0.5}) {
    for (const Caja& caja : cajas) {
      SCOPED_TRACE(std::string(caja.name) + " " + ke::shell::formatoDecimal(valor));
      const std::string esperado =
          caja.grouped ? ke::shell::formatoMiles(valor) : ke::shell::formatoDecimal(valor);
      const std::size_t antes = messages().size();
      if (std::string(caja.name) == "QXKE_IMPCON") {
        newLater();
        caja.field() = valor;
        ModVar::gtContratoPosteriorInicial = l;
        FrmPN31 page;
        page.show();
        EXPECT_EQ(page.QXKE_IMPCON->text().toStdString(), esperado);
        page.Boton_Click(1);
        EXPECT_EQ(messages().size(), antes) << "Salir asks nothing";
        EXPECT_DOUBLE_EQ(l.QXKE_IMPCON, valor);
        continue;
      }
      newContract();
      // The annual pay is the sum of the three (its row stores it through the salary).
      if (std::string(caja.name) == "QXKE_RETRIBUCION") c.QXKE_SALARIO = valor;
      caja.field() = valor;
      c.QXKE_RETRIBUCION =
          ke::shell::redondeaCentimos(c.QXKE_SALARIO + c.QXKE_PAGEXTRA + c.QXKE_COSTSS);
      ModVar::gtContratoFechaInicial = c;
      FrmPN21 persona;
      persona.show();
      persona.Boton_Click(0);
      FrmPN22* contrato = persona.paginaContrato();
      ASSERT_NE(contrato, nullptr);
      auto* box = contrato->findChild<QLineEdit*>(QString::fromLatin1(caja.name));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text().toStdString(), esperado);
      contrato->Recoge_Pantalla();
      EXPECT_DOUBLE_EQ(caja.field(), valor);
      contrato->Boton_Click(1);
      EXPECT_EQ(messages().size(), antes) << "Salir asks nothing";
    }
  }
}

// Pasted text takes the box's rule: only digits and the comma into an amount, at most nine
// characters, the legal form only from its list.
TEST_F(ContractingInput, PastedTextKeepsTheBoxRule) {
  newLater();
  ModVar::gtContratoPosteriorInicial = ModVar::gtContratoPosterior;
  {
    FrmPN31 page;
    page.show();
    paste(page.QXKE_IMPCON, "-123456789012,34");
    EXPECT_EQ(page.QXKE_IMPCON->text(), QStringLiteral("123456789"));
    paste(page.QXKE_DURA, "1a2");
    EXPECT_EQ(page.QXKE_DURA->text(), QStringLiteral("12"));
    paste(page.QXKE_DESC_RIESG, QString(80, QChar('x')));
    EXPECT_EQ(page.QXKE_DESC_RIESG->text(), QString(50, QChar('X'))) << "cut and upper-cased";
  }
  openNew();
  FrmPN23 page;
  page.show();
  const QString antes = page.QXKE_FJUPRO->currentText();
  QApplication::clipboard()->setText(QStringLiteral("Bzq1"));
  page.QXKE_FJUPRO->lineEdit()->paste();
  EXPECT_EQ(page.QXKE_FJUPRO->currentText(), antes) << "a legal form is only picked";
  QTest::keyClicks(page.QXKE_FJUPRO->lineEdit(), "Bzq1");
  EXPECT_EQ(page.QXKE_FJUPRO->currentText(), antes);
  ASSERT_GT(page.QXKE_FJUPRO->count(), 1);
  page.QXKE_FJUPRO->setCurrentIndex(1);
  EXPECT_EQ(page.QXKE_FJUPRO->currentText(), page.QXKE_FJUPRO->itemText(1));
}

// What reaches a store is checked again: a negative amount set past the boxes' rule is told
// (275) and nothing is stored.
TEST_F(ContractingInput, TheStoresRefuseANegativeAmount) {
  newLater();
  ModVar::gtContratoPosteriorInicial = ModVar::gtContratoPosterior;
  {
    FrmPN31 page;
    page.show();
    page.QXKE_IMPCON->setText("-5,00");
    page.Boton_Click(0);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().text, text(275));
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCP"), "0");
  }
  newContract();
  ModVar::gtContratoFechaInicial = ModVar::gtContratoFecha;
  FrmPN21 persona;
  persona.show();
  persona.QXKE_DNI->setText("12345678");
  persona.QXKE_DNILTR->setText("Z");
  persona.QXKE_NOMBRE->setText("ANE");
  persona.QXKE_APELLIDO1->setText("GOIKOA");
  persona.Boton_Click(0);
  FrmPN22* contrato = persona.paginaContrato();
  ASSERT_NE(contrato, nullptr);
  contrato->QXKE_COSTSS->setText("-4,70");
  const std::size_t antes = messages().size();
  contrato->Boton_Click(0);
  ASSERT_EQ(messages().size(), antes + 1);
  EXPECT_EQ(messages().back().text, text(275));
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC"), "0");
}

}  // namespace
