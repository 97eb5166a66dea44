#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// The explorer's chart pictures already drawn, so that a page shown again, or a case looked
// at again, is not drawn twice. Used from every thread that answers requests.
namespace vortanex::web {

// A picture's key: the inputs' canonical text, the chart's kind and the case's number.
std::string chartKey(std::string_view inputsText, std::string_view kind, int caseNumber);

// SVG texts by key, at most `capacity` of them; the one used least recently goes first.
class ChartCache {
 public:
  explicit ChartCache(std::size_t capacity = 64);

  // The picture of `key`: the one held, or the one `draw` makes, then held. A picture that
  // `draw` fails to make (it throws) is not held, and the exception goes on to the caller.
  // Drawing happens outside the cache's lock, so another thread may draw the same picture
  // meanwhile; the last one made is held.
  std::string picture(const std::string& key, const std::function<std::string()>& draw);

  std::size_t size() const;

 private:
  using Entry = std::pair<std::string, std::string>;  // key, SVG text

  mutable std::mutex mutex_;
  std::size_t capacity_;
  std::list<Entry> entries_;  // the most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace vortanex::web
