/*
 * Checks the preference store, which encodes typed values with a key and keeps them in prefs.dat.
 * Set and delete calls change the values in memory and leave them pending until Flush or the
 * destructor writes the file. To see what really arrived, the tests build another store with the
 * same key on the same files. The first test uses a real folder; the others use files in memory,
 * which can count writes or make them fail.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/local/LocalFileSystem.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/testing/MemoryFileSystem.h"

namespace {

const std::string kKey = LocalPreferenceStore::DefaultKey;

TEST(LocalPreferenceStore, KeepsIntsAndStringsAcrossInstancesWithoutClearText) {
  TempFolder tmp;
  LocalFileSystem files(tmp.Path());
  // Must come back character for character, with all seven decimals and the offset.
  const std::string moment = "2026-12-22T18:46:54.1234567+01:00";
  // Holds characters of two, three and four bytes in UTF-8, besides the quote, backslash and tab
  // that a text format has to escape.
  const std::string unicode = "Caf\xc3\xa9 \xe7\x8c\xab \xf0\x9f\x98\x80 \"quoted\" \\ tab\t";
  {
    LocalPreferenceStore prefs(files);
    // The key comes first, before any value is read or set.
    prefs.SetKey(kKey);
    EXPECT_FALSE(prefs.HasKey("PowerSaving"));
    EXPECT_EQ(prefs.GetInt("PWordSearchRewardCount", 7), 7);
    prefs.SetString("PowerSaving", moment);
    prefs.SetString("InstallDate", unicode);
    prefs.SetInt("LastReward_2", -123456);
    prefs.SetInt("DebugTime", 2147483647);
    // An empty string is a value like any other: further down HasKey finds it and the default is
    // not used.
    prefs.SetString("Empty", "");
    EXPECT_TRUE(prefs.Flush());
  }
  // Read past the store to see the raw text. The Flush above has made the file, so there is a
  // result to dereference.
  const std::string stored = *files.ReadFile(files.DataPath("prefs.dat"));
  EXPECT_EQ(stored.find("2026-12-22"), std::string::npos);
  // These are the digits of LastReward_2, so numbers are checked for clear text as well as
  // strings.
  EXPECT_EQ(stored.find("123456"), std::string::npos);
  EXPECT_EQ(stored.find("Caf"), std::string::npos);

  LocalPreferenceStore prefs(files);
  prefs.SetKey(kKey);
  EXPECT_EQ(prefs.GetString("PowerSaving"), moment);
  EXPECT_EQ(prefs.GetString("InstallDate"), unicode);
  EXPECT_EQ(prefs.GetInt("LastReward_2"), -123456);
  EXPECT_EQ(prefs.GetInt("DebugTime"), 2147483647);
  EXPECT_TRUE(prefs.HasKey("Empty"));
  EXPECT_EQ(prefs.GetString("Empty", "default"), "");
  // The other type reads as the default.
  EXPECT_EQ(prefs.GetInt("PowerSaving", -1), -1);
  EXPECT_EQ(prefs.GetString("DebugTime", "none"), "none");
}

TEST(LocalPreferenceStore, DestructorWritesPendingChangesAndDeleteSticks) {
  MemoryFileSystem files;
  {
    // No Flush in this block or the next: the destructor has to write the new values, and then the
    // deletion.
    LocalPreferenceStore prefs(files, kKey);
    prefs.SetString("QDZFreeCoin", "local-1");
    prefs.SetString("TimedRewardsTime", "x");
  }
  {
    LocalPreferenceStore prefs(files, kKey);
    EXPECT_EQ(prefs.GetString("QDZFreeCoin"), "local-1");
    prefs.DeleteKey("TimedRewardsTime");
  }
  LocalPreferenceStore prefs(files, kKey);
  EXPECT_FALSE(prefs.HasKey("TimedRewardsTime"));
  EXPECT_TRUE(prefs.HasKey("QDZFreeCoin"));
}

TEST(LocalPreferenceStore, SettingTheSameValueEveryFrameWritesNothing) {
  MemoryFileSystem files;
  LocalPreferenceStore prefs(files, kKey);
  prefs.SetString("TimedRewardsTime", "2026-12-22T18:46:54.0000000Z");
  ASSERT_TRUE(prefs.Flush());
  // Taken after the first write, so the loop is measured on its own.
  const int writes = files.writeCount;
  for (int frame = 0; frame < 100; ++frame) {
    prefs.SetString("TimedRewardsTime", "2026-12-22T18:46:54.0000000Z");
    prefs.Flush();
  }
  EXPECT_EQ(files.writeCount, writes);
  // Setting an equal value does not count as a change, which is why Flush had nothing to write.
  EXPECT_FALSE(prefs.HasPendingChanges());
}

TEST(LocalPreferenceStore, FailedFlushKeepsTheOldFileAndTheChangesPending) {
  MemoryFileSystem files;
  LocalPreferenceStore prefs(files, kKey);
  prefs.SetInt("LastReward", 3);
  ASSERT_TRUE(prefs.Flush());
  prefs.SetInt("LastReward", 4);
  files.failWrites = true;
  {
    Log::Capture cap;
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(cap.Contains("[LocalPreferenceStore] Preferences not saved; they stay pending"));
  }
  EXPECT_TRUE(prefs.HasPendingChanges());
  // Another store still reads 3: the failed write must not have touched the file that was there.
  EXPECT_EQ(LocalPreferenceStore(files, kKey).GetInt("LastReward"), 3);
  files.failWrites = false;
  // The value is not set again, so the 4 written now comes from the change kept pending.
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(LocalPreferenceStore(files, kKey).GetInt("LastReward"), 4);
}

TEST(LocalPreferenceStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  MemoryFileSystem files;
  // Put straight into the memory files at the path the store reads, before the store exists.
  files.files["/data/prefs.dat"] = "{not json";
  Log::Capture cap;
  LocalPreferenceStore prefs(files, kKey);
  EXPECT_FALSE(prefs.HasKey("InstallDate"));
  EXPECT_EQ(files.files.count("/data/prefs.dat"), 0u);
  // The damaged text is kept under the new name, so nothing is lost when the store starts afresh.
  EXPECT_EQ(files.files["/data/prefs.dat.corrupt"], "{not json");
  EXPECT_TRUE(cap.Contains(
      "[LocalPreferenceStore] /data/prefs.dat is damaged; moved aside to /data/prefs.dat.corrupt"));
}

TEST(LocalPreferenceStore, ValuesReadWithAnotherKeyAreSkippedNotMisread) {
  MemoryFileSystem files;
  {
    LocalPreferenceStore prefs(files, kKey);
    prefs.SetInt("LastReward", 5);
    prefs.SetString("PowerSaving", "2026-12-22T18:46:54.0000000Z");
  }
  Log::Capture cap;
  // This key also has 18 characters, so the length is not what makes the values unreadable.
  LocalPreferenceStore other(files, "Another18CharKey!!");
  // A value that cannot be decoded counts as missing, so callers get their default and not a wrong
  // number.
  EXPECT_FALSE(other.HasKey("LastReward"));
  EXPECT_FALSE(other.HasKey("PowerSaving"));
  EXPECT_TRUE(cap.Contains("[LocalPreferenceStore] Unreadable value of LastReward skipped"));
}

TEST(LocalPreferenceStore, ChangingTheKeyReencodesWhatWasRead) {
  MemoryFileSystem files;
  {
    LocalPreferenceStore prefs(files, kKey);
    prefs.SetInt("LastReward", 5);
  }
  {
    LocalPreferenceStore prefs(files, kKey);
    EXPECT_EQ(prefs.GetInt("LastReward"), 5);
    // The values already decoded stay in memory, and the destructor writes them with the new key
    // although no value was set. If only changed values were encoded again, LastReward would be
    // lost to the next store.
    prefs.SetKey("Another18CharKey!!");
    EXPECT_EQ(prefs.GetInt("LastReward"), 5);
  }
  EXPECT_EQ(LocalPreferenceStore(files, "Another18CharKey!!").GetInt("LastReward"), 5);
}

TEST(LocalPreferenceStore, KeyOfTheWrongLengthIsUsedButReported) {
  MemoryFileSystem files;
  Log::Capture cap;
  LocalPreferenceStore prefs(files);
  prefs.SetKey("short");
  EXPECT_TRUE(cap.Contains("[LocalPreferenceStore] The key should be 18 characters long, not 5"));
  prefs.SetInt("A", 1);
  // Needed because prefs is still alive when the next store reads, so its destructor has not
  // written yet.
  prefs.Flush();
  EXPECT_EQ(LocalPreferenceStore(files, "short").GetInt("A"), 1);
}

TEST(LocalPreferenceStore, InvalidUtf8ValueIsStoredRepairedInsteadOfBreakingTheFile) {
  MemoryFileSystem files;
  {
    LocalPreferenceStore prefs(files, kKey);
    // The literal is split because a hex escape takes every hex digit after it, and the b would
    // become part of it.
    prefs.SetString("Name", "a\xff" "b");
    prefs.SetInt("Other", 9);
  }
  LocalPreferenceStore prefs(files, kKey);
  // 0xFF cannot occur in valid UTF-8; it is replaced by U+FFFD, whose bytes are EF BF BD, and the
  // letters around it stay.
  EXPECT_EQ(prefs.GetString("Name"), "a\xef\xbf\xbd" "b");
  EXPECT_EQ(prefs.GetInt("Other"), 9);
}

}  // namespace
