#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_system.h"
#include "io/line_source.h"
#include "report/record_sink.h"
#include "job/design_inputs.h"
#include "job/value_questions.h"

// The console questions: the report file, five lists of values, the continuity factor.
// Every failure is thrown as a RunFailure; nothing is asked twice.
namespace vortanex {

struct OpenedReport {
  RecordSink sink;
  std::string name;  // the 24 characters as typed
};

struct ListQuestion {
  std::string_view countPrompt;
  std::string_view valuePrompt;      // first piece
  std::string_view valuePromptMore;  // second piece, joined with nothing between
  const ValueQuestion& value;        // what the list may hold
};

class ConsoleDialog {
 public:
  // `notes` is standard error: a note there tells the engineer when an answer held more
  // than its field reads.
  ConsoleDialog(LineSource& input, RecordSink& console, OutputFile& notes, FileSystem& files)
      : input_(input), console_(console), notes_(notes), files_(files) {}

  // Sees the report's full path right after its name is read, before the file is looked
  // at, created or opened; may throw a RunFailure to end the run there.
  using ReportPathCheck = std::function<void(const std::string& path)>;

  // The open report file, or nullopt when the engineer declines to replace an existing one
  // (" EXITING PROGRAM" has then been written).
  std::optional<OpenedReport> selectReportFile(const ReportPathCheck& checkPath = {});
  DesignInputs askDesignInputs();
  std::vector<double> askValueList(const ListQuestion& question);
  double askContinuityFactor();

 private:
  std::string readAnswerLine(int channel);
  void writePromptLine(std::initializer_list<std::string_view> pieces);
  void noteIfCut(std::string_view answer, std::size_t fieldWidth);

  LineSource& input_;
  RecordSink& console_;
  OutputFile& notes_;
  FileSystem& files_;
  std::string line_;
};

}  // namespace vortanex
