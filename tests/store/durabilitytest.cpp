#include "storefixture.h"

#include <csignal>
#include <sys/wait.h>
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
