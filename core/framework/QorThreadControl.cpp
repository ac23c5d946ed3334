// QorThreadControl.cpp - the process's table of thread controls.
#include "QorThreadControl.h"

#include <mutex>
#include <unordered_map>

namespace {

struct Table {
  std::mutex lock; // clients enter threads from the threads themselves
  std::unordered_map<std::thread::id, QorThreadControl*> controls;
};

Table& table()
{
  static Table t;
  return t;
}

} // namespace

void qorSetThreadControl(std::thread::id thread, QorThreadControl* control)
{
  Table& t = table();
  const std::lock_guard guard(t.lock);
  if (control)
    t.controls[thread] = control;
  else
    t.controls.erase(thread);
}

bool qorCurrentThreadShouldStop()
{
  Table& t = table();
  const std::lock_guard guard(t.lock);
  const auto entry = t.controls.find(std::this_thread::get_id());
  return entry != t.controls.end() && entry->second && entry->second->isStopRequested();
}
