#include "board/AsyncTask.h"

#include <exception>
#include <system_error>

#include "platform/Log.h"

std::vector<std::unique_ptr<AsyncTask>>& AsyncTask::Live() {
  static std::vector<std::unique_ptr<AsyncTask>> live;
  return live;
}

AsyncTask::~AsyncTask() { Join(); }

void AsyncTask::Join() {
  if (thread_.joinable()) thread_.join();
}

void AsyncTask::Start(std::any inData, Task task, Callback onFinishedCallback) {
  auto runner = std::make_unique<AsyncTask>();
  runner->Run(std::move(inData), std::move(task), std::move(onFinishedCallback));
  Live().push_back(std::move(runner));
}

void AsyncTask::Run(std::any data, Task task, Callback callback) {
  onFinishedCallback = std::move(callback);
  taskInfo = std::make_shared<TaskInfo>();
  auto body = [info = taskInfo, task = std::move(task), data = std::move(data)]() mutable {
    // A failing task still raises the flag: the callback then receives no result,
    // which its caller already treats as failure.
    try {
      info->OutData = task(std::move(data));
    } catch (const std::exception& e) {
      info->OutData.reset();
      Log::Error("[AsyncTask] The task failed: {}", e.what());
    } catch (...) {
      info->OutData.reset();
      Log::Error("[AsyncTask] The task failed.");
    }
    info->SetIsDone(true);
  };
#if WORDSEARCH_INLINE_TASKS
  // A build without threads (the browser page) does the work here; the result still
  // waits for the next poll, as a thread's would.
  body();
  return;
#endif
  try {
    thread_ = std::thread(std::move(body));
  } catch (const std::system_error& e) {
    Log::Error("[AsyncTask] No thread could be started: {}", e.what());
    taskInfo->SetIsDone(true);
  }
}

void AsyncTask::PollAll() {
  auto& live = Live();
  std::vector<std::unique_ptr<AsyncTask>> finished;
  for (auto& runner : live)
    if (runner->taskInfo && runner->taskInfo->IsDone()) finished.push_back(std::move(runner));
  if (finished.empty()) return;
  std::erase(live, nullptr);
  // Callbacks run after the list is settled, so they may start new tasks.
  for (auto& runner : finished) {
    runner->Join();
    if (runner->onFinishedCallback) runner->onFinishedCallback(std::move(runner->taskInfo->OutData));
  }
}

void AsyncTask::WaitAll() {
  for (auto& runner : Live()) runner->Join();
}

void AsyncTask::Shutdown() {
  auto& live = Live();
  for (auto& runner : live) runner->Join();
  live.clear();
}

size_t AsyncTask::LiveCount() { return Live().size(); }
