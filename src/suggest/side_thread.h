// A piece of the making of the suggestions' tables done in a thread of its
// own beside the caller's work, or, where no thread is to be had, by the
// caller when it asks for the piece: the tables take a few hundred
// milliseconds to make in one thread, and most of their parts do not
// need each other.
#ifndef QUORVANE_SUGGEST_SIDE_THREAD_H_
#define QUORVANE_SUGGEST_SIDE_THREAD_H_

#include <functional>
#include <system_error>
#include <thread>
#include <utility>

namespace quorvane {

class SideThread {
 public:
  explicit SideThread(std::function<void()> work) : Work_(std::move(work)) {
    try {
      Thread_ = std::thread(Work_);
    } catch (const std::system_error&) {
    }
  }
  ~SideThread() { Join(); }
  SideThread(const SideThread&) = delete;
  SideThread& operator=(const SideThread&) = delete;

  // Returns once the work is done.
  void Join() {
    if (Thread_.joinable()) {
      Thread_.join();
    } else if (Work_) {
      Work_();
    }
    Work_ = nullptr;
  }

 private:
  std::function<void()> Work_;
  std::thread Thread_;
};

}  // namespace quorvane

#endif  // QUORVANE_SUGGEST_SIDE_THREAD_H_
