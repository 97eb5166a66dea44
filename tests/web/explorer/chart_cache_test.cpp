/*
 * Tests ChartCache, whose picture(key, draw) returns the picture held for a key, or calls draw,
 * holds the result and returns it. The tests count draw calls to see which asks were misses. They
 * check that the cache holds no more pictures than its capacity and drops the least recently used
 * one first, that a throwing draw leaves nothing held, that chartKey keeps different inputs apart,
 * and that threads asking at once each get the right picture.
 */
#include "web/explorer/chart_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vortanex::web {
namespace {

// Asks for the keys in turn; returns the keys that had to be drawn, in order.
std::vector<std::string> drawnWhileAsking(ChartCache& cache, const std::vector<std::string>& keys) {
  std::vector<std::string> drawn;
  for (const std::string& key : keys) {
    // The draw function records its key, so the returned list holds exactly the misses, in order.
    const std::string svg = cache.picture(key, [&] {
      drawn.push_back(key);
      return "<svg>" + key + "</svg>";
    });
    EXPECT_EQ(svg, "<svg>" + key + "</svg>");
  }
  return drawn;
}

struct Sequence {
  std::size_t capacity;
  std::vector<std::string> asked;
  std::vector<std::string> drawn;
};

TEST(ChartCache, HeldPicturesAreNotDrawnAgainAndTheLeastRecentlyUsedGoesFirst) {
  // In the second row, with capacity 2, a and b are drawn. Asking for a again leaves b the oldest,
  // so c replaces b, and the final b has to be drawn again while a stays held.
  const Sequence sequences[] = {
      {4, {"a", "a", "b", "a", "b"}, {"a", "b"}},
      // "a" used again after "b": "b" is the one to go when "c" comes.
      {2, {"a", "b", "a", "c", "a", "b"}, {"a", "b", "c", "b"}},
      // Without that use, "a" goes first.
      {2, {"a", "b", "c", "b", "a"}, {"a", "b", "c", "a"}},
      {1, {"a", "b", "a", "a"}, {"a", "b", "a"}},
      {3, {"a", "b", "c", "d", "b", "c", "d", "a"}, {"a", "b", "c", "d", "a"}},
  };
  for (const Sequence& s : sequences) {
    ChartCache cache(s.capacity);
    EXPECT_EQ(drawnWhileAsking(cache, s.asked), s.drawn) << ::testing::PrintToString(s.asked);
    EXPECT_LE(cache.size(), s.capacity);
  }
}

TEST(ChartCache, APictureThatCannotBeDrawnIsNotHeld) {
  ChartCache cache(4);
  EXPECT_THROW(cache.picture("a", []() -> std::string { throw std::runtime_error("no font"); }),
               std::runtime_error);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(drawnWhileAsking(cache, {"a", "a"}), std::vector<std::string>{"a"});
}

TEST(ChartCache, KeysTellInputsKindsAndCasesApart) {
  // chartKey("wheel=16", ..., 1) and chartKey("wheel=1", ..., 61) would both read wheel=161 if
  // input and case were simply joined. The row with a trailing space must also get a key of its
  // own.
  const std::string keys[] = {chartKey("wheel=16", "case", 1), chartKey("wheel=16", "case", 12),
                              chartKey("wheel=16", "study", 1), chartKey("wheel=1", "case", 61),
                              chartKey("wheel=16 ", "case", 1)};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    for (std::size_t j = i + 1; j < std::size(keys); ++j) EXPECT_NE(keys[i], keys[j]);
  }
}

TEST(ChartCache, ThreadsAskingAtOnceEachGetTheirKeysPicture) {
  ChartCache cache(4);
  std::atomic<int> wrong{0};
  std::atomic<int> draws{0};
  std::atomic<bool> start{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      while (!start) std::this_thread::yield();
      for (int i = 0; i < 20000; ++i) {
        // (i * 7 + t) % 40 spreads the asks over 40 keys, ten times the capacity, so threads keep
        // evicting pictures that other threads are asking for.
        const std::string key = std::to_string((i * 7 + t) % 40);
        const std::string svg = cache.picture(key, [&] {
          ++draws;
          return "<svg>" + key + "</svg>";
        });
        if (svg != "<svg>" + key + "</svg>") ++wrong;
      }
    });
  }
  start = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(cache.size(), 4u);
  // Every key must be drawn at least once. Evictions force redraws, so there is no upper bound.
  EXPECT_GE(draws, 40);
}

}  // namespace
}  // namespace vortanex::web
