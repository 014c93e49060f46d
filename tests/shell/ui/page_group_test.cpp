// The group of loaded pages: joining, finding a sibling by name, the navigator's moves among
// loaded pages, unloading one or all in the group's order, and a new opening after the close.

#include "app/shell/page_group.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <string>
#include <vector>

#include "app/shell/page_kit.h"
#include "app/shell/page_navigator.h"
#include "tests/support/ui_fixture.h"

namespace {

using ke::shell::GrupoPaginas;
using ke::shell::PageName;

// Pages of this test only.
constexpr PageName kPrimera{"PaginaPrimera"};
constexpr PageName kSegunda{"PaginaSegunda"};
constexpr PageName kSinRegistro{"PaginaSinRegistro"};

// Unloaded second page first, whatever order they joined in.
const GrupoPaginas& grupo() {
  static const GrupoPaginas g("prueba", {kSegunda, kPrimera});
  return g;
}

class Miembro : public ke::shell::PaginaMDI {
 public:
  explicit Miembro(PageName nombre) {
    setObjectName(QString::fromLatin1(nombre.texto()));
    Caja = new QLineEdit(this);
    Caja->setObjectName(QStringLiteral("Caja"));
    Otra = new QLineEdit(this);
    Otra->setObjectName(QStringLiteral("Otra"));
    grupo().une(nombre, this);
  }
  QLineEdit* Caja;
  QLineEdit* Otra;
  int activations = 0;

 protected:
  void Form_Activate() override { ++activations; }
};

class PageGroup : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (PageName n : {kPrimera, kSegunda}) {
      ke::shell::registerPage(n, [n] { ke::shell::host().showMdiPage(new Miembro(n)); });
    }
  }
  static Miembro* loaded(PageName n) { return grupo().pagina<Miembro>(n); }
  static std::vector<std::string> cargadas() {
    std::vector<std::string> out;
    for (PageName n : grupo().cargadas()) out.push_back(n.str());
    return out;
  }
};

TEST_F(PageGroup, PagesStayLoadedTogetherAndAreUnloadedInTheGroupsOrder) {
  ke::shell::showPage(kPrimera);
  Miembro* primera = loaded(kPrimera);
  ASSERT_NE(primera, nullptr);
  EXPECT_EQ(loaded(kSegunda), nullptr);

  // A sibling not loaded yet is opened through the registry; a loaded one is shown again.
  EXPECT_TRUE(grupo().muestra(kSegunda));
  Miembro* segunda = loaded(kSegunda);
  ASSERT_NE(segunda, nullptr);
  EXPECT_EQ(host_->shown.size(), 2u);
  EXPECT_EQ(cargadas(), (std::vector<std::string>{"PaginaSegunda", "PaginaPrimera"}));
  EXPECT_EQ(grupo().caja(kPrimera, "Caja"), primera->Caja);
  EXPECT_EQ(GrupoPaginas::paginaCargada(kSegunda), segunda);

  // The navigator brings a hidden loaded page back with the focus in its box: not reloaded,
  // its sibling left as it was, its activation run once.
  GrupoPaginas::oculta(primera);
  ASSERT_FALSE(primera->isVisible());
  const int before = primera->activations;
  ke::shell::navigator().enfocar(kPrimera, "Otra");
  EXPECT_TRUE(primera->isVisible());
  EXPECT_EQ(primera->focusWidget(), primera->Otra);
  EXPECT_EQ(primera->activations, before + 1);
  EXPECT_TRUE(segunda->isVisible());
  ke::shell::navigator().mostrarPagina(kSegunda);
  EXPECT_EQ(host_->shown.size(), 2u) << "shown again, not opened anew";

  // A page opened by name while one of that name is loaded takes its place.
  ke::shell::showPage(kPrimera);
  Miembro* nueva = loaded(kPrimera);
  ASSERT_NE(nueva, nullptr);
  EXPECT_NE(nueva, primera);
  EXPECT_EQ(host_->unloaded, std::vector<QWidget*>{primera});

  // One page alone; then the rest, in the group's order.
  grupo().descarga(kSegunda);
  EXPECT_EQ(loaded(kSegunda), nullptr);
  EXPECT_EQ(loaded(kPrimera), nueva);
  EXPECT_TRUE(grupo().muestra(kSegunda));
  Miembro* otraSegunda = loaded(kSegunda);
  host_->unloaded.clear();
  grupo().cierra();
  EXPECT_EQ(host_->unloaded, (std::vector<QWidget*>{otraSegunda, nueva}));
  EXPECT_TRUE(cargadas().empty());
  EXPECT_EQ(GrupoPaginas::paginaCargada(kPrimera), nullptr);

  // A new opening gets new pages: nothing of the closed group comes back.
  ke::shell::showPage(kPrimera);
  Miembro* otraVez = loaded(kPrimera);
  ASSERT_NE(otraVez, nullptr);
  EXPECT_NE(otraVez, nueva);
  EXPECT_EQ(cargadas(), std::vector<std::string>{"PaginaPrimera"});
  grupo().cierra();
  EXPECT_TRUE(openWindows().empty());
}

TEST_F(PageGroup, ADeletedPageLeavesAndAnUnregisteredSiblingIsRefused) {
  {
    Miembro held(kSegunda);  // a page deleted without being unloaded
    EXPECT_EQ(loaded(kSegunda), &held);
  }
  EXPECT_EQ(loaded(kSegunda), nullptr);
  EXPECT_TRUE(cargadas().empty());

  ke::shell::showPage(kPrimera);
  EXPECT_FALSE(grupo().muestra(kSinRegistro));  // logged; the user stays where he is
  EXPECT_FALSE(grupo().muestraCargada(kSegunda));
  EXPECT_EQ(host_->shown.size(), 1u);
  EXPECT_EQ(host_->returns, 0);
  EXPECT_TRUE(messages().empty());
  grupo().cierra();
  EXPECT_TRUE(openWindows().empty());
}

}  // namespace
