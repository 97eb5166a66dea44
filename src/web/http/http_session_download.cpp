// A connection's downloads: each made on a download thread into a bounded pipe and sent from
// it as it comes, the client watched meanwhile so that one that hangs up stops the making.
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/chunk_encode.hpp>
#include <boost/beast/http/write.hpp>

#include "web/http/http_session.h"

namespace vortanex::web {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// Gives back the download's place when the download thread is done with it, or before its
// last word to the pipe, so that a client's next download, sent as soon as this one ends,
// finds the place free.
class PlaceTaken {
 public:
  explicit PlaceTaken(std::atomic<unsigned>& downloads) : downloads_(&downloads) {}
  ~PlaceTaken() { giveBack(); }
  PlaceTaken(const PlaceTaken&) = delete;
  PlaceTaken& operator=(const PlaceTaken&) = delete;
  void giveBack() {
    if (downloads_) --*downloads_;
    downloads_ = nullptr;
  }

 private:
  std::atomic<unsigned>* downloads_;
};

}  // namespace

void HttpSession::download(WebRequest request, bool keepAlive, unsigned version) {
  const ServerLimits& limits = context_.limits;
  if (context_.downloads.fetch_add(1) >= limits.downloadThreads + limits.downloadsWaiting) {
    --context_.downloads;
    WebResponse busy = reasonAnswer(
        503, "the server is making as many downloads as it makes at once; try again shortly");
    busy.headers.emplace_back("Retry-After", std::to_string(limits.downloadRetryAfter.count()));
    return send(std::move(busy), !keepAlive);
  }
  // A wake that comes while a piece is being written, or after the download, does nothing.
  auto wake = [weak = weak_from_this(), executor = stream_.get_executor()] {
    net::post(executor, [weak] {
      if (const std::shared_ptr<HttpSession> self = weak.lock()) self->sendDownloadPiece();
    });
  };
  auto pipe =
      std::make_shared<DownloadPipe>(limits.downloadRoom, 2 * limits.idleTimeout, std::move(wake));
  pipe_ = pipe;
  downloadHead_ = {};
  downloadKeepAlive_ = keepAlive && version >= 11;
  chunked_ = version >= 11;
  headSent_ = false;
  writing_ = false;
  watchClient(pipe);
  context_.pools.submit(true, [self = shared_from_this(), pipe, request = std::move(request)] {
    self->makeDownload(pipe, request);
    // The maker's last word to the pipe is followed by a wake that holds the connection: its
    // client, once it has sent its next request, is no longer watched, and nothing else may
    // hold the connection while the end of the download waits to be sent.
    net::post(self->stream_.get_executor(), [self, pipe] {
      if (self->pipe_ == pipe) self->sendDownloadPiece();
    });
  });
}

// On a download thread: the answer made into the pipe, ended by the pipe's finish.
void HttpSession::makeDownload(const std::shared_ptr<DownloadPipe>& pipe,
                               const WebRequest& request) {
  PlaceTaken place(context_.downloads);
  if (pipe->gone()) return place.giveBack(), pipe->finish(std::nullopt);  // its client left
  WebResponse answer = answerOrFailure([&] { return context_.routes.answer(request); });
  if (!answer.streamed) return place.giveBack(), pipe->finish(std::move(answer));
  const std::shared_ptr<StreamedBody> body = std::move(answer.streamed);
  answer.streamed.reset();
  // Posted before the pipe's first wake, so on the connection's strand before it.
  net::post(stream_.get_executor(),
            [self = shared_from_this(), pipe, head = std::move(answer)]() mutable {
              if (self->pipe_ == pipe) self->downloadHead_ = std::move(head);
            });
  std::optional<WebResponse> instead = answerOrFailure([&] { return body->write(*pipe); });
  // A maker that stopped because the pipe was left or stalled has not made the whole body:
  // never sent as if it were whole.
  if (!instead && pipe->gone()) {
    instead = reasonAnswer(503, "the download stalled: its client took nothing for too long");
  }
  place.giveBack();
  pipe->finish(std::move(instead));
}

// Until the download is sent, a client that hangs up (or half-closes) leaves it: readable
// with nothing to read is the connection's end. A client that sends its next request early
// (pipelining) is not watched further; a write then finds it gone. Its request stays unread
// on the socket until the download is sent, and is then read as any next request.
void HttpSession::watchClient(const std::shared_ptr<DownloadPipe>& pipe) {
  stream_.socket().async_wait(
      net::socket_base::wait_read, [self = shared_from_this(), pipe](beast::error_code error) {
        if (error == net::error::operation_aborted || self->pipe_ != pipe) return;
        if (!error) {
          // The reactor may say "readable" from the request just read: a peek without waiting
          // tells bytes (not watched further), the connection's end, or nothing yet (watched
          // again).
          // The socket is left non-blocking: every other operation on it is asynchronous, and
          // Asio takes a socket put back to blocking for blocking in a write already under
          // way, which would then hold an I/O thread until a slow client had read it.
          auto& socket = self->stream_.socket();
          beast::error_code failure, ignored;
          char byte = 0;
          socket.non_blocking(true, ignored);
          const std::size_t n =
              socket.receive(net::buffer(&byte, 1), net::socket_base::message_peek, failure);
          if (!failure && n > 0) return;
          if (failure == net::error::would_block || failure == net::error::try_again) {
            return self->watchClient(pipe);
          }
        }
        pipe->leave();
        self->pipe_.reset();
        self->close();
      });
}

// Takes what the pipe holds and sends it, the answer's head first.
void HttpSession::sendDownloadPiece() {
  if (!pipe_ || writing_) return;
  std::optional<DownloadPipe::Taken> taken = pipe_->take();
  if (!taken) return;
  if (!headSent_ && taken->last) {
    // Made whole before anything was sent: sent whole, with its length.
    WebResponse answer = std::move(downloadHead_);
    if (taken->instead) {
      answer = std::move(*taken->instead);
    } else {
      answer.body = std::move(taken->bytes);
    }
    endDownload();
    return send(std::move(answer), !downloadKeepAlive_);
  }
  if (taken->last && taken->instead) {
    endDownload();
    return close();  // cut short: the missing end tells the client
  }
  piece_ = std::move(taken->bytes);
  writing_ = true;
  if (headSent_) return sendDownloadBytes(taken->last);
  headSent_ = true;
  response_ = toHttp(std::move(downloadHead_), 11, downloadKeepAlive_);
  response_.erase(http::field::content_length);
  if (chunked_) response_.chunked(true);
  headWriter_.emplace(response_);
  stream_.expires_after(context_.limits.idleTimeout);
  http::async_write_header(
      stream_, *headWriter_,
      [self = shared_from_this(), last = taken->last](beast::error_code error, std::size_t) {
        if (error) return self->endDownload(), self->close();
        self->sendDownloadBytes(last);
      });
}

// The piece taken, as a chunk for HTTP/1.1; after the last one the answer's end.
void HttpSession::sendDownloadBytes(bool last) {
  auto written = [self = shared_from_this(), last](beast::error_code error, std::size_t) {
    if (error) return self->endDownload(), self->close();
    // After the last piece the answer's end is written, still as a write of the download's:
    // a wake meanwhile finds nothing to take.
    if (!last) {
      self->writing_ = false;
      return self->sendDownloadPiece();
    }
    if (!self->chunked_) return self->endDownload(), self->closeAfterDrain();
    self->stream_.expires_after(self->context_.limits.idleTimeout);
    net::async_write(self->stream_, http::make_chunk_last(),
                     [self](beast::error_code failure, std::size_t) {
                       self->endDownload();
                       if (failure) return self->close();
                       if (!self->downloadKeepAlive_) return self->closeAfterDrain();
                       self->awaitRequest();
                     });
  };
  stream_.expires_after(context_.limits.idleTimeout);
  if (piece_.empty()) return written({}, 0);
  if (chunked_) return net::async_write(stream_, http::make_chunk(net::buffer(piece_)), written);
  net::async_write(stream_, net::buffer(piece_), written);
}

// The download is over (sent, cut or failed): the pipe is left, so that its maker stops if it
// still runs, and the client is no longer watched.
void HttpSession::endDownload() {
  if (pipe_) pipe_->leave();
  pipe_.reset();
  writing_ = false;
  headWriter_.reset();
  piece_.clear();
  piece_.shrink_to_fit();
  beast::error_code ignored;
  stream_.socket().cancel(ignored);  // the watch
}

}  // namespace vortanex::web
