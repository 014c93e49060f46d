// Saving one expense as the expense page does it: store the expense, sum the expenses of its
// kind, write the project's totals back. Measured
//  (a) as the three library calls, each with its own connection and transaction;
//  (b) as the same three steps on one connection kept open, in one transaction;
//  (c) as the same three steps on one connection kept open, one transaction each,
// on a database of 1,000 entities with 20 projects each.

#include <atomic>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "library/cls_il.h"
#include "library/record_io.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/recordset.h"

using namespace KEIL05LIB;
using ke::bench::entityNif;
using ke::bench::largeDatabase;

namespace {

constexpr int kEntities = 1000;
constexpr int kProjects = 20;

// Every saved expense gets a number of its own, across repetitions and benchmarks.
std::atomic<std::int32_t> nextExpense{1};

struct Step {
  T_clsIL project;
  T_clsGasto234 expense;
};

Step nextStep() {
  const std::int32_t n = nextExpense++;
  Step s;
  s.project.QXKE_NIF = entityNif(1 + n % kEntities);
  s.project.QXKE_DISCRIMI = "0";
  s.project.QXKE_SUBTIPO = "IL";
  s.project.QXKE_IDPRO = 1 + (n / kEntities) % kProjects;
  s.expense.QXKE_NIF = s.project.QXKE_NIF;
  s.expense.QXKE_DISCRIMI = "0";
  s.expense.QXKE_SUBTIPO = "IL";
  s.expense.QXKE_IDPRO = s.project.QXKE_IDPRO;
  s.expense.QXKE_IDGASTO = n;
  s.expense.QXKE_TIPO = "1";
  s.expense.QXKE_CONCEPTO = "MATERIAL DIDACTICO";
  s.expense.QXKE_IMPORTE = 120.0;
  s.expense.QXKE_IMPIMP = 100.0;
  return s;
}

void setTotals(T_clsIL& p, const Totales& t) {
  p.QXKE_GASTO1 = t.Total2;
  p.QXKE_IMPPRE = p.QXKE_GASTO1 + p.QXKE_GASTO2;
  p.QXKE_TOTAL = p.QXKE_IMPPRE - (p.QXKE_INGENT + p.QXKE_INGPRO);
}

void BM_a_PerCallSaveExpense(benchmark::State& state) {
  const std::string& db = largeDatabase(kEntities, kProjects);
  ClsIL cls;
  for (auto _ : state) {
    Step s = nextStep();
    if (!cls.Graba_Gasto234(db, Modo_Grabar::NUEVO, s.expense)) state.SkipWithError("store");
    setTotals(s.project, cls.Calcular_Gasto_Proyecto(db, 1, s.project));
    if (!cls.Actualiza_Gasto_Proyecto(db, 1, s.project)) state.SkipWithError("update");
  }
}

const char* kExpenseByKey =
    "SELECT * FROM TBQXILGC WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? AND "
    "QXKE_IDPRO = ? AND QXKE_IDGASTO = ?";
const char* kExpenseSum =
    "SELECT SUM(QXKE_IMPORTE) AS IMPORTE, SUM(QXKE_IMPIMP) AS IMPIMP FROM TBQXILGC WHERE "
    "QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? AND QXKE_IDPRO = ? AND QXKE_TIPO = ?";
const char* kProjectByKey =
    "SELECT * FROM TBQXILPR WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? AND "
    "QXKE_IDPRO = ?";

ke::ado::Params projectParams(const T_clsIL& p) {
  return {p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO, p.QXKE_IDPRO};
}

// The three steps through the same layer the library uses, on an open connection.
void storeExpense(const ke::ado::ConnectionPtr& c, const Step& s) {
  ke::ado::Params key = projectParams(s.project);
  key.emplace_back(s.expense.QXKE_IDGASTO);
  ke::ado::Recordset rs;
  rs.open(kExpenseByKey, c, ke::ado::LockType::Optimistic, key);
  rs.addNew();
  assignRow(rs, s.expense);
  rs.update();
}
Totales sumExpenses(const ke::ado::ConnectionPtr& c, const Step& s) {
  ke::ado::Params key = projectParams(s.project);
  key.emplace_back("1");
  ke::ado::Recordset rs;
  rs.open(kExpenseSum, c, ke::ado::LockType::Optimistic, key);
  return {rs.number("IMPORTE"), rs.number("IMPIMP")};
}
void updateProject(const ke::ado::ConnectionPtr& c, const T_clsIL& p) {
  ke::ado::Recordset rs;
  rs.open(kProjectByKey, c, ke::ado::LockType::Optimistic, projectParams(p));
  rs.setField("QXKE_GASTO1", p.QXKE_GASTO1);
  rs.setField("QXKE_IMPPRE", p.QXKE_IMPPRE);
  rs.setField("QXKE_TOTAL", p.QXKE_TOTAL);
  rs.setField("QXKE_VALIDADO", p.QXKE_VALIDADO);
  rs.update();
}

ke::ado::ConnectionPtr openConnection() {
  auto c = std::make_shared<ke::ado::Connection>();
  c->setConnectionString(ke::ado::buildConnectionString(largeDatabase(kEntities, kProjects)));
  c->open();
  return c;
}

void BM_b_OneConnectionOneTransaction(benchmark::State& state) {
  const ke::ado::ConnectionPtr c = openConnection();
  for (auto _ : state) {
    Step s = nextStep();
    c->inTransaction([&] {
      storeExpense(c, s);
      setTotals(s.project, sumExpenses(c, s));
      updateProject(c, s.project);
    });
  }
  c->close();
}

void BM_c_OneConnectionThreeTransactions(benchmark::State& state) {
  const ke::ado::ConnectionPtr c = openConnection();
  for (auto _ : state) {
    Step s = nextStep();
    c->inTransaction([&] { storeExpense(c, s); });
    setTotals(s.project, sumExpenses(c, s));
    c->inTransaction([&] { updateProject(c, s.project); });
  }
  c->close();
}

}  // namespace

BENCHMARK(BM_a_PerCallSaveExpense);
BENCHMARK(BM_b_OneConnectionOneTransaction);
BENCHMARK(BM_c_OneConnectionThreeTransactions);

int main(int argc, char** argv) {
  return ke::bench::runWithMedians(
      argc, argv,
      {{"BM_a_PerCallSaveExpense", "BM_b_OneConnectionOneTransaction"},
       {"BM_c_OneConnectionThreeTransactions", "BM_b_OneConnectionOneTransaction"}});
}
