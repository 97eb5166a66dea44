// A load client for `vortanex --serve`: N kept-alive connections ask one path as fast as the
// server answers for S seconds; prints requests per second, the median and 99th-percentile
// latencies and the errors. Loopback addresses only.
//
//   http_load URL [CONNECTIONS [SECONDS [PATH [SESSION]]]]
//   http_load URL --once PATH [SESSION]  one download read to its end: its time and size
//   http_load URL --hold N SECONDS PATH [SESSION]
//                                      N clients ask PATH, read its first bytes, then read
//                                      nothing for SECONDS and hang up (slow readers, or
//                                      clients that abandon their download)
//   URL: the address `vortanex --serve` printed, http://127.0.0.1:PORT/?token=TOKEN, whose
//   token is exchanged for the session sent with every request, unless SESSION (from an
//   earlier exchange) is given.
#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <regex>
#include <string>
#include <thread>
#include <utility>  // before the Asio headers under g++ 12 in C++20
#include <vector>

namespace {

namespace net = boost::asio;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// The three captures of the URL pattern in main. The host keeps the brackets of "[::1]" so it can
// go into the Host header as it is; main strips them before resolving.
struct Target {
  std::string host;  // as in the URL: "127.0.0.1", "[::1]"
  std::string port;
  std::string token;
};

// Each client thread owns one Tally, so the threads share no counters and need no lock; main
// merges them after every thread has joined.
struct Tally {
  std::vector<double> latencies;  // milliseconds
  long errors = 0;
};

// The session the printed token is exchanged for ({"session":"HEX"}), "" when refused.
std::string exchange(const tcp::resolver::results_type& endpoints, const Target& target) {
  // This uses a connection of its own. The throwing Asio and Beast calls let a refused connection
  // or a bad read escape as an exception, because nothing here catches them.
  net::io_context context;
  tcp::socket socket(context);
  net::connect(socket, endpoints);
  http::request<http::empty_body> request{http::verb::post, "/api/session", 11};
  request.set(http::field::host, target.host + ":" + target.port);
  request.set(http::field::authorization, "Bearer " + target.token);
  request.prepare_payload();
  http::write(socket, request);
  boost::beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(socket, buffer, response);
  std::smatch session;
  const std::string& body = response.body();
  // Only a 200 whose body holds a lowercase-hex session value counts; anything else returns "",
  // which main reports as a refusal.
  if (response.result() != http::status::ok ||
      !std::regex_search(body, session, std::regex("\"session\":\"([0-9a-f]+)\""))) {
    return "";
  }
  return session[1];
}

void load(const tcp::resolver::results_type& endpoints, const Target& target,
          const std::string& session, const std::string& path, Clock::time_point end,
          Tally& tally) {
  // The buffer outlives each request because, on a kept-alive connection, bytes read past one
  // response belong to the next.
  net::io_context context;
  tcp::socket socket(context);
  boost::beast::flat_buffer buffer;
  http::request<http::empty_body> request{http::verb::get, path, 11};
  request.set(http::field::host, target.host + ":" + target.port);
  request.set(http::field::authorization, "Bearer " + session);
  // A request still in flight when the end passes is completed, so a run can last a little longer
  // than its seconds.
  while (Clock::now() < end) {
    try {
      // Connects lazily: on the first pass, and again after the server closed the connection or a
      // failure closed it.
      if (!socket.is_open()) net::connect(socket, endpoints);
      // The latency covers the write and the whole response, not the connect.
      const Clock::time_point start = Clock::now();
      http::write(socket, request);
      http::response<http::string_body> response;
      http::read(socket, buffer, response);
      // A non-200 answer is still timed and is also counted as an error.
      tally.latencies.push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (response.result_int() != 200) ++tally.errors;
      if (!response.keep_alive()) socket.close();
    } catch (const std::exception&) {
      // Any failure (connect, reset, a malformed response) counts once and records no latency.
      // Clearing the buffer drops the half-read response, which would otherwise be parsed as the
      // start of the next one.
      ++tally.errors;
      boost::system::error_code ignored;
      socket.close(ignored);
      buffer.clear();
    }
  }
}

// Takes the sample at or below the share's rank, truncating: with 201 samples, 0.99 × 200 = 198,
// giving sorted[198]. A single sample is both p50 and p99. An empty list returns 0 before size() -
// 1 can wrap around.
double percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

// The request's bytes, as a client's first line and headers.
std::string requestText(const Target& target, const std::string& session,
                        const std::string& path) {
  // The request is written as raw text with net::write, not through Beast's serializer; once and
  // hold both send it.
  return "GET " + path + " HTTP/1.1\r\nHost: " + target.host + ":" + target.port +
         "\r\nAuthorization: Bearer " + session + "\r\n\r\n";
}

int once(const tcp::resolver::results_type& endpoints, const Target& target,
         const std::string& session, const std::string& path) {
  net::io_context context;
  tcp::socket socket(context);
  net::connect(socket, endpoints);
  // The clock starts after the connect, so the time covers only sending the request and reading
  // the whole body.
  const Clock::time_point start = Clock::now();
  net::write(socket, net::buffer(requestText(target, session, path)));
  boost::beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // The parser's default body limit is raised to 2^32 bytes so that a large download is read to
  // its end rather than failing partway.
  parser.body_limit(1ull << 32);
  http::read(socket, buffer, parser);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("GET %s: status %u, %zu bytes in %.3f s\n", path.c_str(),
              parser.get().result_int(), parser.get().body().size(), seconds);
  // The exit status is 0 only for a 200.
  return parser.get().result_int() == 200 ? 0 : 1;
}

int hold(const tcp::resolver::results_type& endpoints, const Target& target,
         const std::string& session, const std::string& path, int count, int seconds) {
  net::io_context context;
  std::vector<tcp::socket> sockets;
  int answered = 0;
  // Every request is sent before any answer is read, so all the clients are waiting on the server
  // at the same time.
  for (int i = 0; i < count; ++i) {
    sockets.emplace_back(context);
    net::connect(sockets.back(), endpoints);
    net::write(sockets.back(), net::buffer(requestText(target, session, path)));
  }
  for (tcp::socket& socket : sockets) {
    char first[16];
    boost::system::error_code error;
    // A single read of at most 16 bytes, with any error ignored. Only a read that begins with the
    // 12 characters "HTTP/1.1 200" counts as answered; a short read or a closed connection does
    // not.
    const std::size_t n = socket.read_some(net::buffer(first), error);
    if (n >= 12 && std::string(first, 12) == "HTTP/1.1 200") ++answered;
  }
  std::printf("%d clients hold GET %s: %d answered 200 and read no further\n", count,
              path.c_str(), answered);
  std::fflush(stdout);
  // The sockets stay open but unread during the sleep; they close when the vector is destroyed on
  // return.
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The whole argument must match. The host may only be 127.x or [::1], and the token must be
  // lowercase hex.
  const std::regex url("http://(127\\.[0-9.]+|\\[::1\\]):([0-9]+)/\\?token=([0-9a-f]+)");
  std::cmatch match;
  if (argc < 2 || !std::regex_match(argv[1], match, url)) {
    std::cerr << "usage: http_load http://127.0.0.1:PORT/?token=TOKEN [CONNECTIONS [SECONDS "
                 "[PATH [SESSION]]]] (loopback only)\n";
    return 2;
  }
  const Target target{match[1], match[2], match[3]};
  // Without a dash option, argv[2] and argv[3] give CONNECTIONS and SECONDS, defaulting to 16 and
  // 10.
  const bool plain = argc <= 2 || argv[2][0] != '-';
  const int connections = plain && argc > 2 ? std::stoi(argv[2]) : 16;
  const int seconds = plain && argc > 3 ? std::stoi(argv[3]) : 10;
  // In the dash modes the path comes from argv[3] or argv[5] further down, so this value matters
  // only to the load run.
  const std::string path = argc > 4 ? argv[4] : "/";
  net::io_context context;
  std::string host = target.host;
  if (host.front() == '[') host = host.substr(1, host.size() - 2);
  const auto endpoints = tcp::resolver(context).resolve(host, target.port);
  const std::string mode = argc > 2 ? argv[2] : "";
  // The SESSION argument sits after the mode's own arguments: URL --once PATH SESSION puts it in
  // argv[4], URL --hold N S PATH SESSION in argv[6], and the plain form in argv[5].
  const int sessionArgument = mode == "--once" ? 4 : mode == "--hold" ? 6 : 5;
  const std::string session =
      argc > sessionArgument ? argv[sessionArgument] : exchange(endpoints, target);
  if (session.empty()) {
    std::cerr << "http_load: the server did not exchange the token (used already?)\n";
    return 1;
  }
  if (mode == "--once" && argc >= 4) return once(endpoints, target, session, argv[3]);
  if (mode == "--hold" && argc >= 6) {
    return hold(endpoints, target, session, argv[5], std::stoi(argv[3]), std::stoi(argv[4]));
  }

  // One tally per connection, allocated before any thread starts so that the reference each thread
  // holds stays valid.
  std::vector<Tally> tallies(static_cast<std::size_t>(connections));
  std::vector<std::thread> clients;
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::seconds(seconds);
  for (Tally& tally : tallies) {
    clients.emplace_back(
        [&, &tally = tally] { load(endpoints, target, session, path, end, tally); });
  }
  for (std::thread& client : clients) client.join();
  // The rate uses the measured time, which includes any overrun past the end, not the requested
  // seconds.
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  long errors = 0;
  for (const Tally& tally : tallies) {
    all.insert(all.end(), tally.latencies.begin(), tally.latencies.end());
    errors += tally.errors;
  }
  std::sort(all.begin(), all.end());
  std::printf(
      "%d connections, %d s, GET %s: %zu requests, %.0f requests/s, p50 %.3f ms, "
      "p99 %.3f ms, %ld errors\n",
      connections, seconds, path.c_str(), all.size(), static_cast<double>(all.size()) / elapsed,
      percentile(all, 0.50), percentile(all, 0.99), errors);
  // Any error, whether a failure or a non-200 answer, makes the exit status 1.
  return errors == 0 ? 0 : 1;
}
