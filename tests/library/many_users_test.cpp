// Four processes working on one database at once, through the library only: numbering and
// stores of every record kind, changes, deletions and reads, mixed at random. Each process
// keeps a ledger of the rows it believes stored and what each holds; afterwards every ledger
// is held against the file. Lost rows (in a ledger, not in the file), rows silently
// overwritten (in the file with another process's contents) and "in use" failures are printed
// per kind. Incomes are stored by a routine that takes no mode (it changes a row found under
// its number), so two processes numbering the same income both store; their figure is shown,
// not asserted.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "library/cls_il.h"
#include "tests/library/fixture_db.h"

using namespace KEIL05LIB;
using ke::test::AppDb;

namespace {

constexpr int kProcesses = 4;
constexpr int kOperations = 1500;  // per process
// The whole test works under one entity, discriminator and subtype, so rows are told apart by
// number, and for child kinds by kProject as well.
const std::string kNif = "S00000000", kDiscrimi = "0", kSubtipo = "IL";
constexpr std::int32_t kProject = 1;  // the project the child kinds hang from

// One record kind as the library stores it: numbering, store (new or changed), deletion (when
// the kind has one) and a read that gives the marker column.
struct Kind {
  const char* name;
  const char* table;
  const char* keyColumn;
  // Text column that receives the marker. Its contents tell which process and operation stored the
  // row last.
  const char* markerColumn;
  bool underProject;  // child of kProject, or of the entity
  // A number of 0 or less counts as a failed numbering in work().
  std::function<std::int32_t(ClsIL&, const std::string&)> number;  // 0 when none
  std::function<bool(ClsIL&, const std::string&, std::int32_t, const std::string&, Modo_Grabar)>
      store;
  // An empty function tests as false, and work() then reads a row where it would have deleted one.
  std::function<bool(ClsIL&, const std::string&, std::int32_t)> remove;  // empty: no deletion
  std::function<std::string(ClsIL&, const std::string&, std::int32_t)> read;
  bool modeless = false;  // stored without a mode (incomes)
};

// Fills the shared key fields. The project number is set only when the record type has such a
// field, which the requires test settles at compile time, so one template serves children of a
// project and children of the entity.
template <class R>
R childOf(std::int32_t project) {
  R r;
  r.QXKE_NIF = kNif;
  r.QXKE_DISCRIMI = kDiscrimi;
  r.QXKE_SUBTIPO = kSubtipo;
  if constexpr (requires { r.QXKE_IDPRO; }) r.QXKE_IDPRO = project;
  return r;
}

// The position in this vector is the kind's number in the ledger files. The workers and the final
// check each build the list anew, so its order must not depend on anything that differs between
// them. The lambdas capture nothing and use only the ClsIL and path they are given.
std::vector<Kind> kinds() {
  using M = Modo_Grabar;
  std::vector<Kind> k;
  k.push_back({"projects",
               "TBQXILPR",
               "QXKE_IDPRO",
               "QXKE_DENCOR",
               false,
               [](ClsIL& c, const std::string& db) {
                 // The new number is read from the record that Inicializa_Proyecto returns; the
                 // other kinds have a numbering call that gives an optional.
                 return c.Inicializa_Proyecto(kNif, kDiscrimi, db, "S", "T", kSubtipo, "I", "2005")
                     .QXKE_IDPRO;
               },
               [](ClsIL& c, const std::string& db, std::int32_t n, const std::string& m, M mode) {
                 // For a project the argument is the row's own number, in the field where children
                 // carry their parent's.
                 T_clsIL p = childOf<T_clsIL>(n);
                 p.QXKE_DENCOR = m;
                 return c.Graba_Proyecto(db, mode, p);
               },
               {},
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Recupera_Proyecto(db, kNif, kDiscrimi, kSubtipo, n).QXKE_DENCOR;
               }});
  k.push_back(
      {"expenses",
       "TBQXILGC",
       "QXKE_IDGASTO",
       "QXKE_CONCEPTO",
       true,
       [](ClsIL& c, const std::string& db) {
         // No number becomes 0, which work() counts as a failure instead of storing a row under
         // it.
         return c.Obten_Numero_Gasto234(db, kNif, kDiscrimi, kSubtipo, kProject).value_or(0);
       },
       [](ClsIL& c, const std::string& db, std::int32_t n, const std::string& m, M mode) {
         T_clsGasto234 g = childOf<T_clsGasto234>(kProject);
         g.QXKE_IDGASTO = n;
         // Must agree with the 2 that the read below passes.
         g.QXKE_TIPO = "2";
         g.QXKE_CONCEPTO = m;
         return c.Graba_Gasto234(db, mode, g);
       },
       {},
       [](ClsIL& c, const std::string& db, std::int32_t n) {
         return c.Recupera_Gasto234(db, kNif, kDiscrimi, kSubtipo, kProject, 2, n).QXKE_CONCEPTO;
       }});
  k.push_back({"personnel expenses", "DBQXILGP", "QXKE_IDGASTO", "QXKE_NOMBRE", true,
               [](ClsIL& c, const std::string& db) {
                 return c.Obten_Numero_Gasto1(db, kNif, kDiscrimi, kSubtipo, kProject).value_or(0);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n, const std::string& m, M mode) {
                 T_clsGasto1 g = childOf<T_clsGasto1>(kProject);
                 g.QXKE_IDGASTO = n;
                 g.QXKE_NOMBRE = m;
                 return c.Graba_Gasto1(db, mode, g);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Borrar_Gasto1(db, kNif, kDiscrimi, kSubtipo, kProject, n);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Recupera_Gasto1(db, kNif, kDiscrimi, kSubtipo, kProject, n).QXKE_NOMBRE;
               }});
  k.push_back(
      {"contracts to date",
       "TBQXILDC",
       "QXKE_IDCON",
       "QXKE_NOMBRE",
       true,
       [](ClsIL& c, const std::string& db) {
         return c.Obten_Numero_Contrato_Fecha(db, kNif, kDiscrimi, kSubtipo, kProject).value_or(0);
       },
       [](ClsIL& c, const std::string& db, std::int32_t n, const std::string& m, M mode) {
         T_clsContratoFecha r = childOf<T_clsContratoFecha>(kProject);
         r.QXKE_IDCON = n;
         r.QXKE_NOMBRE = m;
         return c.Graba_ContratoFecha(db, mode, r);
       },
       {},
       [](ClsIL& c, const std::string& db, std::int32_t n) {
         return c.Recupera_ContratoFecha(db, kNif, kDiscrimi, kSubtipo, kProject, n).QXKE_NOMBRE;
       }});
  k.push_back({"later contracts", "TBQXILCP", "QXKE_IDCON", "QXKE_DESC_RIESG", true,
               [](ClsIL& c, const std::string& db) {
                 return c.Obten_Numero_Contrato_Posterior(db, kNif, kDiscrimi, kSubtipo, kProject)
                     .value_or(0);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n, const std::string& m, M mode) {
                 T_clsContratoPosterior r = childOf<T_clsContratoPosterior>(kProject);
                 r.QXKE_IDCON = n;
                 r.QXKE_DESC_RIESG = m;
                 return c.Graba_ContratoPosterior(db, mode, r);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Borrar_ContratoPosterior(db, kNif, kDiscrimi, kSubtipo, kProject, n);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Recupera_ContratoPosterior(db, kNif, kDiscrimi, kSubtipo, kProject, n)
                     .QXKE_DESC_RIESG;
               }});
  k.push_back({"partners", "DBQXESSO", "QXKE_IDSO", "QXKE_NOMBRE", false,
               [](ClsIL& c, const std::string& db) {
                 return c.Obten_Numero_SocioES(db, kNif, kDiscrimi, kSubtipo).value_or(0);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n, const std::string& m, M mode) {
                 // Partners hang from the entity, so 0 is passed for the project; it has an effect
                 // only if the record has that field.
                 T_clsSocioES r = childOf<T_clsSocioES>(0);
                 r.QXKE_IDSO = n;
                 r.QXKE_NOMBRE = m;
                 return c.Graba_SocioES(db, mode, r);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Borrar_Socio(db, kNif, kDiscrimi, kSubtipo, n);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Recupera_SocioES(db, kNif, kDiscrimi, kSubtipo, n).QXKE_NOMBRE;
               }});
  k.push_back({"contracts of line 80", "DBQX80DC", "QXKE_IDCON", "QXKE_NOMBRE", false,
               [](ClsIL& c, const std::string& db) {
                 return c.Obten_Numero_Contrato80(db, kNif, kDiscrimi, kSubtipo).value_or(0);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n, const std::string& m, M mode) {
                 T_clsContrato80 r = childOf<T_clsContrato80>(0);
                 r.QXKE_IDCON = n;
                 r.QXKE_NOMBRE = m;
                 return c.Graba_Contrato80(db, mode, r);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Borrar_Contrato80(db, kNif, kDiscrimi, kSubtipo, n);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Recupera_Contrato80(db, kNif, kDiscrimi, kSubtipo, n).QXKE_NOMBRE;
               }});
  Kind incomes{"incomes",
               "TBQXILIN",
               "QXKE_IDING",
               "QXKE_ENTIDAD",
               true,
               [](ClsIL& c, const std::string& db) {
                 return c.Obten_Numero_Ingreso(db, kNif, kDiscrimi, kSubtipo, kProject).value_or(0);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n, const std::string& m, M) {
                 // The mode parameter has no name because Graba_Ingreso takes none: a new row and
                 // a changed one go through the same call.
                 T_clsIngreso r = childOf<T_clsIngreso>(kProject);
                 r.QXKE_IDING = n;
                 r.QXKE_ENTIDAD = m;
                 return c.Graba_Ingreso(db, r);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Borrar_Ingreso(db, kNif, kDiscrimi, kSubtipo, kProject, n);
               },
               [](ClsIL& c, const std::string& db, std::int32_t n) {
                 return c.Recupera_Ingreso(db, kNif, kDiscrimi, kSubtipo, kProject, n).QXKE_ENTIDAD;
               }};
  // Takes incomes out of the final assertions on lost and overwritten rows, mismatched reads and
  // other failures. Their figures are still gathered and printed.
  incomes.modeless = true;
  k.push_back(incomes);
  return k;
}

// What a process counted of one kind.
struct Tally {
  // These four count successes only; a failure of any action goes to one of the counters below.
  int added = 0, changed = 0, deleted = 0, reads = 0;
  int numberTaken = 0;  // a new row refused because another process stored that number first
  int inUse = 0;        // "in use" failures
  int otherFailures = 0;
  int readMismatches = 0;  // a read of an own row gave other contents
};

enum class Outcome { Ok, NumberTaken, InUse, Failed };

// Turns the result of a library call into an outcome. False is a plain failure; a ke::ado::Error
// is sorted by its text. Other exceptions pass through and end the worker with a nonzero code in
// spawn().
Outcome classify(const std::function<bool()>& call) {
  try {
    return call() ? Outcome::Ok : Outcome::Failed;
  } catch (const ke::ado::Error& e) {
    const std::string what = e.what();
    // The sorting rests on the wording of the messages. A text that matches neither fragment
    // counts as another failure, which the test does not allow for kinds stored with a mode.
    if (what.find("duplicados") != std::string::npos) return Outcome::NumberTaken;
    if (what.find("en uso") != std::string::npos) {
      if (std::getenv("KE_TRACE")) std::fprintf(stderr, "process %d: in use\n", getpid());
      return Outcome::InUse;
    }
    std::fprintf(stderr, "process %d: %s\n", getpid(), e.what());
    return Outcome::Failed;
  }
}

// The caller chooses the counter for a success by passing it as onSuccess; the three kinds of
// failure have fixed places in the tally.
void count(Tally& t, Outcome o, int& onSuccess) {
  switch (o) {
    case Outcome::Ok:
      ++onSuccess;
      break;
    case Outcome::NumberTaken:
      ++t.numberTaken;
      break;
    case Outcome::InUse:
      ++t.inUse;
      break;
    case Outcome::Failed:
      ++t.otherFailures;
      break;
  }
}

// One process's work; writes its ledger (kind, number, marker of every row it believes
// stored) and its tallies to `ledgerPath`.
int work(const std::string& db, int process, const std::string& ledgerPath) {
  const std::vector<Kind> ks = kinds();
  // For each kind, the rows this process believes stored: number to marker. It changes only after
  // a call has succeeded, so at the end it states what the file must hold.
  std::vector<std::map<std::int32_t, std::string>> mine(ks.size());
  std::vector<Tally> tally(ks.size());
  // Seeds 1234 to 1237, so each process draws its own stream, the same in every run. The course of
  // a run still varies, because the draws made depend on the rows a process holds at the time.
  std::mt19937 rng(1234u + static_cast<unsigned>(process));
  ClsIL cls;
  for (int i = 0; i < kOperations; ++i) {
    const std::size_t k = rng() % ks.size();
    const Kind& kind = ks[k];
    Tally& t = tally[k];
    auto& rows = mine[k];
    // Process 2 at operation 17 writes P2-17. No two stores share a marker, so a foreign one
    // betrays an overwrite; it holds no blank, so the ledger can be read back with >>.
    const std::string marker = "P" + std::to_string(process) + "-" + std::to_string(i);
    const unsigned action = rng() % 10;
    const auto started = std::chrono::steady_clock::now();
    // The destructor does the timing, so every way out of the loop body is measured, including
    // continue. It prints only above two seconds and with KE_TRACE set.
    struct Slow {
      std::chrono::steady_clock::time_point t;
      const char* kind;
      unsigned action;
      ~Slow() {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - t)
                            .count();
        if (ms > 2000 && std::getenv("KE_TRACE"))
          std::fprintf(stderr, "%d slow %s action %u: %lld ms\n", getpid(), kind, action,
                       static_cast<long long>(ms));
      }
    } slow{started, kind.name, action};
    // Draws 0 to 4 add a row, 5 and 6 change one, 7 deletes and 8 and 9 read. A process without
    // rows of this kind adds whatever the draw, so the code further down can count on at least one
    // row.
    if (rows.empty() || action < 5) {
      std::int32_t n = 0;
      // Stores the number in n and tests it in one expression, so a result of 0 comes out as
      // Failed.
      const Outcome numbered = classify([&] { return (n = kind.number(cls, db)) > 0; });
      if (numbered != Outcome::Ok) {
        // A numbering that worked is not counted by itself. This counter only fills the parameter,
        // as the outcome here is a failure.
        int ignored = 0;
        count(t, numbered, ignored);
        continue;
      }
      // Another process may store the same number between the numbering and this call. NUEVO must
      // then be refused as a duplicate, which counts as NumberTaken; the operation is given up and
      // not tried again.
      const Outcome o =
          classify([&] { return kind.store(cls, db, n, marker, Modo_Grabar::NUEVO); });
      count(t, o, t.added);
      if (o == Outcome::Ok) rows[n] = marker;
      continue;
    }
    // Picks one of the process's own rows at random. A map iterator moves one step at a time,
    // hence std::advance.
    auto it = rows.begin();
    std::advance(it, static_cast<long>(rng() % rows.size()));
    const std::int32_t n = it->first;
    if (action < 7) {
      const Outcome o =
          classify([&] { return kind.store(cls, db, n, marker, Modo_Grabar::Modificar); });
      count(t, o, t.changed);
      // After a refused change the ledger keeps the old marker, so the final check also demands
      // that a failed change left the old contents in place.
      if (o == Outcome::Ok) it->second = marker;
    } else if (action < 8 && kind.remove) {
      const Outcome o = classify([&] { return kind.remove(cls, db, n); });
      count(t, o, t.deleted);
      // Only a confirmed deletion leaves the ledger; after a failed one the row must still be in
      // the file.
      if (o == Outcome::Ok) rows.erase(it);
    } else {
      std::string read;
      // The read gives a text and no success flag, so true means only that nothing was thrown. The
      // contents are compared afterwards and a difference is counted apart from failures.
      const Outcome o = classify([&] {
        read = kind.read(cls, db, n);
        return true;
      });
      count(t, o, t.reads);
      if (o == Outcome::Ok && read != it->second) ++t.readMismatches;
    }
  }
  // One T line of tallies for each kind, followed by an R line for each row still believed stored.
  // The final check reads the fields in this same order, so both must change together.
  std::ofstream out(ledgerPath);
  for (std::size_t k = 0; k < ks.size(); ++k) {
    const Tally& t = tally[k];
    out << "T " << k << ' ' << t.added << ' ' << t.changed << ' ' << t.deleted << ' ' << t.reads
        << ' ' << t.numberTaken << ' ' << t.inUse << ' ' << t.otherFailures << ' '
        << t.readMismatches << '\n';
    for (const auto& [n, m] : mine[k]) out << "R " << k << ' ' << n << ' ' << m << '\n';
  }
  // A stream that failed gives 9, which the parent's check of the exit code reports.
  return out ? 0 : 9;
}

// Runs fn in a forked child and gives the parent its process id. The child leaves through _exit,
// so it neither returns into the test runner nor destroys its copy of the parent's objects, such
// as the database fixture. If fn throws, the code stays 1.
pid_t spawn(const std::function<int()>& fn) {
  const pid_t pid = fork();
  if (pid == 0) {
    int rc = 1;
    try {
      rc = fn();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child %d: %s\n", getpid(), e.what());
    }
    _exit(rc);
  }
  return pid;
}

}  // namespace

TEST(ManyUsers, FourProcessesMixingEveryKindLoseAndOverwriteNothing) {
  AppDb db;
  {
    // The block ends this object before the forks, so no child starts with a copy of it.
    ClsIL cls;
    T_clsIL p = childOf<T_clsIL>(kProject);
    // The project that the child kinds hang from. No ledger lists it, so it is not among the rows
    // checked at the end.
    p.QXKE_DENCOR = "PARENT";
    ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, p));
  }
  // A starting gate: nothing is ever written to the pipe. The children wait in read() until the
  // last write end is closed, which they see as end of file.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    children.push_back(spawn([&, p] {
      // Each child must close the write end it inherited, or its own copy would hold back the end
      // of file it waits for.
      close(go[1]);
      char c;
      // End of file gives 0 and lets the work begin; only an error, below 0, stops the child with
      // code 3.
      if (read(go[0], &c, 1) < 0) return 3;  // wait for the start
      return work(db.path(), p, db.dir().file("ledger" + std::to_string(p)));
    }));
  }
  close(go[0]);
  close(go[1]);  // all start now
  for (pid_t child : children) {
    int status = 0;
    // All workers are awaited before the file is examined, so the ledgers are complete and no one
    // is still writing.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process failed";
  }
  EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok");

  const std::vector<Kind> ks = kinds();
  std::vector<Tally> total(ks.size());
  std::vector<int> lost(ks.size()), overwritten(ks.size()), kept(ks.size());
  for (int p = 0; p < kProcesses; ++p) {
    std::ifstream in(db.dir().file("ledger" + std::to_string(p)));
    ASSERT_TRUE(in) << "ledger of process " << p;
    for (std::string line; std::getline(in, line);) {
      std::istringstream f(line);
      char tag = 0;
      std::size_t k = 0;
      f >> tag >> k;
      // The kind number indexes the vectors below, so it is checked before use.
      ASSERT_LT(k, ks.size());
      if (tag == 'T') {
        Tally t;
        f >> t.added >> t.changed >> t.deleted >> t.reads >> t.numberTaken >> t.inUse >>
            t.otherFailures >> t.readMismatches;
        Tally& s = total[k];
        s.added += t.added, s.changed += t.changed, s.deleted += t.deleted, s.reads += t.reads;
        s.numberTaken += t.numberTaken, s.inUse += t.inUse, s.otherFailures += t.otherFailures;
        s.readMismatches += t.readMismatches;
        continue;
      }
      std::int32_t n = 0;
      std::string marker;
      f >> n >> marker;
      const Kind& kind = ks[k];
      // The discriminator is left out because the test uses only one. For kinds under the entity,
      // NIF, subtype and number suffice; for projects the key column is already QXKE_IDPRO.
      std::string where = std::string(" WHERE QXKE_NIF = '") + kNif + "' AND QXKE_SUBTIPO = '" +
                          kSubtipo + "' AND " + kind.keyColumn + " = " + std::to_string(n);
      if (kind.underProject) where += " AND QXKE_IDPRO = " + std::to_string(kProject);
      const std::optional<std::string> stored =
          db.value(std::string("SELECT ") + kind.markerColumn + " FROM " + kind.table + where);
      // value() gives nothing both for a missing row and for a Null marker column, so either
      // counts as lost.
      if (!stored) {
        ++lost[k];
      } else if (*stored != marker) {
        // The row exists but carries a marker other than this process's last one, so another store
        // reached the same number.
        ++overwritten[k];
      } else {
        ++kept[k];
      }
    }
  }

  std::printf("%d processes x %d operations on one file\n", kProcesses, kOperations);
  std::printf("%-22s %6s %6s %6s %6s %6s %6s %6s %6s %6s %6s\n", "kind", "added", "chang", "delet",
              "reads", "taken", "inuse", "fail", "kept", "lost", "overw");
  for (std::size_t k = 0; k < ks.size(); ++k) {
    const Tally& t = total[k];
    // The text for mismatched reads is a temporary that lives until the printf statement ends, so
    // its c_str() is valid during the call.
    std::printf(
        "%-22s %6d %6d %6d %6d %6d %6d %6d %6d %6d %6d%s\n", ks[k].name, t.added, t.changed,
        t.deleted, t.reads, t.numberTaken, t.inUse, t.otherFailures, kept[k], lost[k],
        overwritten[k],
        t.readMismatches
            ? (" (reads of other contents: " + std::to_string(t.readMismatches) + ")").c_str()
            : "");
    // Guards against an empty success: without added rows, zero lost and zero overwritten would
    // prove nothing.
    EXPECT_GT(t.added, 0) << ks[k].name;
    // Two processes may both hold income 5 in their ledgers. The file keeps one marker, so one row
    // counts as kept and the other as overwritten; if one of them deletes it, the other counts it
    // as lost.
    if (ks[k].modeless) continue;  // measured only: see the top of this file
    EXPECT_EQ(lost[k], 0) << ks[k].name;
    EXPECT_EQ(overwritten[k], 0) << ks[k].name;
    EXPECT_EQ(t.readMismatches, 0) << ks[k].name;
    // Taken numbers and "in use" failures are printed but not asserted, since processes competing
    // for one file can meet both.
    EXPECT_EQ(t.otherFailures, 0) << ks[k].name;
  }
}
