// SPDX-License-Identifier: GPL-3.0-or-later
#include "storefixture.h"

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class Durability : public StoreFixture {};

// A child process posts a record, says so, and is killed outright; the record must be there.
TEST_F(Durability, APostedRecordSurvivesTheProcessBeingKilled) {
  {
    Table table;
    createPeople(table);
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    Table table;
    table.setDatabaseName(m_dir.path());
    table.setTableName("People.dat");
    table.open();
    table.append();
    table.setString("LastN", "Survivor");
    table.post();
    table.edit(); // an unposted change is allowed to be lost
    table.setString("FirstN", "pending");
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1)
      _exit(2);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  Table table;
  table.setDatabaseName(m_dir.path());
  table.setTableName("People.dat");
  table.open();
  ASSERT_EQ(table.recordCount(), 1);
  EXPECT_EQ(table.asString("LastN"), "Survivor");
  EXPECT_EQ(table.asString("FirstN"), "");
}

} // namespace

namespace {

class BusyFile : public StoreFixture {
protected:
  // Another program holds the file's write lock for `holdMs`.
  std::thread holdLock(int holdMs) {
    sqlite3* other = nullptr;
    sqlite3_open(m_dir.file("People.dat").toUtf8().constData(), &other);
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK)
        << "the table kept the file locked";
    return std::thread([other, holdMs] {
      std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    });
  }
};

TEST_F(BusyFile, APostWaitsForABriefLockAndReportsALongOne) {
  Table table;
  createPeople(table);
  table.append();
  table.setString("LastN", "Patient");
  std::thread brief = holdLock(300);
  EXPECT_NO_THROW(table.post());
  brief.join();
  EXPECT_EQ(table.recordCount(), 1);

  // Reading the record takes the file's read lock; back in the event loop it is let go.
  EXPECT_EQ(table.asString("LastN"), "Patient");
  QCoreApplication::processEvents();
  table.append();
  table.setString("LastN", "Kept");
  std::thread longer = holdLock(2500);
  try {
    table.post();
    ADD_FAILURE() << "posted through a lock held longer than the retries";
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.message().contains("in use")) << e.message().toStdString();
  }
  longer.join();
  EXPECT_TRUE(table.isEditing()); // nothing lost: the change can be posted again
  table.post();
  EXPECT_EQ(table.asString("LastN"), "Kept");
  EXPECT_EQ(table.recordCount(), 2);
}

} // namespace
