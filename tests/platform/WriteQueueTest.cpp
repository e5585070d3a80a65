// The data folder's writes on a thread of their own: in order, the newest text of a file
// kept, failures handed back, and the folder as written for whatever comes next.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/local/LocalFileSystem.h"
#include "platform/local/WriteQueue.h"

namespace {

// Writes are recorded; the first one waits until the test lets it go, so the next ones
// queue up behind it.
struct GatedWrites {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  std::vector<std::string> done;  // "path=content"
  std::string failing;            // a path whose writes fail

  WriteQueue::Write Writer() {
    return [this](const std::string& path, const std::string& content) {
      std::unique_lock lock(mutex);
      opened.wait(lock, [this] { return open; });
      done.push_back(path + "=" + content);
      return path != failing;
    };
  }
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
};

TEST(WriteQueue, WritesInOrderKeepingTheNewestTextOfTheLastFileQueued) {
  GatedWrites gate;
  WriteQueue queue(gate.Writer());
  queue.Post("save", "1");  // taken at once, waits at the gate
  queue.Post("prefs", "claim");
  queue.Post("save", "2");
  queue.Post("save", "3");  // the queue's last is the save: its newer text replaces it
  queue.Post("prefs", "claim2");
  gate.Open();
  queue.Finish();
  // Whatever the first "save" was doing when the rest were posted, no write passes another.
  const std::vector<std::string> inOrder{"save=1", "prefs=claim", "save=3", "prefs=claim2"};
  EXPECT_EQ(gate.done, inOrder);
}

TEST(WriteQueue, AFailedWriteIsHandedBackOnceAndALaterWriteThatWorksClearsIt) {
  GatedWrites gate;
  gate.Open();
  WriteQueue queue(gate.Writer());
  gate.failing = "save";
  queue.Post("save", "1");
  queue.Finish();
  EXPECT_TRUE(queue.TakeFailure("save"));
  EXPECT_FALSE(queue.TakeFailure("save")) << "said once";
  EXPECT_FALSE(queue.TakeFailure("prefs"));

  queue.Post("save", "2");
  queue.Finish();
  {
    std::lock_guard lock(gate.mutex);
    gate.failing.clear();
  }
  queue.Post("save", "3");
  queue.Finish();
  EXPECT_FALSE(queue.TakeFailure("save")) << "the file was written since";
}

TEST(WriteQueue, EveryWritePostedIsDoneBeforeTheQueueGoes) {
  GatedWrites gate;
  {
    WriteQueue queue(gate.Writer());
    queue.Post("a", "1");
    queue.Post("b", "2");
    gate.Open();
  }
  EXPECT_EQ(gate.done, (std::vector<std::string>{"a=1", "b=2"}));
}

// The desktop's file system with its writes in the background reads as if they were done
// at once, and a failed write shows at the next write of that file.
TEST(LocalFileSystemInBackground, ReadsSeeEveryWriteAndAFailureShowsAtTheNextWrite) {
  TempFolder dir;
  LocalFileSystem files(dir.Path());
  files.WriteInBackground();
  const std::string save = files.DataPath("save_data.json");
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(files.WriteFile(save, "save " + std::to_string(i)));
  EXPECT_EQ(files.ReadFile(save), "save 19");

  Log::SetSuppressed(true);
  {
    Log::Capture cap;
    FullDisk full;
    EXPECT_TRUE(files.WriteFile(save, "lost")) << "queued: the answer comes at the next write";
    EXPECT_TRUE(files.Exists(save));  // waits for the write
    EXPECT_TRUE(cap.ContainsPrefix("[LocalFileSystem] Failed to write")) << "said as it fails";
  }
  Log::SetSuppressed(false);
  EXPECT_EQ(files.ReadFile(save), "save 19") << "the file as it was";
  EXPECT_FALSE(files.WriteFile(save, "save 20")) << "the failure handed back";
  EXPECT_EQ(files.ReadFile(save), "save 20") << "and this write, carrying it all, works";
  EXPECT_EQ(FullDisk::Files(dir.Path()).size(), 1u) << "no temporary is left";
}

}  // namespace
