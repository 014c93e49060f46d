// Stores under stress from other processes: a process killed in the middle of its stores,
// and two processes storing into one database at once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "library/cls_il.h"
#include "tests/library/fixture_db.h"

using namespace KEIL05LIB;
using ke::test::AppDb;

namespace {

// Runs fn in a child process; the child's exit code is fn's result (1 on an exception).
pid_t spawn(const std::function<int()>& fn) {
  const pid_t pid = fork();
  if (pid == 0) {
    int rc = 1;
    try {
      rc = fn();
    } catch (const ke::ado::Error& e) {
      std::fprintf(stderr, "child %d: error %d: %s\n", getpid(), e.number(), e.what());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child %d: %s\n", getpid(), e.what());
    }
    _exit(rc);
  }
  return pid;
}

int exitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Every figure of project n is derived from n, so a stored row shows whether it is whole.
T_clsIL projectNumbered(const std::string& nif, std::int32_t n) {
  T_clsIL p;
  p.QXKE_NIF = nif;
  p.QXKE_DISCRIMI = "0";
  p.QXKE_SUBTIPO = "IL";
  p.QXKE_IDPRO = n;
  p.QXKE_ACCI = "I";
  p.QXKE_DENCOR = "PROYECTO " + std::to_string(n);
  p.QXKE_OBJESPACC = std::string(2000, static_cast<char>('A' + n % 26));
  p.QXKE_NPAR = n;
  p.QXKE_TOTAL = n * 1.5;
  p.QXKE_FFIN = "31/12/2005";
  return p;
}

T_clsGasto234 expenseNumbered(const T_clsIL& p, std::int32_t number) {
  T_clsGasto234 g;
  g.QXKE_NIF = p.QXKE_NIF;
  g.QXKE_DISCRIMI = p.QXKE_DISCRIMI;
  g.QXKE_SUBTIPO = p.QXKE_SUBTIPO;
  g.QXKE_IDPRO = p.QXKE_IDPRO;
  g.QXKE_IDGASTO = number;
  g.QXKE_TIPO = number % 2 ? "1" : "2";
  g.QXKE_CONCEPTO = "GASTO " + std::to_string(number);
  g.QXKE_IMPORTE = number * 10.0;
  g.QXKE_IMPIMP = number * 5.0;
  return g;
}

// What a page does when it saves a new project with one expense.
void saveProjectWithExpense(ClsIL& cls, const std::string& db, const T_clsIL& p,
                            std::int32_t expense) {
  if (!cls.Graba_Proyecto(db, Modo_Grabar::NUEVO, p)) throw std::runtime_error("Graba_Proyecto");
  if (!cls.Graba_Estadistica_Inicio(db, p)) throw std::runtime_error("Graba_Estadistica_Inicio");
  if (!cls.Graba_Gasto234(db, Modo_Grabar::NUEVO, expenseNumbered(p, expense))) {
    throw std::runtime_error("Graba_Gasto234");
  }
  T_clsIL totals = p;
  totals.QXKE_GASTO1 = cls.Calcular_Gasto_Proyecto(db, 1, p).Total2;
  if (!cls.Actualiza_Gasto_Proyecto(db, 1, totals))
    throw std::runtime_error("Actualiza_Gasto_Proyecto");
}

}  // namespace

TEST(Reliability, AProcessKilledMidStoreLeavesEveryStoreWholeOrAbsent) {
  AppDb db;
  const std::string nif = "A00000001";
  const std::vector<int> delaysMs = {1, 3, 5, 8, 13, 21, 34, 55};
  for (int delayMs : delaysMs) {
    const pid_t child = spawn([&] {
      for (;;) {
        ClsIL cls;
        const T_clsIL fresh =
            cls.Inicializa_Proyecto(nif, "0", db.path(), "S", "T", "IL", "I", "2005");
        if (fresh.QXKE_IDPRO <= 0) return 2;
        saveProjectWithExpense(cls, db.path(), projectNumbered(nif, fresh.QXKE_IDPRO), 1);
      }
    });
    // Let it get going, then kill it wherever it is.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const std::int64_t before = db.number("SELECT COUNT(*) FROM TBQXILPR");
    while (db.number("SELECT COUNT(*) FROM TBQXILPR") < before + 3 &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGKILL);
    EXPECT_EQ(exitCode(child), -SIGKILL) << "the child ran until it was killed";
  }

  EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok");
  const std::int64_t projects = db.number("SELECT COUNT(*) FROM TBQXILPR");
  EXPECT_GE(projects, 3 * static_cast<std::int64_t>(delaysMs.size()));
  // Every stored project row holds all it was given.
  EXPECT_EQ(
      db.number("SELECT COUNT(*) FROM TBQXILPR WHERE QXKE_DENCOR = 'PROYECTO ' || QXKE_IDPRO AND "
                "QXKE_NPAR = QXKE_IDPRO AND QXKE_TOTAL = QXKE_IDPRO * 1.5 AND "
                "length(QXKE_OBJESPACC) = 2000 "
                "AND QXKE_FFIN = '31/12/2005' AND QXKE_FINI IS NULL"),
      projects);
  // Numbers run without a hole: no store was half done and no number was lost.
  EXPECT_EQ(db.number("SELECT MAX(QXKE_IDPRO) FROM TBQXILPR"), projects);
  // Statistics: eight cells or none per project, and only for stored projects.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM (SELECT QXKE_IDPRO, COUNT(*) AS n FROM TBQXILCO GROUP "
                      "BY QXKE_IDPRO "
                      "HAVING n <> 8)"),
            0);
  EXPECT_GE(db.number("SELECT COUNT(DISTINCT QXKE_IDPRO) FROM TBQXILCO"),
            projects - static_cast<std::int64_t>(delaysMs.size()))
      << "at most one project per kill is stored without its cells";
  EXPECT_EQ(
      db.number("SELECT COUNT(*) FROM TBQXILCO c WHERE NOT EXISTS (SELECT 1 FROM TBQXILPR p WHERE "
                "p.QXKE_IDPRO = c.QXKE_IDPRO)"),
      0);
  // Expenses: whole rows of stored projects.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILGC WHERE NOT (QXKE_CONCEPTO = 'GASTO 1' AND "
                      "QXKE_IMPORTE = 10 "
                      "AND QXKE_IMPIMP = 5 AND QXKE_TIPO = '1') OR QXKE_IDPRO > " +
                      std::to_string(projects)),
            0);
  // The database takes further stores as before.
  ClsIL cls;
  EXPECT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO,
                                 projectNumbered(nif, static_cast<std::int32_t>(projects) + 1)));
}

TEST(Reliability, TwoProcessesStoringAtOnceLoseNothing) {
  AppDb db;
  // A project that both processes add expenses to and update, each with its own numbers.
  const T_clsIL shared = projectNumbered("S00000000", 1);
  {
    ClsIL cls;
    ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, shared));
  }
  constexpr int kRounds = 120;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  auto worker = [&](const std::string& nif, int parity) {
    return [&, nif, parity] {
      close(go[1]);
      char c;
      if (read(go[0], &c, 1) < 0) return 3;  // wait for the start
      ClsIL cls;
      for (int i = 1; i <= kRounds; ++i) {
        saveProjectWithExpense(cls, db.path(), projectNumbered(nif, i), 1);
        if (!cls.Graba_Gasto234(db.path(), Modo_Grabar::NUEVO,
                                expenseNumbered(shared, 2 * i + parity)))
          return 4;
        T_clsIL totals = shared;
        totals.QXKE_GASTO2 = cls.Calcular_Gasto_Proyecto(db.path(), 2, shared).Total1;
        if (!cls.Actualiza_Gasto_Proyecto(db.path(), 2, totals)) return 5;
      }
      return 0;
    };
  };
  const pid_t a = spawn(worker("A00000001", 0));
  const pid_t b = spawn(worker("B00000002", 1));
  close(go[0]);
  close(go[1]);  // both start now
  EXPECT_EQ(exitCode(a), 0);
  EXPECT_EQ(exitCode(b), 0);

  EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok");
  for (const char* nif : {"A00000001", "B00000002"}) {
    const std::string mine = std::string(" WHERE QXKE_NIF = '") + nif + "'";
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR" + mine), kRounds) << nif;
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILCO" + mine), 8 * kRounds) << nif;
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILGC" + mine), kRounds) << nif;
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR" + mine + " AND QXKE_GASTO1 = 5"), kRounds)
        << nif;
  }
  const std::string inShared = " FROM TBQXILGC WHERE QXKE_NIF = 'S00000000'";
  EXPECT_EQ(db.number("SELECT COUNT(*)" + inShared), 2 * kRounds);
  EXPECT_EQ(
      db.number("SELECT COUNT(*)" + inShared + " AND QXKE_IDGASTO BETWEEN 2 AND " +
                std::to_string(2 * kRounds + 1) + " AND QXKE_CONCEPTO = 'GASTO ' || QXKE_IDGASTO"),
      2 * kRounds);
}
