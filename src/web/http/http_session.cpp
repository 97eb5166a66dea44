#include "web/http/http_session.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace vortanex::web {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

constexpr std::size_t firstRead = 1024;
constexpr std::chrono::milliseconds drainLimit{2000};

}  // namespace

HttpSession::HttpSession(net::ip::tcp::socket socket, SessionContext& context)
    : stream_(std::move(socket)),
      context_(context),
      // Room for a whole head and body and what a pipelining client sends after them.
      buffer_(context.limits.headBytes + context.limits.bodyBytes + 2 * firstRead) {
  ++context_.connections;
}

HttpSession::~HttpSession() {
  --context_.connections;
}

void HttpSession::start() {
  net::post(stream_.get_executor(), [self = shared_from_this()] { self->awaitRequest(); });
}

// Waits up to the idle timeout for the first byte of the next request; its head then has
// until the head deadline to be complete, however slowly it comes.
void HttpSession::awaitRequest() {
  if (buffer_.size() > 0) return readHead();
  stream_.expires_after(context_.limits.idleTimeout);
  stream_.async_read_some(buffer_.prepare(firstRead),
                          [self = shared_from_this()](beast::error_code error, std::size_t n) {
                            if (error) return self->close();
                            self->buffer_.commit(n);
                            self->readHead();
                          });
}

void HttpSession::readHead() {
  head_ = false;
  version_ = 11;
  download_ = false;
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(context_.limits.headBytes));
  parser_->body_limit(context_.limits.bodyBytes);
  headBytes_ = 0;
  requestDeadline_ = std::chrono::steady_clock::now() + context_.limits.headDeadline;
  stream_.expires_at(requestDeadline_);
  parseHead();
}

// The head is fed to the parser as it comes, so that every byte of it counts against its
// limit, and the one deadline set above covers it whole however slowly it comes.
void HttpSession::parseHead() {
  beast::error_code error;
  const std::size_t used = buffer_.size() == 0 ? 0 : parser_->put(buffer_.data(), error);
  buffer_.consume(used);
  headBytes_ += used;
  if (error && error != http::error::need_more) return onReadFailure(error);
  if (!parser_->is_header_done()) {
    if (headBytes_ + buffer_.size() > context_.limits.headBytes) return refuseHead();
    stream_.async_read_some(buffer_.prepare(firstRead),
                            [self = shared_from_this()](beast::error_code failure, std::size_t n) {
                              if (failure) return self->close();
                              self->buffer_.commit(n);
                              self->parseHead();
                            });
    return;
  }
  if (headBytes_ > context_.limits.headBytes) return refuseHead();
  onHead();
}

// 414 when the request line alone does not fit in the head's room, else 431.
void HttpSession::refuseHead() {
  const ServerLimits& limits = context_.limits;
  const HttpRequest& request = parser_->get();
  const std::size_t line = request.method_string().size() + request.target().size() + 12;
  if (request.target().empty() || line > limits.headBytes) {
    return send(
        reasonAnswer(414, "the request target is longer than the " +
                              std::to_string(limits.headBytes) + " bytes a request head may take"),
        true);
  }
  send(reasonAnswer(431, "the request line and headers take more than " +
                             std::to_string(limits.headBytes) + " bytes"),
       true);
}

void HttpSession::onHead() {
  // A body in a coding other than chunked has no length that can be read: what follows it
  // would be taken for the next request.
  const HttpRequest& head = parser_->get();
  if (head.find(http::field::transfer_encoding) != head.end() && !parser_->chunked()) {
    return send(reasonAnswer(400, "a request body is read only whole or chunked"), true);
  }
  if (parser_->is_done()) return onRequest();
  const auto expect = parser_->get().find(http::field::expect);
  if (expect != parser_->get().end() && beast::iequals(expect->value(), "100-continue")) {
    static constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
    net::async_write(stream_, net::buffer(goOn.data(), goOn.size()),
                     [self = shared_from_this()](beast::error_code failure, std::size_t) {
                       if (failure) return self->close();
                       self->readBody();
                     });
    return;
  }
  readBody();
}

// The body has what is left of the deadline the head started.
void HttpSession::readBody() {
  stream_.expires_at(requestDeadline_);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code error, std::size_t) {
                     if (error) return self->onReadFailure(error);
                     self->onRequest();
                   });
}

void HttpSession::onReadFailure(beast::error_code error) {
  const ServerLimits& limits = context_.limits;
  if (error == http::error::header_limit || error == http::error::buffer_overflow) {
    return refuseHead();
  }
  if (error == http::error::body_limit) {
    return send(reasonAnswer(413, "the request body is longer than " +
                                      std::to_string(limits.bodyBytes) + " bytes"),
                true);
  }
  // A parse error is one of HTTP's; a timeout, an end or a reset of the connection is not,
  // and leaves nobody to answer.
  if (error.category() == make_error_code(http::error::bad_target).category() &&
      error != http::error::end_of_stream && error != http::error::partial_message) {
    return send(reasonAnswer(400, "the request is not well-formed HTTP/1.1"), true);
  }
  close();
}

void HttpSession::onRequest() {
  HttpRequest request = parser_->release();
  parser_.reset();
  std::variant<WebRequest, WebResponse> admitted =
      admit(request, context_.rules, context_.gate, context_.keys, std::chrono::steady_clock::now());
  const bool keepAlive = request.keep_alive();
  head_ = request.method() == http::verb::head;
  version_ = request.version() == 10 ? 10 : 11;
  download_ = false;
  if (auto* answer = std::get_if<WebResponse>(&admitted)) {
    return send(std::move(*answer), !keepAlive);
  }
  WebRequest forwarded = std::move(std::get<WebRequest>(admitted));
  download_ = forwarded.path.rfind("/download/", 0) == 0;
  // A download is made on a download thread as it is sent; a HEAD of one is answered
  // without making it.
  if (download_ && !head_) return download(std::move(forwarded), keepAlive, request.version());
  context_.pools.submit(false, [self = shared_from_this(), forwarded = std::move(forwarded),
                                keepAlive]() mutable {
    WebResponse answer = answerOrFailure([&] { return self->context_.routes.answer(forwarded); });
    net::post(self->stream_.get_executor(),
              [self, answer = std::move(answer), keepAlive]() mutable {
                self->send(std::move(answer), !keepAlive);
              });
  });
}

void HttpSession::send(WebResponse answer, bool close) {
  response_ = toHttp(std::move(answer), 11, !close);
  // An HTTP/1.0 client keeps the connection only when told so.
  if (version_ == 10 && !close) response_.set(http::field::connection, "keep-alive");
  if (head_) {
    // The length a GET would be given, where it is known without making the body.
    if (download_ && response_.result() == http::status::ok) {
      response_.erase(http::field::content_length);
    }
    response_.body().clear();
  }
  stream_.expires_after(context_.limits.idleTimeout);
  http::async_write(stream_, response_,
                    [self = shared_from_this(), close](beast::error_code error, std::size_t) {
                      // A response cut short ends the connection: its length tells the client.
                      if (error) return self->close();
                      if (close) return self->closeAfterDrain();
                      self->awaitRequest();
                    });
}

// Ends the sending side and reads what the client still sends for a while, so that the
// answer just written is not lost to a reset caused by bytes nobody read.
void HttpSession::closeAfterDrain() {
  beast::error_code ignored;
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  stream_.expires_after(std::min(drainLimit, context_.limits.idleTimeout));
  drain();
}

void HttpSession::drain() {
  buffer_.clear();
  stream_.async_read_some(buffer_.prepare(firstRead),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                            if (error) return self->close();
                            self->drain();
                          });
}

void HttpSession::close() {
  beast::error_code ignored;
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  stream_.close();
}

}  // namespace vortanex::web
