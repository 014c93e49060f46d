// A program told to end from outside while its user has a project open for modification:
// the real program in a second process, on a data folder made by the admin tool, ended by a
// signal. It must give the project's lock back, and no other.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "tests/e2e/driver.h"

namespace {

void exec(const std::string& db, const std::string& sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error);
  const std::string why = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(h);
  ASSERT_EQ(rc, SQLITE_OK) << why;
}

struct Case {
  const char* how;  // "I" insertion, "C" contracting; "-modal": a question open at the end
  int signal;
};

class EndSignal : public ::testing::TestWithParam<Case> {};

TEST_P(EndSignal, GivesBackTheLockOfTheOpenProjectAndNoOther) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string folder = tmp.path().toStdString() + "/datos/";
  std::string why;
  const QString ini = QString::fromStdString(e2e::makeDemoFolder(KE_ADMIN_TOOL, folder, &why));
  ASSERT_FALSE(ini.isEmpty()) << why;
  const std::string db = folder + "IL05.MDB";
  // Three projects of each of the demo's entities: 1 of the insertion line, 2 of the
  // contracting line, 3 another user's.
  const std::string sql =
      "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_ACCI, "
      "QXKE_DENCOR, QXKE_BLOQUEO) SELECT DAGENIF, DAGEDISCRI, 'IL', n, a, 'PROYECTO ' || n, 0 "
      "FROM TBQXDAGE, (SELECT 1 AS n, 'I' AS a UNION ALL SELECT 2, 'C' UNION ALL SELECT 3, 'I');";
  exec(db, sql);

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("KEIL05LIB_PATH"), QStringLiteral(KE_LIBRARY_FILE));
  env.insert(QStringLiteral("KEENVIO_PATH"), QStringLiteral(KE_ENVIO_FILE));
  env.remove(QStringLiteral("KEIL05_INI"));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(KE_END_HELPER),
                {QStringLiteral("--ini"), ini, QString::fromLatin1(GetParam().how)});
  QByteArray out;
  while (!out.contains("LOCKED") && program.waitForReadyRead(60000)) out += program.readAll();
  ASSERT_TRUE(out.contains("LOCKED"))
      << out.toStdString() << program.readAllStandardError().toStdString();
  const std::string id = GetParam().how[0] == 'I' ? "1" : "2";
  const std::string lock = "SELECT sum(QXKE_BLOQUEO) FROM TBQXILPR WHERE QXKE_IDPRO = ";
  ASSERT_EQ(e2e::query(db, lock + id), "1") << "the open project is locked";
  // Another user's lock, taken meanwhile: not this program's to give back.
  exec(db, "UPDATE TBQXILPR SET QXKE_BLOQUEO = 1 WHERE QXKE_IDPRO = 3");

  ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam().signal), 0);
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it left, rather than being killed";
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_EQ(e2e::query(db, lock + id), "0") << "the lock is free";
  EXPECT_EQ(e2e::query(db, "SELECT min(QXKE_BLOQUEO) FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "1");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignal,
                         ::testing::Values(Case{"I", SIGTERM}, Case{"C", SIGHUP}, Case{"I", SIGHUP},
                                           Case{"C", SIGTERM}, Case{"C", SIGINT},
                                           Case{"I-modal", SIGTERM}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const std::string how = info.param.how;
                           const int sig = info.param.signal;
                           return std::string(how[0] == 'I' ? "Insertion" : "Contracting") +
                                  (how.size() > 1 ? "WithAQuestionOpen" : "") +
                                  (sig == SIGTERM  ? "Sigterm"
                                   : sig == SIGHUP ? "Sighup"
                                                   : "Sigint");
                         });

}  // namespace
