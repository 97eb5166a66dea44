/*
 * Holds drawn pictures in a list ordered by recent use, with a hash map from each key to its list
 * entry, both guarded by one mutex.
 */
#include "web/explorer/chart_cache.h"

namespace vortanex::web {

std::string chartKey(std::string_view inputsText, std::string_view kind, int caseNumber) {
  std::string key(kind);
  key += ' ';
  key += std::to_string(caseNumber);
  key += ' ';
  key += inputsText;
  return key;
}

ChartCache::ChartCache(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

std::string ChartCache::picture(const std::string& key, const std::function<std::string()>& draw) {
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = index_.find(key); found != index_.end()) {
      // A hit moves the entry to the front, making it the most recently used.
      entries_.splice(entries_.begin(), entries_, found->second);
      return found->second->second;
    }
  }
  std::string drawn = draw();
  const std::lock_guard lock(mutex_);
  // Looked up again under the lock, since another thread may have added this key while drawing ran
  // unlocked.
  if (const auto found = index_.find(key); found != index_.end()) {
    // Drawn meanwhile by another thread as well.
    found->second->second = drawn;
    entries_.splice(entries_.begin(), entries_, found->second);
    return drawn;
  }
  entries_.emplace_front(key, drawn);
  // If indexing throws, the new entry is removed so the list and the map hold the same keys.
  try {
    index_.emplace(key, entries_.begin());
  } catch (...) {
    entries_.pop_front();
    throw;
  }
  // Each miss adds one entry, so at most one goes; capacity is at least 1, so the picture just
  // added is never the one evicted.
  if (entries_.size() > capacity_) {
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
  return drawn;
}

std::size_t ChartCache::size() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace vortanex::web
