/*
 * Turns records into bytes on one OutputFile, one write per record. The factories choose between
 * two modes: carriage control for a report file the sink owns, or plain CR LF for a console stream
 * it does not own. writeRecord composes each record in a fixed buffer, or in a growing string for
 * a long one, and hands it to writeBytes. lineFeedOwed_ carries a pending LF to the next record
 * and to close. An existing file is truncated just after its first record. close returns its
 * failure instead of throwing.
 */
#include "report/record_sink.h"

#include <cstring>
#include <utility>

namespace vortanex {

// readOnly_ is derived only in asa mode; `file` must not be null, as it is dereferenced there.
RecordSink::RecordSink(CarriageMode mode, std::unique_ptr<OutputFile> owned, OutputFile* file,
                       int channel, std::string path, bool cutPending)
    : mode_(mode),
      owned_(std::move(owned)),
      file_(file),
      channel_(channel),
      path_(std::move(path)),
      cutPending_(cutPending),
      readOnly_(mode == CarriageMode::asa && !file->writable()) {}

RecordSink RecordSink::openedNew(std::unique_ptr<OutputFile> file, std::string path) {
  // The raw pointer is taken before the move, because the order in which the constructor's
  // arguments are evaluated is unspecified.
  OutputFile* raw = file.get();
  return RecordSink(CarriageMode::asa, std::move(file), raw, reportChannel, std::move(path), false);
}

RecordSink RecordSink::openedExisting(std::unique_ptr<OutputFile> file, std::string path) {
  OutputFile* raw = file.get();
  return RecordSink(CarriageMode::asa, std::move(file), raw, reportChannel, std::move(path), true);
}

// The caller's stream is not owned and must outlive the sink.
RecordSink RecordSink::console(OutputFile& stream, int channel, std::string name) {
  return RecordSink(CarriageMode::plain, nullptr, &stream, channel, std::move(name), false);
}

void RecordSink::writeRecord(std::string_view record) {
  // At most two bytes before the text and two after it.
  const std::size_t most = record.size() + 4;
  // For example, an 80-character record needs at most 84 bytes and fits the 128-byte buffer.
  // longRecord_ is kept between calls, so its capacity is reused.
  char* const start = most <= shortRecord_.size() ? shortRecord_.data()
                                                  : (longRecord_.resize(most), longRecord_.data());
  char* p = start;
  const auto put = [&p](std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    p += text.size();
  };

  if (mode_ == CarriageMode::plain) {
    put(record);
    put("\r\n");
    writeBytes(std::string_view(start, static_cast<std::size_t>(p - start)));
    return;
  }

  // An empty record becomes " ", the default branch: an owed LF, no text, CR.
  if (record.empty()) record = " ";
  const char control = record.front();
  const std::string_view text = record.substr(1);
  switch (control) {
    case '0':
      // For example, "0ABC" after another record gives LF LF "ABC" CR: one LF ends the previous
      // line and one leaves a blank line.
      if (lineFeedOwed_) *p++ = '\n';
      *p++ = '\n';
      put(text);
      *p++ = '\r';
      break;
    // The form feed takes the place of an owed LF.
    case '1':
      *p++ = '\f';
      put(text);
      *p++ = '\r';
      break;
    // Without an LF, the text lands on the line just ended by CR, over its text.
    case '+':
      put(text);
      *p++ = '\r';
      break;
    // No CR follows, so the next record continues from where this text ends.
    case '$':
      if (lineFeedOwed_) *p++ = '\n';
      put(text);
      break;
    case '\0':
      put(text);
      break;
    default:
      if (lineFeedOwed_) *p++ = '\n';
      put(text);
      *p++ = '\r';
      break;
  }
  writeBytes(std::string_view(start, static_cast<std::size_t>(p - start)));
  // Every record, whatever its control character, leaves an LF owed.
  lineFeedOwed_ = true;
  // The cut follows the first successful write. If that write throws, the cut stays pending.
  if (cutPending_) {
    cutPending_ = false;
    if (const int error = file_->truncateHere(); error != 0) {
      throw writeFailure(error, channel_, path_);
    }
  }
}

void RecordSink::writeBytes(std::string_view bytes) {
  // A read-only report file fails at its first write, not when it is opened.
  if (readOnly_) {
    throw RunFailure::severe(Diagnostic::readOnlyFile,
                             unitText("write to READONLY file", channel_, path_));
  }
  if (const int error = file_->write(bytes); error != 0) {
    throw writeFailure(error, channel_, path_);
  }
}

void RecordSink::writeList(std::initializer_list<std::string_view> items) {
  // The leading blank would be the default carriage control on a report sink.
  std::string line = " ";
  for (const std::string_view item : items) line.append(item);
  writeRecord(line);
}

std::optional<RunFailure> RecordSink::close() {
  // Console sinks and repeated calls do nothing. closed_ is set before any attempt, so a failed
  // close is not retried.
  if (closed_ || mode_ != CarriageMode::asa) return std::nullopt;
  closed_ = true;
  std::optional<RunFailure> failure;
  if (lineFeedOwed_) {
    if (const int error = file_->write("\n"); error != 0) {
      failure = closeFailure(error, channel_, path_);
    }
  }
  // The file is closed even when the LF write failed, and only the first failure is returned.
  if (const int error = file_->close(); error != 0 && !failure) {
    failure = closeFailure(error, channel_, path_);
  }
  return failure;
}

}  // namespace vortanex
