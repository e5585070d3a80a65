#pragma once
// Runs one piece of work on a thread of its own and hands its result back on the main
// thread: the main loop calls PollAll once per frame, which delivers each finished
// task's callback exactly once and then drops the task.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class AsyncTask {
 public:
  using Task = std::function<std::any(std::any)>;
  using Callback = std::function<void(std::any)>;

  // Shared by the worker and the main thread. The worker stores OutData before it raises
  // the flag under the lock, and the main thread reads OutData only after seeing the flag
  // under the same lock.
  class TaskInfo {
   public:
    bool IsDone() const {
      std::lock_guard lock(isDoneLock);
      return isDone;
    }
    void SetIsDone(bool value) {
      std::lock_guard lock(isDoneLock);
      isDone = value;
    }
    std::any OutData;

   private:
    bool isDone = false;
    mutable std::mutex isDoneLock;
  };

  // Main thread. Registers a new runner and starts its thread; never delivers here.
  static void Start(std::any inData, Task task, Callback onFinishedCallback);

  // Typed form. A task that fails on its thread delivers Out{}.
  template <typename In, typename Out>
  static void Start(In inData, std::function<Out(In)> task, std::function<void(Out)> onFinishedCallback) {
    Start(std::any(std::move(inData)),
          Task([task = std::move(task)](std::any data) -> std::any {
            return std::any(task(std::any_cast<In>(std::move(data))));
          }),
          Callback([done = std::move(onFinishedCallback)](std::any out) {
            Out* value = std::any_cast<Out>(&out);
            if (done) done(value ? std::move(*value) : Out{});
          }));
  }

  // Main thread, once per frame: delivers every finished task once, in start order.
  // Tasks started from a callback are delivered at a later poll.
  static void PollAll();
  // Joins every worker; the results stay queued for the next PollAll.
  static void WaitAll();
  // Joins every worker and drops every undelivered task without calling back.
  static void Shutdown();
  // Tasks started and not yet delivered.
  static size_t LiveCount();

  AsyncTask() = default;
  ~AsyncTask();
  AsyncTask(const AsyncTask&) = delete;
  AsyncTask& operator=(const AsyncTask&) = delete;

  void Run(std::any data, Task task, Callback callback);

 private:
  static std::vector<std::unique_ptr<AsyncTask>>& Live();
  void Join();

  std::shared_ptr<TaskInfo> taskInfo;
  Callback onFinishedCallback;
  std::thread thread_;
};
