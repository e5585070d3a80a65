// One game per data folder: the lock file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "FullDisk.h"
#include "TempFolder.h"
#include "platform/local/DataFolderLock.h"

TEST(DataFolderLock, OneHolderAtATimeAndFreedWhenReleased) {
  TempFolder dir;
  const std::string folder = dir.Path() + "/new/data";  // made when missing
  auto first = std::make_unique<DataFolderLock>();
  ASSERT_EQ(first->Acquire(folder), DataFolderLock::Result::Locked);
  EXPECT_TRUE(first->Held());

  DataFolderLock second;
  EXPECT_EQ(second.Acquire(folder), DataFolderLock::Result::HeldElsewhere);
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(second.HolderPid(), static_cast<long>(getpid()));

  DataFolderLock other;  // another folder is another game
  EXPECT_EQ(other.Acquire(dir.Path()), DataFolderLock::Result::Locked);

  first.reset();  // the game ended: the file stays, the lock does not
  EXPECT_TRUE(std::filesystem::exists(folder + "/" + DataFolderLock::kFileName));
  EXPECT_EQ(second.Acquire(folder), DataFolderLock::Result::Locked);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheFileFails) {
  TempFolder dir;
  const std::string file = dir.Path() + "/plain-file";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  DataFolderLock lock;
  EXPECT_EQ(lock.Acquire(file), DataFolderLock::Result::Failed);
}

TEST(DataFolderLock, AFullDiskStillLocks) {
  // The pid in the file only names the holder to a second copy: the lock does not need it.
  TempFolder dir;
  DataFolderLock lock;
  {
    FullDisk full;
    ASSERT_EQ(lock.Acquire(dir.Path()), DataFolderLock::Result::Locked);
  }
  DataFolderLock second;
  EXPECT_EQ(second.Acquire(dir.Path()), DataFolderLock::Result::HeldElsewhere);
}
